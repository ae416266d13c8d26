// Qt's copy of what a text edit shows.
#include "platform/SealedTextEdit.h"
#include <memory>
#include <QTextDocument>

std::unique_ptr<QTextDocument> snapshot(const richtext::SealedTextEdit &edit)
{
    return std::unique_ptr<QTextDocument>(edit.document()->clone());
}
