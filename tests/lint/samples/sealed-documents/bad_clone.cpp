// A letter's pages laid out on Qt's copy of the text.
#include <memory>
#include <QTextDocument>

std::unique_ptr<QTextDocument> pageCopy(const QTextDocument &source)
{
    std::unique_ptr<QTextDocument> copy(source.clone());
    return copy;
}
