#pragma once
// The loaders that fill merge rows from addresses: a letter's rows with every value a letter can show, and a
// label print run's rows with the address alone.

#include <QDateTime>

class QObject;
class clsBJOURNAL;
class clsBJOURNALItem;
class clsTXDOKUMENTE_DATASOURCE;

namespace pattern {
class ItemBase;
}

namespace textlib {

// What a letter's rows take besides the addresses (the arguments of clsTXDOKUMENTEItem::LoadDataSource).
struct MergeRequest
{
    qint16 AdressArt = 0;
    qint32 AbteilungsNR = -1;
    QDateTime KontoVon;
    QDateTime KontoBis;
    qint32 ID_RECHNUNG = 0;
    clsBJOURNALItem *Spende = nullptr; // a receipt for one donation
    clsBJOURNAL *Spenden = nullptr;    // a collective receipt
    qint32 Spendennummer = 0;
};

// One row per address of Data (an address item or a collection of them), appended to `rows`; errors are reported
// under the class of `reporter`.
void loadLetterRows(clsTXDOKUMENTE_DATASOURCE &rows, QObject *Data, const MergeRequest &request,
                    const pattern::ItemBase &reporter);
void loadLabelRows(clsTXDOKUMENTE_DATASOURCE &rows, QObject *Data, qint16 AdressArt, const pattern::ItemBase &reporter);

} // namespace textlib
