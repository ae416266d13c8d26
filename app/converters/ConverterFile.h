#pragma once
// The text files other programs export for a club's members: 8-bit text in the Windows code page, fields separated
// by ";". A file is cut into numbered lines once, so that every message can name the line it is about.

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
};

// The file's lines, or nothing when it does not exist, cannot be read or is empty.
std::optional<SourceFile> readSourceFile(const QString &path, Reading reading);

// The n-th field (from 1) of a line: TABs at the end of the line and blanks around it removed first (the caller's
// line keeps that form), fields themselves not trimmed; the empty text when the line has fewer fields.
QString Feld(int n, QString &line, const QString &separator = QStringLiteral(";"));

} // namespace converters
