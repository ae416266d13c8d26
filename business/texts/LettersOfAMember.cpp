#include "texts/LettersOfAMember.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "pattern/RowMarks.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"

#include <QList>
#include <utility>
#include <vector>

namespace textlib {

bool deleteLettersOf(QObject &owner, qint32 adrInr, const QString &objekt, const QString &routine)
{
    clsTXDOKUMENTE letters;
    letters.setParent(&owner);
    pattern::DataContext &context = letters.context();
    clsDbLayer *layer = context.DBLayer();
    if (!layer)
        return false;
    // The first rows of the letters that name him or hold his merge rows, and no merge row of anybody else.
    QList<qint32> alone;
    if (!layer->ReadRowsNative(
            QStringLiteral("SELECT D.ID FROM TXDOKUMENTE AS D WHERE (D.ID_MASTERDOC IS NULL OR D.ID_MASTERDOC < 1 OR "
                           "D.ID_MASTERDOC = D.ID) AND (D.ADR_INR = ?1 OR EXISTS (SELECT 1 FROM "
                           "TXDOKUMENTE_DATASOURCE AS S WHERE S.ID_DOKUMENT = D.ID AND S.ADR_INR = ?1)) AND NOT EXISTS "
                           "(SELECT 1 FROM TXDOKUMENTE_DATASOURCE AS S WHERE S.ID_DOKUMENT = D.ID AND S.ADR_INR <> "
                           "?1)"),
            {adrInr}, objekt, routine, [&alone](const DBRow &row) {
                alone << row.value(0).toInt();
                return true;
            }))
        return false;
    // Each goes as the correspondence list deletes it: with its group, its merge rows and its file.
    for (const qint32 id : std::as_const(alone)) {
        letters.OpenCollection(QString(), id);
        if (letters.CountAll() < 1)
            continue;
        const std::shared_ptr<clsTXDOKUMENTEItem> letter = letters.Item(1);
        letter->setStatus(pattern::StatusDeleted);
        letter->Apply();
        if (context.HasErrors())
            return false;
    }
    // From the letters to several he is taken out. A letter whose first row is his hangs under the next row of its
    // group from now on, with its merge rows; then his merge rows and his rows go, and a letter of one row that
    // named him names its next recipient.
    const QVariantList member{adrInr};
    std::vector<std::pair<qint32, qint32>> masters;
    if (!layer->ReadRowsNative(
            QStringLiteral("SELECT D.ID, (SELECT MIN(O.ID) FROM TXDOKUMENTE AS O WHERE O.ID_MASTERDOC = D.ID AND O.ID "
                           "<> D.ID) AS NEXTROW FROM TXDOKUMENTE AS D WHERE D.ADR_INR = ?1 AND D.ID_MASTERDOC = D.ID "
                           "AND NEXTROW IS NOT NULL"),
            member, objekt, routine, [&masters](const DBRow &row) {
                masters.emplace_back(row.value(0).toInt(), row.value(1).toInt());
                return true;
            }))
        return false;
    for (const auto &[master, next] : masters) {
        if (!pattern::updateStamped(
                context, clsTXDOKUMENTEItem::tableLayout(),
                {.set = QStringLiteral("ID_MASTERDOC = ?2"), .where = QStringLiteral("ID_MASTERDOC = ?1")},
                {master, next}, objekt, routine) ||
            !pattern::updateStamped(
                context, clsTXDOKUMENTE_DATASOURCEItem::tableLayout(),
                {.set = QStringLiteral("ID_DOKUMENT = ?2"), .where = QStringLiteral("ID_DOKUMENT = ?1")},
                {master, next}, objekt, routine))
            return false;
    }
    if (!layer->ExecuteNative(QStringLiteral("DELETE FROM TXDOKUMENTE_DATASOURCE WHERE ADR_INR = ?"), member, objekt,
                              routine) ||
        !layer->ExecuteNative(QStringLiteral("DELETE FROM TXDOKUMENTE WHERE ADR_INR = ? AND ID_MASTERDOC >= 1 AND "
                                             "ID_MASTERDOC <> ID"),
                              member, objekt, routine))
        return false;
    if (!pattern::updateStamped(
            context, clsTXDOKUMENTEItem::tableLayout(),
            {.set = QStringLiteral("ADR_INR = (SELECT S.ADR_INR FROM TXDOKUMENTE_DATASOURCE AS S WHERE S.ID_DOKUMENT = "
                                   "TXDOKUMENTE.ID ORDER BY S.ID LIMIT 1)"),
             .where = QStringLiteral("ADR_INR = ?1")},
            member, objekt, routine))
        return false;
    // His own folders of the letters' tree go as well, all but one that still holds a letter (of another recipient
    // filed there) and the folders above it.
    return layer->ExecuteNative(
        QStringLiteral("WITH RECURSIVE HELD(ID) AS (SELECT ID_ORDNER FROM TXDOKUMENTE WHERE ID_ORDNER IN (SELECT ID "
                       "FROM TXORDNER WHERE ADR_INR = ?1) UNION SELECT T.ID_ID FROM TXORDNER AS T JOIN HELD AS H ON "
                       "T.ID = H.ID WHERE T.ADR_INR = ?1) DELETE FROM TXORDNER WHERE ADR_INR = ?1 AND ID NOT IN "
                       "(SELECT ID FROM HELD WHERE ID IS NOT NULL)"),
        member, objekt, routine);
}

} // namespace textlib
