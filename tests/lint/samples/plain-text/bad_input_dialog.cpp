// An input dialog of Qt's own beside the dialog seam.
#include <QInputDialog>

QString ask(QWidget *parent, const QString &prompt)
{
    QInputDialog dialog(parent);
    dialog.setLabelText(prompt);
    return dialog.exec() ? dialog.textValue() : QString();
}
