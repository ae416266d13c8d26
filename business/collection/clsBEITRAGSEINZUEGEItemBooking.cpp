// The counter-bookings of a direct-debit run whose bank file was written, and the undo of a run that is not locked.

#include "tavoro/collection/clsBEITRAGSEINZUEGEItem.h"

#include "core/NumberLists.h"
#include "core/RunInsertRow.h"
#include "core/RunPageCache.h"
#include "dues/clsBJOURNALSums.h"

#include "dblayer/DBRecordset.h"
#include "dblayer/DBRow.h"
#include "dblayer/DBTransaction.h"
#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOG.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsBJOURNALItem.h"

#include <QHash>
#include <QSet>
#include <map>

namespace {

const QString bookingClass = QStringLiteral("clsBEITRAGSEINZUEGEItem");

} // namespace

void clsBEITRAGSEINZUEGEItem::BelasteKonten(const std::vector<qint32> &lineIds)
{
    const QString routine = QStringLiteral("BelasteKonten");
    clsDbLayer *layer = context().DBLayer();
    if (ART() != Lastschrift || !layer || !mayRun(routine))
        return;
    pattern::ErrorScope operation(context());
    const SaveState before = saveState();
    const tavoro::RunPageCache cache(*layer);
    DBTransaction transaction(layer);
    if (!transaction.begun())
        return;
    const QSet<qint32> written(lineIds.begin(), lineIds.end());
    const QDateTime now = platform::now();
    const QString user = context().CurrentUser();
    const QDateTime bookingDate = conv::dateTime(OPOSDATUM().date());

    // The lines not booked yet, with what their bookings take from the payer, the member and the dues key.
    struct UnbookedLine
    {
        qint32 id;
        qint32 payer;
        qint32 key;
        double betrag;
        QString text;
        qint32 wkz;
        double mitglNr;
        QString name;
        QString art;
    };
    std::vector<UnbookedLine> lines;
    const bool read = layer->ReadRowsNative(
        QStringLiteral("SELECT L.ID, L.ADRINR, L.BS, L.BETRAG, L.BUCHUNGSTEXT, Z.WKZ, M.MITGL_NR, M.VORNAME, M.NAME1, "
                       "S.BEITR_ART FROM BEITRAGSEINZUEGE_LOG AS L "
                       "LEFT JOIN ADRESSEN AS Z ON Z.ADR_INR = L.ADRINR "
                       "LEFT JOIN ADRESSEN AS M ON M.ADR_INR = L.ADRINR_ZAHLUNGFUER "
                       "LEFT JOIN STAMM1 AS S ON S.ART = 'B' AND S.NR = L.BS "
                       "WHERE L.ID_BEITRAGSEINZUG = ? AND IFNULL(L.KZFEHLER, 0) = 0 AND IFNULL(L.ID_BJOURNAL, 0) = 0 "
                       "ORDER BY L.ID"),
        {ID()}, bookingClass, routine, [&](const DBRow &row) {
            const qint32 id = qint32(row.integer(0));
            if (written.contains(id))
                lines.push_back({id, qint32(row.integer(1)), qint32(row.integer(2)), row.number(3), row.text(4),
                                 qint32(row.integer(5)), row.number(6), row.text(7).left(19) + u' ' + row.text(8),
                                 row.isNull(9) ? QStringLiteral("1") : QString::number(row.integer(9))});
            return true;
        });
    if (!read)
        return;

    // The dues balance (kind 1, every key and member) of each payer, kept in step with the credits written.
    QHash<qint32, money::Amount> duesBalance;
    layer->ReadRowsNative(
        QStringLiteral("SELECT ADR_INR, SUM(IFNULL(SOLL, 0)) - SUM(IFNULL(HABEN, 0)) FROM BJOURNAL WHERE ART = '1' AND "
                       "ADR_INR IN (SELECT ADRINR FROM BEITRAGSEINZUEGE_LOG WHERE ID_BEITRAGSEINZUG = ?) GROUP BY ADR_INR"),
        {ID()}, bookingClass, routine, [&duesBalance](const DBRow &row) {
            duesBalance.insert(qint32(row.integer(0)), money::Amount::fromDouble(row.number(1)));
            return true;
        });

    using J = clsBJOURNALItem;
    const tavoro::RunInsertRow credit(J::tableLayout());
    const DBStatement markLine(QStringLiteral("UPDATE BEITRAGSEINZUEGE_LOG SET ID_BJOURNAL = ? WHERE ID = ?"));
    QSet<qint32> payers;
    std::map<qint32, QVariantList> settled; // dues key -> payers whose dues account came to 0 on it
    for (const UnbookedLine &line : lines) {
        if (operation.failed())
            break;
        const money::Amount amount = money::Amount::fromDouble(line.betrag);
        const qint32 id = layer->GetNewId(QStringLiteral("BJOURNAL"), QStringLiteral("ID"), bookingClass, routine);
        if (id < 1)
            break;
        layer->ExecuteNative(credit.statement(),
                             credit.values({{J::Col_ID, id},
                                            {J::Col_ADR_INR, line.payer},
                                            {J::Col_MITGL_NR, line.mitglNr},
                                            {J::Col_NAME, line.name},
                                            {J::Col_ART, line.art},
                                            {J::Col_BUCH_DAT, bookingDate},
                                            {J::Col_Buch_Text, line.text},
                                            {J::Col_HABEN, amount.toDouble()},
                                            {J::Col_SOLL, 0.0},
                                            {J::Col_ID_LASTSCHRIFTENPOS, ID()},
                                            {J::Col_WKZ, QString::number(line.wkz)},
                                            {J::Col_BS_NR, line.key},
                                            {J::Col_LUSER, user},
                                            {J::Col_LAENDERUNG, now}}),
                             bookingClass, routine);
        layer->ExecuteNative(markLine, {id, line.id}, bookingClass, routine);
        payers.insert(line.payer);
        if (line.art != QLatin1String("1"))
            continue;
        money::Amount &balance = duesBalance[line.payer];
        balance -= amount;
        // A settled dues account: the bookings of this key are done with.
        if (balance.isZero())
            settled[line.key] << line.payer;
    }
    for (auto key = settled.begin(); key != settled.end() && !operation.failed(); ++key) {
        constexpr qsizetype chunk = 500;
        for (qsizetype first = 0; first < key->second.size(); first += chunk)
            layer->ExecuteNative(QStringLiteral("UPDATE BJOURNAL SET BJOKZVERARBEITET = ? WHERE BS_NR = ? AND ADR_INR "
                                                "IN (%1)")
                                     .arg(tavoro::sqlNumberList(key->second.mid(first, chunk))),
                                 {true, key->first}, bookingClass, routine);
    }

    // The open balance and the last payment of every payer booked on, by the journal's one rule.
    if (!operation.failed() && !payers.isEmpty()) {
        QHash<double, money::Amount> open;
        if (journal::openBalances(layer,
                                  QStringLiteral("SELECT ADRINR FROM BEITRAGSEINZUEGE_LOG WHERE ID_BEITRAGSEINZUG = ? "
                                                 "AND ID_BJOURNAL > 0"),
                                  {ID()}, bookingClass, routine, &open)) {
            const DBStatement update(QStringLiteral("UPDATE ADRESSEN SET LZT_ZAHL = ?, OFFEN = ? WHERE ADR_INR = ?"));
            for (const qint32 payer : std::as_const(payers))
                layer->ExecuteNative(update, {now, open.value(payer).toDouble(), payer}, bookingClass, routine);
        }
    }
    // Booked means locked: nothing booked can be undone any more.
    setKZGESPERRT(true);
    Apply(nullptr);
    commitRun(transaction, operation, before);
}

void clsBEITRAGSEINZUEGEItem::Undo(pattern::HistoryWriter *HisObject)
{
    const QString routine = QStringLiteral("Undo");
    clsDbLayer *layer = context().DBLayer();
    if (KZGESPERRT() || !layer || !mayRun(routine))
        return;
    pattern::ErrorScope operation(context());
    const SaveState before = saveState();
    const tavoro::RunPageCache cache(*layer);
    DBTransaction transaction(layer);
    if (!transaction.begun())
        return;
    const QVariantList run{ID()};
    for (const QString &statement :
         {QStringLiteral("DELETE FROM BJOURNAL WHERE ID_LASTSCHRIFT = ?"),
          QStringLiteral("UPDATE BJOURNAL SET ID_LASTSCHRIFTENPOS = NULL WHERE ID_LASTSCHRIFTENPOS = ?"),
          QStringLiteral("DELETE FROM BEITRAGSEINZUEGE_LOG WHERE ID_BEITRAGSEINZUG = ?")}) {
        if (!layer->ExecuteNative(statement, run, bookingClass, routine))
            break;
    }
    ClearChilds();
    if (!operation.failed()) {
        setStatus(pattern::StatusDeleted);
        Apply(HisObject);
    }
    commitRun(transaction, operation, before);
}
