// The hourglass through the program's one pointer, a window's own pointer of another shape, and the words in a
// comment: QGuiApplication::setOverrideCursor(Qt::WaitCursor) is what the platform does for it.
#include "platform/WaitIndicator.h"

#include <QString>
#include <QWidget>

void writeBankFile(const QString &folder);
void fill();

void writeFile(QWidget &link, const QString &folder)
{
    link.setCursor(Qt::PointingHandCursor);
    platform::Sanduhr sanduhr;
    writeBankFile(folder);
    sanduhr.ende();
    const QString shown = QStringLiteral("Qt::WaitCursor");
    (void)shown;
}

void vorschau()
{
    platform::ShowSanduhr();
    fill();
    platform::ShowStandardZeiger();
}
