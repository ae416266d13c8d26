/*
 * Answers questions about a batch from the database: the next running number, its totals and a
 * short label. The answers come from stored rows, so bookings that are only in memory do not
 * count. Only the label is kept between calls; numbers and totals are read anew each time.
 */
#include "fibu/posting/clsFIBUBUCHUNGEN.h"

#include "dblayer/clsDbLayer.h"
#include "platform/Amount.h"

namespace {

const QString buchungenClass = QStringLiteral("clsFIBUBUCHUNGEN");

} // namespace

// A batch whose highest LFD_NR is 17 gets 18. The result 0 means that there is no batch or no
// connection to ask.
qint32 clsFIBUBUCHUNGEN::GetlfdBelegnummer(qint32 STAPELNR) const
{
    if (STAPELNR <= 0)
        return 0;
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return 0;
    const DBRecordsetPtr rows =
        layer->OpenRecordset(QStringLiteral("SELECT MAX(LFD_NR) AS Maximal FROM BUCHUNGEN WHERE STAPELNR = ?"),
                             {STAPELNR}, buchungenClass, QStringLiteral("GetlfdBelegnummer (Get)"));
    // MAX over no bookings still returns one row, holding NULL; the numbering then starts at 1.
    if (!rows || rows->RecordCount() == 0 || rows->Value(0).isNull())
        return 1;
    return qint32(rows->Value(0).toDouble()) + 1;
}

// Only the sign of Kontonummer matters: a negative one, or a Kontoart of -1, asks for credit less
// debit over the whole batch. Otherwise Kontoart picks the side. A booking on side S with 119 in
// BETRAGSOLL and 100 in BETRAGHABEN adds 119 to soll, nothing to haben and -19 to the difference.
money::Amount clsFIBUBUCHUNGEN::Kontostand(qint32 Kontonummer, const QString &Kontoart, qint32 STAPELNR) const
{
    const QString kind = Kontoart.toLower();
    const bool difference = Kontonummer < 0 || Kontoart == QStringLiteral("-1");
    if (!difference && kind != QStringLiteral("soll") && kind != QStringLiteral("haben"))
        return {};
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return {};
    // Summed in cents row by row: the columns hold doubles.
    money::Amount total;
    layer->ReadRows(QStringLiteral("SELECT HABEN_SOLL, BETRAGSOLL, BETRAGHABEN FROM BUCHUNGEN WHERE STAPELNR = ?"),
                    {STAPELNR}, buchungenClass, QStringLiteral("Kontostand (Get)"), [&](DBRecordset &row) {
                        const QString side = row.Value(0).toString();
                        const money::Amount soll = money::Amount::fromDouble(row.Value(1).toDouble());
                        const money::Amount haben = money::Amount::fromDouble(row.Value(2).toDouble());
                        if (difference)
                            total += haben - soll;
                        else if (kind == QStringLiteral("soll") && side == QStringLiteral("S"))
                            total += soll;
                        else if (kind == QStringLiteral("haben") && side == QStringLiteral("H"))
                            total += haben;
                        return true;
                    });
    return total;
}

QString clsFIBUBUCHUNGEN::STAPELDETAILS(qint32 ID)
{
    // Remembers one batch, the last one asked for, which spares a query when many bookings of the
    // same batch are shown.
    if (m_detailsKnown && ID == m_detailsId)
        return m_detailsText;
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return QString();
    const DBRecordsetPtr rows = layer->OpenRecordset(QStringLiteral("SELECT NR, NAME FROM STAPEL WHERE ID = ?"), {ID},
                                                     buchungenClass, QStringLiteral("STAPELDETAILS (Get)"));
    // A failed read is not remembered, so the next call asks again. A batch that does not exist is
    // remembered with an empty text.
    if (!rows)
        return QString();
    m_detailsText = rows->RecordCount() > 0
                        ? QString::number(rows->Value(0).toInt()) + QStringLiteral(" - ") + rows->Value(1).toString()
                        : QString();
    m_detailsId = ID;
    m_detailsKnown = true;
    return m_detailsText;
}
