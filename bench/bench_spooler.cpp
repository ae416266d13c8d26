// What the users wait for in printing: a long list laid out and written to PDF, and paging in the preview.
//
//   build/bin/bench_spooler        (runs offscreen; the PDF files go to a temporary folder)

#include "BenchMain.h"
#include "platform/clsErrors.h"
#include "platform/Dialogs.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/clsInhalte.h"
#include "spooler/clsSeiten.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/ui/fDruckvorschau.h"
#include "spooler/ui/QtPrinterProvider.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

constexpr int Seiten = 100;
constexpr int ZeilenProSeite = 60;

// The printer chooser confirms the printer it offers; the PDF goes to the temporary folder.
struct Umgebung
{
    QTemporaryDir ordner;
    Umgebung()
    {
        platform::setFormHandler([](QDialog &dialog) {
            if (auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("cmdOK")))
                ok->click();
        });
        platform::setFileDialogHandler(
            [this](platform::FileDialogKind, const QString &, const QString &, const QString &) {
                return QDir(ordner.path()).filePath(QStringLiteral("liste.pdf"));
            });
    }
};

Umgebung &umgebung()
{
    static Umgebung u;
    return u;
}

// A member list of 100 pages with 60 lines each, as the reports build it: header block, fixed-width lines in
// Courier New 8 points, a page break after every 60 lines.
std::shared_ptr<clsDokument> liste(clsDruckspooler &spooler)
{
    spooler.Clear();
    auto dokument = spooler.Dokumente()->Item(spooler.Dokumente()->Add(prnDINA4Hoch));
    dokument->setName(QStringLiteral("Mitgliederliste"));
    dokument->setRandLinks(1.5f);
    dokument->setRandOben(1.0f);
    dokument->setRandUnten(1.0f);
    auto kopf = [&](const QString &text, float x, qint16 align, bool lf, qint16 size) {
        dokument->Header()->Add(prnTextzeile, text, QStringLiteral("Courier New"), size, size == 12, false, false, lf,
                                x, -1, align, -1, -1, -1, -1, false);
    };
    kopf(QStringLiteral("Mitgliederliste"), 1.5f, 1, false, 12);
    kopf(QStringLiteral("13.12.2026"), 19.5f, 3, true, 12);
    kopf(QStringLiteral("MeinVerein e.V."), 1.5f, 1, false, 10);
    kopf(QStringLiteral("Seite [PAGE]"), 19.5f, 3, true, 10);
    kopf(QStringLiteral("Nr.    Name                      Vorname         Straße                    Ort"), 1.5f, 1,
         true, 8);
    dokument->Header()->Add(prnGrafik, QString(), QString(), 10, false, false, false, true, -1, -1, 1, 1.5f, -1, 19.5f,
                            -1, false);
    for (int seite = 0; seite < Seiten; ++seite) {
        if (seite > 0)
            dokument->Seiten()->Add();
        for (int z = 0; z < ZeilenProSeite; ++z) {
            const int nr = seite * ZeilenProSeite + z + 1;
            const QString zeile = QStringLiteral("%1  %2 %3 %4 %5")
                                      .arg(nr, 5)
                                      .arg(QStringLiteral("Müller-Lüdenscheidt"), -25)
                                      .arg(QStringLiteral("Jürgen"), -15)
                                      .arg(QStringLiteral("Hauptstraße %1").arg(nr % 200), -25)
                                      .arg(QStringLiteral("12345 Musterstadt"));
            dokument->AddTextzeile(zeile, 0, QStringLiteral("Courier New"), 8, false, false, false, true, -1, -1, 1);
        }
    }
    return dokument;
}

// Laid out against the platform's printers (on a machine without any, the PDF printer stands in).
void BM_Liste100SeitenLayout(benchmark::State &state)
{
    umgebung();
    clsErrors errors;
    clsDruckspooler spooler;
    spooler.setErrors(&errors);
    spooler.setPrinterProvider(std::make_shared<spooler::QtPrinterProvider>());
    for (auto _ : state) {
        auto dokument = liste(spooler);
        benchmark::DoNotOptimize(dokument->Seiten()->Count());
    }
    state.counters["Seiten"] = spooler.Dokumente()->Item(1)->Seiten()->Count();
}
BENCHMARK(BM_Liste100SeitenLayout)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Liste100SeitenLayoutUndPdf(benchmark::State &state)
{
    umgebung();
    clsErrors errors;
    clsDruckspooler spooler;
    spooler.setErrors(&errors);
    spooler.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
    for (auto _ : state) {
        auto dokument = liste(spooler);
        dokument->DoPrint();
    }
    const QFileInfo pdf(QDir(umgebung().ordner.path()).filePath(QStringLiteral("liste.pdf")));
    state.counters["PDF_KB"] = double(pdf.size()) / 1024;
    if (errors.Count() > 0)
        state.SkipWithError("errors recorded");
}
BENCHMARK(BM_Liste100SeitenLayoutUndPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// One step forward in the preview of the 100-page list: the page is drawn anew and shown at 100 %.
void BM_VorschauBlaettern(benchmark::State &state)
{
    umgebung();
    clsErrors errors;
    clsDruckspooler spooler;
    spooler.setErrors(&errors);
    spooler.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
    liste(spooler);
    fDruckvorschau vorschau;
    vorschau.resize(1280, 1000);
    vorschau.setParentObj(spooler.Dokumente());
    vorschau.show();
    QApplication::processEvents();
    for (auto _ : state) {
        if (vorschau.aktuelleSeite() == vorschau.seitenzahl())
            vorschau.tbarMain_ButtonClick(QStringLiteral("first"));
        else
            vorschau.tbarMain_ButtonClick(QStringLiteral("next"));
        vorschau.repaint();
    }
}
BENCHMARK(BM_VorschauBlaettern)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
