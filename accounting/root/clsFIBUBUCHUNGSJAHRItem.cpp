#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/lifecycle/CutShortYears.h"
#include "fibu/posting/BatchPosting.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "fibu/root/YearContext.h"
#include "pattern/DataContext.h"
#include "platform/ClubFolder.h"
#include "platform/CopyFiles.h"
#include "platform/HeldFolder.h"
#include "platform/MakeFolders.h"
#include "platform/PrivateFiles.h"
#include "platform/WinPath.h"
#include "platform/WorkPoints.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

PATTERN_TABLE_LAYOUT(clsFIBUBUCHUNGSJAHRItem, "BUCHUNGSJAHR", "clsFIBUBUCHUNGSJAHR", CLSFIBUBUCHUNGSJAHR_COLUMNS,
                     [](pattern::TableLayout &s) {
                         fibu::accountingTable(s);
                         s.uniqueMessages = {{Col_JAHR, QStringLiteral("Das Buchungsjahr %1 gibt es für diesen "
                                                                       "Mandanten schon.")}};
                         s.belongsTo("ID_MANDANT", QStringLiteral("MANDANTEN"), QStringLiteral("ID"),
                                     QStringLiteral("Der Mandant, zu dem dieses Buchungsjahr gehört"));
                     });

QString clsFIBUBUCHUNGSJAHRItem::TemplateFile()
{
    const clsFIBUApplication *application = fibu::root();
    if (!application)
        return QString();
    const QString club =
        QDir(platform::fromWindowsPath(application->PfadVEREIN())).filePath(QStringLiteral("XXXX.mdb"));
    if (platform::entryAt(club) == platform::HeldFolder::Entry::File)
        return club;
    return QDir(platform::fromWindowsPath(application->PfadPROGRAMM()))
        .filePath(QStringLiteral("voreinstellungen/XXXX.mdb"));
}

clsFIBUBUCHUNGSJAHRItem::clsFIBUBUCHUNGSJAHRItem()
    : OwnedRow(tableLayout(), "ID_MANDANT", QStringLiteral("Der Mandant muss zuerst gespeichert werden."))
{}

clsFIBUBUCHUNGSJAHRItem::~clsFIBUBUCHUNGSJAHRItem()
{
    Terminate();
}

void clsFIBUBUCHUNGSJAHRItem::Apply(pattern::HistoryWriter *HisObject, bool WithoutXXXX)
{
    m_withoutDatabase = WithoutXXXX;
    ItemBase::Apply(HisObject);
    m_withoutDatabase = false;
}

QString clsFIBUBUCHUNGSJAHRItem::YearText() const
{
    return KZABWEICHEND() ? NAME() : QString::number(JAHR());
}

std::shared_ptr<clsFIBUMANDANTENItem> clsFIBUBUCHUNGSJAHRItem::GetMandant() const
{
    // The client whose years hold it comes first: a new year is written under that client whatever it holds
    // itself, and its database must land in that client's folder.
    const pattern::CollectionBase *collection = ParentCollection();
    const auto *owner = collection ? qobject_cast<const pattern::ItemBase *>(collection->Parent()) : nullptr;
    const qint32 id = owner && owner->ID() >= 1 ? owner->ID() : ID_MANDANT();
    if (id < 1)
        return nullptr;
    auto clients = std::make_shared<clsFIBUMANDANTEN>();
    clients->OpenCollection(QStringLiteral("SELECT * FROM MANDANTEN WHERE ID = ?"), QVariantList{id});
    return clients->CountAll() > 0 ? clients->Item(1) : nullptr;
}

QString clsFIBUBUCHUNGSJAHRItem::DBName() const
{
    const std::shared_ptr<clsFIBUMANDANTENItem> client = GetMandant();
    if (!client) {
        reportError(QStringLiteral("Der Mandant des Buchungsjahres %1 wurde nicht gefunden.").arg(JAHR()),
                    QStringLiteral("DBName (Get)"));
        return QString();
    }
    return client->MANDANT_PFAD() + QString::number(JAHR()) + QStringLiteral(".mdb");
}

QString clsFIBUBUCHUNGSJAHRItem::DBFileName() const
{
    return QString::number(JAHR()) + QStringLiteral(".mdb");
}

QString clsFIBUBUCHUNGSJAHRItem::DBNameSave() const
{
    const QString name = DBName();
    return name.isEmpty() ? QString() : name.chopped(4) + QStringLiteral("_*.mdb");
}

QString clsFIBUBUCHUNGSJAHRItem::BJ_PFAD() const
{
    const QString name = DBName();
    return name.isEmpty() ? QString() : name.chopped(4) + QStringLiteral(".MDB");
}

pattern::DataContext *clsFIBUBUCHUNGSJAHRItem::yearContext()
{
    return sharedYearContext().get();
}

std::shared_ptr<pattern::DataContext> clsFIBUBUCHUNGSJAHRItem::sharedYearContext()
{
    if (m_year)
        return m_year;
    // A year not saved yet has no database.
    if (ID() < 1)
        return nullptr;
    const std::shared_ptr<clsFIBUMANDANTENItem> client = GetMandant();
    if (!client) {
        reportError(QStringLiteral("Der Mandant des Buchungsjahres %1 wurde nicht gefunden.").arg(JAHR()),
                    QStringLiteral("DBName (Get)"));
        return nullptr;
    }
    std::unique_ptr<clsDbLayer> layer = fibu::newDbLayer();
    // A year whose file cannot be opened has a context all the same: its loads report the layer's error and stay
    // empty, as every read of a missing database does. The database is opened in the client's folder as it is held:
    // a link in the folder's place (FIBU/3001 pointing to a folder of the user's) is refused, naming it, and one put
    // there while the year is open takes nothing of the year's work. One put there while the database was opened is
    // named too: the year is not opened.
    platform::HeldFolder folder;
    QString failure;
    bool refused = !client->HoldFolder(folder, &failure);
    if (!refused && layer->OpenIt(folder, DBFileName(), false, false) &&
        !folder.stillInPlace(&failure, platform::HeldFolder::Work::Reading)) {
        layer->CloseIt();
        refused = true;
    }
    if (refused)
        reportError(QStringLiteral("Das Buchungsjahr %1 kann nicht geöffnet werden. %2").arg(YearText(), failure),
                    QStringLiteral("OpenIt"));
    m_year = std::make_shared<fibu::YearContext>(std::move(layer), fibu::CurrentUser(), NAME());
    m_year->setErrors(fibu::Errors());
    return m_year;
}

clsDbLayer *clsFIBUBUCHUNGSJAHRItem::myDbLayer()
{
    pattern::DataContext *year = yearContext();
    return year ? year->DBLayer() : nullptr;
}

void clsFIBUBUCHUNGSJAHRItem::Terminate()
{
    Reload();
    if (m_year)
        m_year->Close();
    m_year.reset();
}

void clsFIBUBUCHUNGSJAHRItem::Reload()
{
    m_stapel.reset();
    m_kontenrahmen.reset();
    m_festkonten.reset();
    m_kontengruppen.reset();
    m_kostenstellen.reset();
    m_kostentraeger.reset();
    m_steuersaetze.reset();
    m_auswertungenFest.reset();
    m_auswertungenFrei.reset();
    m_buchungstexte.reset();
    m_anlagen.reset();
    Reload_Auswertungsgruppen();
}

bool clsFIBUBUCHUNGSJAHRItem::createDatabase()
{
    const QString routine = QStringLiteral("XX_Insert");
    const std::shared_ptr<clsFIBUMANDANTENItem> client = GetMandant();
    if (!client) {
        // A client another user deleted meanwhile is told as the save of any row of a deleted owner tells it.
        if (const QString gone = OwnerGoneNotice(); !gone.isEmpty())
            context().Notice(13, gone, layout().itemClass, routine);
        else
            reportError(QStringLiteral("Der Mandant des Buchungsjahres %1 wurde nicht gefunden.").arg(JAHR()), routine);
        return false;
    }
    const QString folder = client->MANDANT_PFAD();
    const QString target = folder + QString::number(JAHR()) + QStringLiteral(".mdb");
    QString failure;
    const clsFIBUApplication *application = fibu::root();
    // The database is made in the client's folder as it is held: a link put in its place after it was made takes
    // nothing.
    platform::HeldFolder held;
    if (!platform::makeClubFolder(application ? application->PfadVEREIN() : QString(), folder, &failure, &held)) {
        reportError(QStringLiteral("Der Ordner %1 des Mandanten kann nicht angelegt werden. %2").arg(folder, failure),
                    routine);
        return false;
    }
    const QString name = QFileInfo(platform::fromWindowsPath(target)).fileName();
    // The making is held until the row is written: another program making the same year waits for it, and what a
    // making that ended midway left (a database without its row above all) is cleared now instead of refusing the
    // year for good.
    auto making = std::make_shared<fibu::YearMaking>();
    const qint32 clientId = client->ID();
    const qint32 jahr = JAHR();
    if (!making->take(
            held, name, jahr, [clientId, jahr] { return fibu::yearRowExists(clientId, jahr); }, &failure,
            &m_cutShortNotice)) {
        context().Notice(13, failure, layout().itemClass, routine);
        return false;
    }
    // A link put there by anyone who may write the club folder, one to nothing too: the year's database is never
    // made through it. A file of that name the program cannot tell as the leftover of its own making is kept.
    const platform::HeldFolder::Entry there = held.entry(name);
    if (there == platform::HeldFolder::Entry::Link) {
        reportError(platform::linkRefusal(target), routine);
        return false;
    }
    if (there != platform::HeldFolder::Entry::Nothing) {
        reportError(QStringLiteral("Die Datenbank %1 des Buchungsjahres gibt es schon; sie wird nicht überschrieben.")
                        .arg(target),
                    routine);
        return false;
    }
    const QString source = TemplateFile();
    if (platform::entryAt(source) != platform::HeldFolder::Entry::File) {
        reportError(QStringLiteral("Die leere Datenbank eines Buchungsjahres (%1) wurde nicht gefunden.").arg(source),
                    routine);
        return false;
    }
    const QString fresh = name + QStringLiteral(".neu");
    const auto remove = [&](const QString &file) { held.removeFile(file); };
    remove(fresh);
    // A template of a write-protected installation is write-protected, and readable by everyone: the year's
    // database gets the permissions of the program's new files.
    if (!platform::copyFile(source, held, fresh, platform::databaseCopy, platform::CopyTarget::NewName, &failure)) {
        reportError(QStringLiteral("Die Datenbank des Buchungsjahres kann nicht angelegt werden: %1").arg(failure),
                    routine);
        return false;
    }
    platform::atWorkPoint(QStringLiteral("year: copy of the empty year made"));
    // The rename never replaces a file: a year made at the same moment by another user keeps its database, and a
    // link put there meanwhile is not written through. The database stands only where the client's folder still lies
    // where the year names it.
    if (!platform::renameWithoutReplacing(held, fresh, held, name, &failure)) {
        reportError(
            QStringLiteral("Die Datenbank %1 des Buchungsjahres kann nicht angelegt werden: %2").arg(target, failure),
            routine);
        remove(fresh);
        return false;
    }
    if (!held.stillInPlace(&failure)) {
        reportError(
            QStringLiteral("Die Datenbank %1 des Buchungsjahres kann nicht angelegt werden: %2").arg(target, failure),
            routine);
        remove(name);
        return false;
    }
    platform::atWorkPoint(QStringLiteral("year: database in place"));
    m_createdDatabase = name;
    m_createdIn = std::make_shared<platform::HeldFolder>(std::move(held));
    m_making = std::move(making);
    return true;
}

bool clsFIBUBUCHUNGSJAHRItem::beforeWrite(bool inserting)
{
    if (!OwnedRow::beforeWrite(inserting))
        return false;
    // The file comes first: a row is never there without its database.
    return !inserting || m_withoutDatabase || createDatabase();
}

void clsFIBUBUCHUNGSJAHRItem::XX_Insert(pattern::HistoryWriter *HisObject)
{
    m_createdDatabase.clear();
    m_createdIn.reset();
    m_making.reset();
    m_cutShortNotice.clear();
    OwnedRow::XX_Insert(HisObject);
    const QString made = std::exchange(m_createdDatabase, QString());
    const std::shared_ptr<platform::HeldFolder> in = std::exchange(m_createdIn, nullptr);
    const std::shared_ptr<fibu::YearMaking> making = std::exchange(m_making, nullptr);
    // A row the database refused (the year exists already) leaves no file behind either.
    const bool refused = Status() == pattern::StatusNew;
    if (refused && !made.isEmpty() && in)
        in->removeFile(made);
    if (!making)
        return;
    // The making ends with the work that writes the row: a row taken back with it takes the file along.
    clsDbLayer *master = context().DBLayer();
    if (refused || !master) {
        making->release();
        return;
    }
    master->whenWorkEnds([making, in, made](bool committed) {
        if (!committed && in && !made.isEmpty())
            in->removeFile(made);
        making->release();
    });
}

QString clsFIBUBUCHUNGSJAHRItem::TakeCutShortNotice()
{
    return std::exchange(m_cutShortNotice, QString());
}

std::unique_ptr<clsDbLayer> clsFIBUBUCHUNGSJAHRItem::HoldDatabase(const platform::HeldFolder &clientFolder, bool *free)
{
    *free = true;
    const QString name = DBFileName();
    Terminate();
    if (clientFolder.entry(name) != platform::HeldFolder::Entry::File)
        return nullptr;
    // While anyone has the year open (another user, another window) the file stays. A file that cannot be opened
    // at all is nobody's; this layer reports nothing of it.
    auto holder = std::make_unique<clsDbLayer>();
    if (!holder->OpenIt(clientFolder, name, false, true))
        return nullptr;
    QString reason;
    bool othersWork = false;
    if (!holder->HoldExclusively(QStringLiteral("Das Löschen des Buchungsjahres"), &reason, &othersWork)) {
        // Other users at work in the club are a condition the user ends by asking them to close it, told as a
        // notice; a hold that failed otherwise is an error.
        if (othersWork)
            context().Notice(13, reason, layout().itemClass, QStringLiteral("Apply"));
        else
            reportError(reason, QStringLiteral("Apply"));
        *free = false;
        return nullptr;
    }
    holder->CloseIt();
    return holder;
}

bool clsFIBUBUCHUNGSJAHRItem::RemoveDatabaseFiles(const platform::HeldFolder &clientFolder)
{
    const QString routine = QStringLiteral("Apply");
    QString failure;
    if (!clientFolder.removeFile(DBFileName(), &failure)) {
        reportError(QStringLiteral("Die Datenbank des Buchungsjahres kann nicht gelöscht werden. ") + failure, routine);
        return false;
    }
    // The saved copies (<JAHR>_*.mdb) the schema upgrade made beside it.
    const QRegularExpression copies(
        QRegularExpression::anchoredPattern(QString::number(JAHR()) + QStringLiteral("_.*\\.mdb")),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &copy : clientFolder.names()) {
        if (!copies.match(copy).hasMatch() || clientFolder.entry(copy) == platform::HeldFolder::Entry::Folder)
            continue;
        if (!clientFolder.removeFile(copy, &failure)) {
            reportError(QStringLiteral("Die Sicherungskopie kann nicht gelöscht werden. ") + failure, routine);
            return false;
        }
    }
    return true;
}

QStringList clsFIBUBUCHUNGSJAHRItem::CountedElsewhere(bool nextYear)
{
    const QString routine = QStringLiteral("Apply");
    QStringList counted;
    // A year whose file is not there (its making failed) holds nothing another book counts.
    const QString file = DBName();
    clsDbLayer *layer =
        !file.isEmpty() && platform::entryAt(file) != platform::HeldFolder::Entry::Nothing ? myDbLayer() : nullptr;
    if (!layer)
        return counted;
    const DBRecordsetPtr cash = layer->OpenRecordset(
        QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE ID_KASSE_BUCHUNG > 0"), {}, layout().itemClass, routine);
    if (const qint32 taken = cash && cash->RecordCount() > 0 ? cash->Value(0).toInt() : 0; taken > 0)
        counted << QStringLiteral("%1 Buchung(en) wurden aus dem Kassenbuch übernommen, das sie als übertragen führt")
                       .arg(taken);
    const std::shared_ptr<clsFIBUMANDANTENItem> client = GetMandant();
    if (client && client->KZBU_OP() && !client->KZKONSULIDIERT()) {
        qint32 linked = 0;
        layer->ReadRows(QStringLiteral("SELECT BUCHUNGSART FROM BUCHUNGEN WHERE ID_MITGLIED > 0 AND KZGEBUCHT = TRUE"),
                        {}, layout().itemClass, routine, [&linked](DBRecordset &row) {
                            linked += fibu::memberBookingKind(row.Value(0).toString()) != fibu::MemberBookingKind::None
                                          ? 1
                                          : 0;
                            return true;
                        });
        if (linked > 0)
            counted << QStringLiteral("%1 verbuchte Buchung(en) stehen auf Mitgliedskonten").arg(linked);
    }
    if (clsFIBUApplication *application = nextYear ? fibu::root() : nullptr)
        if (const qint32 next = application->NextYearWithPostedOpening(*this, false); next > 0)
            counted << QStringLiteral("seine Schlusssalden sind als EB-Buchungen ins Buchungsjahr %1 vorgetragen")
                           .arg(next);
    return counted;
}

void clsFIBUBUCHUNGSJAHRItem::XX_Delete(pattern::HistoryWriter *HisObject)
{
    if (context().HasErrors())
        return;
    // Without its client there is no file to go with the row, and the row stays. The files go through the client's
    // folder as it is held: a link in its place is refused, and nothing it points to is opened or removed.
    const std::shared_ptr<clsFIBUMANDANTENItem> client = GetMandant();
    if (!client)
        return;
    // A year another book counts stays: deleted, what it holds would be missing from the books that count it.
    if (const QStringList counted = CountedElsewhere(true); !counted.isEmpty()) {
        context().Notice(13,
                         QStringLiteral("Das Buchungsjahr %1 kann nicht gelöscht werden, denn andere Bücher zählen, "
                                        "was es enthält:\n- ")
                                 .arg(YearText()) +
                             counted.join(QStringLiteral("\n- ")),
                         layout().itemClass, QStringLiteral("Apply"));
        return;
    }
    if (context().HasErrors())
        return;
    platform::HeldFolder clientFolder;
    QString failure;
    if (!client->HoldFolder(clientFolder, &failure)) {
        // A client without a folder has no file of the year to remove.
        if (platform::entryAt(QDir::cleanPath(client->MANDANT_PFAD())) == platform::HeldFolder::Entry::Nothing) {
            OwnedRow::XX_Delete(HisObject);
            return;
        }
        reportError(QStringLiteral("Das Buchungsjahr %1 wird nicht gelöscht. %2").arg(YearText(), failure),
                    QStringLiteral("Apply"));
        return;
    }
    bool free = true;
    std::unique_ptr<clsDbLayer> holder = HoldDatabase(clientFolder, &free);
    if (!free)
        return;
    const bool removed = RemoveDatabaseFiles(clientFolder);
    if (holder)
        holder->ReleaseExclusively();
    if (removed)
        OwnedRow::XX_Delete(HisObject);
}
