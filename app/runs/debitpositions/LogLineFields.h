#pragma once
// What the result lists show of a debit-position run's lines, as fields of a row source: the booking's account
// owner and amounts for a protocol line, the member an error line refers to.

#include <memory>

class clsSOLLSTELLUNG_LOG;
namespace lists {
class CollectionSource;
}

namespace runs::debitpositions {

// The source over a run's protocol lines (bookings), with its computed fields.
std::shared_ptr<lists::CollectionSource> bookingLinesSource(const std::shared_ptr<clsSOLLSTELLUNG_LOG> &lines);
// The source over a run's error lines, with its computed fields.
std::shared_ptr<lists::CollectionSource> errorLinesSource(const std::shared_ptr<clsSOLLSTELLUNG_LOG> &lines);

} // namespace runs::debitpositions
