// Executing and undoing a debit-position run. The calculation says what each row yields; a real run writes it with
// statements made once (no item per booking), together with what its undo needs: every assignment as it was before
// the run changed or deleted it and the rows it added. The open balances of the accounts it books on are reckoned
// from their journals, after the run and after its undo alike.

#include "tavoro/dues/clsSOLLSTELLUNGENItem.h"

#include "core/NumberLists.h"
#include "core/ReadNumber.h"
#include "core/RunWork.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "dblayer/DBStatement.h"
#include "pattern/RowMarks.h"
#include "pattern/RunInsertRow.h"
#include "pattern/RunInsertRows.h"
#include "platform/BasicConversions.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSELItem.h"
#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/dues/clsSOLLSTELLUNG_Calculate.h"
#include "tavoro/dues/clsSOLLSTELLUNG_LOG.h"
#include "tavoro/dues/clsSOLLSTELLUNGEN.h"
#include "tavoro/dues/OpenAmounts.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/members/clsZAEHLERSTAENDEItem.h"
#include "tavoro/selection/MemberSelection.h"

#include <deque>
#include <map>
#include <optional>
#include <QHash>
#include <QSet>

namespace {

const QString runClass = QStringLiteral("clsSOLLSTELLUNGENItem");
constexpr qint32 runProgressStep = 500;

// The columns of the assignments as the run keeps them for its undo, in its copy table (after the copy's own key,
// run and kind of change; the assignment's ID there is ID_BEITRAGSSCHLUESSEL) and in the assignments' table.
struct RunAssignmentColumns
{
    QString copy;
    QString assignment;
    bool found() const { return !copy.isEmpty(); }
};

RunAssignmentColumns runAssignmentColumns(clsDbLayer &layer)
{
    QStringList copy;
    QStringList assignment;
    const DBRecordsetPtr rows = layer.OpenNative(QStringLiteral("SELECT name FROM pragma_table_info('SOLLSTELLUNG_BS') "
                                                                "ORDER BY cid"),
                                                 {}, runClass, QStringLiteral("Undo"));
    for (; rows && !rows->Eof(); rows->MoveNext()) {
        const QString name = rows->Value(0).toString();
        if (name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("ID_SOLLSTELLUNG"), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String("AENDERUNG"), Qt::CaseInsensitive) == 0)
            continue;
        copy << QLatin1Char('"') + name + QLatin1Char('"');
        assignment << (name.compare(QLatin1String("ID_BEITRAGSSCHLUESSEL"), Qt::CaseInsensitive) == 0
                           ? QStringLiteral("\"ID\"")
                           : QLatin1Char('"') + name + QLatin1Char('"'));
    }
    return {copy.join(QStringLiteral(", ")), assignment.join(QStringLiteral(", "))};
}

// The keys of rows the run writes into its own tables by statement: one above the table's highest, counted on
// through the statement's rows. The run holds the write lock, so nobody else adds rows meanwhile. For statements of
// a row or a few: one that reads the table it writes has its rows gathered in a temporary table first.
QString runNextKeys(const QString &table)
{
    return QStringLiteral("(SELECT IFNULL(MAX(ID), 0) FROM %1) + row_number() OVER ()").arg(table);
}

// What a run changes in an assignment it charges; an assignment kept with these alone ('A') gets them back.
const QString runChangedColumns =
    QStringLiteral("DATUM3, DATUM3_ALT, BEZAHLT_BIS, BEZAHLT_BIS_ALT, ZAHL2, ZAHL3, DATUM4");

// The tables whose rows a run adds besides its bookings and lines; nothing else is deleted by name.
const QString addedAssignments = QStringLiteral("BEITRAGSSCHLUESSEL");
const QString addedReadings = QStringLiteral("ZAEHLERSTAENDE");

} // namespace

// Writes what the calculation yields inside the run's transaction.
class DebitPositionRun : public DebitPositionSink
{
public:
    DebitPositionRun(clsSOLLSTELLUNGENItem &run, clsDbLayer &layer, bool test)
        : m_run(run), m_layer(layer), m_test(test), m_stamp(pattern::WriterStamp::now(run.context().CurrentUser()))
    {}

    bool prepareStatements()
    {
        const RunAssignmentColumns columns = runAssignmentColumns(m_layer);
        if (!columns.found()) {
            m_run.reportError(QStringLiteral("Die Sollstellung kann nicht ausgeführt werden: die Tabelle "
                                             "SOLLSTELLUNG_BS fehlt."),
                              QStringLiteral("Execute"));
            return false;
        }
        const QString keys = runNextKeys(QStringLiteral("SOLLSTELLUNG_BS"));
        m_keepAssignment =
            DBStatement(QStringLiteral("INSERT INTO SOLLSTELLUNG_BS (ID, ID_SOLLSTELLUNG, AENDERUNG, %1) "
                                       "SELECT %3, ?, ?, %2 FROM BEITRAGSSCHLUESSEL WHERE ID = ?")
                            .arg(columns.copy, columns.assignment, keys));
        m_keepChanged = DBStatement(QStringLiteral("INSERT INTO SOLLSTELLUNG_BS (ID, ID_SOLLSTELLUNG, AENDERUNG, "
                                                   "ID_BEITRAGSSCHLUESSEL, %1) SELECT %2, ?, 'A', ID, %1 FROM "
                                                   "BEITRAGSSCHLUESSEL WHERE ID = ?")
                                        .arg(runChangedColumns, keys));
        return true;
    }

    qint32 switchKey(const DuesRow &row, const std::vector<qint32> &successorKeys) override
    {
        if (m_test)
            return 0;
        const QString routine = QStringLiteral("XX_BSFelderBerechnen");
        if (!keepAssignment(row.assignmentId, QStringLiteral("G")) ||
            !m_layer.ExecuteNative(QStringLiteral("DELETE FROM BEITRAGSSCHLUESSEL WHERE ID = ?"), {row.assignmentId},
                                   runClass, routine))
            return 0;
        qint32 last = 0;
        for (const qint32 key : successorKeys) {
            const qint32 id =
                m_layer.GetNewId(QStringLiteral("BEITRAGSSCHLUESSEL"), QStringLiteral("ID"), runClass, routine);
            if (id < 1)
                return 0;
            using B = clsBEITRAGSSCHLUESSELItem;
            const pattern::RunInsertRow assignment(B::tableLayout());
            if (!m_layer.ExecuteNative(assignment.statement(),
                                       assignment.values(m_stamp, {{B::Col_ID, id},
                                                                   {B::Col_ART, QStringLiteral("B")},
                                                                   {B::Col_ADR_INR, row.adrInr},
                                                                   {B::Col_NR_ABTEILUNG, row.nrAbteilung},
                                                                   {B::Col_NR_BS, key}}),
                                       runClass, routine) ||
                !noteAdded(addedAssignments, id))
                return 0;
            m_added.insert(id);
            last = id;
        }
        return last;
    }

    // The row's bookings, lines and assignment charges.
    void write(const DebitPositionEntries &entries)
    {
        if (m_test) {
            keepInMemory(entries);
            return;
        }
        std::vector<qint32> ids;
        ids.reserve(entries.bookings.size());
        for (const DuesBooking &booking : entries.bookings)
            ids.push_back(writeBooking(booking));
        for (const DuesLogLine &line : entries.lines)
            writeLine(line, line.booking >= 0 ? ids[size_t(line.booking)] : 0);
        for (const DuesAssignmentCharge &charge : entries.charges)
            stamp(charge);
        // The accounts whose open balance the bookings change, gathered as they come and made unique at the end.
        for (const DuesBooking &booking : entries.bookings)
            m_accounts.push_back(booking.adrInr);
    }

    // Whether a real run has written a booking so far.
    bool charged() const { return !m_accounts.empty(); }

    // The stamps of the charged assignments (each kept as it was before), each in one statement over all of them,
    // then the open balances of every account the run booked on. The assignments are found by where they are stored
    // (their rowid, as the run read them), without a search of their key's index.
    void finish()
    {
        if (m_test)
            return;
        const QString routine = QStringLiteral("Execute");
        if (!flush())
            return;
        const QDateTime debitDate = conv::dateTime(m_run.SollstellungDatum().date());
        // The dates before the run stay in the _ALT columns, as older versions read them; a second stamp on the same
        // debit date keeps those of the first. Every right-hand side reads the row as it was.
        bool written = m_toKeep.empty();
        if (!written) {
            // The copies are numbered in the order of the assignments' keys.
            std::sort(m_toKeep.begin(), m_toKeep.end());
            std::vector<qint64> stored;
            stored.reserve(m_toKeep.size());
            for (const auto &[id, row] : m_toKeep)
                stored.push_back(row);
            const std::optional<qint64> copies = highestKey(QStringLiteral("SOLLSTELLUNG_BS"));
            written = copies &&
                      m_layer.ExecuteNative(
                          QStringLiteral("INSERT INTO SOLLSTELLUNG_BS (ID, ID_SOLLSTELLUNG, AENDERUNG, "
                                         "ID_BEITRAGSSCHLUESSEL, %1) SELECT ?3 + J.key + 1, ?1, 'A', B.ID, B.%2 "
                                         "FROM json_each(?2) AS J JOIN BEITRAGSSCHLUESSEL AS B ON B.rowid = J.value")
                              .arg(runChangedColumns,
                                   QString(runChangedColumns).replace(QStringLiteral(", "), QStringLiteral(", B."))),
                          {m_run.ID(), tavoro::jsonNumberArray(stored), *copies}, runClass, routine);
        }
        // Each charged assignment is stamped as a save of it would be: a window that still holds it as it was
        // before the run is refused on its save, rather than writing back a quantity the run has charged.
        for (auto stamp = m_stamps.begin(); written && stamp != m_stamps.end(); ++stamp) {
            const QDateTime end = conv::dateTime(QDate::fromJulianDay(stamp->first));
            written = pattern::updateStamped(
                m_run.context(), clsBEITRAGSSCHLUESSELItem::tableLayout(),
                {.set = QStringLiteral(
                     "DATUM3_ALT = CASE WHEN DATUM3 IS NULL OR DATUM3 <> ?1 THEN DATUM3 ELSE DATUM3_ALT END, "
                     "BEZAHLT_BIS_ALT = CASE WHEN DATUM3 IS NULL OR DATUM3 <> ?1 THEN BEZAHLT_BIS ELSE "
                     "BEZAHLT_BIS_ALT END, "
                     "DATUM3 = CASE WHEN DATUM3 IS NULL OR DATUM3 <= ?1 THEN ?1 ELSE DATUM3 END, "
                     "BEZAHLT_BIS = CASE WHEN DATUM3 IS NULL OR DATUM3 <= ?1 THEN ?2 ELSE BEZAHLT_BIS END"),
                 .where = QStringLiteral("rowid IN (SELECT value FROM json_each(?3))")},
                {debitDate, end, tavoro::jsonNumberArray(ascending(stamp->second))}, runClass, routine);
        }
        if (!written)
            return;
        journal::writeOpenAmounts(m_run.context(), std::move(m_accounts), journal::OpenAmountsStamp::AsSave, runClass,
                                  routine);
    }

private:
    // Keys or rowids in ascending order: SQLite then reads and adds the rows of a list (json_each) in the order of
    // the tables and indexes, page after page, instead of all over them.
    template <class Number> static std::vector<Number> ascending(std::vector<Number> numbers)
    {
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

    // The highest key of one of the run's own tables (0 while it is empty), read by a statement of its own: an
    // INSERT whose SELECT reads the table it writes makes SQLite gather all its rows in a temporary table before it
    // writes the first. Nothing when it could not be read (reported).
    std::optional<qint64> highestKey(const QString &table)
    {
        return number(QStringLiteral("SELECT IFNULL(MAX(ID), 0) FROM %1").arg(table));
    }

    // The number a statement gives; nothing when it gives no row or could not be read (reported).
    std::optional<qint64> number(const QString &sql, const QVariantList &values = {},
                                 const QString &routine = QStringLiteral("Execute"))
    {
        return tavoro::readNumber(m_layer, sql, values, runClass, routine);
    }

    // Writes the bookings and lines not written yet, many to a statement; false when any was not written.
    bool flush()
    {
        pattern::DataContext &context = m_run.context();
        const bool written = m_bookings.insertAll(context) && m_lines.insertAll(context);
        m_bookings.clear();
        m_lines.clear();
        return written;
    }

    bool noteAdded(const QString &table, qint32 id)
    {
        return m_layer.ExecuteNative(QStringLiteral("INSERT INTO SOLLSTELLUNG_NEU (ID, ID_SOLLSTELLUNG, TABELLE, "
                                                    "DATENSATZ_ID) SELECT %1, ?, ?, ?")
                                         .arg(runNextKeys(QStringLiteral("SOLLSTELLUNG_NEU"))),
                                     {m_run.ID(), table, id}, runClass, QStringLiteral("Execute"));
    }

    // The assignment as it was before the run first changed it; one the run added itself goes with the undo.
    bool keepAssignment(qint32 id, const QString &change)
    {
        if (m_kept.contains(id) || m_added.contains(id))
            return true;
        m_kept.insert(id);
        if (change == QLatin1String("A"))
            return m_layer.ExecuteNative(m_keepChanged, {m_run.ID(), id}, runClass, QStringLiteral("Execute"));
        return m_layer.ExecuteNative(m_keepAssignment, {m_run.ID(), change, id}, runClass, QStringLiteral("Execute"));
    }

    qint32 writeBooking(const DuesBooking &booking)
    {
        const QString routine = QStringLiteral("XX_SchreibeEintraege");
        const qint32 id = m_layer.GetNewId(QStringLiteral("BJOURNAL"), QStringLiteral("ID"), runClass, routine);
        if (id < 1)
            return 0;
        using J = clsBJOURNALItem;
        m_bookings.add({{J::Col_ID, id},
                        {J::Col_ADR_INR, booking.adrInr},
                        {J::Col_BS_NR, booking.bsNr},
                        {J::Col_ART, booking.art},
                        {J::Col_BUCH_DAT, booking.buchDat},
                        {J::Col_WKZ, booking.wkz},
                        {J::Col_SOLL, booking.soll.toDouble()},
                        {J::Col_HABEN, booking.haben.toDouble()},
                        {J::Col_NAME, booking.name},
                        {J::Col_MITGL_NR, booking.mitglNr},
                        {J::Col_Buch_Text, booking.text},
                        {J::Col_ID_LASTSCHRIFTENPOS, booking.idLastschriftenpos},
                        {J::Col_KUERZUNGUM, booking.kuerzungUm.toDouble()},
                        {J::Col_KZKEINESPENDE, booking.kzKeineSpende},
                        {J::Col_bjoKZVerarbeitet, booking.processed}});
        return id;
    }

    void writeLine(const DuesLogLine &line, qint32 bookingId)
    {
        const QString routine = QStringLiteral("XX_SchreibeEintraege");
        const qint32 id = m_layer.GetNewId(QStringLiteral("SOLLSTELLUNG_LOG"), QStringLiteral("ID"), runClass, routine);
        if (id < 1)
            return;
        using L = clsSOLLSTELLUNG_LOGItem;
        m_lines.add({{L::Col_ID, id},
                     {L::Col_ID_BJOURNAL, bookingId},
                     {L::Col_Abteilung, line.abteilung},
                     {L::Col_BS, line.bs},
                     {L::Col_KZFEHLER, line.fehler},
                     {L::Col_FEHLER_ADRINR, line.fehlerAdrInr},
                     {L::Col_FEHLERART, line.fehler ? 1 : 0},
                     {L::Col_FEHLERTEXT, line.fehlerText},
                     {L::Col_ZAHLERFULLNAME, line.zahlerFullName},
                     {L::Col_Zeitraum, line.zeitraum},
                     {L::Col_BEMERKUNG, line.bemerkung}});
        if (m_lines.size() >= pendingRows)
            flush();
    }

    void stamp(const DuesAssignmentCharge &charge)
    {
        const QString routine = QStringLiteral("XX_SchreibeEintraege");
        // Quantities and readings change the row now: it is kept as it was first.
        const bool changesNow = charge.berechArt == 2 || charge.berechArt == 3;
        if (changesNow && !keepAssignment(charge.assignmentId, QStringLiteral("A")))
            return;
        // Stamped with the others at the end; kept as it was before, unless it was kept already or is new.
        const qint64 stored = charge.assignmentRow > 0 ? charge.assignmentRow : storedRow(charge.assignmentId);
        if (stored < 1)
            return;
        if (!m_kept.contains(charge.assignmentId) && !m_added.contains(charge.assignmentId))
            m_toKeep.emplace_back(charge.assignmentId, stored);
        m_kept.insert(charge.assignmentId);
        m_stamps[charge.lastPeriodEnd.date().toJulianDay()].push_back(stored);
        // The resets below change a row that is among the stamps written at the end (`m_stamps`), which count
        // them as a save of the row.
        if (charge.berechArt == 2) {
            m_layer.ExecuteNative(QStringLiteral("UPDATE BEITRAGSSCHLUESSEL SET ZAHL2 = 0 WHERE ID = ?"),
                                  {charge.assignmentId}, runClass, routine);
        } else if (charge.berechArt == 3) {
            const qint32 id =
                m_layer.GetNewId(QStringLiteral("ZAEHLERSTAENDE"), QStringLiteral("ID"), runClass, routine);
            using Z = clsZAEHLERSTAENDEItem;
            const pattern::RunInsertRow reading(Z::tableLayout());
            if (id < 1 ||
                !m_layer.ExecuteNative(reading.statement(),
                                       reading.values(m_stamp, {{Z::Col_ID, id},
                                                                {Z::Col_ID_BEITRAGSSCHLUESSEL, charge.assignmentId},
                                                                {Z::Col_ABGELESEN, charge.readingDate},
                                                                {Z::Col_ZAEHLERALT, charge.readingOld},
                                                                {Z::Col_ZAEHLERNEU, charge.readingNew},
                                                                {Z::Col_BETRAG, charge.readingAmount.toDouble()}}),
                                       runClass, routine) ||
                !noteAdded(addedReadings, id))
                return;
            m_layer.ExecuteNative(QStringLiteral("UPDATE BEITRAGSSCHLUESSEL SET ZAHL2 = ZAHL3, ZAHL3 = 0, DATUM4 = 0 "
                                                 "WHERE ID = ?"),
                                  {charge.assignmentId}, runClass, routine);
        }
    }

    // Where an assignment the run did not read is stored (a successor it added); 0 when it could not be read
    // (reported).
    qint64 storedRow(qint32 id)
    {
        return number(QStringLiteral("SELECT rowid FROM BEITRAGSSCHLUESSEL WHERE ID = ?"), {id},
                      QStringLiteral("XX_SchreibeEintraege"))
            .value_or(0);
    }

    // A test run: the lines with their unsaved bookings in the run's lists.
    void keepInMemory(const DebitPositionEntries &entries)
    {
        std::vector<std::shared_ptr<clsBJOURNALItem>> bookings;
        for (const DuesBooking &b : entries.bookings) {
            auto item = std::make_shared<clsBJOURNALItem>();
            item->setStatus(pattern::StatusNew);
            item->UseAutomatic = false;
            item->setADR_INR(b.adrInr);
            item->setART(b.art);
            item->setBUCH_DAT(b.buchDat);
            item->setWKZ(b.wkz);
            item->setSOLL(b.soll.toDouble());
            item->setHABEN(b.haben.toDouble());
            item->setNAME(b.name);
            item->setMITGL_NR(b.mitglNr);
            item->setBuch_Text(b.text);
            item->setBS_NR(b.bsNr);
            item->setID_LASTSCHRIFTENPOS(b.idLastschriftenpos);
            item->setKUERZUNGUM(b.kuerzungUm.toDouble());
            item->setKZKEINESPENDE(b.kzKeineSpende);
            item->setbjoKZVerarbeitet(b.processed);
            bookings.push_back(std::move(item));
        }
        for (const DuesLogLine &l : entries.lines) {
            const std::shared_ptr<clsSOLLSTELLUNG_LOG> list = l.fehler ? m_run.Fehler() : m_run.Protokoll();
            const std::shared_ptr<clsSOLLSTELLUNG_LOGItem> line = list->Add(pattern::StatusNew);
            line->setAbteilung(l.abteilung);
            line->setBS(l.bs);
            line->setKZFEHLER(l.fehler);
            line->setZAHLERFULLNAME(l.zahlerFullName);
            line->setZeitraum(l.zeitraum);
            if (l.fehler) {
                line->setFEHLER_ADRINR(l.fehlerAdrInr);
                line->setFEHLERART(1);
                line->setFEHLERTEXT(l.fehlerText);
            } else {
                line->setBEMERKUNG(l.bemerkung);
                if (l.booking >= 0)
                    line->setobjBJournal(bookings[size_t(l.booking)]);
            }
        }
    }

    clsSOLLSTELLUNGENItem &m_run;
    clsDbLayer &m_layer;
    bool m_test;
    // The writer's stamp of the run's start on every row it writes.
    pattern::WriterStamp m_stamp;
    DBStatement m_keepAssignment;
    DBStatement m_keepChanged;
    // Bookings and lines are written in groups, many rows to a statement; what every booking and every line of the
    // run holds alike (the run, the writer, the stamp, the initial values) once for all of them.
    static constexpr size_t pendingRows = 500;
    pattern::RunInsertRows m_bookings{pattern::RunInsertRow::of<clsBJOURNALItem>(),
                                      pattern::RunInsertRow::of<clsBJOURNALItem>().values(
                                          m_stamp, {{clsBJOURNALItem::Col_ID_SOLLSTELLUNG, m_run.ID()}})};
    pattern::RunInsertRows m_lines{pattern::RunInsertRow::of<clsSOLLSTELLUNG_LOGItem>(),
                                   pattern::RunInsertRow::of<clsSOLLSTELLUNG_LOGItem>().values(
                                       m_stamp, {{clsSOLLSTELLUNG_LOGItem::Col_ID_SOLLSTELLUNG, m_run.ID()}})};
    std::vector<std::pair<qint32, qint64>> m_toKeep; // the assignments to keep: key and rowid
    std::map<qint64, std::vector<qint64>> m_stamps;  // the end of the last period charged (day) -> rowids
    QSet<qint32> m_kept;
    QSet<qint32> m_added;
    std::vector<qint32> m_accounts;
};

void clsSOLLSTELLUNGENItem::Execute(MemberSelection *SELEKTION, bool Test)
{
    const QString routine = QStringLiteral("Execute");
    qint16 typ = 0;
    switch (SELEKTIONSTYP()) {
    case 1:
    case 2:
        typ = 1;
        break;
    case 3:
    case 4:
        typ = qint16(SELEKTIONSTYP());
        break;
    default:
        return;
    }
    clsDbLayer *layer = context().DBLayer();
    if (!layer || !mayRun(routine))
        return;
    pattern::ErrorScope operation(context());
    clsSOLLSTELLUNG_Calculate calculation;
    if (SELEKTIONSTYP() != 2) {
        const auto bound = [](const QString &criterion) { return conv::CLng(conv::Val(criterion)); };
        calculation.AbtVon = bound(SELKRITERIUM1());
        calculation.AbtBis = bound(SELKRITERIUM2());
        calculation.BSVon = bound(SELKRITERIUM3());
        calculation.BSBis = bound(SELKRITERIUM4());
    }
    calculation.Test = Test;
    calculation.Parent = this;
    QString rowSql = calculation.ErzeugeSQL(nullptr, typ);
    if (SELEKTIONSTYP() == 2) {
        // Only the members the selection finds take part: none when it finds nobody, and a run without its
        // selection does not run.
        if (!SELEKTION) {
            reportError(QStringLiteral("Für die Sollstellung ist keine Auswahl angegeben."), routine);
            return;
        }
        QVariantList keys;
        const QString list = SELEKTION->ADR_INRListe();
        if (operation.failed())
            return;
        // A selection that finds nobody charges nobody, and the run is not kept.
        if (list.trimmed().isEmpty())
            return;
        if (!tavoro::parseNumberList(list, false, &keys)) {
            reportError(QStringLiteral("Die Auswahl liefert keine Liste von Adressnummern."), routine);
            return;
        }
        QString condition = QStringLiteral(" AND ADRESSEN.ADR_INR IN (%1)").arg(tavoro::sqlNumberList(keys));
        if (!SelektionsAbteilungen.trimmed().isEmpty()) {
            QVariantList departments;
            if (!tavoro::parseNumberList(SelektionsAbteilungen, true, &departments)) {
                reportError(QStringLiteral("Die Abteilungen %1 sind keine Liste von Abteilungsnummern.")
                                .arg(SelektionsAbteilungen),
                            routine);
                return;
            }
            condition +=
                QStringLiteral(" AND ABTEILUNGEN.NR_ABTEILUNG IN (%1)").arg(tavoro::sqlNumberList(departments));
        }
        const qsizetype order = rowSql.indexOf(QStringLiteral(" ORDER BY"));
        rowSql = rowSql.left(order) + condition + rowSql.mid(order);
    }
    std::optional<tavoro::RunWork> work;
    if (!Test) {
        work.emplace(*this);
        if (!work->begun())
            return;
    }
    // The rows are read once, under the run's write lock: what is charged is what is stored. No row, no charge.
    // Held in blocks: the rows are many and large, and a growing vector would copy them again and again.
    std::deque<DuesRow> rows;
    if (!layer->ReadRows(rowSql, {}, runClass, routine, [&rows](const DBRow &row) {
            rows.push_back(clsSOLLSTELLUNG_Calculate::readRow(row));
            return true;
        }))
        return;
    // No row, no charge, and no run is kept.
    if (rows.empty())
        return;
    std::vector<const DuesRow *> ordered;
    if (!clsSOLLSTELLUNG_Calculate::inNameOrder(*layer, rows, ordered))
        return;
    const qint32 count = qint32(rows.size());
    if (!Test) {
        // Lines a test run left in the lists are not this run's; the run's lines are read again afterwards.
        m_protokoll.reset();
        m_fehler.reset();
        work->saveRun();
    }
    DebitPositionRun writer(*this, *layer, Test);
    // What the rows need besides; a failure is reported, and the run then writes nothing.
    if (operation.failed() || !(Test || writer.prepareStatements()) || !calculation.prepare(*layer))
        ordered.clear();
    reportProgress(0, count);
    qint32 done = 0;
    for (const DuesRow *row : ordered) {
        if (operation.failed())
            break;
        if (calculation.GueltigerEintrag(*row, writer))
            calculation.ErzeugeBJournalEintrag();
        writer.write(calculation.entries());
        calculation.entries().clear();
        if (++done % runProgressStep == 0)
            reportProgress(done, count);
    }
    reportProgress(done, count);
    if (Test)
        return;
    // A run that charged nothing is not kept: it would lock the runs before it, which could then never be undone.
    // It is as it was before it started, not saved.
    if (!operation.failed() && !writer.charged()) {
        work->work().rollback();
        m_protokoll.reset();
        m_fehler.reset();
        return;
    }
    writer.finish();
    // Every other run is locked with this one: none of them can be undone once this one stands.
    pattern::markRows(context(), tableLayout(),
                      {.column = Col_KZGESPERRT, .value = true, .where = QStringLiteral("ID <> ?"), .values = {ID()}},
                      runClass, routine);
    if (!operation.failed())
        Apply(nullptr);
    const bool stood = work->commit();
    m_protokoll.reset();
    m_fehler.reset();
    if (!stood)
        return;
    // A run adds rows to the journal, its protocol and copies by the ten thousand: the query planner's statistics
    // follow where SQLite finds them outgrown.
    layer->RefreshStatistics();
    if (clsSOLLSTELLUNGEN *list = Parent()) {
        for (const pattern::ItemPtr &item : list->items()) {
            auto *other = static_cast<clsSOLLSTELLUNGENItem *>(item.get());
            // The lock stamped its row: the list goes on from the row as stored.
            if (other != this && !other->KZGESPERRT())
                other->ShowStoredMarks({{Col_KZGESPERRT, true}});
        }
    }
}

void clsSOLLSTELLUNGENItem::Undo(pattern::HistoryWriter *HisObject)
{
    const QString routine = QStringLiteral("Undo");
    // Locked meanwhile by a later run or a collection from another list: nothing is undone.
    tavoro::RunUndoWork undo(*this, Col_KZGESPERRT, routine, [this, &routine] { return mayRun(routine); });
    if (!undo.mayWrite())
        return;
    clsDbLayer *layer = context().DBLayer();
    const QVariantList run{ID()};
    const RunAssignmentColumns columns = runAssignmentColumns(*layer);
    // What the run changed in the assignments it charged goes back stamped as a save of the row: a window that read
    // the row as the run left it is refused on its save. An assignment the run deleted comes back whole, as it was
    // read before the run.
    const pattern::StampedUpdate restoreAssignments{
        .set = QStringLiteral("(%1) = (SELECT %1 FROM SOLLSTELLUNG_BS AS S WHERE S.ID_SOLLSTELLUNG = ?1 AND "
                              "S.AENDERUNG = 'A' AND S.ID_BEITRAGSSCHLUESSEL = BEITRAGSSCHLUESSEL.ID)")
                   .arg(runChangedColumns),
        .where =
            QStringLiteral("ID IN (SELECT ID_BEITRAGSSCHLUESSEL FROM SOLLSTELLUNG_BS WHERE ID_SOLLSTELLUNG = ?1 AND "
                           "AENDERUNG = 'A')")};
    const QStringList statements{
        // The assignments the run deleted whole come back; then the rows it added go.
        QStringLiteral("DELETE FROM BEITRAGSSCHLUESSEL WHERE ID IN (SELECT ID_BEITRAGSSCHLUESSEL FROM SOLLSTELLUNG_BS "
                       "WHERE ID_SOLLSTELLUNG = ? AND AENDERUNG = 'G')"),
        QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (%1) SELECT %2 FROM SOLLSTELLUNG_BS WHERE ID_SOLLSTELLUNG = ? "
                       "AND AENDERUNG = 'G'")
            .arg(columns.assignment, columns.copy),
        QStringLiteral("DELETE FROM BEITRAGSSCHLUESSEL WHERE ID IN (SELECT DATENSATZ_ID FROM SOLLSTELLUNG_NEU WHERE "
                       "ID_SOLLSTELLUNG = ? AND TABELLE = '%1')")
            .arg(addedAssignments),
        QStringLiteral("DELETE FROM ZAEHLERSTAENDE WHERE ID IN (SELECT DATENSATZ_ID FROM SOLLSTELLUNG_NEU WHERE "
                       "ID_SOLLSTELLUNG = ? AND TABELLE = '%1')")
            .arg(addedReadings),
        // Then what the run kept for its undo; the open balances an earlier version kept are not needed.
        QStringLiteral("DELETE FROM SOLLSTELLUNG_BS WHERE ID_SOLLSTELLUNG = ?"),
        QStringLiteral("DELETE FROM SOLLSTELLUNG_NEU WHERE ID_SOLLSTELLUNG = ?"),
        QStringLiteral("DELETE FROM SOLLSTELLUNG_ADRESSEN WHERE ID_SOLLSTELLUNG = ?"),
    };
    if (!columns.found()) {
        reportError(QStringLiteral("Die Sollstellung kann nicht zurückgenommen werden: die Tabelle SOLLSTELLUNG_BS "
                                   "fehlt."),
                    routine);
        return;
    }
    if (!pattern::updateStamped(context(), clsBEITRAGSSCHLUESSELItem::tableLayout(), restoreAssignments, run, runClass,
                                routine))
        return;
    for (const QString &statement : statements) {
        if (!layer->ExecuteNative(statement, run, runClass, routine))
            return;
    }
    // The run's bookings go last: a payment another user booked since the run stays, and settles the next run's
    // debit of its key instead of being settled by this one.
    if (undo.removeBookings(QStringLiteral("ID_SOLLSTELLUNG")))
        undo.work().deleteRunAndCommit(HisObject);
}
