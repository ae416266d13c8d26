#pragma once
// Rich Text Format through pandoc, the document converter Debian ships: a letter goes out as HTML converted into
// RTF, an RTF file comes in converted into HTML. Fields, headers and footers do not travel; the text, its
// paragraphs, emphasis and tables do.

#include "platform/RichTextDocument.h"

#include <QByteArray>

#include <optional>

namespace texts {

// The document's body as an RTF file's content; none, with a German message, when pandoc is missing or fails.
std::optional<QByteArray> rtfOfDocument(const richtext::Document &document, QString *error = nullptr);
// An RTF file's content as HTML; none, with a German message, when pandoc is missing or fails.
std::optional<QString> htmlOfRtf(const QByteArray &rtf, QString *error = nullptr);

} // namespace texts
