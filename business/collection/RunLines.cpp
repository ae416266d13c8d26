/*
 * Builds the SQL conditions that part runs by whether their bank file was written, and clears away
 * dunning runs (ART 3) left without lines. The runs naming an address must be collected before its
 * lines are deleted, as afterwards nothing leads to them.
 */
#include "collection/RunLines.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"

namespace collection {

QString bankFileWritten(const QString &alias)
{
    // Either column is enough. The IS NOT NULL tests keep the result true or false, never NULL, so
    // a caller may also negate it.
    return QStringLiteral("((%1.DTADATEI IS NOT NULL AND %1.DTADATEI <> '') OR (%1.DTAERSTELLT IS NOT NULL AND "
                          "%1.DTAERSTELLT <> 0))")
        .arg(alias);
}

QString linesOfRunsWithoutBankFile()
{
    return QStringLiteral("ID_BEITRAGSEINZUG NOT IN (SELECT R.ID FROM BEITRAGSEINZUEGE AS R WHERE %1)")
        .arg(bankFileWritten(QStringLiteral("R")));
}

bool dunningRunsNaming(clsDbLayer &layer, qint32 adrInr, QVariantList *runs, const QString &objekt,
                       const QString &routine)
{
    return layer.ReadRowsNative(
        QStringLiteral("SELECT DISTINCT L.ID_BEITRAGSEINZUG FROM BEITRAGSEINZUEGE_LOG AS L JOIN BEITRAGSEINZUEGE AS R "
                       "ON R.ID = L.ID_BEITRAGSEINZUG WHERE R.ART = 3 AND (L.ADRINR = ?1 OR L.ADRINR_ZAHLUNGFUER = "
                       "?1)"),
        {adrInr}, objekt, routine, [runs](const DBRow &row) {
            *runs << row.value(0);
            return true;
        });
}

bool dropEmptyDunningRuns(clsDbLayer &layer, const QVariantList &runs, const QString &objekt, const QString &routine)
{
    for (const QVariant &run : runs) {
        // The statement checks for itself that no line is left, so `runs` may name runs that still
        // hold some.
        if (!layer.ExecuteNative(QStringLiteral("DELETE FROM BEITRAGSEINZUEGE WHERE ID = ?1 AND ART = 3 AND NOT EXISTS "
                                                "(SELECT 1 FROM BEITRAGSEINZUEGE_LOG WHERE ID_BEITRAGSEINZUG = ?1)"),
                                 {run}, objekt, routine))
            return false;
    }
    return true;
}

} // namespace collection
