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

// Reads the file in the given format into the document, replacing its content: the editor's own format brings the
// page and the header and footer parts too, the others the body. What the file holds is read as a letter takes it
// (platform/RichTextIntake.h): nothing a file names is fetched, a text that is no UTF-8 is read as Latin-1 (old files
// were written in the Windows code page), and the letter it makes is held to the limits of a letter. False, the
// document unchanged, with a German message when the file is missing, unreadable, of a format the editor cannot read
// or holds more than a letter.
bool readBodyFile(richtext::Document &document, const QString &path, BodyFormat format, QString *error = nullptr);
// The whole document from the file, in the format its name gives.
bool readBodyFile(richtext::Document &document, const QString &path, QString *error = nullptr);
// The body of the file, read as above, inserted at the cursor in place of what it selects: the tables of an HTML or
// RTF file that would stand deeper than a letter takes there are read as paragraphs. `asLetter`: refused, the
// document unchanged, when the letter with it would pass the limits; without it (the label sheets a program composes
// of many files) the file alone is held to them.
bool insertBodyFile(richtext::Document &document, QTextCursor &at, const QString &path, BodyFormat format,
                    bool asLetter, QString *error = nullptr);

// The document as the content of a body file of that format; none, with a German message, for a format the editor
// cannot write.
std::optional<QByteArray> bodyBytes(const richtext::Document &document, BodyFormat format, QString *error = nullptr);

} // namespace texts
