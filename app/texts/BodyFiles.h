#pragma once
// The body file of a letter or template in the format its name gives: the editor's own format (with the page
// record), HTML, RTF, PDF (written only) or plain text. DOC, XML and CSS are not read or written.

#include "platform/RichTextDocument.h"

#include <QByteArray>
#include <QTextCursor>

#include <optional>

namespace texts {

// By the number the stored documents' names stand for.
enum class BodyFormat { PlainText = 1, Own = 3, Html = 4, Rtf = 5, Doc = 9, Xml = 10, Css = 11, Pdf = 12 };

// The format a file name's ending stands for, compared without regard to case; plain text for any other ending.
BodyFormat formatOfName(const QString &name);

// Reads the file in the given format. With `insertAt` its body goes in there; without it the file replaces the
// document's content, and the editor's own format brings the page and the header and footer parts too. Nothing a
// file names is fetched; a text that is no UTF-8 is read as Latin-1 (old files were written in the Windows code
// page). False with a German message when the file is missing, unreadable or of a format the editor cannot read.
bool readBodyFile(richtext::Document &document, const QString &path, BodyFormat format, QTextCursor *insertAt,
                  QString *error = nullptr);
// The whole document from the file, in the format its name gives.
bool readBodyFile(richtext::Document &document, const QString &path, QString *error = nullptr);

// The document as the content of a body file of that format; none, with a German message, for a format the editor
// cannot write.
std::optional<QByteArray> bodyBytes(const richtext::Document &document, BodyFormat format, QString *error = nullptr);

} // namespace texts
