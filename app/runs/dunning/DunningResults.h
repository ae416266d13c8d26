#pragma once
// Where the dunning screens show a run's protocol: the collection runs' results window in its dunning view, which
// the collection run screens register. Until then the dunning screens offer no protocol.

#include <functional>
#include <memory>

class QWidget;
class clsBEITRAGSEINZUEGEItem;

namespace runs::dunning {

using ResultsOpener = std::function<void(const std::shared_ptr<clsBEITRAGSEINZUEGEItem> &run, QWidget *parent)>;
// Registers the results window; returns the previous opener.
ResultsOpener setResultsOpener(ResultsOpener opener);
// Whether a results window is registered.
bool canShowResults();
// Shows the run's protocol modally, when a results window is registered.
void showResults(const std::shared_ptr<clsBEITRAGSEINZUEGEItem> &run, QWidget *parent);

} // namespace runs::dunning
