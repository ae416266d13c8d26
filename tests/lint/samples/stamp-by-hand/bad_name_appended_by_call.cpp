// The stamp's column appended to the column names by a call, as a plain literal.
#include "platform/Clock.h"
#include <QStringList>
#include <QVariantList>

void addStamp(QStringList &columns, QVariantList &values)
{
    columns.append("LAENDERUNG");
    values.append(platform::now());
}
