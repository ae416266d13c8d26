#include "runs/dunning/DunningResults.h"

namespace runs::dunning {

namespace {

ResultsOpener &dunningResultsOpener()
{
    static ResultsOpener opener;
    return opener;
}

} // namespace

ResultsOpener setResultsOpener(ResultsOpener opener)
{
    return std::exchange(dunningResultsOpener(), std::move(opener));
}

bool canShowResults()
{
    return bool(dunningResultsOpener());
}

void showResults(const std::shared_ptr<clsBEITRAGSEINZUEGEItem> &run, QWidget *parent)
{
    if (dunningResultsOpener() && run)
        dunningResultsOpener()(run, parent);
}

} // namespace runs::dunning
