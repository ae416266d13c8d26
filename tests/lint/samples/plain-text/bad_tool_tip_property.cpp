// A tool tip with the member's remark set as the widget's property.
#include <QWidget>

void showRemark(QWidget &field, const QString &remark)
{
    field.setProperty("toolTip", remark);
}
