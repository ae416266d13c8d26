#pragma once
// One account group of a fiscal year (table KONTENGRUPPEN), a node of the tree the chart of accounts is arranged
// in: a parent ID_ID (0 or null at the top) and a dotted key. Accounts stand in a group by its ID and its key, so
// that the accounts of a group and of every group below it are read with one LIKE on the key.

#include "pattern/ItemBase.h"

#include <memory>

class clsFIBUKONTEN;
class clsFIBUKONTENGRUPPEN;

#define CLSFIBUKONTENGRUPPEN_COLUMNS(X)                                                                                \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_ID, "ID_ID", Int32, Std)                                                                                      \
    X(Key, "KEY", Text, Std)                                                                                           \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(KZSTANDARD, "KZSTANDARD", Bool, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsFIBUKONTENGRUPPENItem : public pattern::ItemBase
{
public:
    enum Column { CLSFIBUKONTENGRUPPEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFIBUKONTENGRUPPEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsFIBUKONTENGRUPPENItem();
    ~clsFIBUKONTENGRUPPENItem() override;

    CLSFIBUKONTENGRUPPEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The child groups by name, read on first use and kept.
    std::shared_ptr<clsFIBUKONTENGRUPPEN> Kontengruppen();
    // The main accounts placed directly in this group by number, or the rows of SQL; read anew on every call.
    std::shared_ptr<clsFIBUKONTEN> KontenrahmenDirekt(const QString &SQL = QString());
    // Every account of this group and of the groups below it by number; read anew on every call.
    std::shared_ptr<clsFIBUKONTEN> Kontenrahmen();
    // The key for a new child of the group IDParent with the key KeyParent (clsDbLayer::NextChildKey).
    QString GetNextKey(const QString &KeyParent, qint32 IDParent);
    // The rename after editing a tree label: saved at once, without history.
    void KontenGruppenNameSetzen(const QString &Text);

protected:
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;

private:
    std::shared_ptr<clsFIBUKONTEN> accounts(const QString &statement, const QVariantList &values);

    std::shared_ptr<clsFIBUKONTENGRUPPEN> m_kontengruppen;
};
