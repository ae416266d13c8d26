#pragma once
// One stored selection of addresses (table SELEKTIONEN): its kind (FILTER), levels of criteria, sort fields and
// addresses picked by hand, and the four fields of the simple from/to selection. It saves, validates and deletes
// its children with itself, in one transaction: a selection is stored whole or not at all.
//
// It answers which addresses it means as the formula the users read (Formel), as the record set of those
// addresses, as their keys (ADR_INRListe, the MemberSelection that every run over a group of members takes) and
// as a statement over the keys (Formel2). What it runs is built from its parts: fields only from the field
// dictionary as the club's database knows them, every value bound, every condition in parentheses, former members
// left out unless a criterion asks about them, and nobody when it has no condition at all.

#include "dblayer/DBRecordset.h"
#include "pattern/ItemBase.h"
#include "tavoro/selection/MemberSelection.h"

#include <memory>

class clsFELDER;
class clsFELDERItem;
class clsSELEKTIONEN_EBENEN;
class clsSELEKTIONEN_MANUELL;
class clsSELEKTIONEN_SORT;
namespace selection {
struct Members;
}

// In the order of the export file.
#define CLSSELEKTIONEN_COLUMNS(X)                                                                                      \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(AUTHOR, "AUTHOR", Text, Std)                                                                                     \
    X(DATUMZEIT, "DATUMZEIT", Date, Std)                                                                               \
    X(TITEL, "TITEL", Text, Std)                                                                                       \
    X(NOTIZ, "NOTIZ", Text, Std)                                                                                       \
    X(FILTER, "FILTER", Int32, Std)                                                                                    \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(SQL, "SQL", Text, Std)                                                                                           \
    X(KZSTANDARD, "KZSTANDARD", Bool, Std)                                                                             \
    X(FELD1, "FELD1", Int32, Std)                                                                                      \
    X(FELD1VON, "FELD1VON", Text, Std)                                                                                 \
    X(FELD1BIS, "FELD1BIS", Text, Std)                                                                                 \
    X(FELD2, "FELD2", Int32, Std)                                                                                      \
    X(FELD2VON, "FELD2VON", Text, Std)                                                                                 \
    X(FELD2BIS, "FELD2BIS", Text, Std)                                                                                 \
    X(FELD3, "FELD3", Int32, Std)                                                                                      \
    X(FELD3VON, "FELD3VON", Text, Std)                                                                                 \
    X(FELD3BIS, "FELD3BIS", Text, Std)                                                                                 \
    X(FELD4, "FELD4", Int32, Std)                                                                                      \
    X(FELD4VON, "FELD4VON", Text, Std)                                                                                 \
    X(FELD4BIS, "FELD4BIS", Text, Std)

class clsSELEKTIONENItem : public pattern::ItemBase, public MemberSelection
{
public:
    enum Column { CLSSELEKTIONEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSSELEKTIONEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsSELEKTIONENItem();
    ~clsSELEKTIONENItem() override;

    CLSSELEKTIONEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // A date the item keeps for its caller; no operation reads it.
    QDateTime SelektionsStichtag() const { return m_selektionsStichtag; }
    void setSelektionsStichtag(const QDateTime &value) { m_selektionsStichtag = value; }
    // The cut-off date "{STICHTAG}" stands for: the date last set, else today (without a time). Not stored.
    QDateTime Stichtag() const;
    void setStichtag(const QDateTime &value) { m_stichtag = value; }
    // The kind as the selection list shows it: "Selektion", "Manuelle Selektion", "SQL", "Keine Selektion", "".
    QString FilterText() const;

    // The children, read on first use and kept; a selection not saved yet starts with none.
    std::shared_ptr<clsSELEKTIONEN_EBENEN> Ebenen();
    std::shared_ptr<clsSELEKTIONEN_SORT> Sortierfelder();
    std::shared_ptr<clsSELEKTIONEN_MANUELL> Manuell();
    // The dictionary entries of FELD1..FELD4, read anew on every call; nullptr for none.
    std::shared_ptr<clsFELDERItem> Feld1Obj() { return feldObj(FELD1()); }
    std::shared_ptr<clsFELDERItem> Feld2Obj() { return feldObj(FELD2()); }
    std::shared_ptr<clsFELDERItem> Feld3Obj() { return feldObj(FELD3()); }
    std::shared_ptr<clsFELDERItem> Feld4Obj() { return feldObj(FELD4()); }

    // Nothing is saved while the selection or one of its children has a validation message: a criterion left
    // out of the save would leave the selection wider than the user made it.
    void Apply(pattern::HistoryWriter *HisObject = nullptr) override;

    // The statement as the users read it (Formatted: with the values of the variables and the cut-off date).
    QString Formel(bool Formatted = true);
    // "SELECT * FROM ADRESSEN WHERE ADR_INR IN (" and the keys of ADR_INRListe, each address once; a statement
    // that finds nobody ("... ADR_INR = -1") when the selection finds nobody or cannot be run.
    QString Formel2();
    // The keys (ADR_INR) of the addresses the selection finds, each once, joined by ","; "" for nobody and when
    // the selection cannot be run (reported).
    QString ADR_INRListe() override;
    // The rows of ADRESSEN the selection finds, one per combination of joined child rows; nullptr when the
    // selection cannot be run (reported). A selection without any condition gives no row.
    DBRecordsetPtr OpenAsRecordset();

    // The parts of the statement the selection runs: its tables and its condition on the members, with their
    // values. False when it cannot be run; the message is reported under `routine`.
    bool members(selection::Members &result, const QString &routine);

protected:
    bool beforeWrite(bool inserting) override;
    const QVariant &valueForWrite(int column, QVariant &computed) const override;
    void validateRules(ValCollection &messages) const override;
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;

private:
    std::shared_ptr<clsFELDERItem> feldObj(qint32 id);
    // The keys of the rows `members` finds, each once, in the order they were read.
    bool keys(QVariantList &result, bool *decidesFormerMembers, const QString &routine);

    QDateTime m_selektionsStichtag;
    QDateTime m_stichtag;
    bool m_inserting = false;
    std::shared_ptr<clsSELEKTIONEN_EBENEN> m_ebenen;
    std::shared_ptr<clsSELEKTIONEN_SORT> m_sortierfelder;
    std::shared_ptr<clsSELEKTIONEN_MANUELL> m_manuell;
};
