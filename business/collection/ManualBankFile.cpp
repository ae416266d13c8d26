/*
 * Writes the selected manual entries into one DTAUS file and marks the written ones as processed.
 * The positions are first resolved to unpaid entries; then the right is checked and the club's own
 * account read. Each entry is validated and added, and the finished file is put in place only once
 * the marks are committed. The returned ManualBankFile carries the outcome: errors, refused
 * entries, the count of entries processed before, and the positions written.
 */
#include "tavoro/collection/ManualBankFile.h"

#include "dblayer/clsDbLayer.h"
#include "pattern/UnitOfWork.h"
#include "platform/Clock.h"
#include "tavoro/collection/clsMANUELLE_LST.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/core/RightCheck.h"

namespace collection {

namespace {

const QString manualBankFileClass = QStringLiteral("fManuelleLastschriften");
const QString manualBankFileRoutine = QStringLiteral("XX_DTA");

// Puts the error into the result and also through the application's error handling. A selection in
// which no entry is fit for the file goes into Fehler directly instead, without that report.
void manualBankFileFail(ManualBankFile &file, const QString &error)
{
    file.Fehler << error;
    basAllgemein::ErrorHandling(0, error, manualBankFileClass, manualBankFileRoutine);
}

// The entry's purposes as the file takes them: lines 1 to 3, without empty ones at the end.
QStringList manualBankFilePurposes(const clsMANUELLE_LSTItem &entry)
{
    QStringList purposes{entry.VZ1(), entry.VZ2(), entry.VZ3()};
    // Only the end is trimmed: VZ1 and VZ3 with a blank VZ2 still give three purposes, so the
    // third keeps its place; VZ1 alone gives one, and three blanks give an empty list.
    while (!purposes.isEmpty() && purposes.last().trimmed().isEmpty())
        purposes.removeLast();
    return purposes;
}

} // namespace

ManualBankFile writeManualBankFile(clsMANUELLE_LST &list, dtaus::Kind kind, const std::vector<qint32> &positions,
                                   const QString &folder)
{
    ManualBankFile file;
    std::vector<std::shared_ptr<clsMANUELLE_LSTItem>> open;
    // Runs parallel to `open`: index i in both means the same entry, so that a written entry can
    // be reported by its position in the list.
    std::vector<qint32> openPositions;
    for (const qint32 position : positions) {
        const auto entry = list.Item(position);
        if (!entry)
            continue;
        if (entry->bezahlt()) {
            ++file.Bereitsverarbeitet;
            continue;
        }
        open.push_back(entry);
        openPositions.push_back(position);
    }
    if (open.empty()) {
        manualBankFileFail(file, QStringLiteral("Die selektierten Buchungen wurden bereits alle als DTA verarbeitet."));
        return file;
    }
    if (!tavoro::holdsRight(*open.front(), tavoro::RechtBeitragseinzug,
                            QStringLiteral("Sie besitzen kein Recht, eine Sollstellung oder einen Beitragseinzug "
                                           "durchzuführen."),
                            manualBankFileRoutine))
        return file;
    clsDbLayer *layer = open.front()->context().DBLayer();
    clsApplication *application = basAllgemein::currentApplication();
    if (!layer || !application)
        return file;
    // Without a settings row, Konto and Bankname keep their defaults.
    if (const auto settings = application->Einstellungen(); settings && settings->CountAll() > 0) {
        const auto club = settings->Item(1);
        file.Konto = {club->BLZ(), club->KONTO(), club->Verein()};
        file.Bankname = club->BANKNAME();
    }

    dtaus::DtausFile dtaus(kind, file.Konto, dtaus::Writer::ManualEntries);
    qsizetype refusedByFile = 0; // the first of the file's errors: refused entries, named apart
    // Common exit for failures up to the commit: gives up the file, reports its errors and empties
    // the positions. Refusals precede other errors in the file's list and are skipped, as
    // Abgelehnt already has them: with 2 refusals and then 1 error, mid(2) reports just the last.
    const auto failed = [&] {
        dtaus.Abort();
        for (const QString &error : dtaus.Fehler().mid(refusedByFile))
            manualBankFileFail(file, error);
        file.Positionen.clear();
        return file;
    };
    if (!dtaus.Begin(folder))
        return failed();
    // An entry the file refuses (account data no bank takes) stays open and is named; the others are written.
    std::vector<std::shared_ptr<clsMANUELLE_LSTItem>> written;
    for (size_t i = 0; i < open.size(); ++i) {
        const auto &entry = open[i];
        const ValCollectionPtr messages = entry->Validate();
        const QString name = entry->Mitgliedsname();
        // The first message alone stands for the entry. It never reaches the file's error list, so
        // refusedByFile is not raised here.
        if (!messages->isEmpty()) {
            file.Abgelehnt << name + QStringLiteral(": ") + messages->first().Beschreibung;
            continue;
        }
        if (!dtaus.Add(
                {entry->BLZ(), entry->KONTO_NR(), name, entry->ZahlBetrag(), manualBankFilePurposes(*entry), name})) {
            file.Abgelehnt << dtaus.Fehler().last();
            ++refusedByFile;
            continue;
        }
        written.push_back(entry);
        file.Positionen.push_back(openPositions[i]);
    }
    if (written.empty()) {
        // Nothing a bank could take: no file and no mark. No fault of the program.
        dtaus.Abort();
        file.Fehler << QStringLiteral("Keine der gewählten Buchungen kann in eine Bankdatei geschrieben werden; es "
                                      "wurde keine Datei erstellt.")
                    << file.Abgelehnt;
        file.Positionen.clear();
        return file;
    }
    if (!dtaus.Finish())
        return failed();

    // Marked together, or none; the file takes its name after the commit, so that a file under its name always
    // has its entries marked.
    pattern::UnitOfWork operation(list.context());
    if (!operation.begun())
        return failed();
    for (const auto &entry : written)
        operation.keep(*entry);
    // Qt takes midnight for an invalid time, so the entries share one stamp that holds the day.
    const QDateTime today(platform::today(), QTime());
    bool marked = true;
    // The && stops at the first entry that fails: the later ones are not marked any more, and the
    // rollback follows.
    for (const auto &entry : written)
        marked = marked && entry->markProcessed(today);
    if (!marked) {
        operation.rollback();
        return failed();
    }
    if (!operation.commit())
        return failed();
    // The marks are committed by now, so this exit does not go through failed(): it reports the
    // last error and returns no positions.
    if (!dtaus.PutInPlace()) {
        manualBankFileFail(file, dtaus.Fehler().last());
        file.Positionen.clear();
        return file;
    }
    file.takeFrom(dtaus);
    return file;
}

} // namespace collection
