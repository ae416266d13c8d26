// Posting a batch of 10,000 bookings of which 2,000 are payments of 400 members: the member side's journal rows and
// the accounting's flags, dates and batch, under 3 s.
//
//   build/bin/bench_posting

#include "accounting/batches/MemberPosting.h"
#include "BenchAccounting.h"
#include "dblayer/DBStatement.h"
#include "fibu/posting/BatchPosting.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "platform/BasicConversions.h"
#include "tavoro/core/clsUSERItem.h"

#include <benchmark/benchmark.h>

namespace {

// Measures how long fibu::postBatch takes to post one full batch whose bookings are partly linked
// to members. PostingBench builds two databases once: the club with its member addresses, and the
// accounting year with accounts, one batch and its bookings. Each round first puts both back to
// the unposted state with the clock stopped, then posts batch 1 through a MemberPosting that works
// on the club. The year is filled through its own layer in the constructor and afterwards reached
// through fibu, so the client and year numbers set there must match the filled data.
constexpr int kBookings = 10000;
constexpr int kLinked = 2000;
// Members and accounts, unlike the bookings, are not passed through benchrun::scaled, so the
// references computed in fillYear() stay within the filled rows at every size.
constexpr int kMembers = 400;
constexpr int kAccounts = 50;

struct PostingBench
{
    // Declared before fibu, so the club is destroyed after it; C++ destroys members in reverse
    // order.
    BenchClub members;
    clsFIBUApplication fibu;
    // Holds a share in the user object whose raw pointer openBenchAccounting gets.
    std::shared_ptr<clsUSERItem> user;

    PostingBench()
    {
        members.addAdministrator();
        fillMembers();
        user = members.application.CurrentUserItem();
        auto year = openBenchAccounting(members, fibu, user.get(), true);
        fillYear(*year->myDbLayer());
        fibu.setMandantNummer(3001);
        fibu.setBuchungsjahrNummer(2025);
    }

    void fillMembers()
    {
        clsDbLayer &db = members.db();
        const QString objekt = QStringLiteral("bench");
        // One transaction around all the inserts spares a commit for each row.
        db.BeginTrans();
        const DBStatement address(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, "
                                                 "NAME1, KZEHEMALIG) VALUES (?, ?, ?, ?, ?, ?, 0)"));
        // Member 7, for example, gets ID 7, number 7 and 1007 as both ADR_INR and ZAHL_ADINR.
        for (int i = 1; i <= kMembers; ++i)
            db.ExecuteNative(
                address, {i, 1000 + i, 1000 + i, i, QStringLiteral("Vorname"), QStringLiteral("Mitglied %1").arg(i)},
                objekt, QStringLiteral("fill"));
        db.CommitTrans();
    }

    // Static because it works on the year's layer alone, which the constructor passes in before
    // fibu has its client and year numbers.
    static void fillYear(clsDbLayer &year)
    {
        const QString objekt = QStringLiteral("bench");
        year.BeginTrans();
        const DBStatement account(QStringLiteral("INSERT INTO KONTEN (ID, NR, NAME, BIL_GUV) VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < kAccounts; ++i)
            year.ExecuteNative(account, {10000 + i, 1000 + i * 10, QStringLiteral("Konto %1").arg(1000 + i * 10), 1},
                               objekt, QStringLiteral("fill"));
        // The batch must have number 1, since every booking below carries STAPELNR 1 and the
        // benchmark fetches Item(1). Its range covers all of 2025, so every booking date falls
        // inside it.
        year.ExecuteSQL(QStringLiteral("INSERT INTO STAPEL (ID, NR, NAME, VON, BIS, KZGESCHLOSSEN, BUCHUNGSJAHR) "
                                       "VALUES (1, 1, 'Jahr', ?, ?, 0, '2025')"),
                        {conv::dateTime(QDate(2025, 1, 1)), conv::dateTime(QDate(2025, 12, 31))}, objekt,
                        QStringLiteral("fill"));
        const DBStatement booking(QStringLiteral(
            "INSERT INTO BUCHUNGEN (ID, STAPELNR, LFD_NR, KONTO, GEGENKONTO, WKZ, BETRAGSOLL, BETRAGHABEN, HABEN_SOLL, "
            "BELEG_DAT, BELEG_NR, BUCHTEXT, STEUERBETRAG, NR_STEUER, ID_BJOURNAL, ID_MITGLIED, ID_SPENDE, "
            "nr_kostenstelle1, nr_kostenstelle2, nr_kostentraeger1, nr_kostentraeger2, KZGEBUCHT, BUCHUNGSART, "
            "STEUERKONTO, SEITE_PN) VALUES (?, 1, ?, ?, ?, 'EUR', ?, ?, 'S', ?, ?, ?, 0, 0, ?, ?, 0, 0, 0, 0, 0, 0, ?, "
            "0, 0)"));
        const int bookings = benchrun::scaled(kBookings);
        // At full size 10000 / 2000 = 5, so every fifth booking is linked. The scaled link count
        // must be neither zero nor above the booking count, otherwise this line or the modulo in
        // the loop divides by zero.
        const int linkedEvery = bookings / benchrun::scaled(kLinked);
        for (int id = 1; id <= bookings; ++id) {
            const double amount = 10.0 + id % 97;
            const bool linked = id % linkedEvery == 0;
            // Booking 5 goes from account 1050 to 1350 (35 % 50 = 35) with 15.00 on both sides, is
            // dated 6 January and belongs to member 6. The modulo terms keep accounts within 1000
            // to 1490, days within the year and members within 1 to 400.
            year.ExecuteNative(booking,
                               {id, id, 1000 + (id % kAccounts) * 10, 1000 + ((id * 7) % kAccounts) * 10, amount,
                                amount, conv::dateTime(QDate(2025, 1, 1).addDays(id % 365)), id,
                                QStringLiteral("Beitrag %1").arg(id), linked ? 1 : 0, linked ? 1 + id % kMembers : 0,
                                linked ? QStringLiteral("Zahlung LS") : QString()},
                               objekt, QStringLiteral("fill"));
        }
        year.CommitTrans();
    }

    // The batch open again and the member rows gone, for the next round.
    void reopen()
    {
        clsDbLayer &year = *fibu.MyBuchungsjahr()->myDbLayer();
        year.ExecuteSQL(QStringLiteral("UPDATE BUCHUNGEN SET KZGEBUCHT = FALSE"), {}, QStringLiteral("bench"),
                        QStringLiteral("reopen"));
        year.ExecuteSQL(QStringLiteral("UPDATE STAPEL SET KZGESCHLOSSEN = FALSE"), {}, QStringLiteral("bench"),
                        QStringLiteral("reopen"));
        // Without this the rows of earlier rounds would pile up and the count reported at the end
        // would cover more than one round.
        members.db().ExecuteSQL(QStringLiteral("DELETE FROM BJOURNAL"), {}, QStringLiteral("bench"),
                                QStringLiteral("reopen"));
    }
};

void BM_PostBatch10000Bookings2000MemberLinks(benchmark::State &state)
{
    PostingBench b;
    for (auto _ : state) {
        state.PauseTiming();
        b.reopen();
        // Fetched only after reopen() has changed the tables by plain SQL, and while the clock is
        // stopped, so loading the batch is not measured.
        const std::shared_ptr<clsFIBUSTAPELItem> batch = b.fibu.MyBuchungsjahr()->Stapel(true)->Item(1);
        accounting::batches::MemberPosting side(b.members.application);
        state.ResumeTiming();
        const fibu::PostingResult result = fibu::postBatch(*b.fibu.MyBuchungsjahr(), *batch, side);
        if (!result.posted)
            state.SkipWithError(result.message.toStdString().c_str());
    }
    state.counters["Mitgliedsbuchungen"] = double(b.members.count(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")));
    if (b.members.errors.Count() > 0)
        state.SkipWithError("errors recorded");
}
// Two fixed rounds keep the library from choosing the count itself, which would repeat the costly
// untimed reopening.
BENCHMARK(BM_PostBatch10000Bookings2000MemberLinks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
