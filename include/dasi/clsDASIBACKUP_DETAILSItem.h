#pragma once
// One detail row of a backup (table BACKUP_DETAILS), tied to its backup by ID_BACKUP.

#include "pattern/ItemBase.h"

#define CLSDASIBACKUP_DETAILS_COLUMNS(X)                                                                               \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_BACKUP, "ID_BACKUP", Int32, Std)                                                                              \
    X(INHALT, "INHALT", Text, Std)                                                                                     \
    X(Typ, "TYP", Int32, Std)                                                                                          \
    X(BENUTZER, "BENUTZER", Text, Std)                                                                                 \
    X(DATUM, "DATUM", Date, Std)                                                                                       \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsDASIBACKUP_DETAILSItem : public pattern::ItemBase
{
public:
    enum Column { CLSDASIBACKUP_DETAILS_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSDASIBACKUP_DETAILS_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsDASIBACKUP_DETAILSItem();

    CLSDASIBACKUP_DETAILS_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};
