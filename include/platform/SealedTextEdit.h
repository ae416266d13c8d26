#pragma once
// The text edit of the program: it shows a sealed document (platform/SealedDocument.h) and, like it, answers every
// name its text does not hold with a stand-in, never with a file or address the name gives.

#include "platform/SealedDocument.h"

#include <QTextEdit>

namespace richtext {

// A text edit over a sealed document of its own; what it is given to show with setDocument must be sealed too.
class SealedTextEdit : public QTextEdit
{
public:
    explicit SealedTextEdit(QWidget *parent = nullptr);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

} // namespace richtext
