// A message box of Qt's own beside the dialog seam.
#include <QMessageBox>

void tell(QWidget *parent, const QString &name)
{
    QMessageBox::information(parent, QStringLiteral("Hinweis"), name + QStringLiteral(" wurde gelöscht."));
}
