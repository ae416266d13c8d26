/*
 * Builds one new client whose year holds the master data and bookings of several clients.
 * MandantenKonsulidieren resolves every source and its open database first, then fills a copy of
 * the template under a working name, and creates the client and year rows only once that file is
 * complete. consolidateInto does the filling in one transaction: chart, tax data, rubrics and
 * templates, then one batch, then the bookings of each source in turn. The finished file is
 * renamed to where the new year expects its database; a failure after the client was saved deletes
 * the client again.
 */
#include "fibu/root/clsFIBUApplication.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/lifecycle/MasterDataCopy.h"
#include "fibu/lifecycle/YearRows.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "pattern/DataContext.h"
#include "pattern/TableLayout.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/CopyFiles.h"
#include "platform/MakeFolders.h"
#include "platform/PrivateFiles.h"
#include "platform/WinPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString consolidationRoutine = QStringLiteral("MandantenKonsolidieren");
const QString consolidationClass = QStringLiteral("clsFIBUApplication");

// A client taking part, with its database of the consolidated year.
struct ConsolidatedSource
{
    std::shared_ptr<clsFIBUMANDANTENItem> client;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year;
    // Borrowed from the year item and not deleted here; the shared pointers beside it keep client
    // and year alive while the layer is in use.
    clsDbLayer *layer = nullptr;
};

using ConsolidationProgress = std::function<void(qint32, const QString &)>;

// Every booking of the source into the batch, under IDs of the target; the running number is the new ID.
bool consolidateBookings(clsDbLayer &source, fibu::YearRows &target, qint32 batch)
{
    const pattern::TableLayout &layout = clsFIBUBUCHUNGENItem::tableLayout();
    // Positions of the layout's columns in the source's result, looked up at the first row and
    // reused for the rest. Entry c must mean the same column as row[c], so the layout may not have
    // fewer columns than BookingColumns.
    std::vector<int> sourceColumn;
    fibu::BookingColumns row;
    bool written = true;
    const bool read = source.ReadRows(QStringLiteral("SELECT * FROM BUCHUNGEN ORDER BY ID ASC"), {}, consolidationClass,
                                      QStringLiteral("XF_CopyBuchungen"), [&](DBRecordset &set) {
                                          if (sourceColumn.empty())
                                              for (const pattern::ColumnLayout &column : layout.columns)
                                                  sourceColumn.push_back(set.FieldIndex(QLatin1String(column.column)));
                                          // A column the source's table does not have gives a
                                          // negative index and is passed on empty instead of
                                          // failing the copy.
                                          for (size_t c = 0; c < row.size(); ++c)
                                              row[c] = sourceColumn[c] >= 0 ? set.Value(sourceColumn[c]) : QVariant();
                                          // The source's own batch means nothing in the target, so
                                          // every copied booking hangs on the consolidation batch.
                                          row[clsFIBUBUCHUNGENItem::Col_STAPELNR] = batch;
                                          row[clsFIBUBUCHUNGENItem::Col_LFD_NR] = QVariant();
                                          // The copy is no booking the cash book handed over: the original is.
                                          row[clsFIBUBUCHUNGENItem::Col_ID_KASSE_BUCHUNG] = QVariant();
                                          // The outcome is kept outside the callback as well as
                                          // returned, so a failed write counts even if the read
                                          // itself reports success.
                                          written = target.addBooking(row) > 0;
                                          return written;
                                      });
    // A source without bookings leaves `written` true and is no failure.
    return read && written;
}

// Fills the empty year database `target` from the sources (the master first) in one transaction.
bool consolidateInto(clsDbLayer &target, const std::vector<ConsolidatedSource> &sources, qint32 BJ,
                     const ConsolidationProgress &progress)
{
    // copyMasterData opens a unit of work of its own on the same target, so those copies nest in
    // this one. Each early return below leaves before the commit.
    pattern::UnitOfWork transaction(fibu::masterContext(), &target);
    if (!transaction.begun())
        return false;
    // The list must not be empty, and its first entry must be the master; the caller builds it
    // that way.
    clsDbLayer &master = *sources.front().layer;
    // Copies one area from the master, then, where `marked` is set, from the other sources with
    // merge on. On an equal natural key the earlier source therefore wins: with sources 5, 7 and
    // 9, client 7 adds what 5 lacks, and 9 adds what neither has.
    const auto area = [&](fibu::MasterTable table, qint32 before, qint32 after, const QString &text, bool marked) {
        progress(before, text);
        fibu::MasterCopyOptions options;
        bool ok = fibu::copyMasterData(target, master, table, options, consolidationClass, consolidationRoutine);
        options.merge = true;
        for (size_t i = 1; ok && marked && i < sources.size(); ++i)
            ok = fibu::copyMasterData(target, *sources[i].layer, table, options, consolidationClass,
                                      QStringLiteral("XF_UpdateKontenrahmen"));
        progress(after, text);
        return ok;
    };
    // The chart goes before the rubrics: its links are matched by key to the rubrics the target
    // holds at that moment, and replacing the rubrics afterwards relinks the accounts. Rubrics
    // come from the master alone. The first area that fails ends the chain.
    if (!area(fibu::MasterTable::Kontenrahmen, 0, 10, QStringLiteral("importierte Kontenrahmen ..."), true) ||
        !area(fibu::MasterTable::Steuersaetze, 10, 20, QStringLiteral("importierte Steuersaetze ..."), true) ||
        !area(fibu::MasterTable::Steuerfestkonten, 20, 30, QStringLiteral("importierte Steuerfestkonten ..."), true) ||
        !area(fibu::MasterTable::Auswertungen, 30, 40, QStringLiteral("importierte Auswertungen ..."), false) ||
        !area(fibu::MasterTable::Buchungsvorlagen, 50, 60, QStringLiteral("importierte Buchungsvorlagen ..."), true))
        return false;

    progress(60, QStringLiteral("anlegen einen neuen Stapels ..."));
    fibu::YearRows rows(target, consolidationClass, consolidationRoutine);
    fibu::BatchColumns batch;
    // One closed batch spans the calendar year and takes the bookings of all sources; for BJ 2023
    // it runs from 1 January to 31 December 2023.
    batch[clsFIBUSTAPELItem::Col_NR] = 1;
    batch[clsFIBUSTAPELItem::Col_NAME] = QStringLiteral("Konsolidierung");
    batch[clsFIBUSTAPELItem::Col_VON] = conv::dateTime(QDate(BJ, 1, 1));
    batch[clsFIBUSTAPELItem::Col_BIS] = conv::dateTime(QDate(BJ, 12, 31));
    batch[clsFIBUSTAPELItem::Col_Buchungsjahr] = QString::number(BJ);
    batch[clsFIBUSTAPELItem::Col_KZGESCHLOSSEN] = true;
    // The bookings need this ID, so the batch row has to be written before them.
    const qint32 batchId = rows.addBatch(batch);
    if (batchId < 1)
        return false;
    progress(80, QStringLiteral("Stapel wurde angelegt ..."));
    progress(85, QStringLiteral("importiere Buchungen ..."));
    for (const ConsolidatedSource &source : sources)
        if (!consolidateBookings(*source.layer, rows, batchId))
            return false;
    return transaction.commit();
}

} // namespace

// Returns the ColIndex of the new client, or 0 on failure. Each client must be named once across
// Master and colMarkierte, because bookings are copied once per entry of the combined list.
qint32 clsFIBUApplication::MandantenKonsulidieren(const QString &NAME, qint32 BJ, qint32 Master,
                                                  const QList<qint32> &colMarkierte)
{
    const ConsolidationProgress progress = [this](qint32 value, const QString &text) {
        if (m_ablauf)
            m_ablauf(value, text);
    };
    const std::shared_ptr<clsFIBUMANDANTEN> clients = MANDANTEN();
    if (!clients)
        return 0;
    // Every source is found before anything is made.
    std::vector<ConsolidatedSource> sources;
    QList<qint32> ids{Master};
    ids += colMarkierte;
    for (const qint32 id : ids) {
        // Positions count from 1, so 0 or less means that no client has this ID.
        const qint32 position = clients->GetPosByValue(QString::number(id), clsFIBUMANDANTENItem::Prop::ID, true);
        ConsolidatedSource source;
        source.client = position > 0 ? clients->Item(position) : nullptr;
        if (!source.client) {
            reportError(QStringLiteral("Der Mandant mit der ID %1 wurde nicht gefunden.").arg(id),
                        consolidationRoutine);
            return 0;
        }
        const std::shared_ptr<clsFIBUBUCHUNGSJAHR> years = source.client->Buchungsjahre();
        const qint32 at =
            years ? years->GetPosByValue(QString::number(BJ), clsFIBUBUCHUNGSJAHRItem::Prop::JAHR, true) : 0;
        source.year = at > 0 ? years->Item(at) : nullptr;
        source.layer = source.year ? source.year->myDbLayer() : nullptr;
        if (!source.layer || !source.layer->IsOpen()) {
            reportError(QStringLiteral("Der Mandant %1 hat keine Datenbank des Buchungsjahres %2.")
                            .arg(source.client->NR())
                            .arg(BJ),
                        consolidationRoutine);
            return 0;
        }
        sources.push_back(source);
    }

    // The year is built in a file of its own, which becomes the new client's year only when it is complete. It is
    // made in the accounting's folder as it is held, and built only while that folder still lies where it was made:
    // one renamed away and replaced by a link takes nothing.
    const QString folder = platform::fromWindowsPath(PfadFIBU());
    // The time in milliseconds gives runs started at different moments different working names.
    const QString building = QStringLiteral(".konsolidierung-%1.mdb").arg(QDateTime::currentMSecsSinceEpoch());
    platform::HeldFolder accountingFolder;
    QString failure;
    // The order matters: the folder has to be held before the copy can go into it, and its place
    // is checked once the copy lies there.
    if (!platform::makeClubFolder(PfadVEREIN(), folder, &failure, &accountingFolder) ||
        !platform::copyFile(clsFIBUBUCHUNGSJAHRItem::TemplateFile(), accountingFolder, building, platform::databaseCopy,
                            platform::CopyTarget::NewName, &failure) ||
        !accountingFolder.stillInPlace(&failure)) {
        reportError(QStringLiteral("Die Datenbank des konsolidierten Buchungsjahres kann nicht angelegt werden. ") +
                        failure,
                    consolidationRoutine);
        // The failure may have come before or after the copy was made, so the removal is tried
        // either way.
        accountingFolder.removeFile(building);
        return 0;
    }
    const auto removeBuilding = [&] { accountingFolder.removeFile(building); };
    bool built = false;
    {
        // The inner scope closes and destroys the layer before the file is renamed or removed
        // below.
        std::unique_ptr<clsDbLayer> target = fibu::newDbLayer();
        if (target->OpenIt(accountingFolder, building, false, false))
            built = consolidateInto(*target, sources, BJ, progress);
        target->CloseIt();
    }
    if (!built) {
        removeBuilding();
        return 0;
    }

    const std::shared_ptr<clsFIBUMANDANTENItem> client = clients->Add(pattern::StatusNew);
    client->setKURZNAME(NAME);
    client->setWKZ(QStringLiteral("EUR"));
    client->setWJ_VON(QStringLiteral("01.01"));
    client->setWJ_BIS(QStringLiteral("31.12"));
    client->setERSTES_BJ(conv::dateTime(QDate(BJ, 1, 1)));
    client->setBuchungsjahr(QString::number(BJ));
    client->setKZKONSULIDIERT(true);
    // The master alone decides this setting; what the marked clients have is not looked at.
    if (sources.front().client->KZUSTVOR()) {
        client->setKZUSTVOR(true);
        client->setUSTVORINTERVALL(QStringLiteral("jährlich"));
    }
    client->Apply(nullptr, true);
    // The status tells whether the save worked. Without a saved client there is no row to take
    // back, just the file.
    if (client->Status() != pattern::StatusUnchanged) {
        removeBuilding();
        return 0;
    }
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = client->NeuesBuchungsjahr(BJ);
    if (year)
        year->Apply(nullptr, true);
    // The rename never replaces a file, nor writes through a link: from the accounting's folder as it is held into
    // the client's, opened below the club's folder without following one, which must still lie where the year names
    // its database.
    const QString database = year ? platform::fromWindowsPath(year->DBName()) : QString();
    platform::HeldFolder clientFolder;
    bool renamed = false;
    // `renamed` is set inside the condition so that the failure branch knows whether the file has
    // already moved.
    if (!year || year->Status() != pattern::StatusUnchanged ||
        !platform::makeClubFolder(PfadVEREIN(), QFileInfo(database).path(), &failure, &clientFolder) ||
        !(renamed = platform::renameWithoutReplacing(accountingFolder, building, clientFolder,
                                                     QFileInfo(database).fileName(), &failure)) ||
        !clientFolder.stillInPlace(&failure)) {
        reportError(QStringLiteral("Das konsolidierte Buchungsjahr kann nicht angelegt werden. ") + failure,
                    consolidationRoutine);
        // Before the rename the file lies under its working name here; after it, the file to
        // remove is the one in the client's folder.
        removeBuilding();
        if (renamed)
            clientFolder.removeFile(QFileInfo(database).fileName());
        // The client row was saved earlier, outside any transaction of this method, so it has to
        // be deleted explicitly.
        client->setStatus(pattern::StatusDeleted);
        client->Apply();
        return 0;
    }
    // The switch to the new client waits until its database is in place.
    ChangeMandantbyColIndex(client->ColIndex());
    progress(100, QStringLiteral("Import abgeschlossen ..."));
    return client->ColIndex();
}
