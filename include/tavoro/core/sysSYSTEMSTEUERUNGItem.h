#pragma once
// One applet of the system control window: its icon, title and tooltip, the key of the administration dialog a
// double click opens, and whether the program or the system must be restarted afterwards.

#include "pattern/ItemBase.h"

// KZMODAL is loaded and copied but never written: a new row takes the table's default.
#define SYSSYSTEMSTEUERUNG_COLUMNS(X)                                                                                  \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(TITEL, "TITEL", Text, Std)                                                                                       \
    X(Beschreibung, "BESCHREIBUNG", Text, Std)                                                                         \
    X(PROGID, "PROGID", Text, Std)                                                                                     \
    X(LARGEICON, "LARGEICON", Int32, Std)                                                                              \
    X(KZRESTART, "KZRESTART", Bool, Std)                                                                               \
    X(KZWINRESTART, "KZWINRESTART", Bool, Std)                                                                         \
    X(SMALLICON, "SMALLICON", Int32, Std)                                                                              \
    X(KZEXKLUSIV, "KZEXKLUSIV", Bool, Std)                                                                             \
    X(KZMODAL, "KZMODAL", Bool, Std, pattern::NotInserted | pattern::NotUpdated)                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std)

class sysSYSTEMSTEUERUNGItem : public pattern::ItemBase
{
public:
    enum Column { SYSSYSTEMSTEUERUNG_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        SYSSYSTEMSTEUERUNG_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    sysSYSTEMSTEUERUNGItem();

    SYSSYSTEMSTEUERUNG_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};
