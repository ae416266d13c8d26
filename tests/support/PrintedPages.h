#pragma once
// Test support: what a spooler's documents print, read back from their pages as the recording target draws them, and
// compared with a file of expected lines (KALVERA_REPORTS_WRITE_EXPECTED=1 writes the file instead, to be read and
// checked before it is committed).

#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/clsSeite.h"
#include "spooler/clsSeiten.h"
#include "spooler/RecordingTarget.h"

#include "Masse.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <QFile>
#include <QStringList>
#include <vector>

namespace spooler::test {

inline RecordingTarget drawPage(clsDokument &d, int page)
{
    RecordingTarget target;
    d.Seiten()->Item(page)->DoPrint(target);
    return target;
}

// Every run of every page of every document with its place in cm from the sheet's top left corner, its font, size
// and boldness, and every rule, each page under a line naming document and page.
inline QStringList positions(clsDruckspooler &drucker)
{
    QStringList all;
    for (qint16 i = 1; i <= drucker.Dokumente()->Count(); ++i) {
        auto d = drucker.Dokumente()->Item(i);
        for (qint32 p = 1; p <= d->Seiten()->Count(); ++p) {
            all << QStringLiteral("=== %1, Seite %2").arg(d->Name()).arg(p);
            const RecordingTarget target = drawPage(*d, p);
            for (const auto &run : target.runs())
                all << QStringLiteral("%1 %2 %3%4 %5 |%6")
                           .arg(run.X / 567.0, 6, 'f', 2)
                           .arg(run.Y / 567.0, 6, 'f', 2)
                           .arg(run.Style.FontName == QLatin1String("Arial") ? QStringLiteral("A")
                                                                             : QStringLiteral("C"))
                           .arg(run.Style.FontSize)
                           .arg(run.Style.Bold ? QStringLiteral("fett") : QStringLiteral("    "))
                           .arg(run.Text);
            for (const auto &line : target.lines())
                all << QStringLiteral("Linie %1 %2 bis %3 %4")
                           .arg(line.X1 / 567.0, 0, 'f', 2)
                           .arg(line.Y1 / 567.0, 0, 'f', 2)
                           .arg(line.X2 / 567.0, 0, 'f', 2)
                           .arg(line.Y2 / 567.0, 0, 'f', 2);
        }
    }
    return all;
}

// The printed runs of a document's pages by line: each run by where its ink ends (a right-aligned column) and by
// where it starts, in mm from the sheet's left edge.
struct PrintedRow
{
    int page;
    long y;
    std::map<int, QString> byRightEnd; // right end in mm → text
    std::map<int, QString> byStart;    // start in mm → text
};
inline std::vector<PrintedRow> printedRows(clsDokument &d)
{
    std::vector<PrintedRow> result;
    for (qint32 p = 1; p <= d.Seiten()->Count(); ++p) {
        std::map<long, PrintedRow> byY;
        for (const auto &run : drawPage(d, p).runs()) {
            const double pitch = run.Style.FontSize == 8 ? 83 : run.Style.FontSize == 12 ? 138 : 115;
            PrintedRow &row = byY[std::lround(run.Y)];
            row.page = p;
            row.y = std::lround(run.Y);
            // A row's closing blank may join the run before it; the ink ends at the last printed character.
            QString text = run.Text;
            while (text.endsWith(QLatin1Char(' ')) && !text.trimmed().isEmpty())
                text.chop(1);
            row.byRightEnd[int(std::lround((run.X + pitch * text.size()) / 56.7))] = text;
            row.byStart[int(std::lround(run.X / 56.7))] = text;
        }
        for (auto &[y, row] : byY)
            result.push_back(row);
    }
    return result;
}

// Every place where a page prints a character into the cell of another: the character cells are a pitch wide and a
// line high by the layout's fixed measures (spooler/Masse.h); a blank covers nothing. One entry per pair, naming
// document, page and both characters with their places in cm.
inline QStringList overprints(clsDruckspooler &drucker)
{
    QStringList found;
    for (qint16 i = 1; i <= drucker.Dokumente()->Count(); ++i) {
        auto d = drucker.Dokumente()->Item(i);
        for (qint32 p = 1; p <= d->Seiten()->Count(); ++p) {
            QList<RecordingTarget::Text> cells = drawPage(*d, p).texts();
            cells.removeIf([](const RecordingTarget::Text &c) { return c.Zeichen.trimmed().isEmpty(); });
            std::sort(cells.begin(), cells.end(),
                      [](const auto &a, const auto &b) { return a.Y < b.Y || (a.Y == b.Y && a.X < b.X); });
            for (qsizetype a = 0; a < cells.size(); ++a) {
                const RecordingTarget::Text &upper = cells[a];
                const double bottom = upper.Y + zeilenhoehe(upper.Style.FontSize);
                for (qsizetype b = a + 1; b < cells.size() && cells[b].Y < bottom; ++b) {
                    const RecordingTarget::Text &other = cells[b];
                    const bool apart = other.X >= upper.X + zeichenabstand(upper.Style.FontSize) ||
                                       upper.X >= other.X + zeichenabstand(other.Style.FontSize);
                    if (!apart)
                        found << QStringLiteral("%1, Seite %2: \"%3\" %4/%5 über \"%6\" %7/%8")
                                     .arg(d->Name())
                                     .arg(p)
                                     .arg(other.Zeichen)
                                     .arg(other.xCm(), 0, 'f', 2)
                                     .arg(other.yCm(), 0, 'f', 2)
                                     .arg(upper.Zeichen)
                                     .arg(upper.xCm(), 0, 'f', 2)
                                     .arg(upper.yCm(), 0, 'f', 2);
                }
            }
        }
    }
    return found;
}

// Compares the printed lines with the expected file at `path`, or writes it when asked to.
inline void expectLinesInFile(const QString &path, const QStringList &printed, const QString &name)
{
    const QString actual = printed.join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (qEnvironmentVariableIntValue("KALVERA_REPORTS_WRITE_EXPECTED") == 1) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    const QStringList expected = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    const QStringList lines = actual.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(expected.size(), lines.size()); ++i)
        ASSERT_EQ(i < lines.size() ? lines[i] : QStringLiteral("<fehlt>"),
                  i < expected.size() ? expected[i] : QStringLiteral("<fehlt>"))
            << name.toStdString() << " line " << i + 1;
}

} // namespace spooler::test
