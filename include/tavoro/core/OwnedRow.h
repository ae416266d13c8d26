#pragma once
// The member library's rows that belong to the record owning their collection: the pattern's owned row.

#include "pattern/OwnedRow.h"

namespace tavoro {
using OwnedRow = pattern::OwnedRow;
} // namespace tavoro
