#include "platform/RowSource.h"

namespace platform {

void RowSource::ReadRow(int row, const std::vector<int> &fields, QVariant *values) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        values[i] = Value(row, fields[i]);
}

} // namespace platform
