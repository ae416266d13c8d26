#pragma once
// Reading a written PDF back with poppler's tools, as a reader of the file sees it.

#include "TimeBounds.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace poppler {

inline bool installed(const char *tool)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
}

// What the tool writes to its standard output.
inline QString run(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(QStandardPaths::findExecutable(tool), arguments);
    process.waitForFinished(testtime::bound(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page of the PDF file. `options` go to pdftotext: "-layout" keeps the lines as they stand, where
// the default reading takes a dash that ends a line for a hyphen and drops it.
inline QStringList pageTexts(const QString &pdf, const QStringList &options = {})
{
    QStringList pages =
        run(QStringLiteral("pdftotext"), options + QStringList{pdf, QStringLiteral("-")}).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace poppler
