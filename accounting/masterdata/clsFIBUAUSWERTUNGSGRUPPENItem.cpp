/*
 * Handles one node of a rubric tree kept in a single table, where ID_ID names the parent row and
 * ART the kind, 1 to 4. Accounts point at a rubric through one link column per kind, and planned
 * amounts hang on it by year. Totals are built by walking the unfiltered child lists downwards and
 * adding each node's account balances or planned amount. Deleting takes the node's own row first,
 * then collects its subtree, clears the accounts' links and removes the remaining rows.
 */
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPENItem.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/masterdata/clsFIBUPLANBETRAEGE.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/YearTable.h"

#include <QStringList>

PATTERN_TABLE_LAYOUT(clsFIBUAUSWERTUNGSGRUPPENItem, "AUSWERTUNGSGRUPPEN", "clsFIBUAUSWERTUNGSGRUPPEN",
                     CLSFIBUAUSWERTUNGSGRUPPEN_COLUMNS, [](pattern::TableLayout &s) {
                         fibu::accountingTable(s);
                         // A subtree built in memory under a budget or plan/actual rubric is saved through it.
                         s.applyChildsWhenUnchanged = true;
                         // A deleted subtree and the accounts' links to it change together.
                         s.ownTransaction = true;
                         s.uniqueMessages = {{Col_Key, QStringLiteral("Der Schlüssel %1 ist bereits vergeben.")}};
                     });

namespace {

const QString rubricClass = QStringLiteral("clsFIBUAUSWERTUNGSGRUPPENItem");

// The account column that links an account to a rubric of a kind; "" for no kind.
QString rubricLinkColumn(qint32 kind)
{
    // A column name cannot be bound as a parameter, so callers paste this result into their SQL
    // text. Only fixed names may therefore be returned here, and callers must test for the empty
    // one.
    switch (kind) {
    case 1:
        return QStringLiteral("ID_GUV");
    case 2:
        return QStringLiteral("ID_BWA");
    case 3:
        return QStringLiteral("ID_HAUSHALT");
    case 4:
        return QStringLiteral("ID_PLANIST");
    default:
        return QString();
    }
}

// The kind of a kind text ("guv", "bwa", "hh", "pi", any case); 0 for any other text.
qint32 rubricKindOf(const QString &text)
{
    const QString lower = text.toLower();
    if (lower == QStringLiteral("guv"))
        return 1;
    if (lower == QStringLiteral("bwa"))
        return 2;
    if (lower == QStringLiteral("hh"))
        return 3;
    return lower == QStringLiteral("pi") ? 4 : 0;
}

} // namespace

clsFIBUAUSWERTUNGSGRUPPENItem::clsFIBUAUSWERTUNGSGRUPPENItem() : ItemBase(tableLayout()) {}

clsFIBUAUSWERTUNGSGRUPPENItem::~clsFIBUAUSWERTUNGSGRUPPENItem() = default;

// ART is read on each call, so the answer follows the rubric's present kind: with ART 3 only m_hh
// is declared as saved, with ART 4 only m_pi, and with 1 or 2 none of the four.
std::vector<pattern::ChildDeclaration> clsFIBUAUSWERTUNGSGRUPPENItem::childDeclarations() const
{
    // Only the budget and plan/actual rubrics save their children of their own kind with themselves.
    return {pattern::declareChild(m_guv, pattern::ChildHeld), pattern::declareChild(m_bwa, pattern::ChildHeld),
            pattern::declareChild(m_hh, ART() == 3 ? pattern::ChildSaved : pattern::ChildHeld),
            pattern::declareChild(m_pi, ART() == 4 ? pattern::ChildSaved : pattern::ChildHeld)};
}

// Returns a reference so that kindChildren can hand the member itself to childrenOf. Every kind
// other than 1, 2 and 3 ends at m_pi, so a new kind needs its own case here.
std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> &clsFIBUAUSWERTUNGSGRUPPENItem::kindSlot(qint32 kind)
{
    switch (kind) {
    case 1:
        return m_guv;
    case 2:
        return m_bwa;
    case 3:
        return m_hh;
    default:
        return m_pi;
    }
}

// The kind is written into the text because no bound values are passed along; the one remaining ?
// stands for the parent's ID.
std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> clsFIBUAUSWERTUNGSGRUPPENItem::kindChildren(qint32 kind)
{
    return pattern::childrenOf(
        kindSlot(kind), this,
        QStringLiteral("SELECT * FROM AUSWERTUNGSGRUPPEN WHERE ART = %1 AND ID_ID = ? ORDER BY NAME ASC").arg(kind));
}

std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> clsFIBUAUSWERTUNGSGRUPPENItem::AuswertungsrubrikenGUV()
{
    return kindChildren(1);
}

std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> clsFIBUAUSWERTUNGSGRUPPENItem::AuswertungsrubrikenBWA()
{
    return kindChildren(2);
}

std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> clsFIBUAUSWERTUNGSGRUPPENItem::AuswertungsrubrikenHH()
{
    return kindChildren(3);
}

std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> clsFIBUAUSWERTUNGSGRUPPENItem::AuswertungsrubrikenPI()
{
    return kindChildren(4);
}

// Builds a new list on each call, unlike the lists that kindChildren keeps in members. Unfiltered,
// it holds the direct children of this rubric's own kind. Filtered, it holds the direct children
// of whatever kind that have a row with the same name and matching key in each of the kinds 1, 3
// and 4.
std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> clsFIBUAUSWERTUNGSGRUPPENItem::Auswertungsgruppen(bool Gefiltert)
{
    auto children = std::make_shared<clsFIBUAUSWERTUNGSGRUPPEN>();
    children->setParent(this);
    if (!Gefiltert) {
        children->OpenCollection(
            QStringLiteral("SELECT * FROM AUSWERTUNGSGRUPPEN WHERE ART = ? AND ID_ID = ? ORDER BY NAME ASC"),
            QVariantList{ART(), ID()});
        return children;
    }
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return children;
    struct Child
    {
        qint32 id;
        QString rest; // the key after its kind digit
        QString name;
    };
    std::vector<Child> candidates;
    const QString routine = QStringLiteral("Auswertungsgruppen (Get)");
    // The candidates are gathered completely before the lookups below start, so no further query
    // runs inside the row callback. ART is not restricted here.
    layer->ReadRows(
        QStringLiteral("SELECT ID, KEY, NAME FROM AUSWERTUNGSGRUPPEN WHERE ID_ID = ?"), {ID()}, rubricClass, routine,
        [&candidates](DBRecordset &row) {
            candidates.push_back({row.Value(0).toInt(), row.Value(1).toString().mid(1), row.Value(2).toString()});
            return true;
        });
    QList<qint32> qualifying;
    for (const Child &child : candidates) {
        bool everywhere = true;
        // Kind 2 is not asked for. A child with KEY "1.2" keeps ".2" as its rest, so rows with the
        // keys "1.2", "3.2" and "4.2" must exist, each of the matching ART and with the child's
        // name.
        for (qint32 kind : {1, 3, 4}) {
            const DBRecordsetPtr counterpart = layer->OpenRecordset(
                QStringLiteral("SELECT ID FROM AUSWERTUNGSGRUPPEN WHERE ART = ? AND KEY = ? AND NAME = ?"),
                QVariantList{kind, QString(QString::number(kind) + child.rest), child.name}, rubricClass, routine);
            // A recordset that could not be opened counts as a missing counterpart, which drops
            // the child from the result.
            everywhere = everywhere && counterpart && counterpart->RecordCount() > 0;
        }
        if (everywhere)
            qualifying << child.id;
    }
    // With no qualifying child the list goes back unopened, so no IN clause is built from an empty
    // set.
    if (qualifying.isEmpty())
        return children;
    QVariantList values;
    children->OpenCollection(QStringLiteral("SELECT * FROM AUSWERTUNGSGRUPPEN WHERE ID IN (") +
                                 fibu::placeholders(qualifying, values) + QLatin1Char(')'),
                             values);
    return children;
}

// The parameter hides the method ART(): the text passed in picks the link column, not this
// rubric's own kind. A text that names no kind gives all accounts, not an empty list.
std::shared_ptr<clsFIBUKONTEN> clsFIBUAUSWERTUNGSGRUPPENItem::Konten(const QString &ART)
{
    auto accounts = std::make_shared<clsFIBUKONTEN>();
    accounts->setParent(this);
    const QString link = rubricLinkColumn(rubricKindOf(ART));
    if (link.isEmpty())
        accounts->OpenCollection(QStringLiteral("SELECT * FROM KONTEN ORDER BY NR ASC"));
    else
        accounts->OpenCollection(QStringLiteral("SELECT * FROM KONTEN WHERE %1 = ? ORDER BY NR ASC").arg(link),
                                 QVariantList{ID()});
    return accounts;
}

std::shared_ptr<clsFIBUPLANBETRAEGE> clsFIBUAUSWERTUNGSGRUPPENItem::Planbetraege()
{
    auto amounts = std::make_shared<clsFIBUPLANBETRAEGE>();
    amounts->setParent(this);
    amounts->OpenCollection(
        QStringLiteral("SELECT * FROM PLANBETRAEGE WHERE ID_AUSWERTUNGSGRUPPE = ? ORDER BY JAHR ASC"),
        QVariantList{ID()});
    return amounts;
}

std::shared_ptr<clsFIBUPLANBETRAEGEItem> clsFIBUAUSWERTUNGSGRUPPENItem::PlanbetragItem(qint32 MyJAHR)
{
    // The amount outlives its list and is saved like any planned amount.
    return fibu::firstIn<clsFIBUPLANBETRAEGE>(
        *this, QStringLiteral("SELECT * FROM PLANBETRAEGE WHERE ID_AUSWERTUNGSGRUPPE = ? AND JAHR = ?"),
        {ID(), MyJAHR});
}

// Without a database layer the parent key itself comes back, so the result is not a new key in
// that case.
QString clsFIBUAUSWERTUNGSGRUPPENItem::GetNextKey(const QString &KeyParent, qint32 IDParent)
{
    clsDbLayer *layer = context().DBLayer();
    return layer ? layer->NextChildKey(QStringLiteral("AUSWERTUNGSGRUPPEN"), KeyParent, IDParent, rubricClass,
                                       QStringLiteral("GetNextKey"))
                 : KeyParent;
}

// Saves at once, together with any other pending change of this item, and passes no history
// writer.
void clsFIBUAUSWERTUNGSGRUPPENItem::KontenGruppenNameSetzen(const QString &Text)
{
    setNAME(Text);
    Apply(nullptr);
}

bool clsFIBUAUSWERTUNGSGRUPPENItem::beforeWrite(bool inserting)
{
    // A rubric added to another rubric's child list becomes its child.
    if (inserting && ID_ID() <= 0 && ParentCollection()) {
        // The list may belong to an owner of another type; the cast then gives null and ID_ID
        // stays as it is. A parent set beforehand is kept too, since only an ID_ID of 0 or less
        // gets here.
        if (auto *owner = dynamic_cast<clsFIBUAUSWERTUNGSGRUPPENItem *>(ParentCollection()->Parent()))
            setID_ID(owner->ID());
    }
    return true;
}

void clsFIBUAUSWERTUNGSGRUPPENItem::XX_Delete(pattern::HistoryWriter *HisObject)
{
    const QString routine = QStringLiteral("XX_Delete");
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return;
    // The rubric's own row first, and only as it was read: a rubric another user changed meanwhile stays, and so
    // do its subtree and the accounts' links to it.
    ItemBase::XX_Delete(HisObject);
    if (context().HasErrors())
        return;
    // The subtree level by level, each child of its parent's kind.
    QList<qint32> subtree{ID()};
    // Only the last level found is queried again, while subtree gathers them all. If 5 has the
    // children 7 and 8, and 7 has the child 9, level runs {5}, {7, 8}, {9}, {} and subtree ends as
    // 5, 7, 8, 9.
    QList<qint32> level{ID()};
    while (!level.isEmpty()) {
        // ART comes first because its ? stands before the IN list; placeholders then appends the
        // IDs of the level. The order of values must match the order in the text.
        QVariantList values{ART()};
        const QString in = fibu::placeholders(level, values);
        QList<qint32> next;
        // A failed read ends the deletion here, so that links and rows are not removed on the
        // basis of an incomplete subtree.
        if (!layer->ReadRows(QStringLiteral("SELECT ID FROM AUSWERTUNGSGRUPPEN WHERE ART = ? AND ID_ID IN (") + in +
                                 QLatin1Char(')'),
                             values, [&next](DBRecordset &row) {
                                 next << row.Value(0).toInt();
                                 return true;
                             }))
            return;
        subtree << next;
        level = next;
    }
    QVariantList values;
    const QString in = fibu::placeholders(subtree, values);
    const QString link = rubricLinkColumn(ART());
    // The links go before the rows, and the rows stay if unlinking fails, so no account is left
    // pointing at a rubric that this step removed. An ART without a link column skips the
    // unlinking only.
    if (!link.isEmpty() && !clsFIBUKONTENItem::UnlinkRubrics(*layer, link, in, values, rubricClass, routine))
        return;
    // The list still includes this rubric's own ID, whose row is already gone; it simply matches
    // nothing.
    layer->ExecuteSQL(QStringLiteral("DELETE FROM AUSWERTUNGSGRUPPEN WHERE ID IN (") + in + QLatin1Char(')'), values);
}

// Adds up the balances of the accounts linked directly to this rubric; the rubrics below it are
// left to MyGlobalSaldo. Without a chosen year the error is reported and zero returned, so a zero
// alone does not tell an empty rubric from a failure.
money::Amount clsFIBUAUSWERTUNGSGRUPPENItem::MySaldo(const QString &ART, const QDate &VON, const QDate &BIS,
                                                     qint16 Gebucht)
{
    clsFIBUApplication *application = fibu::root();
    if (!application || !application->MyBuchungsjahr()) {
        reportError(QStringLiteral("Es ist kein Buchungsjahr gewählt."), QStringLiteral("MySaldo (Get)"));
        return {};
    }
    money::Amount total;
    const std::shared_ptr<clsFIBUKONTEN> accounts = Konten(ART);
    for (const pattern::ItemPtr &entry : accounts->items()) {
        fibu::SaldoFilter filter;
        filter.Kontonummer = static_cast<const clsFIBUKONTENItem *>(entry.get())->NR();
        // A date at or before the zero date sets no limit.
        const QDate zero(1899, 12, 30);
        // Both dates must lie after the zero date, or neither is used: a VON of 1 January with a
        // null BIS gives a balance without date limits.
        if (VON > zero && BIS > zero) {
            filter.VON = VON;
            filter.BIS = BIS;
        }
        filter.Gebucht = Gebucht;
        // An account for which no balance is returned adds nothing, and the loop carries on.
        if (const std::optional<fibu::Totals> balance = application->GetSaldo(filter))
            total += balance->balance();
    }
    return total;
}

// Adds the balances of everything below Punkt to Summe, depth first, but not Punkt's own. Summe is
// never reset, so the caller sets its starting value. From 0, a child with 20 and a grandchild
// with 5 take it to 20 and then 25, whatever Punkt itself holds.
void clsFIBUAUSWERTUNGSGRUPPENItem::MyGlobalSaldo(clsFIBUAUSWERTUNGSGRUPPENItem &Punkt, money::Amount &Summe,
                                                  const QString &ART, const QDate &VON, const QDate &BIS,
                                                  qint16 Gebucht)
{
    const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> children = Punkt.Auswertungsgruppen(false);
    for (const pattern::ItemPtr &entry : children->items()) {
        auto &child = static_cast<clsFIBUAUSWERTUNGSGRUPPENItem &>(*entry);
        Summe += child.MySaldo(ART, VON, BIS, Gebucht);
        MyGlobalSaldo(child, Summe, ART, VON, BIS, Gebucht);
    }
}

// Walks the tree as MyGlobalSaldo does, again leaving out Punkt's own amount and adding to
// whatever Summe already holds. ART is only handed down and has no effect on the result.
void clsFIBUAUSWERTUNGSGRUPPENItem::MyPlanjahrSaldo(clsFIBUAUSWERTUNGSGRUPPENItem &Punkt, money::Amount &Summe,
                                                    const QString &ART, qint32 JAHR)
{
    const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> children = Punkt.Auswertungsgruppen(false);
    for (const pattern::ItemPtr &entry : children->items()) {
        auto &child = static_cast<clsFIBUAUSWERTUNGSGRUPPENItem &>(*entry);
        // A rubric without an amount for the year adds nothing, yet its children are still
        // visited. Each amount is converted to money before it is added, so the sum does not
        // gather floating-point errors.
        if (const std::shared_ptr<clsFIBUPLANBETRAEGEItem> planned = child.PlanbetragItem(JAHR))
            Summe += money::Amount::fromDouble(planned->BETRAG());
        MyPlanjahrSaldo(child, Summe, ART, JAHR);
    }
}
