#pragma once
// One message of an import run's log (table IMEX_DETAILS): written under the key of the run that holds the log,
// whatever its own ID_IMEX says. Kinds (TYP): 5 "Information" (an error the run met), 6 "Fehler" (a value that
// could not be taken over).

#include "pattern/OwnedRow.h"

#define CLSDASIIMEX_DETAILS_COLUMNS(X)                                                                                 \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_IMEX, "ID_IMEX", Int32, Std)                                                                                  \
    X(ART, "ART", Int32, Std)                                                                                          \
    X(SQLZEILE, "SQLZEILE", Text, Std)                                                                                 \
    X(HINWEIS, "HINWEIS", Text, Std)                                                                                   \
    X(INHALT, "INHALT", Text, Std)                                                                                     \
    X(Typ, "TYP", Int32, Std)                                                                                          \
    X(BENUTZER, "BENUTZER", Text, Std)                                                                                 \
    X(DATUM, "DATUM", Date, Std)                                                                                       \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsDASIIMEX_DETAILSItem : public pattern::OwnedRow
{
public:
    enum Column { CLSDASIIMEX_DETAILS_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSDASIIMEX_DETAILS_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsDASIIMEX_DETAILSItem();

    CLSDASIIMEX_DETAILS_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // "Abfrage", "Delete", "Update", "Insert", "Information", "Fehler" for the kinds 1 to 6; "" for any other.
    QString Typenbeschreibung() const;
};
