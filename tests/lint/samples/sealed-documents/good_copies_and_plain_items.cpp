// A sealed copy of what an edit shows, plain graphics texts and a format's clone load nothing.
#include "platform/SealedDocument.h"
#include "platform/SealedTextEdit.h"

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>

#include <memory>

struct Format
{
    std::unique_ptr<Format> clone() const;
};

void build(const richtext::SealedTextEdit &edit, QGraphicsScene &page, const QString &name, const Format &format)
{
    std::unique_ptr<QTextDocument> copy = richtext::SealedDocument::copyOf(*edit.document());
    page.addSimpleText(name);
    auto *caption = new QGraphicsSimpleTextItem(name);
    page.addItem(caption);
    const auto other = format.clone();
}
