#pragma once
// The letter library's one road to another program of the system: a converter (pandoc for the Rich Text Format,
// pdfunite joining the pieces of a long run of letters into one PDF), found on the path by its name, started with
// its arguments, given `input` on its standard input and waited for within a bound. No other part of the program
// starts a program (scripts/linked_calls.py keeps it so).

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace texts {

// How a converter's run ended.
enum class ConverterEnd { Missing, NotStarted, TooLate, Failed, Done };

// What a converter's run gave: how it ended, and what it wrote.
struct ConverterRun
{
    ConverterEnd end = ConverterEnd::Missing;
    QByteArray output;   // its standard output, when it ended by itself
    QString errorOutput; // what it said on its error stream, when it failed
};

// Runs the converter `program` (a name on the path) with `arguments` on `input`, waiting at most `timeoutMs` for it
// to start and as long again for it to end; one that does not end in time is ended.
ConverterRun runConverter(const QString &program, const QStringList &arguments, const QByteArray &input, int timeoutMs);

} // namespace texts
