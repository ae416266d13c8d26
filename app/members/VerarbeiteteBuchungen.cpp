/*
 * Reads the unprocessed dues bookings of one address sorted by dues key and adds up debit and
 * credit in a single pass. A change of key or the end of the rows hands the sums to closeGroup,
 * which sets the flag when they are equal. The sorting is essential: unsorted rows would split one
 * key into several groups, each compared on its own.
 */
#include "members/VerarbeiteteBuchungen.h"

#include "dblayer/clsDbLayer.h"
#include "platform/Amount.h"
#include "tavoro/core/clsApplication.h"

namespace members {

namespace {

const QString objektName = QStringLiteral("basAllgemein");
const QString routineName = QStringLiteral("VerarbeiteteBuchungenKennzeichnen");

// Marks the group when it balances. Each row counts as the cent it shows: summed as floating point, 1,00 of debit
// against ten credits of 0,10 would miss 0 by a rounding residue and never be marked.
bool closeGroup(clsDbLayer &db, qint32 ADR_INR, qint32 bsNr, money::Amount soll, money::Amount haben)
{
    // An open group, say 50,00 against 30,00, or one without a dues key is no failure: true lets
    // the run go on to the next key.
    if (bsNr <= 0 || haben != soll)
        return true;
    return db.ExecuteSQL(QStringLiteral("UPDATE BJOURNAL SET bjoKZVerarbeitet=TRUE WHERE ART='1' AND BS_NR = ? AND "
                                        "ADR_INR = ?"),
                         QVariantList{bsNr, ADR_INR}, objektName, routineName);
}

} // namespace

void VerarbeiteteBuchungenKennzeichnen(clsApplication *application, qint32 ADR_INR)
{
    clsDbLayer *db = application ? application->MITGL_DBLayer() : nullptr;
    if (!db)
        return;
    const DBRecordsetPtr rows = db->OpenRecordset(
        QStringLiteral("SELECT BS_NR, SOLL, HABEN FROM BJOURNAL WHERE ART='1' AND bjoKZVerarbeitet=FALSE AND "
                       "ADR_INR = ? ORDER BY BS_NR ASC"),
        QVariantList{ADR_INR}, objektName, routineName, dbOpenDynaset);
    if (!rows)
        return;

    bool inGroup = false;
    qint32 bsNr = 0;
    money::Amount soll;
    money::Amount haben;
    for (; !rows->Eof(); rows->MoveNext()) {
        const QVariant rowSoll = rows->FieldValue(QStringLiteral("SOLL"));
        const QVariant rowHaben = rows->FieldValue(QStringLiteral("HABEN"));
        // Leaves before the current group is closed, so that group stays unmarked too; groups
        // marked earlier keep their flag.
        if (rowSoll.isNull() || rowHaben.isNull())
            return;
        const qint32 rowBsNr = rows->FieldValue(QStringLiteral("BS_NR")).toInt();
        // With the keys 4, 4, 7 the third row closes group 4. inGroup keeps the starting value 0
        // from being taken for a group at the first row.
        if (inGroup && rowBsNr != bsNr) {
            if (!closeGroup(*db, ADR_INR, bsNr, soll, haben))
                return;
            soll = {};
            haben = {};
        }
        inGroup = true;
        bsNr = rowBsNr;
        soll += money::Amount::fromDouble(rowSoll.toDouble());
        haben += money::Amount::fromDouble(rowHaben.toDouble());
    }
    // No further row follows the last group to close it, so it is closed here; without rows
    // nothing is written.
    if (inGroup)
        closeGroup(*db, ADR_INR, bsNr, soll, haben);
}

} // namespace members
