#pragma once
// The root of the member library, one per opened club: the club's folders, the login, the member database and
// the library's collections, most of them created on first use and kept until Reload.

#include "dblayer/DBRecordset.h"
#include "pattern/DataContext.h"
#include "platform/ClubPaths.h"
#include "platform/HeldFolder.h"

#include <functional>
#include <memory>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

class clsDbLayer;
class clsErrors;
class clsEINSTELLUNGEN;
class clsPROGRAMME;
class clsUSER;
class clsUSERItem;
class sysSYSTEMSTEUERUNG;
class clsSTAMMDATEN;
class clsVORBELEGUNGEN;
class clsBJOURNAL;
class clsFELDER;
class clsSELEKTIONEN;
class clsFREIELISTEN;
class clsADRESSEN;
class clsLISTEN;
class clsETIKETTEN;
class clsTXBAUSTEINE_FUNKTIONEN;
class clsTXDOKUMENTE;
class clsTXORDNER;
class clsARBEITSDIENST_SETZEN;
class clsBEITRAGSEINZUG;
class clsKASSE_EINSTELLUNGEN;
class clsMANUELLE_LST;
class BackupCatalogEntry;
class MemberSelection;
class clsSOLLSTELLUNGEN;
class clsBSFORTSCHREIBUNG;

class clsApplication : public QObject, public pattern::ContextOwner
{
    Q_OBJECT
    KALVERA_CLUB_PATHS

public:
    clsApplication();
    ~clsApplication() override;

    QObject *DebugWindow() const { return m_debugWindow; }
    void setDebugWindow(QObject *value) { m_debugWindow = value; }
    bool KZDebug() const;
    void setKZDebug(bool value);
    bool KZLog() const;
    void setKZLog(bool value);
    // The member side's context, which every collection of the club reaches through this root.
    pattern::DataContext &context() const override;
    clsErrors *Errors() const;
    void setErrors(clsErrors *value);

    // Makes this the library's current application and opens the member database (upgrading it to the schema
    // dictionary first). Username, PWD and SystemDatabase are kept for the interface's sake only.
    void Initialize(const QString &Database, const QString &Username = QString(), const QString &PWD = QString(),
                    const QString &SystemDatabase = QString());
    bool IsInitialized() const { return m_initialized; }

    DBRecordsetPtr GetResultset(const QString &SQL, const QString &Objekt = QString(),
                                const QString &Routine = QString(), int Typ = dbOpenForwardOnly);
    bool ExecuteSQL(const QString &SQL);
    QString DBUsername() const { return m_LOGIN; }
    QString Databasename() const;
    QString Asterix() const;
    clsDbLayer *MITGL_DBLayer() const;
    QString VERSION() const;
    QString AppPath() const;
    bool DDCAusfuehren() const;

    // Child collections.
    std::shared_ptr<clsPROGRAMME> Programme();
    std::shared_ptr<clsEINSTELLUNGEN> Einstellungen();

    // Drops the held collections (the users and the manual transfers stay) and, when asked, reloads the address
    // list in place.
    void Reload(bool QuitProgramm = false, bool RefreshAdressen = false);

    // --- Users, rights and system control (defined in core/clsApplicationRights.cpp) ---

    // The users, keyed by login; created on first use and kept by Reload.
    std::shared_ptr<clsUSER> USER();
    // The user item of the logged-in user (found by the lower-cased login); computed on every call.
    std::shared_ptr<clsUSERItem> CurrentUserItem();
    std::shared_ptr<sysSYSTEMSTEUERUNG> Systemsteuerung();
    // The login check: the typed password against the user's stored hash (a password of older data kept in the
    // clear is accepted once and replaced by its hash). A user without a password logs in with an empty one.
    bool CheckUser(const QString &USER, const QString &Passwort);
    // Whether the user (by ID, else by login) holds the right: read from the rights rows on every call, so that a
    // withdrawn right stops working at once.
    bool HasRight(qint16 Right, const QString &LOGIN = QString(), qint32 ID = 0);
    // The catalogue's message for a missing right; "" when the catalogue has no such right.
    QString GetRightError(qint16 Right);
    // Counts for the start page: addresses and members that are not former members.
    qint32 AnzahlKontakte();
    qint32 AnzahlMitglieder();
    // Called by the member record after a save and before a load; nothing is kept in helper fields.
    void UpdateTempFields(qint32 ADR_INR);
    void FillTempFields(qint32 ADR_INR);

    // --- Master data and look-ups (defined in masterdata/clsApplicationMasterData.cpp) ---
    // The catalogue cache, created on first use and kept until Reload; it loads its catalogues itself.
    std::shared_ptr<clsSTAMMDATEN> Stammdaten();
    // Drops the catalogue cache after a rolled-back change of the catalogue; the next use reads it anew.
    void DropStammdaten() { m_stammdaten.reset(); }
    // The current user's default values for new records, read on first use and kept until Reload.
    std::shared_ptr<clsVORBELEGUNGEN> Vorbelegungen();
    // Type-ahead look-ups: the rows whose column Feld begins with Value, in ascending order of Feld. Feld and
    // Ziel name columns of the table; any other name is reported and gives an empty result.
    QStringList GetColPLZ(const QString &Value, const QString &Feld);                  // "PLZ|NAME" per row
    QStringList GetColAnrede(const QString &Value);                                    // the salutations' names
    QStringList GetColBLZ(const QString &Value, const QString &Feld);                  // the value of Feld per row
    QString GetStrPLZ(const QString &Value, const QString &Feld, const QString &Ziel); // Ziel of the first row
    QString GetStrBLZ(const QString &Value, const QString &Feld, const QString &Ziel);
    // Gives every address with the old bank code the new code and bank name, stamped with the user and the time,
    // in one transaction with one entry in the change history; the number of addresses changed, -1 when the
    // change failed and nothing was written (reported). The bank-code catalogue is not touched.
    qint32 BankleitzahlAendern(const QString &BisherigeBLZ, const QString &NeueBLZ, const QString &NeuerBankname);

    // --- Bulk operations, dues-key queries, backup and restore (defined in core/clsApplicationMaintenance.cpp) ---
    // Former members and ended memberships, by the exit from the main club (department 0). OffenePosten is the
    // user's answer whether members with an open balance are included: 6 yes, 7 no. Each run is one transaction
    // that the first failure rolls back whole (its error stays in the collection, the result is 0); it stamps the
    // addresses it changes, writes one history entry and returns how many addresses (memberships) it changed.
    // `progress`, when given, is called after each address or membership looked at, with the count done and the
    // count to do.
    using BulkProgress = std::function<void(qint32 done, qint32 total)>;
    // Moves the members who left into the archive of former members.
    qint32 DoEhemalige(qint16 OffenePosten, const QDateTime &Stichtag, const BulkProgress &progress = {});
    // Deletes each member who left with every row that belongs to him.
    qint32 DeleteEhemalige(qint16 OffenePosten, const QDateTime &Stichtag, const BulkProgress &progress = {});
    // Deletes the ended memberships of departments other than the main club, with their dues keys.
    qint32 DeleteAbteilungen(const QDateTime &Stichtag, const BulkProgress &progress = {});
    // Sets one field of the field dictionary to a new value for all members, the members of a selection and/or
    // of some departments (Abteilung: department numbers joined by ","); the number of rows changed.
    qint32 Massendatenpflege(MemberSelection *SELEKTION, qint32 ID_FELD, const QString &WertVon, const QString &WertBis,
                             const QString &NeuerWert, const QString &Abteilung);

    // The amount per payment period of one dues key over its current assignments (ADR_INRs: optional address
    // keys joined by ","), and the warning texts shown before the dues runs ("" when there is nothing to warn).
    double GetSummeBSBeitrag(qint32 BSNR, double JB, qint16 ZW, const QString &ADR_INRs = QString());
    QString GetDoppelteBS();
    QString GetSpendeAlsBS();
    QString GetUngueltigeBS();
    // The donations booked in a period, of one member (ADR_INR 1 or more) or of all; held until Reload.
    std::shared_ptr<clsBJOURNAL> Spenden(const QString &BuchungVon, const QString &BuchungBis, qint32 ADR_INR,
                                         bool ShowStornierte);

    // Backs the member database and the texts folder up into a new folder below Pfad and names it in the
    // catalogue entry; a failed backup takes the entry out of its catalogue and resets Objekt. The new folder, as it
    // is held (HeldFolder.h), ends in `made` where given: what the caller writes into the backup, it writes through
    // that.
    void Datensicherung(const QString &Pfad, std::shared_ptr<BackupCatalogEntry> &Objekt,
                        platform::HeldFolder *made = nullptr);
    // Puts a backup folder back, all or nothing: Restored (0), or Refused (1: refused or failed, said in a message;
    // the club's database and texts stay as they were).
    enum RestoreResult : qint16 { Restored = 0, Refused = 1 };
    qint16 Datenruecksicherung(const QString &Pfad);

    // --- Member data (defined in members/clsApplicationMembers.cpp) ---
    // The club's address list without former members, keyed by ID; created on first use, refreshed by Reload.
    std::shared_ptr<clsADRESSEN> ADRESSEN();
    // The addresses the current user opened lately, read anew on every call.
    std::shared_ptr<clsADRESSEN> AdressenRecent();
    // Drops the cached child collections of the address list's items, when the list is loaded, so that screens
    // read balances and memberships anew after a bulk change.
    void ClearAdressenChilds();
    // The work duty run; created on first use, its settings kept until Reload.
    std::shared_ptr<clsARBEITSDIENST_SETZEN> ARBEITSDIENST_SETZEN();

    // --- Selections (defined in selection/clsApplicationSelection.cpp) ---
    // The whole field dictionary by area and caption; created on first use, kept until Reload.
    std::shared_ptr<clsFELDER> Felder();
    // Every stored selection by title; created on first use, kept until Reload.
    std::shared_ptr<clsSELEKTIONEN> Selektionen();
    // Every free list in the database's order; created on first use, kept until Reload.
    std::shared_ptr<clsFREIELISTEN> FreieListen();

    // --- Dues (defined in dues/clsApplicationDues.cpp) ---
    // Every debit-position run by debit-position date; created on first use, kept until Reload.
    std::shared_ptr<clsSOLLSTELLUNGEN> Sollstellungen();
    // The dues key progression rules in the table's order; created on first use, kept until Reload.
    std::shared_ptr<clsBSFORTSCHREIBUNG> BSFortschreibung();

    // --- Texts (defined in texts/clsApplicationTexts.cpp) ---
    // The grid print layouts, keyed by the grid's key; created on first use, kept until Reload.
    std::shared_ptr<clsLISTEN> Listen();
    // The label and card formats in table order; created on first use, kept until Reload.
    std::shared_ptr<clsETIKETTEN> Etiketten();
    // The club's standard letter folders and standard template folders (owner 0), by ID; created on first use,
    // kept until Reload.
    std::shared_ptr<clsTXORDNER> TXOrdner();
    std::shared_ptr<clsTXORDNER> TXVorlagenOrdner();
    // The text blocks and the functions of the letter editor, by caption; created on first use, kept until Reload.
    std::shared_ptr<clsTXBAUSTEINE_FUNKTIONEN> TXBausteine();
    std::shared_ptr<clsTXBAUSTEINE_FUNKTIONEN> TXFunktionen();
    // The letter templates and the list templates, by ID; a new list on every call, not kept.
    std::shared_ptr<clsTXDOKUMENTE> TXVorlagenBriefe();
    std::shared_ptr<clsTXDOKUMENTE> TXVorlagenListen();

    // --- Collection runs (defined in collection/clsApplicationCollection.cpp) ---
    std::shared_ptr<clsBEITRAGSEINZUG> Beitragseinzug();

    // --- Manual debits and transfers (defined in collection/clsApplicationManualPayments.cpp) ---
    // The manual direct debits by ID; created on first use, kept until Reload.
    std::shared_ptr<clsMANUELLE_LST> ManuelleLST();
    // The manual credit transfers by invoice date; created on first use and kept, also by Reload.
    std::shared_ptr<clsMANUELLE_LST> ManuelleUEB();

    // --- Cash book (defined in cash/clsApplicationCash.cpp) ---
    // Every cash box in the table's order; created on first use, kept until Reload.
    std::shared_ptr<clsKASSE_EINSTELLUNGEN> Kasse_Einstellungen();
    // The cash boxes of the statement, with its values bound to "?"; a new list on every call, not kept.
    std::shared_ptr<clsKASSE_EINSTELLUNGEN> Kasse_Einstellungen_Direkt(const QString &SQL,
                                                                       const QVariantList &values = {});

private:
    std::shared_ptr<clsADRESSEN> m_adressen;
    std::weak_ptr<QObject> m_spenden; // the collection of the last Spenden call, held in m_droppedOnReload
    std::shared_ptr<clsARBEITSDIENST_SETZEN> m_arbeitsdienstSetzen;
    std::shared_ptr<clsBEITRAGSEINZUG> m_beitragseinzug;
    std::shared_ptr<clsMANUELLE_LST> m_manuelleLST;
    std::shared_ptr<clsMANUELLE_LST> m_manuelleUEB; // kept by Reload
    std::shared_ptr<clsKASSE_EINSTELLUNGEN> m_kasseEinstellungen;
    std::shared_ptr<clsSOLLSTELLUNGEN> m_sollstellungen;
    std::shared_ptr<clsBSFORTSCHREIBUNG> m_bsFortschreibung;
    std::shared_ptr<clsFELDER> m_felder;
    std::shared_ptr<clsSELEKTIONEN> m_selektionen;
    std::shared_ptr<clsFREIELISTEN> m_freieListen;
    std::shared_ptr<clsLISTEN> m_listen;
    std::shared_ptr<clsETIKETTEN> m_etiketten;
    std::shared_ptr<clsTXORDNER> m_txOrdner;
    std::shared_ptr<clsTXORDNER> m_txVorlagenOrdner;
    std::shared_ptr<clsTXBAUSTEINE_FUNKTIONEN> m_txBausteine;
    std::shared_ptr<clsTXBAUSTEINE_FUNKTIONEN> m_txFunktionen;

    void reportError(const QString &description, const QString &routine) const;
    // Each cached list below is dropped once committed work wrote a table it was read from (clsApplicationCaches).
    void followCachedTables();
    QObject *m_cacheWatches = nullptr;
    QString rightsOfCurrentUser(bool *userFound);

    QPointer<QObject> m_debugWindow;
    bool m_initialized = false;
    std::shared_ptr<clsPROGRAMME> m_programme;
    std::shared_ptr<clsEINSTELLUNGEN> m_einstellungen;
    std::shared_ptr<clsUSER> m_user; // kept by Reload
    std::shared_ptr<sysSYSTEMSTEUERUNG> m_systemsteuerung;
    std::shared_ptr<clsSTAMMDATEN> m_stammdaten;
    std::shared_ptr<clsVORBELEGUNGEN> m_vorbelegungen;
    // Collections of the bulk operations and queries that Reload drops (the donations of the last Spenden call).
    std::vector<std::shared_ptr<QObject>> m_droppedOnReload;
};
