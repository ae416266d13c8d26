#include "PrintedMarks.h"

#include "spooler/clsDokument.h"

#include <set>

namespace accreports {

namespace {

// Which of a printout's documents went to the printer whole so far.
struct PrintProgress
{
    std::shared_ptr<PrintedMarks> marks;
    std::set<const clsDokument *> printed;
    size_t documents = 0;
    bool stored = false;
};

} // namespace

void storeAfterPrint(const std::shared_ptr<PrintedMarks> &marks,
                     const std::vector<std::shared_ptr<clsDokument>> &documents)
{
    auto progress = std::make_shared<PrintProgress>();
    progress->marks = marks;
    progress->documents = documents.size();
    for (const auto &document : documents) {
        const clsDokument *key = document.get();
        document->setAfterPrint([progress, key]() {
            progress->printed.insert(key);
            // Printed again later (a second copy): the marks stand already.
            if (progress->stored || progress->printed.size() < progress->documents)
                return;
            progress->stored = progress->marks->store();
        });
    }
}

} // namespace accreports
