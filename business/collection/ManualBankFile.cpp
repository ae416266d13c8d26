#include "tavoro/collection/ManualBankFile.h"

#include "dblayer/DBTransaction.h"
#include "dblayer/clsDbLayer.h"
#include "platform/Clock.h"
#include "tavoro/collection/clsMANUELLE_LST.h"
#include "tavoro/core/RightCheck.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace collection {

namespace {

const QString manualBankFileClass = QStringLiteral("fManuelleLastschriften");
const QString manualBankFileRoutine = QStringLiteral("XX_DTA");

void manualBankFileFail(ManualBankFile &file, const QString &error)
{
    file.Fehler << error;
    basAllgemein::ErrorHandling(0, error, manualBankFileClass, manualBankFileRoutine);
}

// The entry's purposes as the file takes them: lines 1 to 3, without empty ones at the end.
QStringList manualBankFilePurposes(const clsMANUELLE_LSTItem &entry)
{
    QStringList purposes{entry.VZ1(), entry.VZ2(), entry.VZ3()};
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
    for (const qint32 position : positions) {
        const auto entry = list.Item(position);
        if (!entry)
            continue;
        if (entry->bezahlt()) {
            ++file.Bereitsverarbeitet;
            continue;
        }
        open.push_back(entry);
        file.Positionen.push_back(position);
    }
    if (open.empty()) {
        manualBankFileFail(file, QStringLiteral("Die selektierten Buchungen wurden bereits alle als DTA verarbeitet."));
        file.Positionen.clear();
        return file;
    }
    if (!tavoro::holdsRight(*open.front(), tavoro::RechtBeitragseinzug,
                            QStringLiteral("Sie besitzen kein Recht, eine Sollstellung oder einen Beitragseinzug "
                                           "durchzuführen."),
                            manualBankFileRoutine)) {
        file.Positionen.clear();
        return file;
    }
    clsDbLayer *layer = open.front()->context().DBLayer();
    clsApplication *application = basAllgemein::currentApplication();
    if (!layer || !application) {
        file.Positionen.clear();
        return file;
    }
    if (const auto settings = application->Einstellungen(); settings && settings->CountAll() > 0) {
        const auto club = settings->Item(1);
        file.Konto = {club->BLZ(), club->KONTO(), club->Verein()};
        file.Bankname = club->BANKNAME();
    }

    dtaus::DtausFile dtaus(kind, file.Konto);
    const auto refused = [&] {
        dtaus.Abort();
        for (const QString &error : dtaus.Fehler())
            manualBankFileFail(file, error);
        file.Positionen.clear();
        return file;
    };
    if (!dtaus.Begin(folder))
        return refused();
    for (const auto &entry : open) {
        // Every entry is checked before anything is marked: one refused entry leaves no file.
        const ValCollectionPtr messages = entry->Validate();
        if (!messages->isEmpty()) {
            manualBankFileFail(file, entry->Mitgliedsname() + QStringLiteral(": ") + messages->first().Beschreibung);
            return refused();
        }
        dtaus.Add({entry->BLZ(), entry->KONTO_NR(), entry->Mitgliedsname(), entry->ZahlBetrag(),
                   manualBankFilePurposes(*entry), entry->Mitgliedsname()});
    }
    if (!dtaus.Fehler().isEmpty())
        return refused();

    // Marked and the file in place together, or neither.
    pattern::ErrorScope operation(list.context());
    std::vector<pattern::ItemBase::SaveState> before;
    for (const auto &entry : open)
        before.push_back(entry->saveState());
    DBTransaction transaction(layer);
    if (!transaction.begun())
        return refused();
    const QDateTime today(platform::today(), QTime());
    bool marked = true;
    for (const auto &entry : open)
        marked = marked && entry->markProcessed(today);
    const auto undo = [&] {
        transaction.rollback();
        for (size_t i = 0; i < open.size(); ++i)
            open[i]->rolledBack(before[i]);
    };
    if (!marked || operation.failed() || !dtaus.Finish()) {
        undo();
        return refused();
    }
    if (!transaction.commit()) {
        undo();
        dtaus.Discard();
        file.Positionen.clear();
        return file;
    }
    file.takeFrom(dtaus);
    return file;
}

} // namespace collection
