#include "platform/SealedTextEdit.h"

namespace richtext {

SealedTextEdit::SealedTextEdit(QWidget *parent) : QTextEdit(parent)
{
    setDocument(new SealedDocument(this));
}

QVariant SealedTextEdit::loadResource(int type, const QUrl &)
{
    return standIn(type);
}

} // namespace richtext
