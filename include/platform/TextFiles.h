#pragma once
// Text files written whole: to a temporary name first and then renamed, so that a crash never leaves half a
// file, and never through a symbolic link (platform::writeWholeFile, platform::appendToFile). Files for outside peers
// keep the peers' encoding; the program's own files are UTF-8.

#include <QString>

namespace platform {

enum class TextEncoding { Utf8, Windows1252 };

bool writeTextFile(const QString &path, const QString &content, TextEncoding encoding, QString *failure = nullptr);
bool appendTextLine(const QString &path, const QString &line, QString *failure = nullptr); // UTF-8, CR LF
QByteArray encode(const QString &text, TextEncoding encoding);
// One quoted line of the timing log tavoro.log in the club folder: time, object, procedure and text.
bool appendTimingLine(const QString &clubFolder, const QString &objekt, const QString &procedure, const QString &text,
                      QString *failure = nullptr);

} // namespace platform
