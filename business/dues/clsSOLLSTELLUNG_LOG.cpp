/*
 * Totals the protocol lines of a debit run, overall and by department, and counts the lines
 * without an error. A line is worth the debit minus the credit of its booking, so reductions and
 * transfers offset the debits they belong to. The totals are worked out afresh at each call.
 */
#include "tavoro/dues/clsSOLLSTELLUNG_LOG.h"

#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/dues/clsSOLLSTELLUNGENItem.h"

namespace {

// A line without a booking counts as zero. A debit of 60 and its reduction of 20 are two lines,
// worth 60 and -20, together 40.
money::Amount logLineNet(const clsSOLLSTELLUNG_LOGItem &line)
{
    const std::shared_ptr<clsBJOURNALItem> booking = line.objBJournal();
    return booking ? booking->debit() - booking->credit() : money::Amount();
}

} // namespace

money::Amount clsSOLLSTELLUNG_LOG::SummeSollstellung() const
{
    money::Amount sum;
    for (const pattern::ItemPtr &item : items())
        sum += logLineNet(*static_cast<const clsSOLLSTELLUNG_LOGItem *>(item.get()));
    return sum;
}

std::vector<clsSOLLSTELLUNG_SUM_ABT> clsSOLLSTELLUNG_LOG::SummeAbteilungen() const
{
    std::vector<clsSOLLSTELLUNG_SUM_ABT> sums;
    auto *run = dynamic_cast<clsSOLLSTELLUNGENItem *>(Parent());
    if (!run) {
        reportError(QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"),
                    QStringLiteral("SummeAbteilungen (Get)"));
        return sums;
    }
    for (const pattern::ItemPtr &item : run->Protokoll()->items()) {
        const auto *line = static_cast<const clsSOLLSTELLUNG_LOGItem *>(item.get());
        // Lines are grouped by the department's text, not its number, and the groups keep the
        // order in which they first appear.
        const QString department = line->AbteilungText();
        auto found = std::find_if(sums.begin(), sums.end(),
                                  [&](const clsSOLLSTELLUNG_SUM_ABT &sum) { return sum.Abteilung == department; });
        if (found == sums.end())
            sums.push_back({department, logLineNet(*line)});
        else
            found->BETRAG += logLineNet(*line);
    }
    return sums;
}

qint16 clsSOLLSTELLUNG_LOG::CountWithoutErrors() const
{
    qint16 count = 0;
    for (const pattern::ItemPtr &item : items())
        count += static_cast<const clsSOLLSTELLUNG_LOGItem *>(item.get())->KZFEHLER() ? 0 : 1;
    return count;
}
