// Qt's copy of a letter's body.
#include "platform/RichTextDocument.h"

QTextDocument *copyOfBody(const richtext::Document &letter)
{
    return letter.body().clone();
}
