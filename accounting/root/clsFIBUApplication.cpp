/*
 * The root object of the accounting: it binds itself as the shared root, opens the master database
 * and finds the current client and fiscal year. Initialize must come first, since the lists read
 * through the connection it opens. MyMandant and MyBuchungsjahr look up their object once and keep
 * it until a setter, a change of client or TerminateBuchungsjahr drops it. The chosen client and
 * year are written back to the user's record, which belongs to another list and may be replaced
 * there, so it is reached through myCurrentUser.
 */
#include "fibu/root/clsFIBUApplication.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "fibu/root/clsFIBUStammdatenKomplett.h"
#include "pattern/CollectionBase.h"
#include "platform/clsErrors.h"
#include "platform/FileVersion.h"

namespace {
const QString rootClass = QStringLiteral("clsFIBUApplication");
}

clsFIBUApplication::clsFIBUApplication() = default;

clsFIBUApplication::~clsFIBUApplication()
{
    // The years close their databases before the master database goes.
    m_myBuchungsjahr.reset();
    m_myMandant.reset();
    Reload();
    // Another application may have been bound since; its connection and binding must then stay
    // untouched.
    if (fibu::root() == this) {
        fibu::Terminate();
        fibu::setRoot(nullptr);
    }
}

void clsFIBUApplication::reportError(const QString &description, const QString &routine) const
{
    context().ErrorHandling(5, description, rootClass, routine);
}

bool clsFIBUApplication::KZDebug() const
{
    return fibu::KZDebug();
}

void clsFIBUApplication::setKZDebug(bool value)
{
    fibu::setKZDebug(value);
}

bool clsFIBUApplication::KZLog() const
{
    return fibu::KZLog();
}

void clsFIBUApplication::setKZLog(bool value)
{
    fibu::setKZLog(value);
}

clsErrors *clsFIBUApplication::Errors() const
{
    return fibu::Errors();
}

void clsFIBUApplication::setErrors(clsErrors *value)
{
    fibu::setErrors(value);
}

pattern::DataContext &clsFIBUApplication::context() const
{
    return fibu::masterContext();
}

// Out of line: the user's record is only declared in the header, and reading the guarded pointer needs its class.
pattern::ItemBase *clsFIBUApplication::myCurrentUser() const
{
    // The guarded pointer is null once the record is destroyed; only then is the list searched by
    // the remembered id.
    if (m_currentUser)
        return m_currentUser;
    // The member side read its users again (a user added in "Benutzer und Rechte"): the record is the list's item of
    // the same row now.
    const qint32 position = m_users && m_userId > 0 ? m_users->PositionOfId(m_userId) : 0;
    if (position > 0)
        m_currentUser = m_users->ItemAt(position).get();
    return m_currentUser;
}

void clsFIBUApplication::Initialize(const QString &Database, const QString &Username, const QString &,
                                    const QString &SystemDatabase, pattern::ItemBase *CurrentUserItem)
{
    // A root bound before (another club) leaves its master database to this one.
    if (fibu::root() != this)
        fibu::Terminate();
    // Binding comes before FIBU_DBLayer below, because a new layer takes login and paths from the
    // bound root.
    fibu::setRoot(this);
    m_currentUser = CurrentUserItem;
    // List and id are kept beside the record so that myCurrentUser can find it again after the
    // list was read anew.
    m_users = CurrentUserItem ? CurrentUserItem->ParentCollection() : nullptr;
    m_userId = CurrentUserItem ? CurrentUserItem->ID() : 0;
    if (m_debugWindow)
        QMetaObject::invokeMethod(m_debugWindow, "Add",
                                  Q_ARG(QString, QStringLiteral("ZR_FIBU.Initialize: Datenbank wird nun geöffnet: "
                                                                "Datenbank: ") +
                                                     Database + QStringLiteral(" Username: ") + Username +
                                                     QStringLiteral(" Systemdatenbank: ") + SystemDatabase));
    m_databasename = Database;
    m_dbUsername = Username;
    clsDbLayer *layer = FIBU_DBLayer();
    if (!layer) {
        reportError(QStringLiteral("Die Datenbankschicht konnte nicht angelegt werden."), QStringLiteral("Initialize"));
        return;
    }
    layer->setErrors(Errors());
    // The accounting's master database lies in the club's folder held for the session, and opens there.
    QString failure;
    // On failure the database is not opened, and m_initialized keeps the value it had.
    if (!platform::holdClubOfDatabase(*this, Database, &failure)) {
        reportError(failure, QStringLiteral("Initialize"));
        return;
    }
    m_initialized = layer->OpenIt(Database, false, false);
}

clsDbLayer *clsFIBUApplication::FIBU_DBLayer() const
{
    return fibu::GlobalDbLayer();
}

QString clsFIBUApplication::Version() const
{
    const QStringList parts = QStringLiteral(KALVERA_VERSION_TEXT).split(QLatin1Char('.'));
    return parts.value(0) + QLatin1Char('.') + parts.value(1) + QLatin1Char('.') + parts.value(3);
}

QString clsFIBUApplication::AppPath() const
{
    return platform::programFolder();
}

// Without a layer of its own the query goes to the master database. The result is null when there
// is no layer, so callers must test it.
DBRecordsetPtr clsFIBUApplication::GetResultset(const QString &SQL, const QVariantList &values, clsDbLayer *DBLayer)
{
    clsDbLayer *layer = DBLayer ? DBLayer : FIBU_DBLayer();
    return layer ? layer->OpenRecordset(SQL, values) : nullptr;
}

std::shared_ptr<clsFIBUMANDANTEN> clsFIBUApplication::MANDANTEN()
{
    // The list is read once and shared until Reload drops it; clients added elsewhere in the
    // meantime do not come from a new read here.
    if (!m_mandanten) {
        m_mandanten = std::make_shared<clsFIBUMANDANTEN>();
        m_mandanten->setParent(this);
        m_mandanten->OpenCollection(QStringLiteral("SELECT * FROM MANDANTEN ORDER BY NR ASC"));
    }
    return m_mandanten;
}

// Each call reads a new list that belongs to the caller alone, sorted by client and then by year.
std::shared_ptr<clsFIBUBUCHUNGSJAHR> clsFIBUApplication::ALLE_BUCHUNGSJAHRE()
{
    auto years = std::make_shared<clsFIBUBUCHUNGSJAHR>();
    years->OpenCollection(QStringLiteral("SELECT * FROM BUCHUNGSJAHR ORDER BY ID_MANDANT ASC, JAHR ASC"));
    return years;
}

std::shared_ptr<clsFIBUStammdatenKomplett> clsFIBUApplication::Stammdaten()
{
    if (!m_stammdaten)
        m_stammdaten = std::make_shared<clsFIBUStammdatenKomplett>(this);
    return m_stammdaten;
}

// Only the client is dropped, so the next MyMandant looks it up by the new number; a year already
// held stays.
void clsFIBUApplication::setMandantNummer(qint32 value)
{
    m_mandantNummer = value;
    m_myMandant.reset();
}

// A new number makes the held year invalid, so it is closed and the client is looked up again as
// well.
void clsFIBUApplication::setBuchungsjahrNummer(qint32 value)
{
    m_buchungsjahrNummer = value;
    TerminateBuchungsjahr();
}

std::shared_ptr<clsFIBUMANDANTENItem> clsFIBUApplication::MyMandant()
{
    if (m_myMandant)
        return m_myMandant;
    const std::shared_ptr<clsFIBUMANDANTEN> clients = MANDANTEN();
    // A number set by setMandantNummer comes first, then the client last chosen in this session,
    // and only then the one stored with the user.
    qint32 number = m_mandantNummer > 0 ? m_mandantNummer : m_letzterMandant;
    pattern::ItemBase *user = myCurrentUser();
    const bool usersLast = number <= 0 && user;
    if (usersLast)
        number = user->valueByName(QStringLiteral("LETZTERMANDANT")).toInt();
    if (number <= 0 || !clients)
        return nullptr;
    // Positions count from 1, so 0 or less means that no client has this number and the result
    // stays null.
    const qint32 position = clients->GetPosByValue(QString::number(number), clsFIBUMANDANTENItem::Prop::NR, true);
    if (position > 0)
        m_myMandant = clients->Item(position);
    // The user's last client opens in the fiscal year the user left, while the client has it.
    const qint32 lastYear =
        usersLast && m_myMandant ? user->valueByName(QStringLiteral("LETZTESBUCHUNGSJAHR")).toInt() : 0;
    if (lastYear > 0 && m_myMandant->IstBJVorhanden(lastYear))
        m_myMandant->setAktuellesBuchungsjahr(lastYear);
    return m_myMandant;
}

std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> clsFIBUApplication::MyBuchungsjahr()
{
    if (m_myBuchungsjahr)
        return m_myBuchungsjahr;
    const std::shared_ptr<clsFIBUMANDANTENItem> client = MyMandant();
    if (!client)
        return nullptr;
    // A forced year number goes before the client's current year. If the client has no such year,
    // the result is null and the next call searches again.
    const qint32 year = m_buchungsjahrNummer > 0 ? m_buchungsjahrNummer : client->AktuellesBuchungsjahr();
    const std::shared_ptr<clsFIBUBUCHUNGSJAHR> years = client->Buchungsjahre();
    if (year <= 0 || !years)
        return nullptr;
    const qint32 position = years->GetPosByValue(QString::number(year), clsFIBUBUCHUNGSJAHRItem::Prop::JAHR, true);
    if (position > 0)
        m_myBuchungsjahr = years->Item(position);
    return m_myBuchungsjahr;
}

void clsFIBUApplication::TerminateBuchungsjahr()
{
    // The year left behind lets its database go (not the one a forced number would choose next).
    if (m_myBuchungsjahr)
        m_myBuchungsjahr->Terminate();
    m_myBuchungsjahr.reset();
    // The client goes too, so that the next MyMandant applies the forced number or the user's last
    // client anew.
    m_myMandant.reset();
}

void clsFIBUApplication::ChangeMandantbyColIndex(qint32 ColIndex, qint32 LetztesBuchungsjahr)
{
    const std::shared_ptr<clsFIBUMANDANTEN> clients = MANDANTEN();
    const std::shared_ptr<clsFIBUMANDANTENItem> client = clients ? clients->Item(ColIndex) : nullptr;
    if (!client)
        return;
    m_myMandant = client;
    m_myBuchungsjahr.reset();
    const std::shared_ptr<clsFIBUBUCHUNGSJAHR> years = client->Buchungsjahre();
    // Positions count from 1, so the item at CountAll is the last of the list; its year becomes
    // the client's current one.
    if (years && years->CountAll() > 0)
        client->setAktuellesBuchungsjahr(years->Item(years->CountAll())->JAHR());
    if (!myCurrentUser()) {
        reportError(QStringLiteral("Der Benutzer ist nicht bekannt: der letzte Mandant wird nicht gespeichert."),
                    QStringLiteral("ChangeMandantbyColIndex"));
        return;
    }
    // The year the client opens in is the user's last year from now on.
    RememberLastClient(client->NR(), LetztesBuchungsjahr > 0 ? LetztesBuchungsjahr : client->AktuellesBuchungsjahr());
}

// Saves through a newly read copy of the user's record, so that other columns changed in the
// database meanwhile are not overwritten with older values from memory.
void clsFIBUApplication::RememberLastClient(qint32 NR, qint32 JAHR)
{
    pattern::ItemBase *user = myCurrentUser();
    if (!user)
        return;
    // Set before the save, so the choice holds for this session even when storing it fails.
    m_letzterMandant = NR;
    pattern::CollectionBase *users = user->ParentCollection();
    const pattern::ItemPtr fresh = users ? users->ReadStoredItem(user->ID()) : nullptr;
    if (!fresh) {
        reportError(QStringLiteral("Der Benutzer wurde nicht gefunden: der letzte Mandant wird nicht gespeichert."),
                    QStringLiteral("ChangeMandantbyColIndex"));
        return;
    }
    // Without a year only the client is written, and the year stored earlier stays in the record.
    const QStringList written =
        JAHR > 0 ? QStringList{QStringLiteral("LETZTERMANDANT"), QStringLiteral("LETZTESBUCHUNGSJAHR")}
                 : QStringList{QStringLiteral("LETZTERMANDANT")};
    // Must be taken before the new values are set; afterwards the state from before the change
    // could no longer be told.
    const pattern::ItemBase::SaveState before = fresh->saveState();
    fresh->letByName(QStringLiteral("LETZTERMANDANT"), NR);
    if (JAHR > 0)
        fresh->letByName(QStringLiteral("LETZTESBUCHUNGSJAHR"), JAHR);
    // The scope has to be open before Apply, so that an error raised during the save is seen by
    // failed below.
    pattern::ErrorScope save(fresh->context());
    fresh->Apply();
    // The record the root was given learns what was stored, unless it was older than the stored one anyway.
    if (!save.failed())
        user->TakeColumnsSavedBy(*fresh, before, written);
}

// Drops the cached lists so that the next request reads them again. The current client and year
// are kept; the debug window is forgotten and must be set again.
void clsFIBUApplication::Reload()
{
    m_mandanten.reset();
    m_stammdaten.reset();
    m_nichtZugewieseneKonten.reset();
    m_debugWindow = nullptr;
}
