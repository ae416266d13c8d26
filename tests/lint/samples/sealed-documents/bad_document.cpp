// A document of Qt's own for a letter's text.
#include <memory>
#include <QTextDocument>

std::unique_ptr<QTextDocument> laidOut(const QString &html)
{
    auto document = std::make_unique<QTextDocument>();
    document->setHtml(html);
    return document;
}
