#pragma once
// The standard charts of accounts the program ships: each a text (accounting/charts/*.txt, built into the library)
// that names a client below 3000 with its account groups, accounts, tax keys, fixed tax accounts and evaluation
// rubrics. The accounting writes each chart into the club as that client, a sample client whose latest fiscal
// year holds the chart, so that a new client can take it over as the base of its own (UebernahmeDaten).

#include <optional>
#include <QString>
#include <vector>

class clsDbLayer;

namespace fibu {

// A standard chart of accounts as its text describes it: its client, rubrics, groups, accounts, tax keys and fixed
// tax accounts.
struct StandardChart
{
    struct Rubric
    {
        QString key; // dotted; its first digit is the kind (1 profit and loss, 2 BWA, 3 budget plan, 4 plan/actual)
        QString name;
    };
    struct Group
    {
        QString key; // dotted
        QString name;
    };
    struct Account
    {
        qint32 nr = 0;
        QString name;
        QString group;            // key of its group
        bool balanceSheet = true; // the kind its top-level group names
        QString guv;              // key of its profit-and-loss rubric; empty for none
        QString bwa;              // key of its BWA rubric; empty for none
        qint32 taxKey = 0;        // its default tax key; 0 for none
    };
    struct TaxKey
    {
        qint32 nr = 0;
        QString name;
        double rate = 0;
        QString art; // "i.H." or "v.H."
        qint32 account = 0;
        qint32 typ = 0; // 1 output tax, 2 input tax
    };
    struct FixedAccount
    {
        qint32 typ = 0; // 1 opening-balance account, 2 input-tax account, 3 output-tax account
        qint32 account = 0;
        QString name;
    };

    qint32 number = 0;           // the client's NR, below 3000
    QString name;                // the client's KURZNAME
    QString version;             // a fingerprint of the text: a year that holds another version is written anew
    std::vector<Rubric> rubrics; // every kind, the trees that follow the profit-and-loss tree included; parents first
    std::vector<Group> groups;   // parents first
    std::vector<Account> accounts;
    std::vector<TaxKey> taxKeys;
    std::vector<FixedAccount> fixedAccounts;
    std::vector<qint32> mirroredKinds; // kinds whose tree and account links follow the profit-and-loss tree

    // The chart a text describes; nothing, with the line and what is wrong with it in `failure`, when the text
    // breaks one of its rules (every reference names something the chart declares).
    static std::optional<StandardChart> parse(const QString &text, QString *failure);
};

// The charts built into the library, by number. A chart whose text does not parse is reported and left out.
std::vector<StandardChart> shippedStandardCharts();

// Replaces the master data of a year database (account groups, accounts, tax keys, fixed tax accounts, rubrics and
// their planned amounts) by the chart's, in one transaction, and notes the chart's version in the year; a year
// that notes that version already stays as it is. False (reported) when a statement failed; the year is then
// unchanged.
bool writeStandardChart(clsDbLayer &year, const StandardChart &chart);

// Brings the shipped charts into the open club's accounting: each chart's client (a sample client, KZREADONLY)
// with a fiscal year when it has none, its latest year written from the chart when it does not hold the chart's
// version. A client of the user's own that holds a chart's number is left alone. False (reported) when a chart
// could not be brought in.
bool installStandardCharts();

} // namespace fibu
