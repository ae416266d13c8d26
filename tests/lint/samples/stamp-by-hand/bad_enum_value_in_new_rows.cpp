// The writer of new rows given the stamp's column by its number.
#include "pattern/RunInsertRows.h"
#include "tavoro/members/clsADRESSENItem.h"

void addRow(pattern::RunInsertRows &rows, const QString &login)
{
    rows.add({{clsADRESSENItem::Col_NAME1, QStringLiteral("Müller")}, {clsADRESSENItem::Col_LUSER, login}});
}
