// What the treasurer waits for at every booking: "Buchen" in the booking entry saves the line and shows the next,
// filled from the one before, with the grid and the batch's totals refreshed; in a batch of 5,000 bookings this must
// stay under 30 ms. Measured through the entry form itself, offscreen, on a club with its accounting.
//
//   build/bin/bench_booking_entry        (KALVERA_PROGRAM_DIR may point at another program folder)

#include "BenchClub.h"

#include "accounting/entry/bapiFIBUSTAPELBUCHUNGEN.h"
#include "controls/basisTextbox.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "platform/BasicConversions.h"
#include "platform/MessageBoxes.h"
#include "tavoro/core/clsUSERItem.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

constexpr int entryBookings = 5000;

// The template club with its accounting: client 3001 in its calendar year 2026 with a cash, a bank and a revenue
// account, and one open batch of 5,000 bookings between them as the entry writes them.
class EntryClub : public BenchClub
{
public:
    EntryClub()
    {
        addAdministrator();
        const QDir program(platform::programFolder());
        for (const char *name : {"tavorofibu2005.mdb", "XXXX.mdb"}) {
            const QString target = folder.filePath(QLatin1String(name));
            QFile::copy(program.filePath(QStringLiteral("voreinstellungen/") + QLatin1String(name)), target);
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
        QDir(folder.path()).mkpath(QStringLiteral("FIBU"));
        accounting.setErrors(&errors);
        accounting.setLOGIN(QStringLiteral("admin"));
        accounting.setPfadPROGRAMM(program.path() + QLatin1Char('/'));
        accounting.setPfadVEREIN(folder.path() + QLatin1Char('/'));
        accounting.setPfadFIBU(folder.path() + QStringLiteral("/FIBU/"));
        accounting.Initialize(folder.filePath(QStringLiteral("tavorofibu2005.mdb")), QStringLiteral("admin"), QString(),
                              QString(), application.CurrentUserItem().get());
        auto client = accounting.MANDANTEN()->Add(pattern::StatusNew);
        client->setNR(3001);
        client->setKURZNAME(QStringLiteral("Sportverein"));
        client->setWJ_VON(QStringLiteral("01.01"));
        client->setWJ_BIS(QStringLiteral("31.12"));
        client->setERSTES_BJ(conv::dateTime(QDate(2026, 1, 1)));
        client->setWKZ(QStringLiteral("EUR"));
        client->setKZBU_KOST(true);
        client->setKZBU_UST(true);
        client->setKZBU_OP(true);
        client->Apply();
        client->NeuesBuchungsjahr(2026)->Apply();
        accounting.ChangeMandantbyColIndex(1);
        year = accounting.MyBuchungsjahr();
        clsDbLayer &layer = *year->myDbLayer();
        for (const auto &[id, nr, name] :
             {std::tuple{901, 1000, "Kasse"}, std::tuple{902, 1200, "Bank"}, std::tuple{903, 8400, "Erlöse"}})
            layer.ExecuteSQL(QStringLiteral("INSERT INTO KONTEN (ID, NR, NAME) VALUES (?, ?, ?)"),
                             {id, nr, QString::fromUtf8(name)}, QStringLiteral("bench"), QStringLiteral("fill"));
        batch = year->Stapel(true)->Add(pattern::StatusNew);
        batch->setNR(1);
        batch->setNAME(QStringLiteral("Kasse Januar"));
        batch->setVON(conv::dateTime(QDate(2026, 1, 1)));
        batch->setBIS(conv::dateTime(QDate(2026, 12, 31)));
        batch->Apply();
        layer.BeginTrans();
        for (int i = 1; i <= benchrun::scaled(entryBookings); ++i) {
            const double amount = 10.0 + i % 97;
            layer.ExecuteSQL(QStringLiteral("INSERT INTO BUCHUNGEN (ID, STAPELNR, LFD_NR, KONTO, GEGENKONTO, WKZ, "
                                            "BETRAGSOLL, BETRAGHABEN, HABEN_SOLL, BELEG_DAT, BELEG_NR, BUCHTEXT, "
                                            "STEUERBETRAG, KZGEBUCHT, LUSER) VALUES (?, ?, ?, ?, 8400, 'EUR', ?, ?, "
                                            "'S', ?, ?, ?, 0, 0, 'admin')"),
                             {i, batch->ID(), i, i % 2 ? 1000 : 1200, amount, amount,
                              conv::dateTime(QDate(2026, 1, 1).addDays(i % 300)), i,
                              QStringLiteral("Verkauf %1").arg(i)},
                             QStringLiteral("bench"), QStringLiteral("fill"));
        }
        layer.CommitTrans();
    }

    clsFIBUApplication accounting;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year;
    std::shared_ptr<clsFIBUSTAPELItem> batch;
};

// One booking typed into the new line (the amount, its side with the keypad's plus) and saved with "Buchen": the
// booking is checked and written, the next line prepared from it, the grid and the totals refreshed and the form
// filled with the next line.
void SaveLineAndShowNext5000Bookings(benchmark::State &state)
{
    EntryClub club;
    platform::setMessageBoxHandler([](const QString &, int, const QString &) { return int(platform::vbYes); });
    accounting::entry::bapiFIBUSTAPELBUCHUNGEN entry;
    entry.resize(1000, 800);
    entry.show();
    entry.setParentObj(club.batch->Buchungen());
    QApplication::processEvents();
    basisTextbox *amount = entry.fields().txtBETRAG;
    for (auto _ : state) {
        amount->setText(QStringLiteral("12,34"));
        QTest::keyClick(amount->textBox(), Qt::Key_Plus, Qt::KeypadModifier);
        if (!entry.Buchen())
            state.SkipWithError("Buchung nicht gespeichert");
    }
    const qint32 lines = club.batch->Buchungen()->CountAll();
    if (club.errors.Count() > 0 || lines != benchrun::scaled(entryBookings) + qint32(state.iterations()) + 1)
        state.SkipWithError("Fehler beim Buchen");
    state.counters["Buchungen"] = double(lines - 1);
    platform::setMessageBoxHandler(nullptr);
}
BENCHMARK(SaveLineAndShowNext5000Bookings)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
