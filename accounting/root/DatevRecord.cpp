/*
 * Keeps the record of DATEV exports as rows of the year database's PARAMETER table.
 * recordDatevExport replaces the one settlement number and adds a row for each exported batch, all
 * in one unit of work. The two readers turn those rows back into values, so the text layout
 * written there and the splitting in datevExportedBatches must stay in step.
 */
#include "fibu/root/DatevRecord.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "pattern/UnitOfWork.h"

namespace fibu {

namespace {

const QString datevObjekt = QStringLiteral("DatevExport");
const QString settlementParameter = QStringLiteral("DATEV_ABRECHNUNGSNR");
const QString batchParameter = QStringLiteral("DATEV_STAPEL");

} // namespace

QMap<qint32, QDateTime> datevExportedBatches(clsDbLayer &year)
{
    // Holds the latest export time per batch id; a batch exported twice has two rows, and the
    // later time wins.
    QMap<qint32, QDateTime> exported;
    year.ReadRows(QStringLiteral("SELECT WERT FROM PARAMETER WHERE FELD = ?"), {batchParameter}, datevObjekt,
                  QStringLiteral("datevExportedBatches"), [&exported](DBRecordset &row) {
                      const QStringList parts = row.Value(0).toString().split(QLatin1Char(';'));
                      const QDateTime when =
                          parts.size() > 1 ? QDateTime::fromString(parts[1], Qt::ISODate) : QDateTime();
                      // A row without a readable time gives an invalid QDateTime, which is not
                      // later than the map's default, so such a row is skipped.
                      if (const qint32 id = parts.first().toInt(); id > 0 && when > exported.value(id))
                          exported.insert(id, when);
                      return true;
                  });
    return exported;
}

qint32 datevLastSettlement(clsDbLayer &year)
{
    // Zero stands for no settlement yet, and text that is no number also counts as 0.
    qint32 last = 0;
    year.ReadRows(QStringLiteral("SELECT WERT FROM PARAMETER WHERE FELD = ?"), {settlementParameter}, datevObjekt,
                  QStringLiteral("datevLastSettlement"), [&last](DBRecordset &row) {
                      last = std::max(last, row.Value(0).toInt());
                      return true;
                  });
    return last;
}

bool recordDatevExport(clsFIBUBUCHUNGSJAHRItem &year, qint32 settlement, const QList<qint32> &batchIds,
                       const QDateTime &when)
{
    const std::shared_ptr<pattern::DataContext> context = year.sharedYearContext();
    clsDbLayer *layer = context ? context->DBLayer() : nullptr;
    if (!layer)
        return false;
    const QString routine = QStringLiteral("recordExport");
    pattern::UnitOfWork work(*context, datevObjekt, routine);
    // Nothing may be written unless the transaction has begun, or the delete below could stand
    // alone.
    if (!work.begun())
        return false;
    const auto insert = [&](const QString &feld, const QString &wert) {
        // An id of 0 or less counts as a failed insert and ends the whole record.
        const qint32 id = layer->GetNewId(QStringLiteral("PARAMETER"), QStringLiteral("ID"), datevObjekt, routine);
        return id > 0 && layer->ExecuteSQL(QStringLiteral("INSERT INTO PARAMETER (ID, FELD, WERT) VALUES (?, ?, ?)"),
                                           {id, feld, wert}, datevObjekt, routine);
    };
    bool done = layer->ExecuteSQL(QStringLiteral("DELETE FROM PARAMETER WHERE FELD = ?"), {settlementParameter},
                                  datevObjekt, routine) &&
                insert(settlementParameter, QString::number(settlement));
    // Batch 12 of settlement 7 becomes "12;2025-03-01T10:00:00;7". After the first failure the
    // remaining batches are no longer tried.
    for (qint32 id : batchIds)
        done = done && insert(batchParameter,
                              QStringLiteral("%1;%2;%3").arg(id).arg(when.toString(Qt::ISODate)).arg(settlement));
    if (!done) {
        work.rollback();
        return false;
    }
    return work.commit();
}

} // namespace fibu
