// A label of the form found by its name, kept, and given the club's name.
#include <QLabel>
#include <QWidget>

void showClub(QWidget &header, const QString &club)
{
    QLabel *caption = header.findChild<QLabel *>(QStringLiteral("lblVerein"));
    if (caption)
        caption->setText(club);
}
