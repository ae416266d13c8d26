// The cash report of a cash box with its carry-forward, and the donation list.

#include "ReportFixture.h"

#include "reports/MemberReports.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/dues/clsBJOURNAL.h"

namespace {

class CashReportsTest : public ReportFixture
{
protected:
    // The cash box (cash account 1000, 200,00 brought forward on 30 November) and five bookings: receipts of
    // 100,00 and 50,00, an expense of 30,00 with a long text, a negative receipt, and a receipt of 999,00 that is
    // not marked. Returns the IDs of the marked ones.
    QList<qint32> addCashBox()
    {
        box = application->Kasse_Einstellungen()->Add(pattern::StatusNew);
        box->setNR(1);
        box->setNAME(QStringLiteral("Hauptkasse"));
        box->setFIBU_KASSENKONTO(1000);
        box->setVORTRAG(200);
        box->setKASSENVORTRAG(day(2026, 11, 30));
        box->Apply();
        EXPECT_EQ(errors.Count(), 0) << errorText();
        struct Row
        {
            double in, out;
            qint32 beleg;
            QDateTime date;
            const char *text;
            qint32 steuer, konto, kst, ktr;
        };
        const Row rows[] = {
            {100, 0, 1, day(2026, 12, 1), "Getränkeverkauf", 0, 8400, 10, 0},
            {50, 0, 2, day(2026, 12, 5), "Startgelder", 3, 8300, 0, 2},
            {0, 30, 0, day(2026, 12, 3), "Reinigungsmittel und Müllbeutel für das Vereinsheim am Sportplatz", 0, 0, 0,
             0},
            {-5, 0, 4, day(2026, 12, 4), "Rückgabe", 0, 8400, 0, 0},
            {999, 0, 5, day(2026, 12, 9), "Nicht markiert", 0, 8400, 0, 0},
        };
        QList<qint32> marked;
        for (const Row &row : rows) {
            const auto booking = box->Buchungen()->Add(pattern::StatusNew);
            booking->setEINNAHMEN(row.in);
            booking->setAUSGABEN(row.out);
            booking->setBELEGNR(row.beleg);
            booking->setBELEGDATUM(row.date);
            booking->setBUCHUNGSTEXT(QString::fromUtf8(row.text));
            booking->setNR_STEUER(row.steuer);
            booking->setGEGENKONTO(row.konto);
            booking->setNR_KOSTENSTELLE(row.kst);
            booking->setNR_KOSTENTRAEGER(row.ktr);
            booking->Apply();
            EXPECT_EQ(errors.Count(), 0) << errorText();
            if (row.beleg != 5)
                marked << booking->ID();
        }
        return marked;
    }

    // The cash box's carry-forward as stored: "amount date".
    QString storedCarryForward()
    {
        const DBRecordsetPtr row =
            db().OpenNative(QStringLiteral("SELECT VORTRAG, KASSENVORTRAG FROM KASSE_EINSTELLUNGEN WHERE ID = ?"),
                            {box->ID()}, QStringLiteral("Test"), QStringLiteral("storedCarryForward"));
        if (!row || row->Eof())
            return QStringLiteral("none");
        return money::Amount::fromDouble(row->Value(0).toDouble()).toText() + QLatin1Char(' ') +
               reports::dateText(conv::CDate(row->Value(1)));
    }

    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> box;
};

// The report of the marked bookings, placed column by column; the caller opens the preview.
TEST_F(CashReportsTest, TheCashReport)
{
    const QList<qint32> marked = addCashBox();
    reports::Kassenbericht(club(), *box, marked, false);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_FALSE(windows.contains(QStringLiteral("Vorschau")));
    expectPositions(QStringLiteral("Kassenbericht"));
    EXPECT_EQ(storedCarryForward(), QStringLiteral("200,00 30.11.2026"));
}

// The carry-forward: the new stock and the latest printed voucher date when the bookings go to the accounting,
// nothing without. A stock of exactly 0 is carried forward too; without a printed booking the date becomes empty.
TEST_F(CashReportsTest, TheCarryForward)
{
    struct Case
    {
        const char *what;
        bool carry;
        double opening;
        bool noneMarked;
        const char *stored;
        const char *lastLine; // its words
    };
    const Case cases[] = {
        {"carried forward", true, 200, false, "320,00 05.12.2026", "Neuer Bestand: 320,00"},
        {"not carried forward", false, 200, false, "200,00 30.11.2026", "Neuer Bestand: 320,00"},
        {"a new stock of 0", true, -120, false, "0,00 05.12.2026", "Neuer Bestand: 0,00"},
        {"nothing marked", true, 200, true, "200,00 ", "Neuer Bestand: 200,00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        execute(QStringLiteral("DELETE FROM KASSE_BUCHUNGEN"));
        execute(QStringLiteral("DELETE FROM KASSE_EINSTELLUNGEN"));
        application->Reload();
        const QList<qint32> marked = addCashBox();
        box->setVORTRAG(c.opening);
        box->Apply();
        reports::Kassenbericht(club(), *box, c.noneMarked ? QList<qint32>() : marked, c.carry);
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(storedCarryForward(), QString::fromUtf8(c.stored));
        const QStringList lines = printout();
        EXPECT_EQ(lines.last().simplified(), QStringLiteral("*|") + QString::fromUtf8(c.lastLine))
            << lines.join(QLatin1Char('\n'));
    }
}

class DonationListTest : public ReportFixture
{
protected:
    // Carla's donation, a cancelled one, one on an account without owner, one of a donor with a name of 30
    // characters and an amount that fills its column, and dues booked as a donation.
    void SetUp() override
    {
        ReportFixture::SetUp();
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, ZAHLART, "
                               "KZEHEMALIG) VALUES (21, 21, 21, 8, 'Carla', 'Berger', 'RE', FALSE), "
                               "(22, 22, 22, 1234, 'Hildegard-Wilhelmine', 'Ostermann', 'RE', FALSE)"));
        execute(QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (801, 'SPENDE', 91, 'Geldspende'), "
                               "(802, 'SPENDE', 92, 'Sachspende Jugendabteilung')"));
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME) VALUES (911, 'B', 11, 'Jahresbeitrag')"));
        struct Donation
        {
            int id, account, member;
            const char *art;
            int kind;
            double amount;
            bool cancelled;
            QDateTime date;
        };
        const Donation donations[] = {
            {1, 21, 8, "2", 91, 50, false, day(2026, 3, 10)},
            {2, 21, 8, "2", 91, 100, true, day(2026, 4, 1)},
            {3, 99, 15, "2", 92, 25.5, false, day(2026, 5, 2)},
            {4, 22, 1234, "2", 92, 1234567.89, false, day(2026, 6, 3)},
            {5, 21, 8, "4", 11, 120, false, day(2026, 7, 4)},
        };
        for (const Donation &d : donations)
            execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, BUCH_DAT, SOLL, HABEN, BS_NR, "
                                   "KZSTORNIERT, BUCH_TEXT) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, 'Spende')"),
                    {d.id, d.account, d.member, QString::fromUtf8(d.art), d.date, d.amount, d.kind, d.cancelled});
    }

    std::shared_ptr<clsBJOURNAL> donations()
    {
        auto list = std::make_shared<clsBJOURNAL>();
        list->OpenCollection(QStringLiteral("SELECT * FROM BJOURNAL ORDER BY ID"));
        return list;
    }
};

// Cancelled donations are left out of the lines and the sum; the list opens the preview itself.
TEST_F(DonationListTest, TheDonationList)
{
    const auto list = donations();
    reports::Spendenliste(club(), *list, QStringLiteral("2026"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(windows.last(), QStringLiteral("Vorschau"));
    expectPrintout(QStringLiteral("Spendenliste"));
}

// An amount wider than its column prints empty with an error, and the list goes on to its sum and preview.
TEST_F(DonationListTest, AnAmountTooWideForItsColumn)
{
    execute(QStringLiteral("UPDATE BJOURNAL SET HABEN = 12345678.9 WHERE ID = 4"));
    const auto list = donations();
    reports::Spendenliste(club(), *list, QStringLiteral("2026"));
    ASSERT_EQ(errors.Count(), 1) << errorText();
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("XF_RightAlign"));
    EXPECT_EQ(windows.last(), QStringLiteral("Vorschau"));
    const QStringList lines = printout();
    EXPECT_TRUE(
        lines.contains(QStringLiteral("|1234         Hildegard-Wilhelmine Oster Sachspende Jugenda 03.06.2026 ")))
        << lines.join(QLatin1Char('\n'));
    EXPECT_EQ(lines.last(), QStringLiteral("|Summe der Spenden: 12345874,40"));
}

} // namespace
