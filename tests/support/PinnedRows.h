#pragma once
// The rows a run writes, compared with a stored text of them (tests/business/expected): the text is the program's own
// output at a time it was checked by hand. A difference is shown line by line, and what was written is left in the
// temporary folder beside the stored text, so that an intended change can be taken over.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTextStream>

namespace pinnedrows {

// The rows removed ("- ") and written ("+ ") between two lists, sorted.
inline QStringList changes(const QStringList &before, const QStringList &after)
{
    const QSet<QString> old(before.begin(), before.end());
    const QSet<QString> now(after.begin(), after.end());
    QStringList changed;
    for (const QString &row : before) {
        if (!now.contains(row))
            changed << QStringLiteral("- ") + row;
    }
    for (const QString &row : after) {
        if (!old.contains(row))
            changed << QStringLiteral("+ ") + row;
    }
    changed.sort();
    return changed;
}

// The stored text's lines of the section that `heading` opens ("## heading: ..." up to the next "## "), without
// empty lines.
inline QStringList stored(const QString &path, const QString &heading)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList section;
    QTextStream in(&file);
    bool inside = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(QLatin1String("## ")))
            inside = line.startsWith(QStringLiteral("## ") + heading + QLatin1Char(':'));
        if (inside && !line.isEmpty())
            section << line;
    }
    return section;
}

// Fails the test where the rows written, under their heading line "## heading: ...", differ from the stored text's
// section of that heading; what was written is then left in the temporary folder as `actualName`.
inline void expectPinned(const QStringList &written, const QString &path, const QString &actualName)
{
    const QString heading = written.first().mid(3).section(QLatin1Char(':'), 0, 0);
    const QStringList pinned = stored(path, heading);
    if (written == pinned)
        return;
    QFile actual(QDir::temp().filePath(actualName));
    if (actual.open(QIODevice::WriteOnly | QIODevice::Text))
        actual.write((written.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    ADD_FAILURE() << "the rows differ from the stored text; written: " << actual.fileName().toStdString() << "\n"
                  << changes(pinned, written).join(QLatin1Char('\n')).toStdString();
}

} // namespace pinnedrows
