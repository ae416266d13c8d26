// The counter-bookings of a direct-debit run whose bank file was written, and the undo of a run that is not locked.

#include "tavoro/collection/clsBEITRAGSEINZUEGEItem.h"

#include "core/RunInsertRow.h"
#include "dues/clsBJOURNALSums.h"

#include "dblayer/DBRecordset.h"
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
    DBTransaction transaction(layer);
    if (!transaction.begun())
        return;
    const QSet<qint32> written(lineIds.begin(), lineIds.end());
    const QDateTime now = platform::now();
    const QString user = context().CurrentUser();
    const QDateTime bookingDate = conv::dateTime(OPOSDATUM().date());

    // The lines not booked yet, with what their bookings take from the payer, the member and the dues key.
    const DBRecordsetPtr lines = layer->OpenNative(
        QStringLiteral("SELECT L.ID, L.ADRINR, L.BS, L.BETRAG, L.BUCHUNGSTEXT, Z.WKZ, M.MITGL_NR, M.VORNAME, M.NAME1, "
                       "S.BEITR_ART FROM BEITRAGSEINZUEGE_LOG AS L "
                       "LEFT JOIN ADRESSEN AS Z ON Z.ADR_INR = L.ADRINR "
                       "LEFT JOIN ADRESSEN AS M ON M.ADR_INR = L.ADRINR_ZAHLUNGFUER "
                       "LEFT JOIN STAMM1 AS S ON S.ART = 'B' AND S.NR = L.BS "
                       "WHERE L.ID_BEITRAGSEINZUG = ? AND IFNULL(L.KZFEHLER, 0) = 0 AND IFNULL(L.ID_BJOURNAL, 0) = 0 "
                       "ORDER BY L.ID"),
        {ID()}, bookingClass, routine);
    if (!lines)
        return;

    // The dues balance (kind 1, every key and member) of each payer, kept in step with the credits written.
    QHash<qint32, money::Amount> duesBalance;
    const DBRecordsetPtr balances = layer->OpenNative(
        QStringLiteral("SELECT ADR_INR, SUM(IFNULL(SOLL, 0)) - SUM(IFNULL(HABEN, 0)) FROM BJOURNAL WHERE ART = '1' AND "
                       "ADR_INR IN (SELECT ADRINR FROM BEITRAGSEINZUEGE_LOG WHERE ID_BEITRAGSEINZUG = ?) GROUP BY ADR_INR"),
        {ID()}, bookingClass, routine);
    for (; balances && !balances->Eof(); balances->MoveNext())
        duesBalance.insert(balances->Value(0).toInt(), money::Amount::fromDouble(balances->Value(1).toDouble()));

    using J = clsBJOURNALItem;
    const tavoro::RunInsertRow credit(J::tableLayout());
    const DBStatement markLine(QStringLiteral("UPDATE BEITRAGSEINZUEGE_LOG SET ID_BJOURNAL = ? WHERE ID = ?"));
    const DBStatement markProcessed(
        QStringLiteral("UPDATE BJOURNAL SET BJOKZVERARBEITET = ? WHERE BS_NR = ? AND ADR_INR = ?"));
    QSet<qint32> payers;
    for (; !lines->Eof() && !operation.failed(); lines->MoveNext()) {
        const qint32 lineId = lines->Value(0).toInt();
        if (!written.contains(lineId))
            continue;
        const qint32 payer = lines->Value(1).toInt();
        const qint32 key = lines->Value(2).toInt();
        const money::Amount amount = money::Amount::fromDouble(lines->Value(3).toDouble());
        const QString art = lines->Value(9).isNull() ? QStringLiteral("1") : QString::number(lines->Value(9).toInt());
        const qint32 id = layer->GetNewId(QStringLiteral("BJOURNAL"), QStringLiteral("ID"), bookingClass, routine);
        if (id < 1)
            break;
        const QString name = lines->Value(7).toString().left(19) + QLatin1Char(' ') + lines->Value(8).toString();
        layer->ExecuteNative(credit.statement(),
                             credit.values({{J::Col_ID, id},
                                            {J::Col_ADR_INR, payer},
                                            {J::Col_MITGL_NR, lines->Value(6).toDouble()},
                                            {J::Col_NAME, name},
                                            {J::Col_ART, art},
                                            {J::Col_BUCH_DAT, bookingDate},
                                            {J::Col_Buch_Text, lines->Value(4).toString()},
                                            {J::Col_HABEN, amount.toDouble()},
                                            {J::Col_SOLL, 0.0},
                                            {J::Col_ID_LASTSCHRIFTENPOS, ID()},
                                            {J::Col_WKZ, QString::number(lines->Value(5).toInt())},
                                            {J::Col_BS_NR, key},
                                            {J::Col_LUSER, user},
                                            {J::Col_LAENDERUNG, now}}),
                             bookingClass, routine);
        layer->ExecuteNative(markLine, {id, lineId}, bookingClass, routine);
        payers.insert(payer);
        if (art != QLatin1String("1"))
            continue;
        money::Amount &balance = duesBalance[payer];
        balance -= amount;
        // A settled dues account: the bookings of this key are done with.
        if (balance.isZero())
            layer->ExecuteNative(markProcessed, {true, key, payer}, bookingClass, routine);
    }

    // The open balance and the last payment of every payer booked on, by the journal's one rule.
    QVariantList accounts;
    for (const qint32 payer : std::as_const(payers))
        accounts << payer;
    if (!operation.failed() && !accounts.isEmpty()) {
        QHash<double, money::Amount> open;
        QStringList marks(accounts.size(), QStringLiteral("?"));
        if (journal::openBalances(layer, QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE ADR_INR IN (%1)")
                                              .arg(marks.join(QLatin1Char(','))),
                                  accounts, bookingClass, routine, &open)) {
            const DBStatement update(QStringLiteral("UPDATE ADRESSEN SET LZT_ZAHL = ?, OFFEN = ? WHERE ADR_INR = ?"));
            for (const QVariant &payer : std::as_const(accounts))
                layer->ExecuteNative(update, {now, open.value(payer.toDouble()).toDouble(), payer}, bookingClass,
                                     routine);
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
