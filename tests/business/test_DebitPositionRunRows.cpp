// Every row a debit-position run writes on a small club of several kinds of members, pinned to a stored text: the
// bookings and protocol lines, the stamps and quantities of the charged assignments, the copies its undo needs, the
// assignment it replaces by its successor, the meter reading, the open balances, the run's own row and the counters.
// Each value is written as SQLite's quote() gives it, so that a number stored as text or a whole number stored as a
// real shows. How a difference from the stored text shows: PinnedRows.h.

#include "DebitPositionFixture.h"
#include "PinnedRows.h"

#include "platform/Clock.h"

#include <QRegularExpression>

using namespace debitposition;

namespace {

class DebitPositionRunRows : public DebitPositionFixture
{
protected:
    void SetUp() override
    {
        DebitPositionFixture::SetUp();
        // The stamps of the rows are the run's time.
        platform::setFixedNow(conv::dateTime(QDate(2026, 3, 15), QTime(10, 30)));
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME) VALUES (3001, 'A', 1, 'Fußball'), (3002, 'A', "
                               "2, 'Tennis')"));
        addKey({.nr = 1, .jb = 120});
        addKey({.nr = 2, .zw = 4, .jb = 10, .text = "Monatsbeitrag"});
        addKey({.nr = 3,
                .jb = 50,
                .text = "Familie",
                .berechArt = "4",
                .jb2 = 80,
                .jb3 = 100,
                .pers1 = 1,
                .pers2 = 2,
                .pers3 = 3});
        addKey({.nr = 4, .jb = 10, .text = "Stunden", .berechArt = "2", .me = "h"});
        addKey({.nr = 5, .jb = 2.5, .text = "Wasser", .berechArt = "3", .me = "m³"});
        addKey({.nr = 6, .jb = 60, .text = "Jugend", .bisAlter = 18});
        addKey({.nr = 7, .jb = 130, .text = "Erwachsene"});
        addKey({.nr = 8, .jb = 30, .text = ""});
        execute(QStringLiteral("INSERT INTO BSFORTSCHREIBUNG (ID, BSNR_VON, BSNR_BIS) VALUES (1, 6, 7)"));
        // Anna pays for herself and for Bea; the Conrads are a family whose head holds the family key; Dora joined
        // in February and pays monthly; Emil outgrew the youth key; Fritz's key has no booking text; Greta is
        // charged hours and water; Hans paid the year already; Ida's membership rests all year.
        addMember({.adrInr = 1, .name1 = "Albrecht", .vorname = "Anna"});
        addMember({.adrInr = 2, .name1 = "Berger", .vorname = "Bea", .gebtag = day(1990, 5, 5), .payer = 1});
        addMember({.adrInr = 3, .name1 = "Conrad", .vorname = "Carl", .gebtag = day(1975, 3, 3), .famNr = 7});
        addMember({.adrInr = 4, .name1 = "Conrad", .vorname = "Clara", .gebtag = day(1977, 4, 4), .famNr = 7});
        addMember({.adrInr = 5,
                   .name1 = "Dorn",
                   .vorname = "Dora",
                   .gebtag = day(1985, 6, 6),
                   .department = 2,
                   .eintritt = day(2026, 2, 1)});
        addMember({.adrInr = 6, .name1 = "Ernst", .vorname = "Emil", .gebtag = day(2000, 1, 1)});
        addMember({.adrInr = 7, .name1 = "Fuchs", .vorname = "Fritz"});
        addMember({.adrInr = 8, .name1 = "Graf", .vorname = "Greta"});
        addMember({.adrInr = 9, .name1 = "Hahn", .vorname = "Hans"});
        addMember({.adrInr = 10,
                   .name1 = "Iden",
                   .vorname = "Ida",
                   .stillVon = day(2025, 12, 1),
                   .stillBis = day(2026, 12, 31)});
        assign({.id = 10, .adrInr = 1, .nrBs = 1});
        assign({.id = 11, .adrInr = 2, .nrBs = 1});
        assign({.id = 12, .adrInr = 3, .nrBs = 3});
        assign({.id = 13, .adrInr = 5, .nrBs = 2, .department = 2});
        assign({.id = 14, .adrInr = 6, .nrBs = 6});
        assign({.id = 15, .adrInr = 7, .nrBs = 8});
        assign({.id = 16, .adrInr = 8, .nrBs = 4, .zahl2 = 3});
        assign({.id = 17, .adrInr = 8, .nrBs = 5, .datum4 = day(2026, 3, 1), .zahl2 = 100, .zahl3 = 140});
        assign({.id = 18, .adrInr = 9, .nrBs = 1, .datum3 = day(2026, 1, 1), .bezahltBis = day(2026, 12, 31)});
        assign({.id = 19, .adrInr = 10, .nrBs = 1});
        execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, BUCH_DAT, WKZ, SOLL, HABEN, NAME, BUCH_TEXT, "
                               "BS_NR) VALUES (1, 1, '1', 46000, '1', 0, 20, 'Albrecht, Anna', 'Zahlung', 1)"));
        // What the payment left, as the booking and the records' saves write it: Anna and Bea, whom she pays for,
        // hold Anna's credit.
        execute(QStringLiteral("UPDATE ADRESSEN SET OFFEN = -20 WHERE ADR_INR = 1"));
        execute(QStringLiteral("UPDATE ADRESSEN SET OFFEN_ZAHLER = -20 WHERE ZAHL_ADINR = 1"));
    }

    void TearDown() override
    {
        platform::setFixedNow(QDateTime());
        DebitPositionFixture::TearDown();
    }

    // Every row of every table with each value as SQLite quotes it, the counters included; the tables named in
    // `restamped` without the stamp of their rows (last writer, time of change, count of updates).
    QStringList rows(const QStringList &restamped = {})
    {
        QStringList tables;
        db().ReadRowsNative(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> "
                           "'sqlite_' ORDER BY name"),
            {}, QStringLiteral("Test"), QStringLiteral("rows"), [&tables](const DBRow &row) {
                tables << row.text(0);
                return true;
            });
        QStringList all;
        for (const QString &table : tables) {
            QStringList quoted;
            const bool unstamped = restamped.contains(table);
            db().ReadRowsNative(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(table), {},
                                QStringLiteral("Test"), QStringLiteral("rows"), [&quoted, unstamped](const DBRow &row) {
                                    const QString name = row.text(0);
                                    if (!unstamped ||
                                        (name != QLatin1String("LAENDERUNG") && name != QLatin1String("LUSER") &&
                                         name != QLatin1String("ZR_VERSION")))
                                        quoted << QStringLiteral("quote(\"%1\")").arg(name);
                                    return true;
                                });
            db().ReadRowsNative(QStringLiteral("SELECT '%1' || '|' || %2 FROM \"%1\"")
                                    .arg(table, quoted.join(QStringLiteral(" || '|' || "))),
                                {}, QStringLiteral("Test"), QStringLiteral("rows"), [&all](const DBRow &row) {
                                    all << row.text(0);
                                    return true;
                                });
        }
        all.sort();
        return all;
    }
};

TEST_F(DebitPositionRunRows, TheRunWritesThePinnedRowsAndItsUndoTakesThemBack)
{
    // The undo puts back what the run changed in the assignments and reckons the open balances from the journal again,
    // stamped as a save of each.
    const QStringList restamped{QStringLiteral("ADRESSEN"), QStringLiteral("BEITRAGSSCHLUESSEL")};
    const QStringList unstampedBefore = rows(restamped);
    const QStringList before = rows();
    const auto run = newRun(day(2026, 3, 15));
    run->Execute(nullptr, false);
    const QStringList written = QStringList{QStringLiteral("## run of 15.03.2026: %1 errors").arg(errors.Count())} +
                                pinnedrows::changes(before, rows());
    pinnedrows::expectPinned(written,
                             QStringLiteral(KALVERA_SOURCE_DIR "/tests/business/expected/debit_position_run.txt"),
                             QStringLiteral("debit_position_run.actual"));

    run->Undo();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // What the undo leaves beside the club as it was: the run's own row deleted, the counters risen, and the rows
    // it put back stamped once more than the run left them.
    EXPECT_EQ(nativeScalar(QStringLiteral("SELECT GROUP_CONCAT(ID || ':' || ZR_VERSION) FROM (SELECT ID, ZR_VERSION "
                                          "FROM BEITRAGSSCHLUESSEL ORDER BY ID)"))
                  .toString(),
              QStringLiteral("10:2,11:2,12:2,13:2,14:0,15:0,16:2,17:2,18:0,19:0"));
    const QStringList left = pinnedrows::changes(unstampedBefore, rows(restamped))
                                 .filter(QRegularExpression(QStringLiteral("^[-+] (?!SATZZAEHLER|"
                                                                           "SOLLSTELLUNGEN\\|)")));
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char('\n')).toStdString();
}

} // namespace
