#pragma once
// What the program stored, read by tools that are not the program: a file's SHA-256 by `sha256sum`, and a
// database's tables by the `sqlite3` shell, each table as the shell dumps it. A test compares them before and after
// what the user did, so that "nothing changed" is not the program's own word.

#include "TimeBounds.h"

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace external {

// The output of a tool given `input`, "" when it could not run or ended with an error.
inline QString run(const QString &program, const QStringList &arguments, const QByteArray &input = QByteArray())
{
    QProcess tool;
    tool.start(program, arguments);
    tool.write(input);
    tool.closeWriteChannel();
    if (!tool.waitForFinished(testtime::bound(60000)) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return QString();
    return QString::fromUtf8(tool.readAllStandardOutput());
}

inline QString sha256(const QString &file)
{
    return run(QStringLiteral("sha256sum"), {QStringLiteral("--"), file}).section(QLatin1Char(' '), 0, 0);
}

// Every table of the database (SQLite's own and the layer's counters of the upgrade's statistics left out) with
// its rows as `sqlite3 .dump` writes them. The shell reads the file read-only and knows none of the program's
// collations, which a dump does not need.
inline QMap<QString, QString> tables(const QString &file)
{
    QMap<QString, QString> dumped;
    const QStringList names =
        run(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), file,
                                        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name "
                                                       "NOT LIKE 'sqlite_%' ORDER BY name")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One run of the shell dumps them all, each after a line that names it.
    const QString marker = QStringLiteral("#### ");
    QByteArray script;
    for (const QString &name : names)
        script +=
            (QStringLiteral(".print '") + marker + name + QStringLiteral("'\n.dump \"") + name + QStringLiteral("\"\n"))
                .toUtf8();
    const QString output = run(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), file}, script);
    for (const QString &part : output.split(QLatin1Char('\n') + marker, Qt::SkipEmptyParts)) {
        const QString text = part.startsWith(marker) ? part.mid(marker.size()) : part;
        dumped.insert(text.section(QLatin1Char('\n'), 0, 0), text.section(QLatin1Char('\n'), 1));
    }
    return dumped;
}

// The names of the tables whose dumps differ, or that only one side has.
inline QStringList differingTables(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
{
    QStringList differing;
    QStringList names = before.keys() + after.keys();
    names.removeDuplicates();
    names.sort();
    for (const QString &name : names)
        if (before.value(name, QStringLiteral("<fehlt>")) != after.value(name, QStringLiteral("<fehlt>")))
            differing << name;
    return differing;
}

} // namespace external
