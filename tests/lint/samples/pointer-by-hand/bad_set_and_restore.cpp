// The hourglass pushed around a piece of work and taken back after it, by hand.
#include <QApplication>
#include <QCursor>
#include <QString>

void writeBankFile(const QString &folder);

void writeFile(const QString &folder)
{
    QApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    writeBankFile(folder);
    QApplication::restoreOverrideCursor();
}
