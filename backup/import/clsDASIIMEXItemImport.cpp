#include "dasi/clsDASIApplication.h"
#include "dasi/clsDASIBACKUP.h"
#include "dasi/clsDASIIMEXItem.h"

#include "OldMemberFiles.h"
#include "OldVersionImport.h"

#include "dblayer/clsDbLayer.h"
#include "pattern/CollectionBase.h"
#include "pattern/UnitOfWork.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "platform/ClubFolder.h"
#include "platform/MakeFolders.h"
#include "platform/MessageBoxes.h"
#include "platform/WinPath.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/texts/TextFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

const QString importRunClass = QStringLiteral("clsDASIIMEXItem");
// The most messages of the import a run's log holds.
constexpr qint32 mostLogged = 10000;

// The question before the member data are deleted: what goes, and that the club is backed up first.
QString clearingQuestion(const QString &backupFolder)
{
    return QStringLiteral("Beim Import mit „vorhandene Daten löschen“ werden gelöscht: alle Adressen und Mitglieder "
                          "mit ihren Abteilungen, Beitragsschlüsseln, Ehrungen, Funktionen, Merkmalen, "
                          "Kommunikationseinträgen, Arbeitsdiensten und Zählerständen; das Beitragsjournal, die "
                          "Sollstellungen und Beitragseinzüge mit ihren Protokollen; die Rechnungen mit Positionen, "
                          "Mahnungen und Zahlungen; die manuellen Lastschriften und Überweisungen an Mitglieder; die "
                          "Abteilungen und Beitragsschlüssel, die eigenen Katalogeinträge und die Vorbelegungen; die "
                          "Briefe der Mitglieder und alle Briefe und Vorlagen, die gelöscht werden dürfen, mit ihren "
                          "Dateien, Seriendruckdaten und ihrem Verlauf, die Dateianhänge der Adressen, die von "
                          "Hand gewählten Adressen der Selektionen, die eigenen Briefordner und die "
                          "Änderungshistorie; die Kassenbuchungen bleiben, verlieren aber die Mitgliedsnummern, "
                          "die sie nennen.\n\nVorher wird der Verein nach %1 gesichert.\n\nSollen die "
                          "vorhandenen Daten jetzt gelöscht und die Altdaten eingelesen werden?")
        .arg(backupFolder);
}

} // namespace

void clsDASIIMEXItem::addLogRow(const QString &text, qint32 typ, qint32 art, const QString &hinweis)
{
    const std::shared_ptr<clsDASIIMEX_DETAILSItem> row = Details()->Add(pattern::StatusNew, 0);
    if (!row)
        return;
    row->setBENUTZER(BENUTZER());
    row->setDATUM(platform::now());
    row->setHINWEIS(hinweis);
    row->setINHALT(text);
    row->setTyp(typ);
    row->setART(art);
}

bool clsDASIIMEXItem::saveRun()
{
    pattern::UnitOfWork save(context(), importRunClass, QStringLiteral("Importieren"));
    save.keep(*this);
    if (!save.begun())
        return false;
    ItemBase::Apply(nullptr);
    return save.commit();
}

bool clsDASIIMEXItem::backUpBeforeClearing(clsDASIApplication &root)
{
    clsApplication *members = basAllgemein::currentApplication();
    QString folder = root.PfadDASI_MV();
    if (folder.isEmpty())
        folder = platform::withTrailingSeparator(root.PfadVEREIN()) + QStringLiteral("DASI\\MV\\");
    if (!members) {
        reportError(QStringLiteral("Vor dem Löschen der vorhandenen Daten muss der Verein gesichert werden; die "
                                   "Mitgliederverwaltung ist aber nicht geöffnet."),
                    QStringLiteral("Importieren"));
        return false;
    }
    if (platform::MsgBox(clearingQuestion(folder),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Hinweis")) != platform::vbYes)
        return false;
    // Made below the club's folder without following a link; the backup says why when it cannot be made.
    platform::makeClubFolder(root.PfadVEREIN(), folder);
    const std::shared_ptr<clsDASIBACKUP> catalogue = root.Backup();
    const std::shared_ptr<clsDASIBACKUPItem> entry = catalogue->Add(pattern::StatusNew, 0);
    if (!entry)
        return false;
    entry->setNAME(QStringLiteral("Sicherung vor dem Altdatenimport"));
    entry->setTyp(1);
    entry->setBENUTZER(root.LOGIN());
    entry->setDATUM(platform::now());
    entry->setGRUND(QStringLiteral("Automatisch vor dem Import „%1“ mit „vorhandene Daten löschen“.").arg(NAME()));
    entry->setSPEICHERORT(folder);
    std::shared_ptr<BackupCatalogEntry> made = entry;
    platform::HeldFolder backupFolder;
    members->Datensicherung(folder, made, &backupFolder);
    // A failed backup has taken its entry out of the catalogue and said why.
    if (!made)
        return false;
    QString reason;
    if (!catalogue->Apply() || !clsDASIBACKUP::WriteEntryFile(*entry, backupFolder, &reason)) {
        if (!reason.isEmpty())
            reportError(reason, QStringLiteral("Importieren"));
        return false;
    }
    return true;
}

void clsDASIIMEXItem::removeLetterFiles(clsDbLayer &layer, const QStringList &names)
{
    // Only files of the club's text folder, and only those no letter names any more (a copy of a letter names the
    // file of its original).
    const QString folder = textlib::textFolder();
    for (const QString &name : names) {
        const QString path = textlib::pathInFolder(folder, name);
        const DBRecordsetPtr named = layer.OpenRecordset(QStringLiteral("SELECT ID FROM TXDOKUMENTE WHERE DATEINAME=?"),
                                                         {name}, importRunClass, QStringLiteral("Importieren"));
        if (path.isEmpty() || !named || named->RecordCount() > 0 ||
            platform::entryAt(path) == platform::HeldFolder::Entry::Nothing)
            continue;
        QString failure;
        if (!textlib::removeTextFile(path, &failure))
            addLogRow(QStringLiteral("Die Datei %1 eines gelöschten Briefs konnte nicht gelöscht werden. %2")
                          .arg(QDir::toNativeSeparators(path), failure),
                      6, 0, QStringLiteral("Fehler"));
    }
}

bool clsDASIIMEXItem::Importieren(bool Test)
{
    const QString routine = QStringLiteral("Importieren");
    pattern::DataContext &context = this->context();
    clsDbLayer *layer = context.DBLayer();
    m_bericht.clear();
    if (!layer || !layer->IsOpen()) {
        reportError(QStringLiteral("Die Mitgliederdatenbank ist nicht geöffnet."), routine);
        return false;
    }
    // The run is saved first: its log then carries its key, whatever becomes of the import. A test run is no run
    // of the register: it and its log stay in memory, shown until the dialog goes.
    if (!Test && Status() == pattern::StatusNew && !saveRun())
        return false;

    clsErrors *errors = context.Errors();
    const qint32 errorsBefore = errors ? errors->Count() : 0;
    const auto logErrorsAndSave = [&] {
        // Every error the run met becomes a row of its log, which is saved after the import's transaction ended.
        for (qint32 i = errorsBefore + 1; errors && i <= errors->Count(); ++i)
            addLogRow(errors->Item(i)->DescriptionOriginal, 5, 2, QString());
        if (!Test)
            saveRun();
    };

    dasi::OldMemberFiles files;
    QString reason;
    if (!files.read(platform::findPath(platform::fromWindowsPath(Pfad())), &reason)) {
        reportError(reason, routine);
        logErrorsAndSave();
        return false;
    }
    const bool clearing = SCHREIBTYP() == 1;
    if (clearing && !Test) {
        auto *root = dynamic_cast<clsDASIApplication *>(ParentCollection() ? ParentCollection()->Parent() : nullptr);
        if (!root) {
            reportError(QStringLiteral("Der Importlauf gehört zu keinem Verein."), routine);
            return false;
        }
        if (!backUpBeforeClearing(*root)) {
            logErrorsAndSave();
            return false;
        }
    }

    bool stood = false;
    qint64 notLogged = 0;
    QStringList letterFiles;
    {
        pattern::UnitOfWork work(context, importRunClass, routine);
        if (work.begun()) {
            // Not named "import", which the formatter takes for a module import.
            dasi::OldVersionImport importer(*layer, files, {clearing, KZSTAMMDATEN(), KZADRESSDATEN(), BENUTZER()},
                                            &context);
            // The log holds the first messages; of the rest it counts how many there were. Files of a million
            // faulty rows gave a million rows of the log, each an item held until the dialog went: gigabytes.
            importer.log = [this, &notLogged](const QString &message) {
                if (Details()->CountAll() < mostLogged)
                    addLogRow(message, 6, 0, QStringLiteral("Fehler"));
                else
                    ++notLogged;
            };
            importer.progress = m_fortschritt;
            importer.refuse = [this, &routine](const QString &reason) { reportError(reason, routine); };
            importer.failed = [&work] { return work.failed(); };
            importer.run();
            m_bericht = importer.report();
            letterFiles = importer.letterFilesCleared();
            if (Test) {
                stood = !work.failed();
                work.rollback();
            } else {
                stood = work.commit();
            }
        }
    }
    if (notLogged > 0)
        addLogRow(QStringLiteral("Weitere %1 Meldungen des Imports sind hier nicht aufgeführt.")
                      .arg(QLocale(QLocale::German).toString(notLogged)),
                  6, 0, QStringLiteral("Fehler"));
    if (stood && !Test)
        removeLetterFiles(*layer, letterFiles);
    if (stood && !Test) {
        // The file is rewritten into its smallest form only while nobody else has it open.
        QString busy;
        if (layer->HoldExclusively(QStringLiteral("Die Komprimierung"), &busy)) {
            layer->CompactIt(layer->DBName());
            layer->ReleaseExclusively();
        }
    }
    if (stood)
        addLogRow(QStringLiteral("Übernommen: ") + m_bericht.join(QStringLiteral(", ")), 5, 0,
                  Test ? QStringLiteral("Testlauf") : QStringLiteral("Ergebnis"));
    logErrorsAndSave();
    return stood;
}
