// A progress dialog made with a file's name as its label.
#include <QProgressDialog>

void copying(QWidget *parent, const QString &file)
{
    auto *progress = new QProgressDialog(file, QStringLiteral("Abbrechen"), 0, 100, parent);
    progress->show();
}
