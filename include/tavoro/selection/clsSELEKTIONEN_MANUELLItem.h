#pragma once
// One address picked by hand into a selection (table SELEKTIONEN_MANUELL; ID_ADRESSE is the address's ADR_INR).
// It is written with the ID of the selection that owns its collection.

#include "tavoro/core/OwnedRow.h"

#include <memory>

class clsADRESSEN;
class clsADRESSENItem;

#define CLSSELEKTIONEN_MANUELL_COLUMNS(X)                                                                              \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_SELEKTION, "ID_SELEKTION", Int32, Std)                                                                        \
    X(ID_ADRESSE, "ID_ADRESSE", Int32, Std)                                                                            \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsSELEKTIONEN_MANUELLItem : public tavoro::OwnedRow
{
public:
    enum Column { CLSSELEKTIONEN_MANUELL_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSSELEKTIONEN_MANUELL_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsSELEKTIONEN_MANUELLItem();
    ~clsSELEKTIONEN_MANUELLItem() override;

    CLSSELEKTIONEN_MANUELL_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // A new address drops the one read before.
    void let(int column, const QVariant &value) override;

    // The picked address, read on first use and kept until ID_ADRESSE changes; nullptr when it is not there or
    // is a former member.
    std::shared_ptr<clsADRESSENItem> Adresse();

private:
    std::shared_ptr<clsADRESSEN> m_adresse;
};
