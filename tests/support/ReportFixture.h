#pragma once
// A club made from the dictionary with its spooler on a fake printer: the reports' tests print into it, note the
// windows a job opens (printer choice, preview) and read each page back as text, line by line, from what the page
// draws. Expected printouts are files in tests/reports/expected; KALVERA_REPORTS_WRITE_EXPECTED=1 writes what the
// reports print there instead, to be read and checked column by column before it is committed.

#include "ClubFixture.h"
#include "PrintedPages.h"
#include "reports/ReportFrame.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/clsInhalte.h"
#include "spooler/clsSeite.h"
#include "spooler/clsSeiten.h"
#include "spooler/RecordingTarget.h"
#include "spooler/SpoolerWindows.h"
#include "SpoolerTestSupport.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"

#include <cmath>
#include <map>
#include <QFile>
#include <QTextStream>

class ReportFixture : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        printer = std::make_shared<spooler::test::FakePrinterProvider>();
        // The whole A4 sheet printable, as on the PDF printer, so that pages break where the paper ends.
        printer->setMargins(0, 0, 0, 0);
        drucker.setPrinterProvider(printer);
        drucker.setErrors(&errors);
        m_previousChoice = spooler::setPrinterChoiceHandler(
            [this](const std::shared_ptr<spooler::PrinterProvider> &) { windows.append(QStringLiteral("Drucker")); });
        m_previousPreview = spooler::setPreviewHandler(
            [this](const std::shared_ptr<clsDokumente> &) { windows.append(QStringLiteral("Vorschau")); });
        setClubName(QStringLiteral("TSV Musterstadt 1887 e.V."));
    }

    void TearDown() override
    {
        spooler::setPrinterChoiceHandler(std::move(m_previousChoice));
        spooler::setPreviewHandler(std::move(m_previousPreview));
        ClubFixture::TearDown();
    }

    reports::ReportClub club() { return reports::ReportClub{drucker, *application}; }

    void setClubName(const QString &name)
    {
        execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREIN = ?"), {name});
        application->Einstellungen()->Item(1)->setVerein(name);
    }

    std::shared_ptr<clsDokument> document(int index)
    {
        return drucker.Dokumente()->Count() >= index ? drucker.Dokumente()->Item(qint16(index)) : nullptr;
    }

    static spooler::RecordingTarget drawPage(clsDokument &d, int page) { return spooler::test::drawPage(d, page); }

    // A page as lines of text: runs of one height joined at their character columns (the pitch of their size,
    // counted from the document's left margin). Bold runs are marked with a "*" in the first column.
    static QStringList pageLines(clsDokument &d, int page)
    {
        const spooler::RecordingTarget target = drawPage(d, page);
        const double left = d.RandLinks() * 567.0;
        std::map<long, std::pair<QString, bool>> rows;
        for (const auto &run : target.runs()) {
            const double pitch = run.Style.FontSize == 8 ? 83 : run.Style.FontSize == 12 ? 138 : 115;
            const int column = int(std::lround((run.X - left) / pitch));
            auto &[text, bold] = rows[std::lround(run.Y)];
            if (text.size() < column)
                text += QString(column - text.size(), QLatin1Char(' '));
            text.replace(column, run.Text.size(), run.Text);
            bold = bold || run.Style.Bold;
        }
        // Empty lines between the written ones, counted in lines of 10 points.
        QStringList lines;
        long previous = -1;
        for (const auto &[y, row] : rows) {
            if (previous >= 0)
                for (long gap = y - previous; gap > 214 + 20; gap -= 214)
                    lines << QStringLiteral("|");
            lines << (row.second ? QStringLiteral("*|") : QStringLiteral("|")) + row.first;
            previous = y;
        }
        return lines;
    }

    // Every page of every document, each page under a line naming document and page.
    QStringList printout()
    {
        QStringList all;
        for (qint16 i = 1; i <= drucker.Dokumente()->Count(); ++i) {
            auto d = drucker.Dokumente()->Item(i);
            for (qint32 p = 1; p <= d->Seiten()->Count(); ++p) {
                all << QStringLiteral("=== %1, Seite %2").arg(d->Name()).arg(p);
                all << pageLines(*d, p);
            }
        }
        return all;
    }

    // Every run of every page with its place in cm, its font, size and boldness, and every rule.
    QStringList positions() { return spooler::test::positions(drucker); }

    // Compares with the expected file, or writes it when asked to.
    void expectPrintout(const QString &name) { expectLines(name, printout()); }
    void expectPositions(const QString &name) { expectLines(name, positions()); }

    void expectLines(const QString &name, const QStringList &printed)
    {
        spooler::test::expectLinesInFile(
            QStringLiteral(KALVERA_REPORTS_EXPECTED_DIR "/") + name + QStringLiteral(".txt"), printed, name);
    }

    clsDruckspooler drucker;
    std::shared_ptr<spooler::test::FakePrinterProvider> printer;
    QStringList windows;

private:
    spooler::PrinterChoiceHandler m_previousChoice;
    spooler::PreviewHandler m_previousPreview;
};
