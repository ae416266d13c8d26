#include "FuzzTargets.h"

#include "platform/RichTextDocument.h"

#include <QAbstractTextDocumentLayout>

#include <cstdlib>

int fuzzLetterFile(const uint8_t *data, size_t size)
{
    richtext::Document letter;
    if (!letter.fromFileContent(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size))))
        return 0;
    // What the editor does with an opened letter: lay it out in one piece as its window shows it and into pages as
    // they are printed, find its fields, save it; and what it saved opens again as the same letter.
    letter.body().setTextWidth(600);
    letter.body().documentLayout()->documentSize();
    letter.body().setPageSize(QSizeF(600, 800));
    letter.body().documentLayout()->documentSize();
    letter.fields();
    const QByteArray saved = letter.serialized();
    richtext::Document again;
    if (!again.deserialize(saved) || again.serialized() != saved)
        std::abort();
    return 0;
}
