/*
 * Prints the chart of accounts for one year, limited to account numbers from first to last.
 * Kontenplan opens the report, writes the header, then sorts the year's accounts once into a
 * ChartIndex so that printing needs no further search of the whole list. ChartPrinter walks the
 * group tree with that index and writes headings, account rows and nested sub-accounts to the
 * shared AccountingReport. Accounts without a group follow at the end under a heading of their
 * own.
 */
#include "AccountingReports.h"

#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKONTENGRUPPEN.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

#include <map>

namespace accreports {

namespace {

const HeaderGeometry kChartGeometry{12, 10, 15, 19, 2};

// The chart read once: main accounts by group, sub-accounts by their main account, each by number.
struct ChartIndex
{
    // Keyed by the group's ID, and by the main account's ID below, not by account number; the
    // vectors keep the order in which the accounts were read.
    std::map<qint32, std::vector<std::shared_ptr<clsFIBUKONTENItem>>> byGroup;
    std::map<qint32, std::vector<std::shared_ptr<clsFIBUKONTENItem>>> subAccounts;
    std::vector<std::shared_ptr<clsFIBUKONTENItem>> ungrouped;
};

class ChartPrinter
{
public:
    ChartPrinter(AccountingReport &report, const ChartIndex &chart, qint32 first, qint32 last)
        : m_report(report), m_chart(chart), m_first(first), m_last(last)
    {}

    bool inRange(const clsFIBUKONTENItem &account) const { return account.NR() >= m_first && account.NR() <= m_last; }

    // Prints one account and then, by calling itself, the sub-accounts in range beneath it. An
    // indent of -1 marks a main account and puts the number at -1, the position of the "Konto-Nr."
    // caption; sub-accounts start at 2 + 0.3 = 2.3 and their own sub-accounts at 2.6.
    void accountRow(const clsFIBUKONTENItem &account, qint16 size, qint16 markSize, float indent)
    {
        m_report.field(number4(account.NR()), -1 == indent ? -1 : 2 + indent, Left, size);
        m_report.field(account.NAME(), 4, Left, size);
        m_report.field(account.BIL_GUV() == 1 ? QStringLiteral("Bilanz") : QStringLiteral("GuV"), 11, Left, size);
        if (account.NR_STEUER() > 0)
            m_report.field(account.SteuerschluesselText(QStringLiteral("nr")), 14, Left, size);
        if (account.KZKOSTENSTELLE())
            m_report.field(QStringLiteral("X"), 16, Left, markSize);
        if (account.KZKOSTENTRAEGER())
            m_report.field(QStringLiteral("X"), 18, Left, markSize);
        m_report.rowEnd();
        // Sub-accounts stand under their main account, indented.
        if (auto subs = m_chart.subAccounts.find(account.ID()); subs != m_chart.subAccounts.end())
            for (const auto &sub : subs->second)
                if (inRange(*sub))
                    accountRow(*sub, size, markSize, (indent < 0 ? 0 : indent) + 0.3f);
    }

    // The group's accounts in range; whether there was one.
    bool groupAccounts(qint32 groupId)
    {
        bool any = false;
        if (auto accounts = m_chart.byGroup.find(groupId); accounts != m_chart.byGroup.end())
            for (const auto &account : accounts->second)
                if (inRange(*account)) {
                    accountRow(*account, 8, 10, -1);
                    any = true;
                }
        return any;
    }

    void heading(const QString &name, float x)
    {
        m_report.lineEnd(name, x, Left, 10, true);
        m_report.rowEnd();
    }

    // Unlike a top-level group, a child group gets its heading even when none of its accounts is
    // in range; only the two spacing rows depend on that. Headings move right by 0.3 per level:
    // level 0 stands at 2, level 1 at 2.3.
    void children(clsFIBUKONTENGRUPPENItem &group, int level)
    {
        auto kids = group.Kontengruppen();
        for (qint32 i = 1; kids && i <= kids->CountAll(); ++i) {
            auto child = kids->Item(i);
            if (!child)
                continue;
            heading(child->NAME(), 2 + 0.3f * float(level));
            if (groupAccounts(child->ID())) {
                m_report.rowEnd();
                m_report.rowEnd();
            }
            children(*child, level + 1);
        }
    }

private:
    // Both are held by reference, so the report and the index must outlive the printer.
    AccountingReport &m_report;
    const ChartIndex &m_chart;
    qint32 m_first, m_last;
};

} // namespace

bool Kontenplan(const AccountingClub &club, qint32 first, qint32 last)
{
    AccountingReport report(club, QStringLiteral("Kontenplan"));
    if (!report.open({prnDINA4Hoch, 2, 1, 1, QStringLiteral("Kontenplan"), true, 0}))
        return false;
    auto year = report.year();
    report.titleRows(QStringLiteral("KONTENPLAN SACHKONTEN"), kChartGeometry);
    report.headerBlank();
    report.clientRows(10);
    report.headerBlank();
    report.headerBlank();
    report.captionBlock({{QStringLiteral("Konto-Nr."), -1, Left},
                         {QStringLiteral("Bezeichnung"), 4, Left},
                         {QStringLiteral("Bilanz/GuV"), 11, Left},
                         {QStringLiteral("Steuer"), 14, Left},
                         {QStringLiteral("Kost-St."), 16, Left},
                         {QStringLiteral("Kost-Tr."), 18, Left}},
                        kChartGeometry);

    year->Reload_Kontenrahmen();
    ChartIndex chart;
    auto accounts = year->Kontenrahmen();
    for (qint32 i = 1; i <= accounts->CountAll(); ++i) {
        auto account = accounts->Item(i);
        if (!account)
            continue;
        // The link to a main account wins over the group: an account with ID_ID 5 and group 3 goes
        // only into subAccounts[5], so it prints beneath its main account and not a second time in
        // the group.
        if (account->ID_ID() > 0)
            chart.subAccounts[account->ID_ID()].push_back(account);
        else if (account->ID_KONTENGRUPPE() > 0)
            chart.byGroup[account->ID_KONTENGRUPPE()].push_back(account);
        else
            chart.ungrouped.push_back(account);
    }
    ChartPrinter printer(report, chart, first, last);
    auto top = year->Kontengruppen();
    for (qint32 i = 1; top && i <= top->CountAll(); ++i) {
        auto group = top->Item(i);
        if (!group)
            continue;
        // A top-level group prints its heading only when accounts stand directly in it.
        bool direct = false;
        // Uses the same range test as groupAccounts, so the heading appears exactly when
        // groupAccounts will print a row, and its result can be ignored below.
        if (auto found = chart.byGroup.find(group->ID()); found != chart.byGroup.end())
            for (const auto &account : found->second)
                direct = direct || printer.inRange(*account);
        if (direct) {
            printer.heading(group->NAME(), 2);
            printer.groupAccounts(group->ID());
            report.rowEnd();
            report.rowEnd();
        }
        printer.children(*group, 0);
    }
    report.rowEnd();
    bool headed = false;
    for (const auto &account : chart.ungrouped) {
        if (!printer.inRange(*account))
            continue;
        // The heading waits for the first account in range, so a range without ungrouped accounts
        // leaves none.
        if (!headed) {
            report.lineEnd(QStringLiteral("Nicht zugewiesene Konten"), 2.2f, Left, 10, true);
            headed = true;
        }
        printer.accountRow(*account, 10, 10, -1);
    }
    return report.complete();
}

} // namespace accreports
