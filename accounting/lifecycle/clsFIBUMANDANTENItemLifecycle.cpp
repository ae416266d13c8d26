#include "fibu/root/clsFIBUMANDANTENItem.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/lifecycle/MasterDataCopy.h"
#include "fibu/lifecycle/StandardCharts.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZEItem.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "pattern/DataContext.h"
#include "pattern/UnitOfWork.h"
#include "platform/Clock.h"
#include "platform/ClubFolder.h"
#include "platform/HeldFolder.h"
#include "platform/MakeFolders.h"
#include "platform/WinPath.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString mandantLifecycleClass = QStringLiteral("clsFIBUMANDANTENItem");

// Automatic client numbers lie above the standard charts of accounts.
constexpr qint32 mandantNumberBase = 3000;

// The number a year text starts with ("2005", "2005/2006"); 0 when none.
qint32 mandantLeadingYear(const QString &text)
{
    static const QRegularExpression year(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch match = year.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

void clsFIBUMANDANTENItem::Apply(pattern::HistoryWriter *HisObject, bool WithoutBJ, qint32 myNR)
{
    if (Status() == pattern::StatusNew)
        m_creation = Creation{WithoutBJ, myNR};
    ItemBase::Apply(HisObject);
    m_creation.reset();
}

bool clsFIBUMANDANTENItem::beforeWrite(bool inserting)
{
    if (!inserting || !m_creation)
        return true;
    if (Buchungsjahr().contains(QLatin1Char('/')))
        setKZABWEICHEND(true);
    setNR(m_creation->myNR >= 1 ? m_creation->myNR : insertingId() + mandantNumberBase);
    return true;
}

void clsFIBUMANDANTENItem::afterWrite(bool inserting)
{
    if (!inserting || !m_creation)
        return;
    clsDbLayer *master = context().DBLayer();
    if (m_creation->myNR >= 1 && master) {
        // Later automatic numbers (ID + 3000) must stay above a number given here. The counters are no rows of any
        // window, so they carry no stamp.
        const qint32 floor = m_creation->myNR - mandantNumberBase;
        master->ExecuteNative(QStringLiteral("UPDATE SATZZAEHLER SET WERT = MAX(COALESCE(WERT, 0), ?) "
                                             "WHERE TABELLE = 'MANDANTEN' AND FELD = 'ID'"),
                              {floor}, mandantLifecycleClass, QStringLiteral("XX_Insert"));
        if (master->RecordsAffected() == 0 && floor > 0)
            master->ExecuteNative(
                QStringLiteral("INSERT INTO SATZZAEHLER (ID, TABELLE, FELD, WERT) "
                               "SELECT COALESCE(MAX(ID), 0) + 1, 'MANDANTEN', 'ID', ? FROM SATZZAEHLER"),
                {floor}, mandantLifecycleClass, QStringLiteral("XX_Insert"));
    }
    const QString folder = MANDANT_PFAD();
    const clsFIBUApplication *application = fibu::root();
    QString failure;
    if (!folder.isEmpty() &&
        !platform::makeClubFolder(application ? application->PfadVEREIN() : QString(), folder, &failure))
        reportError(QStringLiteral("Mandant konnte nicht angelegt werden! Der Ordner %1 kann nicht angelegt werden. %2")
                        .arg(folder, failure),
                    QStringLiteral("XX_Insert"));
    qint32 jahr = 0;
    if (!m_creation->withoutBJ) {
        createFirstYear();
        const std::shared_ptr<clsFIBUBUCHUNGSJAHR> years = Buchungsjahre();
        if (years && years->CountAll() > 0 && years->Item(years->CountAll())->ID() > 0)
            jahr = years->Item(years->CountAll())->JAHR();
    }
    rememberForUser(jahr);
}

void clsFIBUMANDANTENItem::createFirstYear()
{
    // The first year is the one the client's year text names; the current year when it names none.
    const QString text = Buchungsjahr().trimmed();
    qint32 jahr = mandantLeadingYear(text);
    if (jahr < 1)
        jahr = platform::now().date().year();
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = NeuesBuchungsjahr(jahr);
    if (!year) {
        reportError(QStringLiteral("Das erste Buchungsjahr des Mandanten kann nicht angelegt werden: das "
                                   "Wirtschaftsjahr umfasst keine zwölf Monate."),
                    QStringLiteral("XX_Insert"));
        return;
    }
    year->Apply(nullptr, false);
}

void clsFIBUMANDANTENItem::rememberForUser(qint32 jahr)
{
    clsFIBUApplication *application = fibu::root();
    // Without a user (a run outside the program) there is nobody to remember the client for.
    if (!application || !application->myCurrentUser())
        return;
    // The new client becomes current when it stands in the root's list; ChangeMandantbyColIndex stores it as the
    // user's last client.
    const std::shared_ptr<clsFIBUMANDANTEN> clients = application->MANDANTEN();
    if (clients && ColIndex() >= 1 && clients->Item(ColIndex()).get() == this) {
        application->ChangeMandantbyColIndex(ColIndex(), jahr);
        return;
    }
    application->RememberLastClient(NR(), jahr);
}

void clsFIBUMANDANTENItem::XX_Delete(pattern::HistoryWriter *HisObject)
{
    const QString routine = QStringLiteral("XX_Delete");
    pattern::ErrorScope scope(context());
    clsDbLayer *master = context().DBLayer();
    if (!master || ID() < 1)
        return;
    // The client's folder is held before anything goes, and everything of it is opened and removed through it: a
    // link in its place (FIBU/3001 pointing to another client's folder, to the accounting folder or to one of the
    // user's) holds none of the client's files, and nothing it points to is opened or removed; the client's rows go,
    // as they do when its folder is missing, and the user is told of the link by its name.
    platform::HeldFolder accounting;
    platform::HeldFolder own;
    QString notHeld;
    holdFoldersToDelete(accounting, own, &notHeld);
    // The client's own current year holds its database open: it is closed first, as every year of the client is
    // before its file goes. A year open elsewhere (another window, another user) still keeps the client.
    if (clsFIBUApplication *application = fibu::root()) {
        const std::shared_ptr<clsFIBUMANDANTENItem> current = application->MyMandant();
        if (current && current->ID() == ID())
            application->TerminateBuchungsjahr();
    }
    const std::shared_ptr<clsFIBUBUCHUNGSJAHR> years = Buchungsjahre(true);
    // A client another book counts stays: the cash book and the members' accounts would keep what its years lost.
    // The balances carried from one of its years into the next go with both. Years whose folder is not held are read
    // as missing files are: they hold nothing, and nothing is read through a link.
    QStringList counted;
    for (qint32 i = 1; own.isHeld() && years && i <= years->CountAll(); ++i) {
        const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = years->Item(i);
        for (const QString &line : year->CountedElsewhere(false))
            counted << QStringLiteral("Buchungsjahr %1: %2").arg(year->YearText(), line);
    }
    if (scope.failed())
        return;
    if (!counted.isEmpty()) {
        context().Notice(13,
                         QStringLiteral("Der Mandant %1 kann nicht gelöscht werden, denn andere Bücher zählen, was "
                                        "seine Buchungsjahre enthalten:\n- ")
                                 .arg(KURZNAME()) +
                             counted.join(QStringLiteral("\n- ")),
                         layout().itemClass, routine);
        return;
    }
    // Every year's database must be free before anything goes; they stay held until they are removed.
    std::vector<std::unique_ptr<clsDbLayer>> held;
    std::vector<std::shared_ptr<clsFIBUBUCHUNGSJAHRItem>> databases;
    for (qint32 i = 1; years && i <= years->CountAll(); ++i) {
        const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = years->Item(i);
        bool free = true;
        std::unique_ptr<clsDbLayer> holder = own.isHeld() ? year->HoldDatabase(own, &free) : nullptr;
        if (!free || scope.failed()) {
            for (const auto &h : held)
                h->ReleaseExclusively();
            return;
        }
        if (holder)
            held.push_back(std::move(holder));
        databases.push_back(year);
    }
    {
        pattern::UnitOfWork removal(context());
        removal.keep(*this);
        if (!removal.begun())
            return;
        // The client's own row first, and only as it was read: a client another user changed meanwhile keeps its
        // rows, years and files.
        ItemBase::XX_Delete(HisObject);
        if (!removal.failed()) {
            for (const char *table : {"DATENSICHERUNG", "KOMMUNIKATION", "BUCHUNGSJAHR"})
                master->ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE ID_MANDANT = ?").arg(QLatin1String(table)),
                                   {ID()}, mandantLifecycleClass, routine);
        }
        if (!removal.commit()) {
            for (const auto &h : held)
                h->ReleaseExclusively();
            return;
        }
    }
    setStatus(pattern::StatusDeleted);
    deleteFiles(accounting, own, databases);
    for (const auto &h : held)
        h->ReleaseExclusively();
    if (!notHeld.isEmpty())
        reportError(QStringLiteral("Der Mandant wurde gelöscht, seine Dateien nicht. ") + notHeld, routine);
    Reload();
}

void clsFIBUMANDANTENItem::holdFoldersToDelete(platform::HeldFolder &accounting, platform::HeldFolder &own,
                                               QString *failure) const
{
    const clsFIBUApplication *application = fibu::root();
    const QString folder =
        QDir::cleanPath(platform::fromWindowsPath(application ? application->PfadFIBU() : QString()));
    if (!application || folder.isEmpty() || NR() < 1)
        return;
    // Without an accounting folder there is no client's folder either.
    if (platform::entryAt(folder, platform::LinkOutside::Seen) == platform::HeldFolder::Entry::Nothing ||
        !platform::holdClubFolder(application->PfadVEREIN(), folder, failure, &accounting))
        return;
    const QString name = QString::number(NR());
    if (accounting.entry(name) != platform::HeldFolder::Entry::Nothing)
        platform::holdFolder(accounting, name, failure, &own);
}

bool clsFIBUMANDANTENItem::deleteFiles(const platform::HeldFolder &accounting, const platform::HeldFolder &own,
                                       const std::vector<std::shared_ptr<clsFIBUBUCHUNGSJAHRItem>> &years)
{
    if (!own.isHeld())
        return true;
    bool removed = true;
    for (const auto &year : years)
        removed = year->RemoveDatabaseFiles(own) && removed;
    // The client's folder as it is held, strictly below the accounting folder: a folder put in its place meanwhile (a
    // link above all) stays, and the user is told.
    QString failure;
    if (!accounting.removeFolder(QString::number(NR()), own, &failure)) {
        reportError(failure, QStringLiteral("XX_Delete"));
        return false;
    }
    return removed;
}

bool clsFIBUMANDANTENItem::UebernahmeDaten(const QString &myAuswahl)
{
    const QString routine = QStringLiteral("UebernahmeDaten");
    const QStringList parts = fibu::ParseString(myAuswahl, QLatin1Char('|'));
    if (parts.size() != 2)
        return false;
    bool kindOk = false;
    const qint32 kind = parts.at(0).trimmed().toInt(&kindOk);
    if (!kindOk) {
        reportError(QStringLiteral("Die Auswahl %1 nennt keine Art der Übernahme.").arg(myAuswahl), routine);
        return false;
    }
    // A standard chart is taken over as the program ships it now.
    if (kind == 1)
        fibu::installStandardCharts();
    clsFIBUApplication *application = fibu::root();
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> current = application ? application->MyBuchungsjahr() : nullptr;
    clsDbLayer *target = current ? current->myDbLayer() : nullptr;
    if (!target || !target->IsOpen()) {
        reportError(QStringLiteral("Es ist kein Buchungsjahr gewählt, in das die Stammdaten übernommen werden."),
                    routine);
        return false;
    }
    const qint32 sourceNr = qRound(parts.at(1).trimmed().toDouble());
    const std::shared_ptr<clsFIBUMANDANTEN> clients = application->MANDANTEN();
    const qint32 position = sourceNr > 0 && clients ? clients->GetPosByValue(QString::number(sourceNr),
                                                                             clsFIBUMANDANTENItem::Prop::NR, true)
                                                    : 0;
    const std::shared_ptr<clsFIBUMANDANTENItem> source = position > 0 ? clients->Item(position) : nullptr;
    const std::shared_ptr<clsFIBUBUCHUNGSJAHR> years = source ? source->Buchungsjahre() : nullptr;
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> latest =
        years && years->CountAll() > 0 ? years->Item(years->CountAll()) : nullptr;
    clsDbLayer *from = latest ? latest->myDbLayer() : nullptr;
    if (!from || !from->IsOpen()) {
        reportError(QStringLiteral("Der Mandant %1 hat kein Buchungsjahr, aus dem Stammdaten übernommen werden können.")
                        .arg(sourceNr),
                    routine);
        return false;
    }
    pattern::UnitOfWork copy(context(), target);
    if (!copy.begun())
        return false;
    fibu::MasterCopyOptions chart;
    chart.budget = false;
    fibu::MasterCopyOptions costs;
    costs.clientId = ID();
    const std::pair<fibu::MasterTable, fibu::MasterCopyOptions> areas[] = {
        {fibu::MasterTable::Auswertungen, {}},     {fibu::MasterTable::Kontenrahmen, chart},
        {fibu::MasterTable::Steuersaetze, {}},     {fibu::MasterTable::Steuerfestkonten, {}},
        {fibu::MasterTable::Buchungsvorlagen, {}}, {fibu::MasterTable::Kostengruppen, costs}};
    for (const auto &[table, options] : areas)
        if (!fibu::copyMasterData(*target, *from, table, options, mandantLifecycleClass, routine))
            return false;
    clsFIBUSTEUERSAETZEItem::RefreshTaxAccounts(*target);
    if (!copy.commit())
        return false;
    current->Reload();
    return true;
}
