#pragma once
// When the accounting's printouts store what they record of themselves (fibu::PrintedMarks): only once every
// document of the printout went to the printer whole; a preview stores nothing.

#include "fibu/posting/PrintedMarks.h"

#include <memory>
#include <vector>

class clsDokument;

namespace accreports {

using fibu::PrintedMarks;

// Stores the marks once each of the documents was printed whole; nothing when any of them is dropped first.
void storeAfterPrint(const std::shared_ptr<PrintedMarks> &marks,
                     const std::vector<std::shared_ptr<clsDokument>> &documents);

} // namespace accreports
