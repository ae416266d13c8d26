#pragma once
// Test support: dBASE tables written by Perl's XBase module (tests/support/make_dbf.pl) from a description, so
// that the reader and the import are checked against files another implementation made. Perl's XBase is a Debian
// package (libdbd-xbase-perl, installed by scripts/install-deps.sh); where it is missing the tests skip with a
// message.

#include "TimeBounds.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace perldbf {

// Empty when the tables can be made; else why not.
inline QString unavailable()
{
    if (QStandardPaths::findExecutable(QStringLiteral("perl")).isEmpty())
        return QStringLiteral("perl is missing");
    QProcess probe;
    probe.start(QStringLiteral("perl"), {QStringLiteral("-MXBase"), QStringLiteral("-e1")});
    if (!probe.waitForFinished(testtime::bound(30000)) || probe.exitCode() != 0)
        return QStringLiteral("Perl's XBase module is missing (Debian package libdbd-xbase-perl)");
    return QString();
}

// Runs the script on the tables' description; the script's complaint when it failed, else empty.
inline QString make(const QString &description)
{
    QProcess perl;
    perl.start(QStringLiteral("perl"), {QStringLiteral(KALVERA_SOURCE_DIR "/tests/support/make_dbf.pl")});
    perl.write(description.toUtf8());
    perl.closeWriteChannel();
    if (!perl.waitForFinished(testtime::bound(120000)))
        return QStringLiteral("make_dbf.pl did not finish");
    return perl.exitCode() == 0 ? QString() : QString::fromUtf8(perl.readAllStandardError());
}

} // namespace perldbf

#define SKIP_WITHOUT_PERL_XBASE()                                                                                      \
    do {                                                                                                               \
        const QString why = perldbf::unavailable();                                                                    \
        if (!why.isEmpty())                                                                                            \
            GTEST_SKIP() << why.toStdString();                                                                         \
    } while (false)
