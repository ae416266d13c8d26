// What looks alike but loads nothing its text names: sealed documents and edits given HTML, a plain-text edit given
// plain text.
#include "platform/SealedDocument.h"
#include "platform/SealedTextEdit.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <memory>

struct Item
{
    std::shared_ptr<Item> clone() const;
};

void build(QWidget *window, const QTextDocument &source, QPlainTextEdit &console, const std::shared_ptr<Item> &item,
           const QString &html)
{
    auto document = std::make_unique<richtext::SealedDocument>();
    document->setHtml(html);
    std::unique_ptr<QTextDocument> copy = richtext::SealedDocument::copyOf(source);
    QTextDocument *shown = copy.get();
    auto *trace = new richtext::SealedTextEdit(window);
    trace->setHtml(html);
    trace->document()->setHtml(html);
    console.appendPlainText(QStringLiteral("<img src=\"bild.png\">"));
    console.document()->setPlainText(html);
    // auto *old = new QTextEdit(window); in a comment
    const QString text = QStringLiteral("new QTextDocument in a text");
    const auto other = item->clone();
    QTextCursor cursor(shown);
    QTextDocument::FindFlags flags = QTextDocument::FindCaseSensitively;
    Q_UNUSED(flags);
}
