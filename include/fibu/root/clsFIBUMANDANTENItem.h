#pragma once
// One client of the accounting: its address, tax and DATEV details and its fiscal year (day and month of its
// first and last day). A client keeps its books in fiscal years, each with a database of its own in the client's
// folder below the accounting folder, named after the client's number; numbers below 3000 are the standard charts
// of accounts that come with the master database.

#include "pattern/ItemBase.h"

#include <memory>
#include <optional>
#include <vector>

class clsFIBUAUSWERTUNGSGRUPPENItem;
class clsFIBUBUCHUNGSJAHR;
class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUKONTENItem;
class clsFIBUDATENSICHERUNG;
class clsFIBUKOMMUNIKATION;
namespace platform {
class HeldFolder;
}

#define CLSFIBUMANDANTEN_COLUMNS(X)                                                                                    \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(NR, "NR", Int32, Std, pattern::WholeNumber)                                                                      \
    X(KURZNAME, "KURZNAME", Text, Std)                                                                                 \
    X(STRASSE, "STRASSE", Text, Std)                                                                                   \
    X(PLZ, "PLZ", Text, Std)                                                                                           \
    X(ORT, "ORT", Text, Std)                                                                                           \
    X(ANSPRECHPARTNER, "ANSPRECHPARTNER", Text, Std)                                                                   \
    X(KZUSTVOR, "KZUSTVOR", Bool, Std)                                                                                 \
    X(USTVORINTERVALL, "USTVORINTERVALL", Text, Std)                                                                   \
    X(FA, "FA", Text, Std)                                                                                             \
    X(STEUERNUMMER, "STEUERNUMMER", Text, Std)                                                                         \
    X(WJ_VON, "WJ_VON", Text, Std)                                                                                     \
    X(WJ_BIS, "WJ_BIS", Text, Std)                                                                                     \
    X(ERSTES_BJ, "ERSTES_BJ", Date, Std)                                                                               \
    X(WKZ, "WKZ", Text, Std)                                                                                           \
    X(KZBU_KOST, "KZBU_KOST", Bool, Std)                                                                               \
    X(KZBU_UST, "KZBU_UST", Bool, Std)                                                                                 \
    X(KZBU_OP, "KZBU_OP", Bool, Std)                                                                                   \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(DATEV_BERATERNR, "DATEV_BERATERNR", Text, Std)                                                                   \
    X(DATEV_BERATERNAME, "DATEV_BERATERNAME", Text, Std)                                                               \
    X(DATEV_MANDANTENNR, "DATEV_MANDANTENNR", Text, Std)                                                               \
    X(DATEV_KONTROLLZAHL, "DATEV_KONTROLLZAHL", Text, Std)                                                             \
    X(Buchungsjahr, "BUCHUNGSJAHR", Text, Std)                                                                         \
    X(KZKONSULIDIERT, "KZKONSULIDIERT", Bool, Std)                                                                     \
    X(KZREADONLY, "KZREADONLY", Bool, Std)                                                                             \
    X(KZABWEICHEND, "KZABWEICHEND", Bool, Std)

class clsFIBUMANDANTENItem : public pattern::ItemBase
{
public:
    enum Column { CLSFIBUMANDANTEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFIBUMANDANTEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsFIBUMANDANTENItem();
    ~clsFIBUMANDANTENItem() override;

    CLSFIBUMANDANTEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    using ItemBase::Apply;
    // Creates (status new) or deletes (status deleted) the client with everything that belongs to it; any other
    // status saves as Apply does.
    // Creating: the number is myNR when given (the client counter is raised past it, so that automatic numbers stay
    // above), else the new ID + 3000; the client's folder below the accounting folder; unless WithoutBJ, the first
    // fiscal year named by Buchungsjahr (the current year when it names none); the user's last client and year;
    // then the client is made current.
    // Deleting (also through the plain Apply): every year's database is checked to be free first; then the rows of
    // the client, its years, records and notes go in one transaction of the master database; then the year
    // databases and the client's folder (only a folder below the accounting folder).
    void Apply(pattern::HistoryWriter *HisObject, bool WithoutBJ, qint32 myNR = 0);
    // Takes over the master data of another client's latest fiscal year into the root's current year, all areas in
    // one transaction: myAuswahl is "<kind>|<number of the source client>" (kind 1 a standard chart, 2 a client).
    // False, with an error entry, when nothing was taken over.
    bool UebernahmeDaten(const QString &myAuswahl);

    // The year (JAHR) the user works in for this client: the one set, else the client's latest fiscal year, else 0.
    // Setting it neither changes the status nor raises Changed.
    qint32 AktuellesBuchungsjahr();
    void setAktuellesBuchungsjahr(qint32 value) { m_aktuellesBuchungsjahr = value; }
    // The client's folder below the accounting folder, ending in a separator.
    QString MANDANT_PFAD() const;
    // The client's folder held below the club's folder (platform/MakeFolders.h): everything of the client's years is
    // read, opened, copied and removed through it. A link at any level of it (FIBU/3001 above all) refuses it; false,
    // with `failure` naming the level, when it cannot be held (missing too).
    bool HoldFolder(platform::HeldFolder &held, QString *failure) const;

    // The client's fiscal years by year; read on first use (none for a client not saved yet, and years added to it
    // are saved with it), read again with Refresh.
    std::shared_ptr<clsFIBUBUCHUNGSJAHR> Buchungsjahre(bool Refresh = false);
    // A new fiscal year of the client (status new) in Buchungsjahre: the year numbered JAHR (its first calendar
    // year) with its first and last day after the client's fiscal year, its name, and whether it deviates from
    // the calendar year. Nothing when the client's fiscal year is no valid span of twelve months.
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> NeuesBuchungsjahr(qint32 JAHR);
    // Whether the master database holds the fiscal year JAHR of this client.
    bool IstBJVorhanden(qint32 JAHR);
    // The backup and restore records of the client, newest first; read on first use.
    std::shared_ptr<clsFIBUDATENSICHERUNG> Backup();
    std::shared_ptr<clsFIBUDATENSICHERUNG> Restore();
    // Drops the backup and restore records; the next use reads them again.
    void TerminateDASI();
    // The client's communication notes; read on first use.
    std::shared_ptr<clsFIBUKOMMUNIKATION> Kommunikationen();
    // Drops the fiscal years, records and notes held; each is read again on its next use.
    void Reload();

    // The account of that number or record ID, and the evaluation rubric of that ID, read anew from the root's
    // current fiscal year (whichever client they are asked of); none when there is no such row or no current year.
    std::shared_ptr<clsFIBUKONTENItem> GetKontoByNR(qint32 NR);
    std::shared_ptr<clsFIBUKONTENItem> GetKontoByID(qint32 ID);
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPENItem> GetAuswertungsrubrik(qint32 ID);

protected:
    void validateRules(ValCollection &messages) const override;
    bool beforeWrite(bool inserting) override;
    void afterWrite(bool inserting) override;
    void XX_Delete(pattern::HistoryWriter *HisObject) override;
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;

private:
    std::shared_ptr<clsFIBUDATENSICHERUNG> records(std::shared_ptr<clsFIBUDATENSICHERUNG> &held, int art);

    // The creation asked for by Apply(HisObject, WithoutBJ, myNR); none for the plain save.
    struct Creation
    {
        bool withoutBJ = false;
        qint32 myNR = 0;
    };
    void createFirstYear();
    void rememberForUser(qint32 jahr);
    // The accounting folder and the client's folder in it, held before anything of the client is deleted: `own` is not
    // held when the client has no folder, nor when one of them is a link or cannot be held, which `failure` then names.
    void holdFoldersToDelete(platform::HeldFolder &accounting, platform::HeldFolder &own, QString *failure) const;
    // The years' databases and the client's folder removed through the folders held.
    bool deleteFiles(const platform::HeldFolder &accounting, const platform::HeldFolder &own,
                     const std::vector<std::shared_ptr<clsFIBUBUCHUNGSJAHRItem>> &years);

    std::optional<Creation> m_creation;
    qint32 m_aktuellesBuchungsjahr = 0;
    std::shared_ptr<clsFIBUBUCHUNGSJAHR> m_buchungsjahre;
    std::shared_ptr<clsFIBUDATENSICHERUNG> m_backup;
    std::shared_ptr<clsFIBUDATENSICHERUNG> m_restore;
    std::shared_ptr<clsFIBUKOMMUNIKATION> m_kommunikationen;
};
