// A help text shown in a browser that follows what its text names.
#include <QTextBrowser>

void showHelp(QWidget *parent, const QString &html)
{
    auto *help = new QTextBrowser(parent);
    help->setHtml(html);
}
