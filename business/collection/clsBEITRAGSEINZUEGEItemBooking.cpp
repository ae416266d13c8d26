// The counter-bookings of a direct-debit run whose bank file was written, and the undo of a run that is not locked.

#include "tavoro/collection/clsBEITRAGSEINZUEGEItem.h"

#include "core/NumberLists.h"
#include "core/RunWork.h"
#include "dues/clsBJOURNALSums.h"
#include "pattern/RunInsertRow.h"
#include "tavoro/dues/OpenAmounts.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "dblayer/DBRow.h"
#include "pattern/RowMarks.h"
#include "platform/BasicConversions.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOG.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOGItem.h"
#include "tavoro/collection/clsRECHNUNGEN_MAHNUNGENItem.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <QHash>
#include <QSet>
#include <set>

namespace {

const QString bookingClass = QStringLiteral("clsBEITRAGSEINZUEGEItem");
// The kind of a line's credit: that of its dues key (a missing key counts as 1).
const QString creditKind = QStringLiteral("IFNULL(CAST(CAST(S.BEITR_ART AS INTEGER) AS TEXT), '1')");

// "[first,second]" for the JSON arrays the statements read; built by hand, as tens of thousands are.
QString bookingJsonPair(qint64 first, const QString &second)
{
    return QLatin1Char('[') + QString::number(first) + QLatin1Char(',') + second + QLatin1Char(']');
}

} // namespace

QString clsBEITRAGSEINZUEGEItem::bookingLineColumns()
{
    return QStringLiteral("L.ID, L.ADRINR, L.BS, L.BETRAG, IFNULL(S.BEITR_ART, 1) = 1, %1, "
                          "IFNULL(L.ID_BJOURNAL, 0) <> 0")
        .arg(creditKind);
}

QString clsBEITRAGSEINZUEGEItem::bookingLineJoin()
{
    return QStringLiteral(" LEFT JOIN STAMM1 AS S ON S.ART = 'B' AND S.NR = L.BS ");
}

clsBEITRAGSEINZUEGEItem::BookingLine clsBEITRAGSEINZUEGEItem::bookingLine(const DBRow &row, int column)
{
    return {qint32(row.integer(column)),     qint32(row.integer(column + 1)),
            qint32(row.integer(column + 2)), money::Amount::fromDouble(row.number(column + 3)),
            row.integer(column + 4) != 0,    journal::countsAsOpen(row.text(column + 5)),
            row.integer(column + 6) != 0};
}

void clsBEITRAGSEINZUEGEItem::BelasteKonten(const std::vector<qint32> &lineIds)
{
    bookCredits([this, &lineIds](std::vector<BookingLine> &lines) {
        const QSet<qint32> written(lineIds.begin(), lineIds.end());
        return context().DBLayer()->ReadRowsNative(
            QStringLiteral("SELECT %1 FROM BEITRAGSEINZUEGE_LOG AS L %2 WHERE L.ID_BEITRAGSEINZUG = ? AND "
                           "IFNULL(L.KZFEHLER, 0) = 0 ORDER BY L.ID")
                .arg(bookingLineColumns(), bookingLineJoin()),
            {ID()}, bookingClass, QStringLiteral("BelasteKonten"), [&](const DBRow &row) {
                const BookingLine line = bookingLine(row, 0);
                if (written.contains(line.id))
                    lines.push_back(line);
                return true;
            });
    });
}

void clsBEITRAGSEINZUEGEItem::bookLines(const std::vector<BookingLine> &lines)
{
    bookCredits([&lines](std::vector<BookingLine> &read) {
        read = lines;
        return true;
    });
}

void clsBEITRAGSEINZUEGEItem::bookCredits(const std::function<bool(std::vector<BookingLine> &lines)> &readLines)
{
    const QString routine = QStringLiteral("BelasteKonten");
    clsDbLayer *layer = context().DBLayer();
    if (ART() != Lastschrift || !layer || !mayRun(routine))
        return;
    tavoro::RunWork operation(*this);
    if (!operation.begun())
        return;
    const pattern::WriterStamp stamp = pattern::WriterStamp::now(context().CurrentUser());
    const QDateTime bookingDate = conv::dateTime(OPOSDATUM().date());

    // The lines that went into the file, in the order written; those booked before are not booked again.
    std::vector<BookingLine> lines;
    if (!readLines(lines))
        return;
    std::erase_if(lines, [](const BookingLine &line) { return line.booked; });

    // The dues balance of each key of the payers' accounts before their credits (kind 1, every member), kept in step
    // with the credits below.
    QHash<qint32, journal::KeyBalances> accounts;
    if (!lines.empty())
        journal::duesByKey(layer, QStringLiteral("SELECT ADRINR FROM BEITRAGSEINZUEGE_LOG WHERE ID_BEITRAGSEINZUG = ?"),
                           {ID()}, bookingClass, routine, &accounts);

    // A key whose dues come to 0 is settled: its bookings are done with, the credits that settle it among them,
    // whatever the payer's other keys still owe.
    std::set<qint32> payers;
    std::set<std::pair<qint32, qint32>> settled; // (payer, dues key) whose dues came to 0
    for (const BookingLine &line : lines) {
        payers.insert(line.payer);
        if (!line.dues)
            continue;
        money::Amount &balance = accounts[line.payer][line.key];
        balance -= line.amount;
        if (balance.isZero())
            settled.insert({line.payer, line.key});
    }
    if (!settled.empty() && !operation.failed()) {
        QStringList pairs;
        for (const auto &[payer, key] : settled)
            pairs << bookingJsonPair(payer, QString::number(key));
        pattern::markRows(
            context(), clsBJOURNALItem::tableLayout(),
            {.column = clsBJOURNALItem::Col_bjoKZVerarbeitet,
             .value = true,
             .from = QStringLiteral("json_each(?) AS P"),
             .where = QStringLiteral("BJOURNAL.ADR_INR = P.value ->> 0 AND BJOURNAL.BS_NR = P.value ->> 1"),
             .values = {QString(QLatin1Char('[') + pairs.join(QLatin1Char(',')) + QLatin1Char(']'))}},
            bookingClass, routine);
    }

    // One credit per line, numbered in the order of the lines from one block of new keys; the line keeps its
    // credit's number. A credit on a settled key is written as processed.
    QStringList order;
    qint32 first = 0;
    for (size_t n = 0; n < lines.size(); ++n) {
        const qint32 id = layer->GetNewId(QStringLiteral("BJOURNAL"), QStringLiteral("ID"), bookingClass, routine);
        if (n == 0)
            first = id;
        if (id < 1 || id != first + qint32(n)) {
            if (id >= 1)
                reportError(QStringLiteral("Die Nummern der Gegenbuchungen konnten nicht vergeben werden."), routine);
            break;
        }
        order << bookingJsonPair(lines[n].id, QString::number(settled.count({lines[n].payer, lines[n].key})));
    }
    if (!lines.empty() && !operation.failed()) {
        using J = clsBJOURNALItem;
        const pattern::RunInsertRow credit(J::tableLayout());
        const QString keys = QLatin1Char('[') + order.join(QLatin1Char(',')) + QLatin1Char(']');
        QVariantList values{first, keys, ID(), bookingDate, true, credit.initial(J::Col_bjoKZVerarbeitet)};
        const QString insert =
            credit.insertSelect(
                {{J::Col_ID, QStringLiteral("?1 + W.key")},
                 {J::Col_ADR_INR, QStringLiteral("L.ADRINR")},
                 {J::Col_MITGL_NR, QStringLiteral("IFNULL(M.MITGL_NR, 0)")},
                 // The member named as on every other booking of his account: "Name, Vorname".
                 {J::Col_NAME, QStringLiteral("CASE WHEN IFNULL(M.VORNAME, '') = '' THEN IFNULL(M.NAME1, '') ELSE "
                                              "IFNULL(M.NAME1, '') || ', ' || M.VORNAME END")},
                 {J::Col_ART, creditKind},
                 {J::Col_BUCH_DAT, QStringLiteral("?4")},
                 {J::Col_Buch_Text, QStringLiteral("L.BUCHUNGSTEXT")},
                 {J::Col_HABEN, QStringLiteral("L.BETRAG")},
                 {J::Col_SOLL, QStringLiteral("0")},
                 {J::Col_ID_LASTSCHRIFTENPOS, QStringLiteral("?3")},
                 {J::Col_WKZ, QStringLiteral("CAST(IFNULL(Z.WKZ, 0) AS TEXT)")},
                 {J::Col_BS_NR, QStringLiteral("L.BS")},
                 {J::Col_bjoKZVerarbeitet, QStringLiteral("CASE WHEN W.value ->> 1 THEN ?5 ELSE ?6 END")}},
                values, stamp) +
            // In the order of the keys without sorting the rows: SQLite keeps the left side of a CROSS JOIN as the
            // outer loop, and json_each gives the array in its order.
            QStringLiteral(" FROM json_each(?2) AS W CROSS JOIN BEITRAGSEINZUEGE_LOG AS L ON L.ID = W.value ->> 0 "
                           "LEFT JOIN ADRESSEN AS Z ON Z.ADR_INR = L.ADRINR "
                           "LEFT JOIN ADRESSEN AS M ON M.ADR_INR = L.ADRINR_ZAHLUNGFUER "
                           "LEFT JOIN STAMM1 AS S ON S.ART = 'B' AND S.NR = L.BS");
        // Each line names its credit, stamped as a save of the line.
        if (layer->ExecuteNative(insert, values, bookingClass, routine))
            pattern::updateStamped(context(), clsBEITRAGSEINZUEGE_LOGItem::tableLayout(),
                                   {.set = QStringLiteral("ID_BJOURNAL = ?1 + W.key"),
                                    .from = QStringLiteral("json_each(?2) AS W"),
                                    .where = QStringLiteral("BEITRAGSEINZUEGE_LOG.ID = W.value ->> 0")},
                                   {first, values[1]}, bookingClass, routine, layer);
    }

    // The last payment of every payer booked on, in one statement, stamped as a save of the address: a member record
    // that holds it as it was before the booking is refused on its save. Then the open amounts as the journals hold
    // them with the credits, part of that save.
    if (!operation.failed() && !payers.empty()) {
        const std::vector<qint32> booked(payers.begin(), payers.end());
        if (pattern::updateStamped(context(), clsADRESSENItem::tableLayout(),
                                   {.set = QStringLiteral("LZT_ZAHL = ?1"),
                                    .where = QStringLiteral("ADR_INR IN (SELECT value FROM json_each(?2))")},
                                   {stamp.time, tavoro::jsonNumberArray(booked)}, bookingClass, routine))
            journal::writeOpenAmounts(context(), booked, journal::OpenAmountsStamp::None, bookingClass, routine);
    }
    // Booked means locked: nothing booked can be undone any more.
    setKZGESPERRT(true);
    Apply(nullptr);
    commitRun(operation);
}

void clsBEITRAGSEINZUEGEItem::Undo(pattern::HistoryWriter *HisObject)
{
    const QString routine = QStringLiteral("Undo");
    // Locked meanwhile by a bank file written from another list: its bookings went to the bank.
    tavoro::RunUndoWork undo(*this, Col_KZGESPERRT, routine, [this, &routine] { return mayRun(routine); });
    if (!undo.mayWrite())
        return;
    clsDbLayer *layer = context().DBLayer();
    const QVariantList run{ID()};
    // The bookings the run made (a dunning run's fees) go. The bookings the run collected are open again, stamped as
    // a save of each: a window that holds one as the run left it is refused on its save.
    if (undo.removeBookings(QStringLiteral("ID_LASTSCHRIFT")) &&
        pattern::updateStamped(
            context(), clsBJOURNALItem::tableLayout(),
            {.set = QStringLiteral("ID_LASTSCHRIFTENPOS = NULL"), .where = QStringLiteral("ID_LASTSCHRIFTENPOS = ?1")},
            run, bookingClass, routine))
        layer->ExecuteNative(QStringLiteral("DELETE FROM BEITRAGSEINZUEGE_LOG WHERE ID_BEITRAGSEINZUG = ?"), run,
                             bookingClass, routine);
    // A dunning run's notices keep the level they gave the invoice, without the run and the fee that go.
    using M = clsRECHNUNGEN_MAHNUNGENItem;
    pattern::markRows(context(), M::tableLayout(),
                      {.column = M::Col_ID_BEITRAGSEINZUG,
                       .value = 0,
                       .where = QStringLiteral("ID_BEITRAGSEINZUG = ?"),
                       .values = run,
                       .alongside = {{M::Col_ID_BJOURNAL, 0}}},
                      bookingClass, routine);
    // The lines went by statement: the run's lists are read anew, empty, when its row goes.
    ClearChilds();
    undo.work().deleteRunAndCommit(HisObject);
}
