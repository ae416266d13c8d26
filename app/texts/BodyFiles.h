#pragma once
// The body file of a letter or template in the format its name gives: the editor's own format (with the page
// record), HTML, RTF, PDF (written only) or plain text. DOC, XML and CSS are not read or written.

#include "platform/RichTextDocument.h"

#include <QByteArray>

#include <optional>

namespace texts {

// By the number the stored documents' names stand for.
enum class BodyFormat { PlainText = 1, Own = 3, Html = 4, Rtf = 5, Doc = 9, Xml = 10, Css = 11, Pdf = 12 };

// The format a file name's ending stands for, compared without regard to case; plain text for any other ending.
BodyFormat formatOfName(const QString &name);

// Reads the file into the document, replacing its content; the editor's own format takes the page and the header
// and footer parts too. False with a German message when the file is missing, unreadable or of a format the editor
// cannot read.
bool readBodyFile(richtext::Document &document, const QString &path, QString *error = nullptr);

// The document as the content of a body file of that format; none, with a German message, for a format the editor
// cannot write.
std::optional<QByteArray> bodyBytes(const richtext::Document &document, BodyFormat format, QString *error = nullptr);

} // namespace texts
