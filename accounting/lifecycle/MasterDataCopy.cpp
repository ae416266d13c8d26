/*
 * Copies master data and assets from one year database to another. IDs differ between databases,
 * so rows are recognised by natural keys, and links are translated from source IDs to target IDs.
 * Static descriptions give each table's columns, links and key, and MasterCopy reads and writes by
 * them; copyMasterData puts its steps in order. Each public function reads the source whole,
 * checks that no read failed, and only then changes the target inside a unit of work. Assets
 * follow rules of their own, because closing values become the opening values of the next year.
 */
#include "fibu/lifecycle/MasterDataCopy.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPENItem.h"
#include "fibu/masterdata/clsFIBUKONTENGRUPPENItem.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/masterdata/clsFIBUKOSTENGRUPPENItem.h"
#include "fibu/masterdata/clsFIBUPLANBETRAEGEItem.h"
#include "fibu/masterdata/clsFIBUSTEUERFESTKONTENItem.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZEItem.h"
#include "fibu/posting/clsFIBUANLAGENItem.h"
#include "fibu/posting/clsFIBUANLAGENZUABGAENGEItem.h"
#include "fibu/posting/clsFIBUBUCHUNGSVORLAGENItem.h"
#include "fibu/root/basAllgemein.h"
#include "pattern/DataContext.h"
#include "pattern/RowMarks.h"
#include "pattern/UnitOfWork.h"
#include "pattern/WriterStamp.h"
#include "platform/Amount.h"

#include <functional>
#include <QHash>
#include <QSet>
#include <vector>

namespace fibu {

namespace {

// What a column of a copied table points at; its value is carried over by the linked row's natural key.
enum class CopyLink { None, SameTable, Group, Rubric };

// The name is used both as key of a SourceRow and as column name in the SQL, so it must match the
// table's column exactly.
struct CopyColumn
{
    const char *name;
    CopyLink link = CopyLink::None;
};

// These descriptions drive reading, matching and inserting alike; a column missing from the list
// is neither read nor written and takes the table's default in the copy.
struct CopiedTable
{
    const char *table;
    std::vector<CopyColumn> columns; // besides ID and the writer's stamp
    std::vector<const char *> key;   // what names a row in every year database alike
    // The table class's layout, whose stamp columns the copy writes (include/pattern/WriterStamp.h).
    const pattern::TableLayout &(*layout)();
};

// Groups have no MasterTable value of their own: they travel with the accounts, which point to
// them through ID_KONTENGRUPPE.
const CopiedTable &copyGroups()
{
    static const CopiedTable t{"KONTENGRUPPEN",
                               {{"ID_ID", CopyLink::SameTable}, {"KEY"}, {"KEYZAEHLER"}, {"NAME"}, {"KZSTANDARD"}},
                               {"KEY"},
                               &clsFIBUKONTENGRUPPENItem::tableLayout};
    return t;
}

const CopiedTable &copyAccounts()
{
    // The address of this one object also identifies the table: write and written compare against
    // it to apply the rules for accounts. Passing a copy of the description would lose those
    // rules.
    static const CopiedTable t{"KONTEN",
                               {{"ID_ID", CopyLink::SameTable},
                                {"ID_KONTENGRUPPE", CopyLink::Group},
                                {"KEY_KONTENGRUPPE"},
                                {"ID_KATEGORIE"},
                                {"ID_BWA", CopyLink::Rubric},
                                {"ID_GUV", CopyLink::Rubric},
                                {"NR_STEUER"},
                                {"nr_kostenstelle"},
                                {"nr_kostentraeger"},
                                {"NR"},
                                {"NAME"},
                                {"KTO_ART"},
                                {"BIL_GUV"},
                                {"SOLL"},
                                {"HABEN"},
                                {"NOTIZ"},
                                {"ETATLFTJAHR"},
                                {"ETATKOMJAHR"},
                                {"KZBASIS"},
                                {"KZGESPERRT"},
                                {"KZSTANDARD"},
                                {"KZKOSTENSTELLE"},
                                {"KZKOSTENTRAEGER"},
                                {"GEBUCHT_AM"},
                                {"KZSTEUERKONTO"},
                                {"ID_HAUSHALT", CopyLink::Rubric},
                                {"ID_PLANIST", CopyLink::Rubric}},
                               {"NR"},
                               &clsFIBUKONTENItem::tableLayout};
    return t;
}

const CopiedTable &copyTable(MasterTable table)
{
    static const CopiedTable taxKeys{
        "STEUERSAETZE",
        {{"NR"}, {"BEZEICHNUNG"}, {"PROZENTSATZ"}, {"ART"}, {"USTKONTO"}, {"USTKONTO2"}, {"KZSTANDARD"}, {"TYP"}},
        {"NR"},
        &clsFIBUSTEUERSAETZEItem::tableLayout};
    static const CopiedTable fixed{"STEUERFESTKONTEN",
                                   {{"BEZEICHNUNG"}, {"KONTO"}, {"TYP"}, {"KZSTANDARD"}},
                                   {"TYP", "KONTO"},
                                   &clsFIBUSTEUERFESTKONTENItem::tableLayout};
    static const CopiedTable rubrics{
        "AUSWERTUNGSGRUPPEN",
        {{"ID_ID", CopyLink::SameTable}, {"ART"}, {"KEY"}, {"KEYZAEHLER"}, {"NAME"}, {"KZSTANDARD"}, {"TYP"}},
        {"ART", "KEY"},
        &clsFIBUAUSWERTUNGSGRUPPENItem::tableLayout};
    // Templates carry no number, so text, amount and both accounts together name one. When
    // merging, two templates that differ only in tax key or cost fields count as the same.
    static const CopiedTable templates{
        "BUCHUNGSVORLAGEN",
        {{"BUCHTEXT"}, {"BETRAG"}, {"SOLLKONTO"}, {"HABENKONTO"}, {"NR_STEUER"}, {"KOSTENSTELLE1"}, {"KOSTENSTELLE2"}},
        {"BUCHTEXT", "BETRAG", "SOLLKONTO", "HABENKONTO"},
        &clsFIBUBUCHUNGSVORLAGENItem::tableLayout};
    static const CopiedTable costs{"KOSTENGRUPPEN",
                                   {{"ID_MANDANT"},
                                    {"NR"},
                                    {"NAME"},
                                    {"TYP"},
                                    {"ART"},
                                    {"JAHR"},
                                    {"JANUAR"},
                                    {"FEBRUAR"},
                                    {"MAERZ"},
                                    {"APRIL"},
                                    {"MAI"},
                                    {"JUNI"},
                                    {"JULI"},
                                    {"AUGUST"},
                                    {"SEPTEMBER"},
                                    {"OKTOBER"},
                                    {"NOVEMBER"},
                                    {"DEZEMBER"}},
                                   {"TYP", "NR"},
                                   &clsFIBUKOSTENGRUPPENItem::tableLayout};
    switch (table) {
    case MasterTable::Steuersaetze:
        return taxKeys;
    case MasterTable::Steuerfestkonten:
        return fixed;
    case MasterTable::Auswertungen:
        return rubrics;
    case MasterTable::Buchungsvorlagen:
        return templates;
    case MasterTable::Kostengruppen:
        return costs;
    // The chart falls through to the accounts; copyMasterData handles their groups separately.
    case MasterTable::Kontenrahmen:
        break;
    }
    return copyAccounts();
}

using SourceRow = QHash<QString, QVariant>;

// Takes a function for the values so that rows read from the source and records of the target get
// their keys from the same code. Both sides must produce identical text, or rows would not be
// recognised as the same.
QString copyNaturalKey(const CopiedTable &table, const std::function<QVariant(const char *)> &value)
{
    QStringList parts;
    for (const char *column : table.key)
        parts << value(column).toString();
    // The control character keeps the parts apart: "1" with "23" and "12" with "3" would otherwise
    // join to the same key.
    return parts.join(QChar(0x1f));
}

// Kind and key name a rubric in every year database alike.
QString copyRubricKey(const QVariant &art, const QVariant &key)
{
    // ART 1 with KEY "A10" gives "1|A10"; an empty ART counts as 0.
    return QString::number(art.toInt()) + QLatin1Char('|') + key.toString();
}

// Holds the target and the ID maps for one copy. The maps have to be filled before accounts are
// written, because an account link that finds no entry in them becomes NULL.
class MasterCopy
{
public:
    MasterCopy(clsDbLayer &target, const QString &objekt, const QString &routine)
        : m_target(target), m_objekt(objekt), m_routine(routine)
    {}

    bool read(clsDbLayer &layer, const CopiedTable &table, std::vector<SourceRow> &rows) const
    {
        // Ordered by ID so that new IDs are requested in the order of the old ones.
        const DBRecordsetPtr set =
            layer.OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY ID ASC").arg(QLatin1String(table.table)), {},
                                m_objekt, m_routine);
        if (!set)
            return false;
        for (; !set->Eof(); set->MoveNext()) {
            SourceRow row;
            // ID is not in the column lists but is needed to map links. The source's stamp columns
            // are left out, since the copy is stamped afresh.
            row.insert(QStringLiteral("ID"), set->FieldValue(QStringLiteral("ID")));
            for (const CopyColumn &column : table.columns)
                row.insert(QLatin1String(column.name), set->FieldValue(QLatin1String(column.name)));
            rows.push_back(std::move(row));
        }
        return true;
    }

    // Rubric ID -> kind and key, or the reverse.
    bool rubricKeys(clsDbLayer &layer, QHash<qint32, QString> *byId, QHash<QString, qint32> *byKey) const
    {
        const DBRecordsetPtr set =
            layer.OpenRecordset(QStringLiteral("SELECT ID, ART, KEY FROM AUSWERTUNGSGRUPPEN"), {}, m_objekt, m_routine);
        if (!set)
            return false;
        for (; !set->Eof(); set->MoveNext()) {
            const QString key = copyRubricKey(set->Value(1), set->Value(2));
            if (byId)
                byId->insert(set->Value(0).toInt(), key);
            if (byKey)
                byKey->insert(key, set->Value(0).toInt());
        }
        return true;
    }

    // Writes the source's rows under IDs of the target, links carried over. Replacing, the target's rows go first;
    // merging, a row whose natural key the target has already stays as it is (an account takes the later of the
    // two last-posting dates) and the links of the source's row lead to it.
    bool write(const CopiedTable &table, const std::vector<SourceRow> &rows, const MasterCopyOptions &options,
               QHash<qint32, qint32> &ids)
    {
        const QString name = QLatin1String(table.table);
        // Stays empty when replacing, so each source row then counts as new.
        QHash<QString, qint32> present;
        if (options.merge) {
            const DBRecordsetPtr set =
                m_target.OpenRecordset(QStringLiteral("SELECT * FROM ") + name, {}, m_objekt, m_routine);
            if (!set)
                return false;
            for (; !set->Eof(); set->MoveNext())
                present.insert(
                    copyNaturalKey(table, [&set](const char *c) { return set->FieldValue(QLatin1String(c)); }),
                    set->FieldValue(QStringLiteral("ID")).toInt());
        } else if (!m_target.ExecuteSQL(QStringLiteral("DELETE FROM ") + name, {}, m_objekt, m_routine)) {
            return false;
        }
        // Every ID first, so that a link to a row further down (a parent made after its child) is known.
        std::vector<const SourceRow *> fresh;
        for (const SourceRow &row : rows) {
            const qint32 old = row.value(QStringLiteral("ID")).toInt();
            // `present` is not extended in this loop, so the comparison is with rows the target
            // held before the copy, not with other rows of the source.
            const qint32 existing =
                present.value(copyNaturalKey(table, [&row](const char *c) { return row.value(QLatin1String(c)); }), 0);
            if (existing) {
                // The source ID now leads to the row already there, so children and accounts that
                // point to it are attached to the target's own row.
                ids.insert(old, existing);
                if (&table == &copyAccounts() && !keepLaterPostingDate(existing, row))
                    return false;
                continue;
            }
            // This pass inserts nothing, so it relies on GetNewId handing out distinct IDs ahead
            // of the inserts.
            const qint32 id = m_target.GetNewId(name, QStringLiteral("ID"), m_objekt, m_routine);
            if (id < 1)
                return false;
            ids.insert(old, id);
            // Points into `rows`, which must not change until the inserts below are done.
            fresh.push_back(&row);
        }
        // Names and values are matched by position: ID first, then the columns that pass
        // written(), then the stamp. The loop over the values must use the same filter in the same
        // order.
        QStringList names{QStringLiteral("ID")};
        for (const CopyColumn &column : table.columns)
            if (written(table, column, options))
                names << QLatin1String(column.name);
        // Every row of the copy carries the writer's stamp.
        QVariantList stampValues;
        // Taken once, so all rows of this call share one stamp; without a user in the options the
        // current one is used.
        pattern::WriterStamp::now(options.user.isEmpty() ? CurrentUser() : options.user)
            .appendTo(table.layout(), names, stampValues);
        // The placeholders are counted from the names, so three names give "?, ?, ?".
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(name, names.join(QStringLiteral(", ")),
                                     QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        for (const SourceRow *row : fresh) {
            QVariantList values{ids.value(row->value(QStringLiteral("ID")).toInt())};
            for (const CopyColumn &column : table.columns)
                if (written(table, column, options))
                    values << valueFor(column, *row, options, ids);
            values << stampValues;
            if (!m_target.ExecuteNative(sql, values, m_objekt, m_routine))
                return false;
        }
        return true;
    }

    // After the target's rubrics were replaced: its accounts and planned amounts follow their rubric's key to the
    // new row; a planned amount whose rubric is gone goes with it.
    bool relinkRubrics(const QHash<qint32, QString> &oldRubrics)
    {
        // Old ID to key to new ID: a link to 7, known in oldRubrics as "1|A10", becomes 42 if the
        // new rubrics hold that key under 42. The old map must therefore have been read before the
        // rubrics were deleted.
        QHash<QString, qint32> fresh;
        if (!rubricKeys(m_target, nullptr, &fresh))
            return false;
        const auto follow = [&](const QVariant &old) -> QVariant {
            // No link stays no link, whether it was stored as NULL or 0.
            if (old.isNull() || old.toInt() == 0)
                return old;
            // A key the new rubrics lack gives 0, since IDs start at 1, and the link becomes NULL.
            const qint32 id = fresh.value(oldRubrics.value(old.toInt()), 0);
            return id ? QVariant(id) : QVariant();
        };
        const DBRecordsetPtr accounts = m_target.OpenRecordset(
            QStringLiteral("SELECT ID, ID_BWA, ID_GUV, ID_HAUSHALT, ID_PLANIST FROM KONTEN"), {}, m_objekt, m_routine);
        if (!accounts)
            return false;
        // An account or planned amount whose link changes is stamped as a save of it would be, so that a window
        // holding it as it was is refused on its save.
        for (; !accounts->Eof(); accounts->MoveNext()) {
            // IS NOT treats NULL as a comparable value, so a link that turns to NULL counts as a
            // change. Accounts whose four links stay the same are left out and keep their stamp.
            if (!pattern::updateStamped(masterContext(), clsFIBUKONTENItem::tableLayout(),
                                        {.set = QStringLiteral("ID_BWA = ?1, ID_GUV = ?2, ID_HAUSHALT = ?3, "
                                                               "ID_PLANIST = ?4"),
                                         .where = QStringLiteral("ID = ?5 AND (ID_BWA IS NOT ?1 OR ID_GUV IS NOT ?2 OR "
                                                                 "ID_HAUSHALT IS NOT ?3 OR ID_PLANIST IS NOT ?4)")},
                                        {follow(accounts->Value(1)), follow(accounts->Value(2)),
                                         follow(accounts->Value(3)), follow(accounts->Value(4)), accounts->Value(0)},
                                        m_objekt, m_routine, &m_target))
                return false;
        }
        const DBRecordsetPtr amounts = m_target.OpenRecordset(
            QStringLiteral("SELECT ID, ID_AUSWERTUNGSGRUPPE FROM PLANBETRAEGE"), {}, m_objekt, m_routine);
        if (!amounts)
            return false;
        for (; !amounts->Eof(); amounts->MoveNext()) {
            // NULL comes back for a vanished rubric and also for an amount that had none, and
            // either way the amount is deleted; a 0 passes through and leaves the row as it is.
            const QVariant rubric = follow(amounts->Value(1));
            const bool ok =
                rubric.isNull()
                    ? m_target.ExecuteSQL(QStringLiteral("DELETE FROM PLANBETRAEGE WHERE ID = ?"), {amounts->Value(0)},
                                          m_objekt, m_routine)
                    : pattern::updateStamped(masterContext(), clsFIBUPLANBETRAEGEItem::tableLayout(),
                                             {.set = QStringLiteral("ID_AUSWERTUNGSGRUPPE = ?1"),
                                              .where = QStringLiteral("ID = ?2 AND ID_AUSWERTUNGSGRUPPE IS NOT ?1")},
                                             {rubric, amounts->Value(0)}, m_objekt, m_routine, &m_target);
            if (!ok)
                return false;
        }
        return true;
    }

    // Rubric ID in the source to its key. Together with the next map it translates an account's
    // rubric link in two steps.
    QHash<qint32, QString> sourceRubrics;
    // Rubric key to ID in the target, as the target stands when the accounts are written.
    QHash<QString, qint32> targetRubrics;
    // Group ID in the source to group ID in the target, filled by writing the groups; it must be
    // complete before the accounts are written.
    QHash<qint32, qint32> groupIds;

private:
    bool keepLaterPostingDate(qint32 account, const SourceRow &row)
    {
        // An account never posted to has nothing to raise, which is a success and not an error.
        const QVariant date = row.value(QStringLiteral("GEBUCHT_AM"));
        if (date.isNull() || !date.toDateTime().isValid())
            return true;
        return clsFIBUKONTENItem::RaiseLastPosted(m_target, QStringLiteral("ID"), account, date, m_objekt, m_routine);
    }

    // Decides which columns the INSERT names. It must give the same answer for the name list and
    // for each row's values, so it depends on table, column and options but not on the row.
    static bool written(const CopiedTable &table, const CopyColumn &column, const MasterCopyOptions &options)
    {
        if (&table != &copyAccounts())
            return true;
        const QLatin1String name(column.name);
        // Budget figures travel only when asked for, either as they are or moved on by a year;
        // otherwise the new accounts take the table's defaults.
        if (name == QLatin1String("ETATLFTJAHR") || name == QLatin1String("ETATKOMJAHR"))
            return options.budget || options.budgetMovesOn;
        // A new year starts without postings.
        return !(options.budgetMovesOn && name == QLatin1String("GEBUCHT_AM"));
    }

    // Gives the value to store for one column: links translated, budgets moved on, the client
    // replaced, everything else as read.
    QVariant valueFor(const CopyColumn &column, const SourceRow &row, const MasterCopyOptions &options,
                      const QHash<qint32, qint32> &ids) const
    {
        const QLatin1String name(column.name);
        const QVariant value = row.value(name);
        // NULL and 0 mean no link and stay as they are. A source ID without an entry becomes NULL,
        // so the copy does not point to an unrelated row that happens to have that ID in the
        // target.
        const auto linked = [&value](const QHash<qint32, qint32> &map) -> QVariant {
            if (value.isNull() || value.toInt() == 0)
                return value;
            const qint32 id = map.value(value.toInt(), 0);
            return id ? QVariant(id) : QVariant();
        };
        switch (column.link) {
        case CopyLink::SameTable:
            // Works for parents further down as well, because the first pass of write has entered
            // every row before any value is asked for.
            return linked(ids);
        case CopyLink::Group:
            return linked(groupIds);
        case CopyLink::Rubric:
            if (value.isNull() || value.toInt() == 0)
                return value;
            // Source ID 12 with key "1|A10" becomes whatever ID the target holds under "1|A10";
            // without such a rubric the account is copied with no link.
            return targetRubrics.contains(sourceRubrics.value(value.toInt()))
                       ? QVariant(targetRubrics.value(sourceRubrics.value(value.toInt())))
                       : QVariant();
        case CopyLink::None:
            break;
        }
        // The figure planned for the coming year becomes the current one, and the coming one
        // starts at 0: 500 and 650 in the source arrive as 650 and 0.
        if (options.budgetMovesOn && name == QLatin1String("ETATLFTJAHR"))
            return row.value(QStringLiteral("ETATKOMJAHR")).toDouble();
        if (options.budgetMovesOn && name == QLatin1String("ETATKOMJAHR"))
            return 0.0;
        // Among the copied tables only KOSTENGRUPPEN lists this column. Without a client in the
        // options the source's value is kept.
        if (options.clientId > 0 && name == QLatin1String("ID_MANDANT"))
            return options.clientId;
        return value;
    }

    // Held by reference, so the layer must outlive this object.
    clsDbLayer &m_target;
    QString m_objekt;
    QString m_routine;
};

} // namespace

// Returns false if any step fails. With options.merge off, the target's rows of the area are
// deleted before the copy, so the caller must mean to replace them.
bool copyMasterData(clsDbLayer &target, clsDbLayer &source, MasterTable table, const MasterCopyOptions &options,
                    const QString &objekt, const QString &routine)
{
    // Opened before the first read: a read error can end a row loop just as the last row does, and
    // failed() below tells the two apart.
    pattern::ErrorScope scope(masterContext());
    MasterCopy copy(target, objekt, routine);
    // The source is read whole before the target changes.
    std::vector<SourceRow> groups;
    std::vector<SourceRow> rows;
    // The chart is the one area that consists of two tables, groups and accounts, and whose rows
    // link to rubrics.
    const bool chart = table == MasterTable::Kontenrahmen;
    if ((chart && !copy.read(source, copyGroups(), groups)) || !copy.read(source, copyTable(table), rows))
        return false;
    if (chart && !copy.rubricKeys(source, &copy.sourceRubrics, nullptr))
        return false;

    // What was read stands or the target stays untouched.
    if (scope.failed())
        return false;
    // May run inside a transaction of the caller, as in the consolidation, where several areas
    // have to stand or fall together.
    pattern::UnitOfWork transaction(masterContext(), &target);
    if (!transaction.begun())
        return false;
    QHash<qint32, QString> oldRubrics;
    // Read from the target and not from the source, because the account links have to end on
    // rubrics the target really has.
    if (chart && !copy.rubricKeys(target, nullptr, &copy.targetRubrics))
        return false;
    // Merging keeps the target's rubric rows and their IDs, so existing links stay right;
    // replacing gives every rubric a new ID.
    const bool replacesRubrics = table == MasterTable::Auswertungen && !options.merge;
    // Has to happen before write deletes the rubrics, because afterwards the old IDs could no
    // longer be traced to their keys.
    if (replacesRubrics && !copy.rubricKeys(target, &oldRubrics, nullptr))
        return false;
    // Groups first: this call fills groupIds, which the accounts' group links are looked up in.
    if (chart && !copy.write(copyGroups(), groups, options, copy.groupIds))
        return false;
    QHash<qint32, qint32> ids;
    if (!copy.write(copyTable(table), rows, options, ids))
        return false;
    // Runs after the new rubrics are written, since it reads their new IDs back from the target.
    if (replacesRubrics && !copy.relinkRubrics(oldRubrics))
        return false;
    return transaction.commit();
}

// Carries over just the rubric links of accounts, matching them by number. Accounts are neither
// added nor removed, and a source number the target lacks has no row to update.
bool updateAccountRubrics(clsDbLayer &target, clsDbLayer &source, const QString &objekt, const QString &routine)
{
    pattern::ErrorScope scope(masterContext());
    MasterCopy copy(target, objekt, routine);
    if (!copy.rubricKeys(source, &copy.sourceRubrics, nullptr))
        return false;
    const DBRecordsetPtr accounts = source.OpenRecordset(
        QStringLiteral("SELECT NR, ID_GUV, ID_BWA, ID_HAUSHALT, ID_PLANIST FROM KONTEN ORDER BY ID ASC"), {}, objekt,
        routine);
    if (!accounts)
        return false;
    // What was read stands or the target stays untouched.
    if (scope.failed())
        return false;
    pattern::UnitOfWork transaction(masterContext(), &target);
    if (!transaction.begun() || !copy.rubricKeys(target, nullptr, &copy.targetRubrics))
        return false;
    // Must keep the order of the columns after NR in the SELECT above, because column i + 1 is
    // written to links[i].
    static const char *const links[] = {"ID_GUV", "ID_BWA", "ID_HAUSHALT", "ID_PLANIST"};
    for (; !accounts->Eof(); accounts->MoveNext()) {
        QStringList assignments;
        QVariantList values;
        for (int i = 0; i < 4; ++i) {
            const qint32 rubric = accounts->Value(i + 1).toInt();
            // An account without a link in the source leaves the target's own link alone. With
            // ID_GUV 0 and ID_BWA 12, the statement sets ID_BWA and nothing else.
            if (rubric == 0)
                continue;
            assignments << QStringLiteral("%1 = ?").arg(QLatin1String(links[i]));
            const QString key = copy.sourceRubrics.value(rubric);
            // Here a link does exist in the source, so a rubric the target lacks sets the target's
            // link to NULL instead of keeping the old one.
            values << (copy.targetRubrics.contains(key) ? QVariant(copy.targetRubrics.value(key)) : QVariant());
        }
        // Without an assignment there is nothing to update, and the account keeps its stamp.
        if (assignments.isEmpty())
            continue;
        // Stamped as a save of the account would be, so that a window holding it as it was is refused on its save.
        const pattern::StampedStatement linked(
            masterContext(), clsFIBUKONTENItem::tableLayout(),
            {.set = assignments.join(QStringLiteral(", ")), .where = QStringLiteral("NR = ?")}, &target);
        // The placeholders are positional: the links come in the order of the assignments, and the
        // account number belongs to the WHERE clause.
        if (!target.ExecuteSQL(linked.sql().SQL(), linked.values(values, {accounts->Value(0)}), objekt, routine))
            return false;
    }
    return transaction.commit();
}

namespace {

// The columns an asset carries into the next year as they stand: those its column list marks.
std::vector<const char *> assetCarriedColumns()
{
    // Marking a column in the layout is enough to have it carried. It must not also be one of
    // those copyAssets sets itself, or the INSERT would name it twice.
    std::vector<const char *> carried;
    for (const pattern::ColumnLayout &column : clsFIBUANLAGENItem::tableLayout().columns)
        if (column.flags & pattern::CarriedIntoNextYear)
            carried.push_back(column.column);
    return carried;
}

// The depreciation an asset has at the end of its year: AFA3112, or where that is 0 what its movements add up to.
money::Amount assetYearEndDepreciation(const SourceRow &asset, const QHash<qint32, money::Amount> &movements)
{
    const money::Amount stated = money::Amount::fromDouble(asset.value(QStringLiteral("AFA3112")).toDouble());
    // With AFA3112 at 0 and movements of 300.00 added and 100.00 disposed of, the result is
    // 200.00; an asset without movements gets 0.
    return stated.isZero() ? movements.value(asset.value(QStringLiteral("ID")).toInt()) : stated;
}

// The first year's depreciation of the carried asset; empty where the asset keeps the table's default.
QVariant assetFirstYearDepreciation(const SourceRow &asset)
{
    // Any other method starts the year with an explicit 0, unlike a linear asset without a rate,
    // whose column is left out of the INSERT.
    if (asset.value(QStringLiteral("AFA_METHODE")).toString() != QLatin1String("linear"))
        return 0.0;
    const double rate = asset.value(QStringLiteral("AFA_SATZ")).toDouble();
    if (rate == 0)
        return QVariant();
    // Normally the rate applies to the purchase price; with KZUMGESTELLT set it applies to the
    // closing book value. At 25 percent, a price of 1200 gives 300, and a converted asset with a
    // book value of 800 gives 200.
    const double base = asset.value(QStringLiteral("KZUMGESTELLT")).toBool()
                            ? asset.value(QStringLiteral("BUCHWERT3112")).toDouble()
                            : asset.value(QStringLiteral("ANSCHAFFUNG_PREIS")).toDouble();
    return base * rate / 100;
}

} // namespace

// Adds the source's assets to the target and leaves those already there untouched. `carried` must
// not be null; it receives the source IDs of the assets written and stays empty on failure.
bool copyAssets(clsDbLayer &target, clsDbLayer &source, const QString &objekt, const QString &routine,
                QVariantList *carried)
{
    pattern::ErrorScope scope(masterContext());
    carried->clear();
    // The source whole first: its assets and, per asset, depreciation added less depreciation disposed of.
    std::vector<SourceRow> assets;
    const DBRecordsetPtr rows =
        source.OpenRecordset(QStringLiteral("SELECT * FROM ANLAGEN ORDER BY ID ASC"), {}, objekt, routine);
    if (!rows)
        return false;
    // All columns are read, not just the carried ones, because the opening values are worked out
    // from closing values that are not copied under their own names.
    const std::vector<pattern::ColumnLayout> &columns = clsFIBUANLAGENItem::tableLayout().columns;
    for (; !rows->Eof(); rows->MoveNext()) {
        SourceRow asset;
        for (const pattern::ColumnLayout &column : columns)
            asset.insert(QLatin1String(column.column), rows->FieldValue(QLatin1String(column.column)));
        assets.push_back(std::move(asset));
    }
    QHash<qint32, money::Amount> movements;
    const DBRecordsetPtr moved = source.OpenRecordset(
        QStringLiteral("SELECT ID_ANLAGE, ART, BETRAG FROM ANLAGENZUABGAENGE WHERE ART IN (?, ?) ORDER BY ID ASC"),
        {clsFIBUANLAGENZUABGAENGEItem::AfA, clsFIBUANLAGENZUABGAENGEItem::AfAAbgang}, objekt, routine);
    if (!moved)
        return false;
    for (; !moved->Eof(); moved->MoveNext()) {
        const money::Amount amount = money::Amount::fromDouble(moved->Value(2).toDouble());
        // An asset's first movement starts from zero; depreciation adds to the sum, and
        // depreciation disposed of is taken off.
        movements[moved->Value(0).toInt()] +=
            moved->Value(1).toInt() == clsFIBUANLAGENZUABGAENGEItem::AfA ? amount : -amount;
    }

    // What was read stands or the target stays untouched.
    if (scope.failed())
        return false;
    pattern::UnitOfWork transaction(masterContext(), &target);
    if (!transaction.begun())
        return false;
    // The inventory number names an asset in every year database alike.
    QSet<qint32> present;
    const DBRecordsetPtr held =
        target.OpenRecordset(QStringLiteral("SELECT INVENTARNUMMER FROM ANLAGEN"), {}, objekt, routine);
    if (!held)
        return false;
    for (; !held->Eof(); held->MoveNext())
        present.insert(held->Value(0).toInt());
    const pattern::WriterStamp stamp = pattern::WriterStamp::now(CurrentUser());
    const std::vector<const char *> carriedColumns = assetCarriedColumns();
    QVariantList written;
    for (const SourceRow &asset : assets) {
        const qint32 number = asset.value(QStringLiteral("INVENTARNUMMER")).toInt();
        // A repeated run therefore adds only what is new, and skipped assets do not appear in
        // `carried`.
        if (present.contains(number))
            continue;
        // Assets have no links to one another here, so the ID can be fetched right before the
        // insert, without a first pass over all rows.
        const qint32 id = target.GetNewId(QStringLiteral("ANLAGEN"), QStringLiteral("ID"), objekt, routine);
        if (id < 1)
            return false;
        QStringList names{QStringLiteral("ID")};
        QVariantList values{id};
        for (const char *column : carriedColumns) {
            names << QLatin1String(column);
            values << asset.value(QLatin1String(column));
        }
        const double depreciation = assetYearEndDepreciation(asset, movements).toDouble();
        const QVariant bookValue = asset.value(QStringLiteral("BUCHWERT3112"));
        // These names and the values below are paired by position and must be changed together.
        // The closing figures serve as both opening and closing figures of the new year:
        // depreciation of 200 goes to AFA0101 and AFA3112, a book value of 800 to BUCHWERT0101 and
        // BUCHWERT3112.
        names << QStringLiteral("ANSCHAFFUNGSKOSTEN0101") << QStringLiteral("AFA0101") << QStringLiteral("AFA3112")
              << QStringLiteral("BUCHWERT0101") << QStringLiteral("BUCHWERT3112") << QStringLiteral("AFA_EJ_MONATE")
              << QStringLiteral("KZSCHONGEBUCHT") << QStringLiteral("KZFORTSCHREIBUNG")
              << QStringLiteral("KZUEBERTRAGEN");
        values << asset.value(QStringLiteral("ANSCHAFFUNGSKOSTEN3112")) << depreciation << depreciation << bookValue
               << bookValue << 12 << false << false << false;
        // Appends to both lists, so names and values stay equally long.
        stamp.appendTo(clsFIBUANLAGENItem::tableLayout(), names, values);
        const QVariant firstYear = assetFirstYearDepreciation(asset);
        // An invalid value means the column is not named at all, which lets the table's default
        // apply; naming it with an empty value would store NULL.
        if (firstYear.isValid()) {
            names << QStringLiteral("AFA_EJ_BETRAG");
            values << firstYear;
        }
        if (!target.ExecuteNative(QStringLiteral("INSERT INTO ANLAGEN (%1) VALUES (%2)")
                                      .arg(names.join(QStringLiteral(", ")),
                                           QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                                  values, objekt, routine))
            return false;
        // Also keeps a second source asset with the same inventory number from being written.
        present.insert(number);
        written << asset.value(QStringLiteral("ID"));
    }
    // The caller's list is filled after the commit, so it does not name assets whose rows did not
    // stand.
    if (!transaction.commit())
        return false;
    *carried = written;
    return true;
}

} // namespace fibu
