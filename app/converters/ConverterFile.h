#pragma once
// The text files other programs export for a club's members: text in the Windows code page (or UTF-8, or an old
// DOS code page), fields separated by ";". A file is cut into numbered lines as it is read, so that every message
// can name the line it is about; a file that is no text at all, or more than a club's export can be, is refused
// before anything of it is converted.

#include "platform/ReadFiles.h"

#include <functional>
#include <optional>
#include <QString>
#include <vector>

namespace converters {

// How a layout's file is cut into lines.
enum class Reading {
    // The whole file, trimmed, cut at its line ends; each line trimmed and its double quotes removed; empty
    // lines skipped. A last line without a line end is converted.
    WholeFile,
    // The same, but a last line without a line end is not converted (it is named in the log).
    WholeFileTerminated,
    // Line by line as the lines stand, nothing removed; only empty lines are skipped.
    LineByLine,
};

// The character set a file is read in. Recognised: a byte-order mark, else UTF-8 when the bytes are valid UTF-8
// with letters beyond ASCII, else the old DOS code page CP850 when the file holds a byte the Windows code page
// leaves undefined, else the Windows code page the layouts were written for. The others are chosen by the person
// who runs the conversion, for the rare file that is recognised wrongly.
enum class Charset { Recognised, Utf8, Windows1252, Cp850, Latin9 };

// The character set of a name as the tool is given it ("utf-8", "windows-1252", "cp850", "iso-8859-15", case and
// dashes ignored); nothing for a name it does not know.
std::optional<Charset> charsetNamed(const QString &name);
// The names charsetNamed knows, one of each set, for the tool's help.
QString charsetNames();

// One line of a converter file with its line number.
struct SourceLine
{
    int number = 0; // 1-based line number in the file
    QString text;
};

// What a club's export can be; a file beyond it is refused as a whole before anything of it is converted. The
// largest club has some hundred thousand members; its widest layout 122 fields of 255 characters and a note of
// 65,535.
inline constexpr qint64 largestSourceFileBytes = 256LL * 1024 * 1024;
inline constexpr platform::ReadBound sourceFileBound{largestSourceFileBytes, "den Export eines Vereins"};
inline constexpr qint64 mostSourceLines = 1000000;
inline constexpr qsizetype longestSourceLine = 1000000; // characters

// A converter file, read as a stream: only the piece and the line being read are held, never the whole file, so
// that a run takes the same memory for a file of ten lines and of a million.
class SourceFile
{
public:
    // Reads the file through once to find its character set (`charset`, or recognised), whether it is text and
    // whether it lies within what a club's export can be.
    SourceFile(const QString &path, Reading reading, Charset charset = Charset::Recognised);

    // Why the file cannot be converted at all (missing, unreadable, no text, beyond what an export can be); empty
    // when it can. A file without any line is read: it converts nothing.
    const QString &refusal() const { return m_refusal; }
    // The character set the file is read in, as the log names it ("UTF-8 mit Byte-Order-Mark").
    const QString &charset() const { return m_shown; }
    // The lines the reading converts (empty ones and a last line without its end not counted).
    qint64 lineCount() const { return m_lineCount; }
    // The number of a last line that the reading leaves out because it has no line end (0: none).
    int unterminatedLine() const { return m_unterminatedLine; }

    // Reads the file again from its start and hands `take` every line the reading converts, in order. False, with
    // the refusal set, when the file can no longer be read or was changed beyond what an export can be.
    bool forEachLine(const std::function<void(const SourceLine &line)> &take);

private:
    // Reads the file from its start, handing `take` the lines to convert, and judges it (the refusal); false when it
    // is refused.
    bool cut(const std::function<void(const SourceLine &line)> &take);

    QString m_path;
    Reading m_reading;
    QByteArray m_codec; // the decoder's name, as Qt's decoders know it
    qint64 m_skip = 0;  // a byte-order mark the decoder does not take itself
    qint64 m_end = 0;   // the file's length without the Ctrl-Z old DOS programs end it with
    QString m_shown;
    QString m_refusal;
    qint64 m_lineCount = 0;
    int m_unterminatedLine = 0;
    // Of the text read by the last cut: its characters, NULs and other control characters.
    qint64 m_characters = 0;
    qint64 m_nuls = 0;
    qint64 m_controls = 0;
};

// Why the file cannot be converted at all, before any of it is converted: it is missing, cannot be read, holds
// no text (a NUL or control characters making up more than a tenth of it: a spreadsheet or a picture picked instead
// of the text export) or is more than a club's export can be. Empty when it can.
QString fileRefusal(const QString &path, Charset charset = Charset::Recognised);

// The n-th field (from 1) of a line: TABs at the end of the line and blanks around it removed first (the caller's
// line keeps that form), fields themselves not trimmed; the empty text when the line has fewer fields.
QString Feld(int n, QString &line, const QString &separator = QStringLiteral(";"));

} // namespace converters
