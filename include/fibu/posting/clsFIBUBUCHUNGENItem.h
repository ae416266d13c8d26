#pragma once
// One booking of a fiscal year (table BUCHUNGEN): its account KONTO on the side HABEN_SOLL, the contra account
// GEGENKONTO and the tax account STEUERKONTO, each named by number; STAPELNR is the ID of its batch. How the
// amounts reach the three accounts is the one balance rule (AccountBalance.h). The entry's own checks come with
// the posting objects.

#include "pattern/ItemBase.h"

#define CLSFIBUBUCHUNGEN_COLUMNS(X)                                                                                    \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(STAPELNR, "STAPELNR", Int32, Std)                                                                                \
    X(LFD_NR, "LFD_NR", Double, Std)                                                                                   \
    X(KONTO, "KONTO", Int32, Std)                                                                                      \
    X(GEGENKONTO, "GEGENKONTO", Int32, Std)                                                                            \
    X(WKZ, "WKZ", Text, Std)                                                                                           \
    X(BETRAGSOLL, "BETRAGSOLL", Double, Std)                                                                           \
    X(BETRAGHABEN, "BETRAGHABEN", Double, Std)                                                                         \
    X(HABEN_SOLL, "HABEN_SOLL", Text, Std)                                                                             \
    X(BELEG_DAT, "BELEG_DAT", Date, Std)                                                                               \
    X(BELEG_NR, "BELEG_NR", Double, Std)                                                                               \
    X(BUCHTEXT, "BUCHTEXT", Text, Std)                                                                                 \
    X(STEUERBETRAG, "STEUERBETRAG", Double, Std)                                                                       \
    X(NR_STEUER, "NR_STEUER", Int32, Std)                                                                              \
    X(ID_BJOURNAL, "ID_BJOURNAL", Int32, Std)                                                                          \
    X(ID_MITGLIED, "ID_MITGLIED", Int32, Std)                                                                          \
    X(ID_SPENDE, "ID_SPENDE", Int32, Std)                                                                              \
    X(nr_kostenstelle1, "nr_kostenstelle1", Int32, Std)                                                                \
    X(nr_kostenstelle2, "nr_kostenstelle2", Int32, Std)                                                                \
    X(nr_kostentraeger1, "nr_kostentraeger1", Int32, Std)                                                              \
    X(nr_kostentraeger2, "nr_kostentraeger2", Int32, Std)                                                              \
    X(KZGEBUCHT, "KZGEBUCHT", Bool, Std)                                                                               \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(BUCHUNGSART, "BUCHUNGSART", Text, Std)                                                                           \
    X(STEUERKONTO, "STEUERKONTO", Int32, Std)                                                                          \
    X(SEITE_PN, "SEITE_PN", Int32, Std)

class clsFIBUBUCHUNGENItem : public pattern::ItemBase
{
public:
    enum Column { CLSFIBUBUCHUNGEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    static const pattern::TableLayout &tableLayout();

    clsFIBUBUCHUNGENItem();

    CLSFIBUBUCHUNGEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};
