#pragma once
// One debit-position run (table SOLLSTELLUNGEN): who takes part, the debit-position and booking dates, the lock
// that a later run or a collection run sets, and its protocol and error lines. Execute charges the members' dues of
// the run's periods into the member accounts in one transaction (or, as a test run, only into the lines in
// memory); Undo takes back exactly what the run changed.

#include "pattern/ItemBase.h"
#include "tavoro/core/RightCheck.h"

#include <functional>
#include <memory>

class MemberSelection;
class clsSOLLSTELLUNGEN;
class clsSOLLSTELLUNG_LOG;

// In the order of the insert.
#define CLSSOLLSTELLUNGEN_COLUMNS(X)                                                                                   \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(AUSGEFUEHRTUSER, "AUSGEFUEHRTUSER", Text, Own)                                                                   \
    X(DATUM_ZEIT, "DATUM_ZEIT", Date, Own)                                                                             \
    X(SollstellungDatum, "SOLLSTELLUNGDATUM", Date, Std)                                                               \
    X(TITEL, "TITEL", Text, Std)                                                                                       \
    X(Beschreibung, "BESCHREIBUNG", Text, Std)                                                                         \
    X(ERHEBUNGSJAHR, "ERHEBUNGSJAHR", Text, Std)                                                                       \
    X(KZAUTOBS, "AUTOBS", Bool, Std)                                                                                   \
    X(KZDRUCK, "DRUCK", Bool, Std)                                                                                     \
    X(RUECKGAENGIGAM, "RUECKGAENGIGAM", Date, Std)                                                                     \
    X(RUECKGAENGIGGrund, "RUECKGAENGIGGrund", Text, Std)                                                               \
    X(RUECKGAENGIGUSER, "RUECKGAENGIGUSER", Text, Std)                                                                 \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(BuchungsDatum, "BUCHUNGSDATUM", Date, Std)                                                                       \
    X(SELEKTIONSTYP, "SELEKTIONSTYP", Int32, Std)                                                                      \
    X(SELKRITERIUM1, "SELKRITERIUM1", Text, Std)                                                                       \
    X(SELKRITERIUM2, "SELKRITERIUM2", Text, Std)                                                                       \
    X(SELKRITERIUM3, "SELKRITERIUM3", Text, Std)                                                                       \
    X(SELKRITERIUM4, "SELKRITERIUM4", Text, Std)                                                                       \
    X(KZGESPERRT, "KZGESPERRT", Bool, Std)                                                                             \
    X(SELKRITERIUM5, "SELKRITERIUM5", Text, Std)

class clsSOLLSTELLUNGENItem : public pattern::ItemBase
{
public:
    enum Column { CLSSOLLSTELLUNGEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSSOLLSTELLUNGEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    // The right a user needs to execute or undo a run.
    static constexpr qint16 RechtSollstellung = tavoro::RechtBeitragseinzug;

    clsSOLLSTELLUNGENItem();
    ~clsSOLLSTELLUNGENItem() override;

    CLSSOLLSTELLUNGEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // Set by the run screen before Execute; not stored.
    QDateTime SelektionsStichtag;  // the key date chosen with the selection; the run does not read it
    QString SelektionsAbteilungen; // department numbers joined by ",": a selection run takes only these
    QDateTime GeschaefsjahrBeginn; // first day of the fiscal year
    QDateTime GeschaeftsjahrEnde;  // last day of the fiscal year

    clsSOLLSTELLUNGEN *Parent() const;

    // A new run fills these on their first read: the moment it was created (whole seconds) and its creator.
    QString AUSGEFUEHRTUSER() const;
    QDateTime DATUM_ZEIT() const;

    // The names of the departments and dues keys of the criteria, read once and kept.
    QString ABTEILUNGVon() const;
    QString ABTEILUNGBis() const;
    QString BSVon() const;
    QString BSBis() const;
    // The run's currency: always 1.
    qint32 WKZ() const { return 1; }

    // The protocol lines (ordered by member name) and the error lines (in the order written), read on first use
    // and kept; a run adds its lines to them.
    std::shared_ptr<clsSOLLSTELLUNG_LOG> Protokoll();
    std::shared_ptr<clsSOLLSTELLUNG_LOG> Fehler();

    // Told how far a run is: 0 of the rows before the first, then every few hundred rows and at the end.
    using Progress = std::function<void(qint32 Wert, qint32 MaxWert)>;
    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // Charges the dues of the members the run's kind of selection names (SELEKTION for a selection run). A real
    // run writes its bookings, lines, assignment stamps and what its undo needs in one transaction, saves itself
    // and locks every other run of its list; any error leaves nothing of it behind. A real run that charges nobody is
    // not kept: it writes nothing and stays unsaved (new), so that it locks no other run. A test run writes nothing and
    // leaves its lines, with their unsaved bookings, in Protokoll and Fehler. Needs the right RechtSollstellung.
    void Execute(MemberSelection *SELEKTION, bool Test);
    // Takes back the run while it is not locked: its bookings, lines and row go, and the assignments, meter
    // readings and open balances it changed are as they were before it. Needs the right RechtSollstellung.
    void Undo(pattern::HistoryWriter *HisObject = nullptr);

protected:
    const QVariant &getterValue(int column, QVariant &computed) const override;
    void XX_Delete(pattern::HistoryWriter *HisObject) override;
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;

private:
    bool mayRun(const QString &routine) const;
    void reportProgress(qint32 done, qint32 total) const;

    std::shared_ptr<clsSOLLSTELLUNG_LOG> m_protokoll;
    std::shared_ptr<clsSOLLSTELLUNG_LOG> m_fehler;
    mutable QString m_abteilungVon;
    mutable QString m_abteilungBis;
    mutable QString m_bsVon;
    mutable QString m_bsBis;
    Progress m_progress;

    friend class DebitPositionRun;
};
