#pragma once
// The calculation of a debit-position run: the statement of the rows it covers (one per member, department
// membership and dues key), for each row the billing periods of the fiscal year that are due on the debit date,
// and the bookings, log lines and assignment stamps of the due periods. It reads the database but writes nothing:
// what a row yields goes to a DebitPositionSink, which a real run writes in its transaction and a test run keeps
// in memory.

#include "platform/Amount.h"

#include <array>
#include <deque>
#include <memory>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <tuple>
#include <vector>

class DBRow;
class clsDbLayer;
class clsSOLLSTELLUNGENItem;

// A dues key of the catalogue as the run reads it.
struct DuesCatalogueKey
{
    qint32 nr = 0;
    QString berechArt;   // 1 fixed, 2 quantity, 3 meter reading, 4 family tiers
    double zw = 0;       // 1 yearly, 2 half-yearly, 3 quarterly, 4 monthly, 5 one-off
    double bisAlter = 0; // age limit; 0 or less none
    double beitrArt = 0; // the journal's kind
    QString zeichen1;    // booking text
    QString me;          // unit of a quantity or meter
    std::array<double, 5> jb{};
    std::array<double, 5> anzPers{};
    std::array<bool, 5> jbIsNumber{};
};

// One row of the run: an assignment of a member in one of his memberships, with its key's catalogue values.
struct DuesRow
{
    qint64 addressRow = 0; // where the address is stored (its rowid)
    qint32 addressId = 0;
    qint32 adrInr = 0;
    qint64 mitglNr = 0;
    qint32 zahlAdinr = 0;
    double famNr = 0;
    QString wkz;
    QString name1;
    QString vorname;
    QDateTime gebtag;
    qint32 nrAbteilung = 0;
    QDateTime eintritt, austritt, stillVon, stillBis;
    qint32 assignmentId = 0;
    qint64 assignmentRow = 0; // where the assignment is stored (its rowid); 0 for a successor the run added
    qint32 nrBs = 0;
    QDateTime datum1, datum2, datum3, bezahltBis, datum4;
    double zahl2 = 0, zahl3 = 0;
    double beiKue1J = 0;
    bool hasCatalogue = false;
    DuesCatalogueKey key;
};

// A billing period of the fiscal year: its dates, the interval it was built for, and its place among the year's
// periods (for the split of the yearly amount).
struct clsSOLLSTELLUNG_Zeitraum
{
    QDateTime Von;
    QDateTime Bis;
    qint16 Intervall = 0;
    int index = 0; // 0-based, in the fiscal year
    int count = 1; // periods of the fiscal year
    QString Zeitraumtext() const;
    // Zeitraumtext(), made once with the period by Zeitraeume: a run writes it into every booking and line.
    QString text;
};

// One journal booking of the run.
struct DuesBooking
{
    qint32 adrInr = 0;
    QString art;
    QDateTime buchDat;
    QString wkz;
    money::Amount soll;
    money::Amount haben;
    QString name;
    qint64 mitglNr = 0;
    QString text;
    qint32 bsNr = 0;
    qint32 idLastschriftenpos = 0;
    money::Amount kuerzungUm;
    bool kzKeineSpende = false;
    bool processed = false;
};

// One line of the run's log; a protocol line names its booking by its position in the row's bookings.
struct DuesLogLine
{
    bool fehler = false;
    qint32 abteilung = 0;
    qint32 bs = 0;
    qint32 fehlerAdrInr = 0;
    QString fehlerText;
    QString zahlerFullName;
    QString zeitraum;
    QString bemerkung;
    int booking = -1;
};

// What a charged row does to its assignment: the stamp of the debit date and the end of the last period charged,
// and for quantities and meter readings the reset (and the reading that is kept).
struct DuesAssignmentCharge
{
    qint32 assignmentId = 0;
    qint64 assignmentRow = 0; // as in DuesRow
    QDateTime lastPeriodEnd;
    int berechArt = 0;
    QDateTime readingDate;
    double readingOld = 0;
    double readingNew = 0;
    money::Amount readingAmount;
};

// What one row yields.
struct DebitPositionEntries
{
    std::vector<DuesBooking> bookings;
    std::vector<DuesLogLine> lines;
    std::vector<DuesAssignmentCharge> charges;

    bool isEmpty() const { return bookings.empty() && lines.empty() && charges.empty(); }
    void clear();
};

// Where the calculation's results go.
class DebitPositionSink
{
public:
    virtual ~DebitPositionSink() = default;
    // Replaces the assignment by successors of the keys given (the last one is charged on); the ID of the last
    // successor, 0 when none was written (a test run, or a failure, which is reported).
    virtual qint32 switchKey(const DuesRow &row, const std::vector<qint32> &successorKeys) = 0;
};

class clsSOLLSTELLUNG_Calculate
{
public:
    qint32 AbtBis = -1;
    qint32 AbtVon = -1;
    qint32 BSBis = -1;
    qint32 BSVon = -1;
    clsSOLLSTELLUNGENItem *Parent = nullptr;
    bool Test = false;

    // The row statement for Typ 1 (all assignments), 3 (department range) or 4 (dues key range), with the count
    // statement in AnzahlSQL; ranges with a bound below 0 are open, a reversed range is swapped. The rows come in
    // the order the addresses are stored, each member's departments and keys after the last one's; read in the
    // order of the names, SQLite sought them all over the tables, at about twice the cost of this order and
    // inNameOrder together.
    QString ErzeugeSQL(QString *AnzahlSQL, qint16 Typ);
    // Reads a row of that statement.
    static DuesRow readRow(const DBRow &row);
    // The rows of that statement in the order a run charges them: by surname and first name in the German text
    // order (members of one name in the order they were stored), each member's rows in the order read. False
    // when the order could not be read (reported).
    static bool inNameOrder(clsDbLayer &layer, const std::deque<DuesRow> &rows, std::vector<const DuesRow *> &ordered);

    // Reads what the rows need beside their own columns once per run: the catalogue, the progression rules, the
    // main-club exits, the family sizes and the payers. False when a statement failed (reported).
    bool prepare(clsDbLayer &layer);

    // Decides the row's due periods (and switches its key past an age limit through the sink); true when a
    // period is due and the key has a booking text. Error lines go into entries().
    bool GueltigerEintrag(const DuesRow &row, DebitPositionSink &sink);
    // The bookings, protocol lines and assignment charge of the row's due periods, into entries().
    void ErzeugeBJournalEintrag();
    DebitPositionEntries &entries() { return m_entries; }

    // Pure parts, for the run and its tests.
    static std::vector<clsSOLLSTELLUNG_Zeitraum> Zeitraeume(double zw, const QDateTime &begin, const QDateTime &end,
                                                            const QDateTime &datum3);
    static qint32 XF_GetAlter(const QDateTime &birth, const QDateTime &at);
    // The yearly amount of the row by its calculation type, to the cent.
    money::Amount XF_CalcJahresBetrag(const DuesRow &row) const;
    // The row's amount for one period: the yearly amount in the fiscal year's equal instalments.
    static money::Amount XF_GetSollBetrag(const money::Amount &yearly, const clsSOLLSTELLUNG_Zeitraum &period);
    static QString displayName(const QString &name1, const QString &vorname);

private:
    struct Payer
    {
        qint32 adrInr = 0;
        QString name1;
        QString vorname;
        bool found = false;
    };

    bool periodDue(const clsSOLLSTELLUNG_Zeitraum &period, DebitPositionSink &sink);
    bool ageValid(const clsSOLLSTELLUNG_Zeitraum &period, DebitPositionSink &sink);
    void switchToSuccessor(DebitPositionSink &sink);
    void addError(const QString &text);
    void writePeriod(const clsSOLLSTELLUNG_Zeitraum &period, const Payer &payer, const money::Amount &amount);
    bool reduceFirstContribution(const money::Amount &amount, const Payer &payer, size_t debit);
    int addBooking(const DuesBooking &booking);
    void addLine(DuesLogLine line);
    DuesBooking baseBooking(qint32 account) const;
    QString debitText(const clsSOLLSTELLUNG_Zeitraum &period) const;

    QDateTime m_sollDatum;
    QDateTime m_buchDatum;
    QDateTime m_fyBegin;
    QDateTime m_fyEnd;
    bool m_autoBs = false;
    clsDbLayer *m_layer = nullptr;

    QHash<qint32, DuesCatalogueKey> m_catalogue;
    QHash<qint32, std::vector<qint32>> m_rules;  // key -> successor keys, in the rules' order
    QHash<qint32, QDateTime> m_mainClubExit;     // address -> exit from the main club
    QHash<double, qint32> m_familySize;          // family number -> current members
    QHash<qint32, Payer> m_payers;               // payer's address key -> payer
    QSet<QPair<qint32, qint32>> m_chargedBefore; // member and key charged by an earlier run or this one
    QSet<QPair<qint32, qint32>> m_assigned;      // member and key with an assignment

    DuesRow m_row;
    QString m_displayName;
    money::Amount m_yearly;
    std::vector<clsSOLLSTELLUNG_Zeitraum> m_due;
    // The periods of the fiscal year by payment interval, made at the first row of each interval: they are the same
    // for every row (but the one-off charge, which depends on the row).
    QHash<double, std::vector<clsSOLLSTELLUNG_Zeitraum>> m_periods;
    // The member number, dues key and department whose first contribution was reduced last.
    std::tuple<qint64, qint32, qint32> m_reductionKey{-1, -1, -1};
    DebitPositionEntries m_entries;
};
