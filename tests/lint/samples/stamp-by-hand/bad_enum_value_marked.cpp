// The time of change written as a mark, by the number of its column.
#include "pattern/RowMarks.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <QDateTime>

bool touch(pattern::DataContext &context)
{
    return pattern::markRows(context, clsADRESSENItem::tableLayout(),
                             {.column = clsADRESSENItem::Col_LAENDERUNG,
                              .value = QDateTime::currentDateTime(),
                              .where = QStringLiteral("ADR_INR = ?"),
                              .values = {7}},
                             QStringLiteral("Test"), QStringLiteral("touch"));
}
