// A fragment made from HTML, laid out by a document of Qt's own that fetches what the HTML names.
#include <QTextCursor>
#include <QTextDocumentFragment>

void insertSignature(QTextCursor &cursor, const QString &html)
{
    cursor.insertFragment(QTextDocumentFragment::fromHtml(html));
}
