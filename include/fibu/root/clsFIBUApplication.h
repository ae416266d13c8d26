#pragma once
// The root of the accounting library, one per opened club: the club's folders, the login, the accounting master
// database with its clients and fiscal years, and the current client and fiscal year that the accounting screens
// work in, chosen on first use and switched by the screens.

#include "dblayer/DBRecordset.h"
#include "pattern/DataContext.h"
#include "platform/ClubPaths.h"

#include <functional>
#include <memory>
#include <optional>
#include <QObject>
#include <QPointer>
#include <QString>

class clsDbLayer;
class clsErrors;
class clsFIBUBUCHUNGSJAHR;
class clsFIBUDatenimport;
class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUMANDANTEN;
class clsFIBUMANDANTENItem;
class clsFIBUStammdatenKomplett;
class clsFIBUKONTEN;
class clsFIBUKOSTENGRUPPENItem;
class clsFIBUSTAPELItem;

namespace fibu {
struct SaldoFilter;
struct Totals;

// What a carry-forward of opening balances booked: the bookings it added to the batch, and whether the year held
// posted opening bookings before, so that those added are the differences to them.
struct OpeningCarry
{
    qint32 booked = 0;
    bool differences = false;
};
} // namespace fibu

namespace pattern {
class CollectionBase;
class ItemBase;
} // namespace pattern

class clsFIBUApplication : public QObject, public pattern::ContextOwner
{
    KALVERA_CLUB_PATHS

public:
    clsFIBUApplication();
    ~clsFIBUApplication() override;

    QObject *DebugWindow() const { return m_debugWindow; }
    void setDebugWindow(QObject *value) { m_debugWindow = value; }
    bool KZDebug() const;
    void setKZDebug(bool value);
    bool KZLog() const;
    void setKZLog(bool value);
    clsErrors *Errors() const;
    void setErrors(clsErrors *value);
    // The master database's context, which the collections of the master tables work in.
    pattern::DataContext &context() const override;

    // Makes this the library's root and opens the accounting master database (brought into line with the schema
    // dictionary first). The password is neither kept nor passed on: the database layer has no use for it.
    // CurrentUserItem is the member library's record of the logged-in user (LETZTERMANDANT is read and written).
    void Initialize(const QString &Database, const QString &Username, const QString &Pwd, const QString &SystemDatabase,
                    pattern::ItemBase *CurrentUserItem);
    bool IsInitialized() const { return m_initialized; }
    QString Databasename() const { return m_databasename; }
    QString DBUsername() const { return m_dbUsername; }
    pattern::ItemBase *myCurrentUser() const;
    clsDbLayer *FIBU_DBLayer() const;
    QString Version() const;
    QString AppPath() const;

    // A record set of the given database layer (the master database's when none), values bound to "?".
    DBRecordsetPtr GetResultset(const QString &SQL, const QVariantList &values = {}, clsDbLayer *DBLayer = nullptr);

    // Every client by number; created on first use and kept until Reload.
    std::shared_ptr<clsFIBUMANDANTEN> MANDANTEN();
    // Every fiscal year of every client by client and year, read anew on every call.
    std::shared_ptr<clsFIBUBUCHUNGSJAHR> ALLE_BUCHUNGSJAHRE();
    // The master data of the master database (account categories); created on first use, kept until Reload.
    std::shared_ptr<clsFIBUStammdatenKomplett> Stammdaten();

    // A client number (0: none) that MyMandant chooses before the user's last client.
    void setMandantNummer(qint32 value);
    // A fiscal year (0: none) that MyBuchungsjahr chooses before the client's current year.
    void setBuchungsjahrNummer(qint32 value);
    // The current client: kept once chosen; else the forced number, else the user's last client, which then opens in
    // the user's last fiscal year (LETZTESBUCHUNGSJAHR) while it has that year; none when no client has that number.
    std::shared_ptr<clsFIBUMANDANTENItem> MyMandant();
    // The current fiscal year of the current client: kept once chosen; else the forced year, else the client's
    // current year; none when the client has no such year.
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> MyBuchungsjahr();
    // Closes the current year's database and lets client and year be chosen again on their next use.
    void TerminateBuchungsjahr();
    // Makes the client at that position of MANDANTEN current with its latest fiscal year and stores its number as
    // the user's last client and that year (LetztesBuchungsjahr instead, when above 0) as the user's last fiscal
    // year.
    void ChangeMandantbyColIndex(qint32 ColIndex, qint32 LetztesBuchungsjahr = 0);
    // Stores the client number, and the fiscal year when above 0, as the user's last in the user record. Written
    // on the record read afresh: another program of the same login may have saved it meanwhile, and the record the
    // root was given may hold a screen's unsaved edits. MyMandant chooses this client from now on.
    void RememberLastClient(qint32 NR, qint32 JAHR = 0);

    // The current year's main accounts that stand in no account group, by number; read on first use and kept
    // until Reload. Empty without a current year. Once its year is closed (TerminateBuchungsjahr) the list is read
    // from the current year on its next use or Refresh.
    std::shared_ptr<clsFIBUKONTEN> NichtZugewieseneKonten();
    // The cost centre (TYP 1) or cost unit (TYP 2) of that number in the current year; none when there is none.
    std::shared_ptr<clsFIBUKOSTENGRUPPENItem> GetKostengruppe(qint32 NR, qint16 TYP);
    // Whether the account is one of the current year's fixed accounts (any kind).
    bool IsManuelleSteuer(qint32 NR);

    // Rebuilds the budget (Ziel 3) or plan/actual (Ziel 4) rubric tree of the current year from the profit-and-loss
    // tree (Quelle 1) below the target's top rubric; the target's other rubrics that are no standard rubrics go,
    // and the accounts' links to them are reset. Checked before anything is deleted: false, with an error entry,
    // for another source, a target that is no such tree or the source itself, or trees that are missing.
    bool CopyAuswertungsRubrik_AnachB(qint32 Quelle, qint32 Ziel);

    // The balance of an account or cost object by the one balance rule (fibu/posting/AccountBalance.h): debit and
    // credit totals, side and the number of rows that counted. None without a current client and fiscal year, or
    // when the year's database cannot be opened.
    std::optional<fibu::Totals> GetSaldo(const fibu::SaldoFilter &filter);
    // The account numbers of the current year's opening-balance accounts (fixed accounts of TYP 1), joined by ",".
    QString XF_GetFestkontenSaldenWerte();
    // Carries the balances of Quelle's balance-sheet accounts into ZielStapel as opening bookings dated on the
    // current year's first day, one per account; the opening-balance accounts are never carried. A second run
    // replaces the year's opening bookings not yet posted; posted ones stay as they are, and the run books what
    // Quelle's balances differ from them by, so that every account opens with its closing balance of Quelle. A
    // ZielStapel not saved yet (made for the carry) is saved with the first booking, and not at all when there is
    // nothing to book. False, with an error entry, when the run failed and nothing was booked; `carried` (when given)
    // says what was booked.
    bool EBBuchungen(clsFIBUBUCHUNGSJAHRItem *Quelle, clsFIBUSTAPELItem *ZielStapel,
                     fibu::OpeningCarry *carried = nullptr);
    // The number of the client's fiscal year after `year` when that year's opening bookings are posted: a posting
    // into `year` then leaves its closing balances apart from that year's opening until the carry-forward runs
    // again there. 0 when there is no such year or its opening bookings are not posted. `postedOnly` false: when
    // that year holds the opening bookings carried from `year` at all, posted or not.
    qint32 NextYearWithPostedOpening(clsFIBUBUCHUNGSJAHRItem &year, bool postedOnly = true);

    // Copies between two fiscal-year databases (fibu/lifecycle/MasterDataCopy.h): each replaces the target's
    // rows of its tables by the source's in one transaction, links carried over by key; false when nothing was
    // copied. Mit Etat: the accounts' budgets come along.
    bool GlobalCopyKontenrahmen(clsDbLayer *Ziel, clsDbLayer *Quelle, bool mitEtat);
    bool GlobalCopySteuersaetze(clsDbLayer *Ziel, clsDbLayer *Quelle);
    bool GlobalCopySteuerfestkonten(clsDbLayer *Ziel, clsDbLayer *Quelle);
    bool GlobalCopyAuswertungen(clsDbLayer *Ziel, clsDbLayer *Quelle);
    bool GlobalCopyBuchungsvorlagen(clsDbLayer *Ziel, clsDbLayer *Quelle);
    // The cost centres and units, written for the client of that ID (0: as the source holds them).
    bool GlobalCopyKostengruppen(clsDbLayer *Ziel, clsDbLayer *Quelle, qint32 mandantId = 0);
    // The target's accounts take the rubric links of the source's accounts of the same number.
    bool GlobalUpdateKontenrahmenAuswertungen(clsDbLayer *Ziel, clsDbLayer *Quelle);
    // Replaces the evaluation rubrics of the year Ziel by those of the year Quelle (of any client) and gives Ziel's
    // accounts the rubric links of Quelle's accounts of the same number, both in one transaction of Ziel: a copy
    // that fails halfway leaves Ziel as it was. Ziel itself as the source is refused, since its rubrics would be
    // deleted before they were read. False, with an error entry, when nothing was replaced.
    bool AuswertungenUebernehmen(clsFIBUBUCHUNGSJAHRItem &Ziel, clsFIBUBUCHUNGSJAHRItem &Quelle);
    // The tax-account flags of one year's accounts anew from its tax keys and fixed accounts.
    void GlobalUpdateSteuerschluesselKonten(clsDbLayer *myDbLayer);

    // Merges the fiscal year BJ of the client Master (ID) and of the marked clients (IDs, in order) into a new
    // client named NAME: the master's master data, the marked clients' accounts, tax keys, fixed accounts and
    // booking templates that it lacks (by their keys), and every booking of them all in one posted batch. The year
    // is built in a file of its own first, in one transaction, after every source was found; the client and its
    // year are registered only when that succeeded. The new client's position in MANDANTEN, 0 when nothing was
    // made (with an error entry). Progress goes to the Ablauf handler (a value above 0 for the bar, a text for its
    // caption).
    qint32 MandantenKonsulidieren(const QString &NAME, qint32 BJ, qint32 Master, const QList<qint32> &colMarkierte);
    using AblaufHandler = std::function<void(qint32 Value, const QString &Text)>;
    void setAblauf(AblaufHandler handler) { m_ablauf = std::move(handler); }

    // A new import of the previous generation's accounting data (fibu/lifecycle/clsFIBUDatenimport.h).
    std::unique_ptr<clsFIBUDatenimport> Datenimport() const;

    // Drops the kept clients and master data (the current client and year stay) and lets the debug window go.
    void Reload();

private:
    void reportError(const QString &description, const QString &routine) const;

    QPointer<QObject> m_debugWindow;
    // The user's record: the member side's item, found again by its ID in the member side's list of users when that
    // list was read again and the item went with it.
    mutable QPointer<pattern::ItemBase> m_currentUser;
    QPointer<pattern::CollectionBase> m_users;
    qint32 m_userId = 0;
    bool m_initialized = false;
    QString m_databasename;
    QString m_dbUsername;
    qint32 m_mandantNummer = 0;
    qint32 m_buchungsjahrNummer = 0;
    qint32 m_letzterMandant = 0; // the user's last client as stored by this root; 0: as the user record was given
    std::shared_ptr<clsFIBUMANDANTEN> m_mandanten;
    std::shared_ptr<clsFIBUStammdatenKomplett> m_stammdaten;
    std::shared_ptr<clsFIBUKONTEN> m_nichtZugewieseneKonten;
    std::shared_ptr<clsFIBUMANDANTENItem> m_myMandant;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> m_myBuchungsjahr;
    AblaufHandler m_ablauf;
};
