// The list and the error list of a debit-position run.

#include "RunListRows.h"

#include "reports/MemberReports.h"

using runlists::Booking;

namespace {

// The tests either store bookings by hand and read the run back with storedRun(), or let a run
// execute and print it from memory. Both ways end in the same report functions.
class RunListsTest : public runlists::RunListFixture
{
protected:
    // Anna (member 7) pays for herself in Fußball and Tennis; Carla (8) pays for herself and for her son Ben (9),
    // whose debit is moved to her account; Emilian (12) has a name of 32 characters; the Förderverein (no member)
    // has a booking without amount.
    void addMembers()
    {
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, JB, JB2, JB3, JB4, JB5) VALUES "
                               "(901, 'A', 1, 'Fußball', 0, 0, 0, 0, 0), (902, 'A', 2, 'Tennis', 0, 0, 0, 0, 0)"));
        // ZAHL_ADINR names the payer: Ben, address 3, has 2 and so is paid for by Carla, while the
        // others name themselves.
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, GEBTAG, "
                               "ZAHLART, KZEHEMALIG) VALUES "
                               "(1, 1, 1, 7, 'Anna', 'Albrecht', ?, 'RE', FALSE), "
                               "(2, 2, 2, 8, 'Carla', 'Berger', NULL, 'RE', FALSE), "
                               "(3, 3, 2, 9, 'Ben', 'Berger', ?, 'RE', FALSE), "
                               "(4, 4, 4, 12, 'Emilian', 'Eberhardt-Langenscheidt', NULL, 'RE', FALSE), "
                               "(5, 5, 5, 0, '', 'Förderverein Jugend', NULL, 'RE', FALSE)"),
                {day(1980, 5, 24), day(2012, 3, 3)});
        addRun();
        // The fields are ID, address, member number, debit, credit, department and dues key, then
        // remark and period. Ben's 48,00 takes three bookings: 3 debits Carla's address under his
        // number 9, 4 debits his own and 5 credits it again, so his account ends at zero. Debits
        // less credits of all eight come to 1.522,50.
        for (const Booking &b :
             {Booking{1, 1, 7, 120, 0, 1, 11}, Booking{2, 1, 7, 60, 0, 2, 21},
              Booking{3, 2, 9, 48, 0, 1, 12, "Zahlung für Berger, Ben"}, Booking{4, 3, 9, 48, 0, 1, 12},
              Booking{5, 3, 9, 0, 48, 1, 12, "Umbuchung auf Berger, Carla"}, Booking{6, 2, 8, 60, 0, 2, 21},
              Booking{7, 4, 12, 1234.5, 0, 1, 11, "", "01.26-12.26"}, Booking{8, 5, 0, 0, 0, 2, 22}})
            addBooking(b);
    }
};

TEST_F(RunListsTest, TheListOfARun)
{
    addMembers();
    auto run = storedRun();
    ASSERT_TRUE(run);
    reports::Sollstellungsliste(club(), *run);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(windows,
              (QStringList{QStringLiteral("Warten an"), QStringLiteral("Drucker"), QStringLiteral("Warten aus")}))
        << "the caller opens the preview";
    expectPrintout(QStringLiteral("Sollstellungsliste"));
}

TEST_F(RunListsTest, TheErrorListOfARun)
{
    addMembers();
    // The errors carry their own IDs, 101 and 102, apart from the bookings' 1 to 8.
    addError(101, 1, 1, 11, QStringLiteral("Für den Beitragsschlüssel ist kein Betrag hinterlegt."));
    addError(102, 3, 1, 12, QStringLiteral("Der Zahler hat keine Bankverbindung."));
    auto run = storedRun();
    ASSERT_TRUE(run);
    reports::Sollstellungsfehlerliste(club(), *run);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(windows,
              (QStringList{QStringLiteral("Warten an"), QStringLiteral("Drucker"), QStringLiteral("Warten aus")}));
    expectPrintout(QStringLiteral("Sollstellungsfehlerliste"));
}

// Without lines each list still prints its header; the run list its totals as 0,00.
TEST_F(RunListsTest, ARunWithoutLines)
{
    // Only the run itself is added, with no members, departments or bookings.
    addRun();
    auto run = storedRun();
    ASSERT_TRUE(run);
    reports::Sollstellungsliste(club(), *run);
    QStringList printed = printout();
    ASSERT_GE(printed.size(), 5);
    // Four empty lines stand before the total. They are checked with it, so an extra line or a
    // missing one shows up as well.
    EXPECT_EQ(printed.mid(printed.size() - 5),
              (QStringList{"|", "|", "|", "|",
                           QStringLiteral("*|Summe der sollgestellten Beträge: ") + QString(46, QLatin1Char(' ')) +
                               QStringLiteral("0,00")}));
    reports::Sollstellungsfehlerliste(club(), *run);
    // Has to be read anew: the second list has replaced the first in the spooler, as the document
    // count below confirms.
    printed = printout();
    ASSERT_EQ(printed.size(), 6) << printed.join(QLatin1Char('\n'));
    EXPECT_EQ(printed[3], QStringLiteral("|Sollstellungsliste per 15.01.2026"));
    EXPECT_EQ(drucker.Dokumente()->Count(), 1);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// Amounts too wide for their field print empty and are recorded, and the list goes on; a transfer remark that
// leaves no room before the credit column ends the list with its error recorded.
TEST_F(RunListsTest, WhatDoesNotFitItsField)
{
    // The statement has one placeholder, filled from value, and changes a single row of the
    // standard bookings. A null procedure means that no error is expected.
    struct Case
    {
        const char *what;
        const char *sql;
        QVariant value;
        int errors;
        const char *procedure;
        const char *printedLast;
    };
    // Booking 7 with 1.234,50, 8 characters, still prints, but 10.000,00 needs 9. The amount left
    // out still counts: 1.522,50 less 120 plus 10.000 is 11.402,50. In department 2 the bookings 2
    // and 6 bring 60 each, so 999.880 makes exactly 1.000.000,00. The remark starts after 11
    // blanks and would end at column 74, too close to the credit that ends at 80; Ben's debit
    // above it stays the last line, without totals.
    const Case cases[] = {
        {"a debit of 10000", "UPDATE BJOURNAL SET SOLL = ? WHERE ID = 1", 10000.0, 1, "XF_RightAlign",
         "|Summe der sollgestellten Beträge:                                          11.402,50"},
        {"a department total of 1.000.000,00 fits its 12 characters", "UPDATE BJOURNAL SET SOLL = ? WHERE ID = 3",
         999880.0, 0, nullptr, "|Summe der sollgestellten Beträge:                                       1.001.354,50"},
        {"a department total of 10.000.000,00 does not", "UPDATE BJOURNAL SET SOLL = ? WHERE ID = 3", 9999880.0, 1,
         "XF_RightAlign", "|Summe der sollgestellten Beträge:                                      10.001.354,50"},
        {"a remark of 63 characters", "UPDATE SOLLSTELLUNG_LOG SET BEMERKUNG = ? WHERE ID = 5",
         QString(QStringLiteral("Umbuchung auf ") + QString(49, QLatin1Char('x'))), 1, "Sollstellungsliste",
         "|[00009] Berger, Ben                      1     12 2026         48,00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // addMembers inserts the same IDs for each case, so the rows of the case before have to
        // go, along with the change made to them.
        execute(QStringLiteral("DELETE FROM BJOURNAL"));
        execute(QStringLiteral("DELETE FROM SOLLSTELLUNG_LOG"));
        execute(QStringLiteral("DELETE FROM SOLLSTELLUNGEN"));
        execute(QStringLiteral("DELETE FROM ADRESSEN"));
        execute(QStringLiteral("DELETE FROM STAMM1"));
        addMembers();
        // A department name of 30 characters leaves 12 for its total, which Carla's unprinted debit for Ben fills.
        execute(QStringLiteral("UPDATE SOLLSTELLUNG_LOG SET ABTEILUNG = 2 WHERE ID = 3"));
        execute(QStringLiteral("UPDATE STAMM1 SET NAME = ? WHERE NR = 2"),
                {QStringLiteral("Tennis und Badminton Jugend AB")});
        // Comes after the standard rows, which it changes, and before storedRun, which reads them.
        execute(QString::fromUtf8(c.sql), {c.value});
        // Errors of the case before would otherwise count here and take the place of Item(1).
        errors.Clear();
        auto run = storedRun();
        ASSERT_TRUE(run);
        reports::Sollstellungsliste(club(), *run);
        ASSERT_EQ(errors.Count(), c.errors) << errorText();
        // Without an expected error there is no first entry to look at.
        if (c.procedure) {
            EXPECT_EQ(errors.Item(1)->Routine, QString::fromUtf8(c.procedure));
        }
        EXPECT_EQ(windows.last(), QStringLiteral("Warten aus")) << "also when the list stops";
        windows.clear();
        QStringList printed = printout();
        // Some lines, the totals among them, start with "*|" instead of "|". The mark is taken off
        // so that the expected texts can be written the same way.
        printed.replaceInStrings(QStringLiteral("*|"), QStringLiteral("|"));
        EXPECT_EQ(printed.last(), QString::fromUtf8(c.printedLast)) << printed.join(QLatin1Char('\n'));
    }
}

// A run just executed holds its lines in the order written, its bookings in memory: Ben's dues go to Carla, who
// pays for him.
TEST_F(RunListsTest, TheListOfARunJustExecuted)
{
    // Enters the user and gives it the right RechtSollstellung before the run is executed.
    execute(QStringLiteral("INSERT INTO USER (ID, LOGIN) VALUES (1, 'admin')"));
    execute(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (1, 1, ?)"),
            {qint32(clsSOLLSTELLUNGENItem::RechtSollstellung)});
    // Dues key 11 belongs to department 1, and its 48 is the amount that appears in the list.
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, ZW, JB, JB2, JB3, JB4, JB5, ZEICHEN1, "
                           "ABTEILUNG_NR) VALUES (901, 'A', 1, 'Fußball', '', 0, 0, 0, 0, 0, 0, '', 0), "
                           "(911, 'B', 11, 'Jugend', '1', 1, 48, 0, 0, 0, 0, 'Beitrag', 1)"));
    // Carla is in no department and has no dues key, so the run finds dues for Ben alone and Carla
    // comes in only as his payer.
    execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, GEBTAG, ZAHLART, "
                           "KZEHEMALIG, OFFEN) VALUES (2, 2, 2, 8, 'Carla', 'Berger', ?, 'RE', FALSE, 0), "
                           "(3, 3, 2, 9, 'Ben', 'Berger', ?, 'RE', FALSE, 0)"),
            {day(1980, 1, 1), day(2012, 3, 3)});
    execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG) VALUES (31, 3, 1)"));
    execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES "
                           "(1, 'B', 3, 1, 11)"));
    const auto run = application->Sollstellungen()->Add(pattern::StatusNew);
    run->setSollstellungDatum(day(2026, 1, 15));
    run->setBuchungsDatum(day(2026, 1, 15));
    run->setKZAUTOBS(true);
    run->setSELEKTIONSTYP(1);
    for (const char *criterion : {"1", "2", "3", "4"})
        run->letByName(QStringLiteral("SELKRITERIUM") + QLatin1String(criterion), QStringLiteral("-1"));
    run->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // One debit for Carla and a debit with its credit for Ben, all from a single dues key.
    ASSERT_EQ(run->Protokoll()->CountAll(), 3);
    // Takes the executed object itself and not a run read back from the tables, so that the report
    // has to cope with lines in the order written.
    reports::Sollstellungsliste(club(), *run);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    const QStringList printed = printout();
    // Name to column 36, department to 42, dues key to 49, period from 51, debit to 68; the credit to 80.
    const QString debit =
        QString(QStringLiteral("[00009] Berger, Ben").leftJustified(36) + QStringLiteral("     1     11 2026"))
            .leftJustified(61) +
        QStringLiteral("  48,00");
    // The remark follows 11 blanks and is filled up to column 73; the 7 characters of the amount
    // then end at 80.
    const QString credit =
        QString(QString(11, QLatin1Char(' ')) + QStringLiteral("Umbuchung auf Berger, Carla")).leftJustified(73) +
        QStringLiteral("  48,00");
    // Eight header lines come first, so index 8 is the first body line. Ben's debit and credit
    // must follow each other directly, with nothing of Carla's between them.
    EXPECT_EQ(printed.mid(8, 2), (QStringList{QLatin1Char('|') + debit, QLatin1Char('|') + credit}))
        << printed.join(QLatin1Char('\n'));
    // Carla's debit for Ben, not printed, and Ben's transfer count the amount once.
    EXPECT_TRUE(printed.contains(QStringLiteral("|Summe Fußball: ").leftJustified(46) + QStringLiteral("48,00")))
        << printed.join(QLatin1Char('\n'));
}

} // namespace
