// A plain-text edit's document given HTML: the memo field's document is Qt's own, and lays out what the HTML names.
#include <QPlainTextEdit>
#include <QTextDocument>

void showMemo(QPlainTextEdit &memo, const QString &html)
{
    memo.document()->setHtml(html);
}
