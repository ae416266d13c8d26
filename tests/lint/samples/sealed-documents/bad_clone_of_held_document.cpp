// Qt's copy of a document held in a name of its own.
#include "platform/SealedTextEdit.h"
#include <QTextDocument>

QTextDocument *pageCopy(richtext::SealedTextEdit *edit, QObject *owner)
{
    auto *shown = edit->document();
    return shown->clone(owner);
}
