#pragma once
// What becomes of a run's lines when a row they name goes (a member, an invoice, a booking): the lines of a
// collection whose bank file was written are that file's record and stay, so that they go on adding up to the file;
// a dunning run is kept only while it dunned something, so that one whose last dunned invoice goes, goes with it.

#include <QString>
#include <QVariantList>

class clsDbLayer;

namespace collection {

// The condition on a collection run (BEITRAGSEINZUEGE as `alias`) that holds when its bank file was written: it
// names its file, or, written by an earlier version, the day. It binds no value.
QString bankFileWritten(const QString &alias);
// The condition on a line of a run (BEITRAGSEINZUEGE_LOG, its column ID_BEITRAGSEINZUG) that holds for the lines of
// runs whose bank file was not written: only those go with a row they name. It binds no value.
QString linesOfRunsWithoutBankFile();

// The dunning runs a line of which names the address (as payer or as the member paid for), for
// dropEmptyDunningRuns once its rows have gone. False when the statement failed (reported).
bool dunningRunsNaming(clsDbLayer &layer, qint32 adrInr, QVariantList *runs, const QString &objekt,
                       const QString &routine);
// The dunning runs among `runs` (IDs) that hold no line any more, deleted. False when a statement failed (reported).
bool dropEmptyDunningRuns(clsDbLayer &layer, const QVariantList &runs, const QString &objekt, const QString &routine);

} // namespace collection
