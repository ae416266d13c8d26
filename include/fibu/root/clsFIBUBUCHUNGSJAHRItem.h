#pragma once
// One fiscal year of a client: its row in the master database and its own database file in the client's folder
// (<JAHR>.mdb), made from the club's empty fiscal-year database when the year is inserted and removed with it.
// The year's database is opened on first use and stays open until Terminate; the year's tables (accounts, batches,
// bookings, ...) are read and written through it.

#include "pattern/OwnedRow.h"

#include <functional>
#include <memory>

class clsDbLayer;
class clsFIBUMANDANTENItem;
namespace platform {
class HeldFolder;
}
class clsFIBUKONTEN;
class clsFIBUKONTENGRUPPEN;
class clsFIBUKOSTENGRUPPEN;
class clsFIBUSTEUERSAETZE;
class clsFIBUAUSWERTUNGEN;
class clsFIBUAUSWERTUNGSGRUPPEN;
class clsFIBUSTAPEL;
class clsFIBUSTEUERFESTKONTEN;
class clsFIBUSTAPELItem;
class clsFIBUBUCHUNGSVORLAGEN;
class clsFIBUANLAGEN;

namespace fibu {
enum class MasterTable;
class YearContext;
class YearMaking;
} // namespace fibu

#define CLSFIBUBUCHUNGSJAHR_COLUMNS(X)                                                                                 \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_MANDANT, "ID_MANDANT", Int32, Std)                                                                            \
    X(JAHR, "JAHR", Int32, Std)                                                                                        \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(VON, "VON", Date, Std)                                                                                           \
    X(BIS, "BIS", Date, Std)                                                                                           \
    X(NOTIZ, "NOTIZ", Text, Std)                                                                                       \
    X(KZGESCHLOSSEN, "KZGESCHLOSSEN", Bool, Std)                                                                       \
    X(GESCHLOSSEN_AM, "GESCHLOSSEN_AM", Date, Std)                                                                     \
    X(GESCHLOSSEN_VON, "GESCHLOSSEN_VON", Int32, Std)                                                                  \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(KZABWEICHEND, "KZABWEICHEND", Bool, Std)

class clsFIBUBUCHUNGSJAHRItem : public pattern::OwnedRow
{
public:
    enum Column { CLSFIBUBUCHUNGSJAHR_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSFIBUBUCHUNGSJAHR_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsFIBUBUCHUNGSJAHRItem();
    // The club's empty fiscal-year database; a club made before the template came along takes the program's.
    static QString TemplateFile();
    ~clsFIBUBUCHUNGSJAHRItem() override;

    CLSFIBUBUCHUNGSJAHR_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // Marks of the consolidation dialog; nothing in the library reads them.
    bool KZMaster = false;
    bool KZMarkiert = false;

    using ItemBase::Apply;
    // WithoutXXXX: a new year's row is written without its database (a restore brings the file itself).
    void Apply(pattern::HistoryWriter *HisObject, bool WithoutXXXX);

    // The year as the screens show it and its batches name it: the NAME of a deviating fiscal year (2005/2006), else
    // its JAHR (2006).
    QString YearText() const;

    // The owning client, read anew on every call: the client whose years hold it, else the one of the year's
    // ID_MANDANT; none when there is no such client.
    std::shared_ptr<clsFIBUMANDANTENItem> GetMandant() const;
    // The year's database file, the pattern of its saved copies (<JAHR>_*.mdb) and the file with the extension
    // written ".MDB"; "" when the client cannot be found.
    QString DBName() const;
    QString DBNameSave() const;
    QString BJ_PFAD() const;
    // The name of the year's database file in its client's folder ("2026.mdb").
    QString DBFileName() const;

    // The year's database layer, opened on first use; nullptr for a year not saved yet and when the client cannot
    // be found. The context of the year's tables: that layer, the shared error collection and the login; what is
    // read from the year holds it (sharedYearContext), so that it is refused, not dangling, once the year closes.
    clsDbLayer *myDbLayer();
    pattern::DataContext *yearContext();
    std::shared_ptr<pattern::DataContext> sharedYearContext();
    // Closes the year's database and drops what was read from it; lists and items still held elsewhere are
    // refused with an error from now on. The next use opens the database anew.
    void Terminate();
    // Drops every list the year keeps, so that the next use reads it again; the database stays open and lists
    // held elsewhere keep working.
    void Reload();
    // Holds the year's database in the client's folder held as `clientFolder` exclusively (closed), so that nobody
    // opens it while it is removed; free is false, with an error entry, while someone has it open. None when the file
    // is missing or no database.
    std::unique_ptr<clsDbLayer> HoldDatabase(const platform::HeldFolder &clientFolder, bool *free);
    // Removes the year's database file and its saved copies (<JAHR>_*.mdb) from the client's folder held as
    // `clientFolder`, never through a link; false, with an error entry, when one stays.
    bool RemoveDatabaseFiles(const platform::HeldFolder &clientFolder);
    // What another book counts of the year, which a delete of the year would take from it, one line each: the
    // bookings taken over from the cash book (which counts them as transferred), the posted bookings on members'
    // accounts (whose journal holds them; not in a consolidated client, whose bookings are copies) and, with
    // `nextYear`, the opening balances carried into the client's next year. Empty when there is none, and when it
    // could not be read (reported).
    QStringList CountedElsewhere(bool nextYear);

    // Batches: TYP 1 all, 2 the posted, 3 the open ones; read on first use and kept (TYP is then not looked at),
    // read again with Neu.
    std::shared_ptr<clsFIBUSTAPEL> Stapel(bool Neu = false, qint32 TYP = 1);

    // The open batches that can take the year's opening bookings, dated on its first day: those whose period holds
    // that day, by number; read anew on every call.
    std::shared_ptr<clsFIBUSTAPEL> OpeningBatches();
    // Whether a batch of that period can take the opening bookings: it holds the year's first day.
    bool TakesOpeningBookings(const QDateTime &von, const QDateTime &bis) const;

    // The chart of accounts by number, read on first use and kept. A load with a statement of its own is a new
    // collection every time and is not kept: a later caller must never get a filtered chart as the whole one.
    std::shared_ptr<clsFIBUKONTEN> Kontenrahmen(const QString &SQL = QString());
    // The top-level account groups by name, read on first use and kept; Refresh reads them again.
    std::shared_ptr<clsFIBUKONTENGRUPPEN> Kontengruppen(bool Refresh = false);
    // Drops the kept chart of accounts and account groups; the next use reads them again.
    void Reload_Kontenrahmen();
    // The cost centres (TYP 1) and cost units (TYP 2) by number, each list read on first use and kept;
    // Kostengruppen, both kinds together (TYP 0), is read anew on every call.
    std::shared_ptr<clsFIBUKOSTENGRUPPEN> Kostenstellen();
    std::shared_ptr<clsFIBUKOSTENGRUPPEN> Kostentraeger();
    std::shared_ptr<clsFIBUKOSTENGRUPPEN> Kostengruppen();
    // The tax keys by number, read on first use and kept.
    std::shared_ptr<clsFIBUSTEUERSAETZE> Steuersaetze();
    // The fixed (TYP 1) and free (TYP 2) evaluations by name, each read on first use and kept.
    std::shared_ptr<clsFIBUAUSWERTUNGEN> AuswertungenFest();
    std::shared_ptr<clsFIBUAUSWERTUNGEN> AuswertungenFrei();
    // The top rubrics of each evaluation tree (ART 1 to 4) by key, each read on first use and kept.
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> AuswertungsrubrikenGUV();
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> AuswertungsrubrikenBWA();
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> AuswertungsrubrikenHH();
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> AuswertungsrubrikenPI();
    // Drops the kept top rubrics of the four trees, so that the next use reads them again.
    void Reload_Auswertungsgruppen();
    // The fixed accounts in list order, read on first use and kept; FestkontenSalden, the opening-balance accounts
    // (TYP 1) alone, is read anew on every call.
    std::shared_ptr<clsFIBUSTEUERFESTKONTEN> Festkonten();
    std::shared_ptr<clsFIBUSTEUERFESTKONTEN> FestkontenSalden();

    // The booking templates by text, read on first use and kept.
    std::shared_ptr<clsFIBUBUCHUNGSVORLAGEN> Buchungstexte();
    // The fixed assets of the year, read on first use and kept until Reload_Anlagenbuchhaltung.
    std::shared_ptr<clsFIBUANLAGEN> Anlagen();
    void Reload_Anlagenbuchhaltung();

    // The IDs of the posted batches of the VAT period of the batch numbered ueAktuelleStapelNummer, up to that
    // batch, joined by ","; "" when the client's interval or the batch gives no period.
    QString GetMyStapelIDs(qint32 ueAktuelleStapelNummer);
    // The posted batches that lie wholly in VON..BIS, and those whose end lies in it; by number.
    std::shared_ptr<clsFIBUSTAPEL> GetMyStapels(const QDateTime &VON, const QDateTime &BIS);
    std::shared_ptr<clsFIBUSTAPEL> GetMyStapelsBIS(const QDateTime &VON, const QDateTime &BIS);
    // The end of the posted batch that ends last, as a date text; "" when none is posted.
    QString GebuchtBis();
    // The posted batch with the highest number; none when none is posted.
    std::shared_ptr<clsFIBUSTAPELItem> LetzterStapel();
    // Whether the year has no account of that number.
    bool KontoNichtVorhanden(qint32 Nummer);
    // The ID of the evaluation rubric with that key; 0 when none.
    qint32 AuswertungsrubrikIDbyKEY(const QString &Key);

    // The master data of an earlier year (Quelle) taken over into this one, each area replacing this year's rows
    // of it (fibu/lifecycle/MasterDataCopy.h); the accounts' budget moves on one year. Nothing when Quelle's
    // database cannot be opened. The kept lists of this year are read again afterwards.
    void CopyKontenrahmen(clsFIBUBUCHUNGSJAHRItem *Quelle);
    void CopyKostengruppen(clsFIBUBUCHUNGSJAHRItem *Quelle);
    void CopySteuersaetze(clsFIBUBUCHUNGSJAHRItem *Quelle);
    void CopyFestkonten(clsFIBUBUCHUNGSJAHRItem *Quelle);
    void CopyAuswertungsgruppen(clsFIBUBUCHUNGSJAHRItem *Quelle);
    void CopyBuchtexte(clsFIBUBUCHUNGSJAHRItem *Quelle);
    // The planned amounts of the budget rubrics below the top one go to the plan/actual rubrics of the same key
    // (4 in place of the leading 3), replacing the amount of the same year; a rubric without such a twin hands
    // nothing on. In one transaction; false, with an error entry, when nothing was written.
    bool CopyPlanbetraegeHHPI();
    // The fixed assets of this year that the year Zieljahr of the current client lacks (by inventory number) go
    // there with their year-end values as its opening values, all or none (fibu/lifecycle/MasterDataCopy.h); the
    // assets carried are marked as such here. False when there is no such year or nothing could be written.
    bool CopyAnlagenInsJahr(const QString &Zieljahr);

    // The master data of the areas named ("Kostengruppen", "Kontenrahmen", "Steuersaetze", "Festkonten",
    // "Auswertungsgruppen", "Buchungstexte") taken over from Quelle, in that order, by the copies above; recorded
    // beside the year's database while it runs (fibu/lifecycle/CutShortYears.h).
    void TakeOver(clsFIBUBUCHUNGSJAHRItem *Quelle, const QStringList &areas);
    // A take-over into this year that the program's end cut short, finished from the year it named; where that year
    // is gone, this year, which holds nothing but the master data taken over so far, is deleted again (`yearGone`)
    // for the user to make anew. A year that has batches is left as it is. The notice for the user; "" when there
    // was no such take-over, or another program is at work on it now. `working` is called once the work begins.
    QString FinishCutShortTakeOver(bool *yearGone, const std::function<void()> &working = {});
    // What the last insert of the year told of a making of the same year that had ended midway and was cleared
    // (fibu/lifecycle/CutShortYears.h), once; "" when there was none.
    QString TakeCutShortNotice();

protected:
    void XX_Insert(pattern::HistoryWriter *HisObject) override;
    bool beforeWrite(bool inserting) override;
    void XX_Delete(pattern::HistoryWriter *HisObject) override;

private:
    void copyFrom(clsFIBUBUCHUNGSJAHRItem *Quelle, fibu::MasterTable table, const QString &routine);
    // The copies of the areas named, in TakeOver's order.
    void copyAreas(clsFIBUBUCHUNGSJAHRItem *Quelle, const QStringList &areas);
    // A new collection of batches on the year's database, loaded with the statement.
    std::shared_ptr<clsFIBUSTAPEL> batches(const QString &statement, const QVariantList &values);
    // Copies the club's empty fiscal-year database to DBName under a name of its own and renames it, so that a
    // failed copy never leaves a file under the year's name; an existing file is never replaced.
    bool createDatabase();

    bool m_withoutDatabase = false;
    // The file this save made, in its client's folder as held, removed again when the row is not written.
    QString m_createdDatabase;
    std::shared_ptr<platform::HeldFolder> m_createdIn;
    // The making of the year's database, held until the row is written or refused.
    std::shared_ptr<fibu::YearMaking> m_making;
    QString m_cutShortNotice;
    std::shared_ptr<fibu::YearContext> m_year;
    std::shared_ptr<clsFIBUSTAPEL> m_stapel;
    std::shared_ptr<clsFIBUKONTEN> m_kontenrahmen;
    std::shared_ptr<clsFIBUSTEUERFESTKONTEN> m_festkonten;
    std::shared_ptr<clsFIBUKONTENGRUPPEN> m_kontengruppen;
    std::shared_ptr<clsFIBUKOSTENGRUPPEN> m_kostenstellen;
    std::shared_ptr<clsFIBUKOSTENGRUPPEN> m_kostentraeger;
    std::shared_ptr<clsFIBUSTEUERSAETZE> m_steuersaetze;
    std::shared_ptr<clsFIBUAUSWERTUNGEN> m_auswertungenFest;
    std::shared_ptr<clsFIBUAUSWERTUNGEN> m_auswertungenFrei;
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> m_rubriken[4];
    std::shared_ptr<clsFIBUBUCHUNGSVORLAGEN> m_buchungstexte;
    std::shared_ptr<clsFIBUANLAGEN> m_anlagen;
};
