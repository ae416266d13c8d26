#pragma once
// Reading a file into a letter's body in the format of its name: the editor's own format (".txd", with or without
// the page record), HTML (a name ending in "htm" or "html", any case) or plain text. The whole body is replaced or
// the file's content goes in at the input position; nothing a file names is fetched.

#include "platform/RichTextDocument.h"

#include <QString>
#include <QTextCursor>

namespace texts {

enum class BodyFormat { PlainText = 1, Own = 3, Html = 4 };

BodyFormat bodyFormatOf(const QString &path);

// Reads the file; with `insertAt` its content goes in there, without it replaces the body (and, from a file of
// the own format, the page). False with a German message when the file cannot be read.
bool readBodyFile(richtext::Document &document, const QString &path, BodyFormat format, QTextCursor *insertAt,
                  QString *error = nullptr);

} // namespace texts
