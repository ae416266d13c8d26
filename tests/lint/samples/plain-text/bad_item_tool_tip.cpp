// A program group's description from the club's table as the tool tip of its item.
#include <QToolBox>

void describe(QToolBox &groups, int position, const QString &description)
{
    groups.setItemToolTip(position, description);
}
