#pragma once
// One collection run (table BEITRAGSEINZUEGE): a direct-debit run (ART 1), an invoice run (ART 2) or a dunning run
// (ART 3), who takes part, the account it collects to, its purpose texts, and its protocol and error lines.
// Execute collects the open bookings of the payers (or dunns their unpaid invoices) in one transaction, or, as a
// test run, only into the lines in memory; BelasteKonten books the lines that went into the bank file against the
// members' accounts and locks the run; Undo takes back an unlocked run. The three need the right RechtEinzug.

#include "pattern/ItemBase.h"
#include "platform/Amount.h"

#include <functional>
#include <memory>
#include <vector>

class DBRow;
class MemberSelection;
class clsBEITRAGSEINZUEGE;
class clsBEITRAGSEINZUEGE_LOG;
namespace tavoro {
class RunWork;
}

// In the order of the insert.
#define CLSBEITRAGSEINZUEGE_COLUMNS(X)                                                                                 \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(NAMEVEREIN, "NAMEVEREIN", Text, Std)                                                                             \
    X(KZVEREINSKONTO, "KZVEREINSKONTO", Bool, Std)                                                                     \
    X(BLZVEREINSKONTO, "BLZVEREINSKONTO", Text, Std)                                                                   \
    X(KONTOVEREINSKONTO, "KONTOVEREINSKONTO", Text, Std)                                                               \
    X(KZKONTODATENABT, "KZKONTODATENABT", Bool, Std)                                                                   \
    X(KZGENERELLVZWECK, "KZGENERELLVZWECK", Bool, Std)                                                                 \
    X(VZWECK1, "VZWECK1", Text, Std)                                                                                   \
    X(VZWECK2, "VZWECK2", Text, Std)                                                                                   \
    X(VZWECK3, "VZWECK3", Text, Std)                                                                                   \
    X(KZVZWECKABT, "KZVZWECKABT", Bool, Std)                                                                           \
    X(NURBLZ1, "NURBLZ1", Text, Std)                                                                                   \
    X(NURBLZ2, "NURBLZ2", Text, Std)                                                                                   \
    X(NURBLZ3, "NURBLZ3", Text, Std)                                                                                   \
    X(NURBLZ4, "NURBLZ4", Text, Std)                                                                                   \
    X(NURBLZ5, "NURBLZ5", Text, Std)                                                                                   \
    X(SELEKTIONSTYP, "SELEKTIONSTYP", Int32, Std)                                                                      \
    X(SELKRITERIUM1, "SELKRITERIUM1", Text, Std)                                                                       \
    X(SELKRITERIUM2, "SELKRITERIUM2", Text, Std)                                                                       \
    X(SELKRITERIUM3, "SELKRITERIUM3", Text, Std)                                                                       \
    X(SELKRITERIUM4, "SELKRITERIUM4", Text, Std)                                                                       \
    X(SELKRITERIUM5, "SELKRITERIUM5", Text, Std)                                                                       \
    X(KZGESPERRT, "KZGESPERRT", Bool, Std)                                                                             \
    X(NOTIZ, "NOTIZ", Text, Std)                                                                                       \
    X(RUECKGAENGIGAM, "RUECKGAENGIGAM", Date, Std)                                                                     \
    X(RUECKGAENGIGGrund, "RUECKGAENGIGGrund", Text, Std)                                                               \
    X(RUECKGAENGIGUSER, "RUECKGAENGIGUSER", Text, Std)                                                                 \
    X(AUSGEFUEHRTUSER, "AUSGEFUEHRTUSER", Text, Std)                                                                   \
    X(DATUM_ZEIT, "DATUM_ZEIT", Date, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(OPOSDATUM, "OPOSDATUM", Date, Std)                                                                               \
    X(ART, "ART", Int32, Std)                                                                                          \
    X(MAHNBETRAG, "MAHNBETRAG", Double, Std)                                                                           \
    X(DTAERSTELLT, "DTAERSTELLT", Date, Std)                                                                           \
    X(DTADATEI, "DTADATEI", Text, Std)                                                                                 \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsBEITRAGSEINZUEGEItem : public pattern::ItemBase
{
public:
    enum Column { CLSBEITRAGSEINZUEGE_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSBEITRAGSEINZUEGE_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    enum Art { Lastschrift = 1, Rechnung = 2, Mahnlauf = 3 };
    static const pattern::TableLayout &tableLayout();

    // The right a user needs to execute, book or undo a run (the right of the debit-position runs).
    static constexpr qint16 RechtEinzug = 116;

    clsBEITRAGSEINZUEGEItem();
    ~clsBEITRAGSEINZUEGEItem() override;

    CLSBEITRAGSEINZUEGE_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // Set by the run screen before Execute; not stored.
    QDateTime SelektionsStichtag;  // the key date chosen with the selection; the run does not read it
    QString SelektionsAbteilungen; // with a member selection: the one department it is narrowed to, or empty

    clsBEITRAGSEINZUEGE *Parent() const;

    // The names of the departments (SELKRITERIUM1, 2) and dues keys (SELKRITERIUM3, 4); read until found, then kept.
    QString ABTEILUNGVon() const;
    QString ABTEILUNGBis() const;
    QString BSVon() const;
    QString BSBis() const;

    // The protocol lines and the error lines in the order written, read on first use and kept; a run adds its
    // lines to them.
    std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> Protokoll();
    std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> Fehler();
    // Drops both lists; the next use reads them again.
    void ClearChilds();

    // Chooses the payers (SELEKTION for a member selection; a selection that finds nobody collects from nobody)
    // and collects, invoices or dunns what is open. A real run writes everything in one transaction and leaves
    // nothing when an error was reported; a test run writes nothing and keeps its lines in memory.
    void Execute(MemberSelection *SELEKTION, bool Test);
    // A protocol line as booking it needs it.
    struct BookingLine
    {
        qint32 id = 0;
        qint32 payer = 0;
        qint32 key = 0;
        money::Amount amount;
        bool dues = false;   // the key's kind of dues is 1 (a missing key counts as 1)
        bool open = false;   // its credit's kind counts into the open balance
        bool booked = false; // it has its credit already
    };
    // What a statement over the protocol lines (as L, with bookingLineJoin() among its joins) selects for
    // bookingLine(): seven columns, from `column` on in the row.
    static QString bookingLineColumns();
    static QString bookingLineJoin();
    static BookingLine bookingLine(const DBRow &row, int column);

    // Books the protocol lines with the IDs given (those whose amounts went into the bank file) as credits on the
    // payers' accounts and locks the run, all in one transaction; lines booked before are not booked again.
    // Only for direct-debit runs.
    void BelasteKonten(const std::vector<qint32> &lineIds);
    // The same for the lines that went into the file as its writer read them, in the order written.
    void bookLines(const std::vector<BookingLine> &lines);
    // Takes back an unlocked run: the bookings it created go, those it collected are open again, its lines and
    // its row are deleted.
    void Undo(pattern::HistoryWriter *HisObject = nullptr);

    // Whether the user may execute, book or undo a run; reports the refusal under `routine`.
    bool mayRun(const QString &routine) const;

    // Progress of Execute (a dunning run's too) and of the run's bank file: at the start, every few hundred steps
    // and at the end.
    using Progress = std::function<void(qint32 Wert, qint32 MaxWert)>;
    void setProgress(Progress progress) { m_progress = std::move(progress); }
    void reportProgress(qint32 done, qint32 total) const;
    // How many steps lie between two reports.
    static constexpr qint32 progressStep = 500;

protected:
    void validateRules(ValCollection &messages) const override;
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;

private:
    // The dunning run's part of Execute: every payer's unpaid invoices raised by one level.
    void executeDunning(MemberSelection *SELEKTION);
    // The end of a run's unit of work, which keeps this item: the lines are read anew either way.
    bool commitRun(tavoro::RunWork &work);
    // BelasteKonten of the lines that `readLines` gives inside the transaction.
    void bookCredits(const std::function<bool(std::vector<BookingLine> &lines)> &readLines);

    std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> m_protokoll;
    std::shared_ptr<clsBEITRAGSEINZUEGE_LOG> m_fehler;
    Progress m_progress;
    mutable QString m_abteilungVon;
    mutable QString m_abteilungBis;
    mutable QString m_bsVon;
    mutable QString m_bsBis;

    friend class CollectionRunWriter;
};
