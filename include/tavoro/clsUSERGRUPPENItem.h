/*
 * Presents one user group row as an item whose column numbers and accessors both come from one
 * column list, with no rules added to those of ItemBase.
 */
#pragma once
// One user group. Groups grant no rights: the rights test reads only the rows that name the user.

#include "tavoro/ItemBase.h"

#define CLSUSERGRUPPEN_COLUMNS(X)                                                                                      \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(NR, "NR", Int32, Std)                                                                                            \
    X(GRUPPENNAME, "GRUPPENNAME", Text, Std)                                                                           \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsUSERGRUPPENItem : public tavoro::ItemBase
{
    Q_OBJECT
public:
    // GRUPPENNAME gets 2 and ColumnCount is 5; add a column to the list, not here, or it would
    // have no accessors.
    enum Column { CLSUSERGRUPPEN_COLUMNS(TAVORO_COLUMN_ENUM) ColumnCount };
    static const tavoro::TableLayout &tableLayout();

    clsUSERGRUPPENItem();

    // Each entry is Std, so no getter is declared by hand.
    CLSUSERGRUPPEN_COLUMNS(TAVORO_COLUMN_ACCESSORS)
};
