#pragma once
// The text files other programs export for a club's members: text in the Windows code page (or UTF-8, or an old
// DOS code page), fields separated by ";". A file is cut into numbered lines once, so that every message can name
// the line it is about; a file that is no text at all is refused before anything of it is read.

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

// A converter file cut into its lines.
struct SourceFile
{
    std::vector<SourceLine> lines;
    // The number of a last line that was left out because it had no line end (0: none).
    int unterminatedLine = 0;
    // The character set the file was read in, as the log names it ("UTF-8 mit Byte-Order-Mark").
    QString charset;
    // Why the file cannot be converted at all (missing, unreadable, no text); empty when it was read. A file without
    // any line is read: it converts nothing.
    QString refusal;
};

// The file's lines in the character set given, or the reason it is refused.
SourceFile readSourceFile(const QString &path, Reading reading, Charset charset = Charset::Recognised);
// Why the file cannot be converted at all, before any of it is converted: it is missing, cannot be read or holds
// no text: a NUL or control characters making up more than a tenth of it (a spreadsheet or a picture picked instead
// of the text export). Empty when it can.
QString fileRefusal(const QString &path);

// The n-th field (from 1) of a line: TABs at the end of the line and blanks around it removed first (the caller's
// line keeps that form), fields themselves not trimmed; the empty text when the line has fewer fields.
QString Feld(int n, QString &line, const QString &separator = QStringLiteral(";"));

} // namespace converters
