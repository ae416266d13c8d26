// A new club's first client made through the client dialog on the standard chart of accounts, a year of a sports
// club's bookings typed into it and posted from the batch list, and its evaluations printed through their print
// dialogs: the profit and loss by sphere, the balance sheet and a quarter's VAT return, each read back from the PDF
// and held against hledger's reckoning of the stored bookings or a sum of the stored rows.

#include "WindowFixture.h"

#include "HledgerCheck.h"
#include "PdfPrinting.h"

#include "accounting/batches/bapiFIBUSTAPEL.h"
#include "accounting/batches/BatchRights.h"
#include "accounting/batches/conFIBUSTAPEL.h"
#include "accounting/printing/fFIBUDruckeigenschaften.h"
#include "accounting/window/ReportLaunchers.h"
#include "controls/basisTextbox.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZE.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZEItem.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUBUCHUNGENItem.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "platform/BasicConversions.h"
#include "platform/DataGrid.h"
#include "reports/accounting/Evaluations.h"

#include <QRadioButton>

namespace {

// One booking as the treasurer types it: the money account, its side, the account it is booked against, the gross
// amount and the tax key (0: none).
struct Entry
{
    QDate date;
    const char *text;
    qint32 konto;
    const char *side; // "S": money comes in on konto; "H": it goes out
    qint32 gegenkonto;
    double gross;
    qint32 taxKey = 0;
};

// The year of a sports club, by quarter.
const std::vector<std::vector<Entry>> clubYear = {
    {{{2026, 1, 1}, "Eröffnung Bank", 1100, "S", 9000, 8500.00},
     {{2026, 1, 1}, "Eröffnung Kasse", 1000, "S", 9000, 350.00},
     {{2026, 1, 15}, "Mitgliedsbeiträge Lastschrift", 1100, "S", 2000, 14250.00},
     {{2026, 1, 20}, "Aufnahmegebühren", 1000, "S", 2010, 150.00},
     {{2026, 2, 5}, "Spende Autohaus", 1100, "S", 2100, 500.00},
     {{2026, 2, 10}, "Übungsleiterpauschalen", 1100, "H", 2500, 2400.00},
     {{2026, 2, 28}, "Verbandsabgaben", 1100, "H", 2600, 1180.00},
     {{2026, 3, 15}, "Getränke Sportfest", 1000, "S", 6000, 595.00, 2},
     {{2026, 3, 15}, "Getränkeeinkauf", 1100, "H", 6500, 238.00, 4},
     {{2026, 3, 20}, "Kuchen außer Haus", 1000, "S", 6010, 53.50, 1},
     {{2026, 3, 31}, "Kontoführung", 1100, "H", 2720, 45.60}},
    {{{2026, 4, 10}, "Zuschuss der Gemeinde", 1100, "S", 2210, 1200.00},
     {{2026, 4, 15}, "Hallenmiete", 1100, "H", 2630, 960.00},
     {{2026, 5, 2}, "Eintritt Heimspiel", 1000, "S", 4000, 428.00, 1},
     {{2026, 5, 2}, "Schiedsrichter", 1000, "H", 4500, 120.00},
     {{2026, 5, 20}, "Trikotwerbung", 1100, "S", 6100, 2380.00, 2},
     {{2026, 6, 3}, "Wettkampfbälle", 1100, "H", 4530, 297.50, 4},
     {{2026, 6, 3}, "Vorsteuer Sammelbeleg, von Hand", 1100, "H", 1820, 12.35},
     {{2026, 6, 30}, "Versicherung", 1100, "H", 2610, 612.40},
     {{2026, 6, 30}, "Bareinzahlung", 1100, "S", 1000, 600.00}},
    {{{2026, 7, 15}, "Minijob Platzwart", 1100, "H", 2520, 1560.00},
     {{2026, 7, 15}, "Abgaben Minijob", 1680, "H", 2530, 437.40},
     {{2026, 7, 31}, "Abgaben Minijob-Zentrale", 1100, "H", 1680, 437.40},
     {{2026, 8, 10}, "Zinsen Tagesgeld", 1110, "S", 3000, 84.17},
     {{2026, 9, 1}, "Kursgebühren", 1100, "S", 4020, 720.00},
     {{2026, 9, 30}, "Umsatzsteuer-Vorauszahlung", 1100, "H", 1880, 400.00}},
    {{{2026, 10, 5}, "Sportgeräte", 1100, "H", 2620, 845.90},
     {{2026, 11, 15}, "Weihnachtsfeier", 1000, "S", 6200, 714.00, 2},
     {{2026, 11, 30}, "Ehrungen", 1000, "H", 2730, 89.95},
     {{2026, 12, 10}, "Mitgliedsbeiträge Nachzügler", 1100, "S", 2000, 375.00},
     {{2026, 12, 20}, "Jugendfahrt", 1100, "H", 2750, 300.00}},
};

class StandardChartYear : public WindowFixture
{
protected:
    std::initializer_list<qint32> rights() const override
    {
        static const std::initializer_list<qint32> treasurer{201, 203, 205, accounting::batches::RechtStapelAnlegen,
                                                             accounting::batches::RechtStapelBuchen};
        return treasurer;
    }

    accreports::AccountingClub club() { return {pdf.drucker, *application, *accounting}; }

    // The booking of an entry, its tax split by the key as the key defines it: a rate "i.H." is contained in the
    // gross amount.
    void book(clsFIBUSTAPELItem &batch, const Entry &entry)
    {
        const money::Amount gross = money::Amount::fromDouble(entry.gross);
        money::Amount tax;
        qint32 taxAccount = 0;
        if (entry.taxKey != 0) {
            const auto keys = accounting->MyBuchungsjahr()->Steuersaetze();
            const qint32 position =
                keys->GetPosByValue(QString::number(entry.taxKey), clsFIBUSTEUERSAETZEItem::Prop::NR, true);
            ASSERT_GT(position, 0) << entry.taxKey;
            const auto key = keys->Item(position);
            ASSERT_EQ(key->ART(), QStringLiteral("i.H."));
            tax = money::Amount::fromCents(
                qRound64(double(gross.cents()) * key->PROZENTSATZ() / (100.0 + key->PROZENTSATZ())));
            taxAccount = key->USTKONTO().toInt();
        }
        const money::Amount net = gross - tax;
        const bool in = QLatin1String(entry.side) == QLatin1String("S");
        auto booking = batch.Buchungen()->Add(pattern::StatusNew);
        booking->setSTAPELNR(batch.ID());
        booking->setBELEG_DAT(conv::dateTime(entry.date));
        booking->setBELEG_NR(++voucher);
        booking->setBUCHTEXT(QString::fromUtf8(entry.text));
        booking->setKONTO(entry.konto);
        booking->setHABEN_SOLL(QString::fromLatin1(entry.side));
        booking->setGEGENKONTO(entry.gegenkonto);
        booking->setBETRAGSOLL((in ? gross : net).toDouble());
        booking->setBETRAGHABEN((in ? net : gross).toDouble());
        booking->setNR_STEUER(entry.taxKey);
        booking->setSTEUERKONTO(taxAccount);
        booking->setSTEUERBETRAG(tax.toDouble());
        booking->Apply();
        ASSERT_EQ(errors.Count(), 0) << entry.text << errorText().toStdString();
    }

    // What the stored rows give: the tax of the posted bookings of a batch under the tax keys of one kind.
    money::Amount storedTax(qint32 batchNr, qint32 typ)
    {
        return money::Amount::fromDouble(
            yearScalar(*accounting->MyBuchungsjahr(),
                       QStringLiteral("SELECT SUM(b.STEUERBETRAG) FROM BUCHUNGEN b JOIN STAPEL s ON s.ID = b.STAPELNR "
                                      "JOIN STEUERSAETZE k ON k.NR = b.NR_STEUER WHERE b.KZGEBUCHT = TRUE AND "
                                      "k.TYP = ? AND s.NR = ?"),
                       {typ, batchNr})
                .toDouble());
    }

    PdfPrinting pdf{errors};
    double voucher = 0;
};

TEST_F(StandardChartYear, ANewClubBooksAYearOnTheStandardChartAndItsEvaluationsAgree)
{
    if (hledger::executable().isEmpty() || !PdfPrinting::canRead())
        GTEST_SKIP() << "hledger or pdftotext is not installed";

    // The club's first client, its chart based on the standard chart the program ships.
    formScript = [](QDialog &form) {
        if (form.objectName() == QLatin1String("fFIBUMandant")) {
            form.findChild<basisTextbox *>(QStringLiteral("txtMandant"))->setText(QStringLiteral("TSV Musterstadt"));
            click(form, "cmdOK");
        } else if (form.objectName() == QLatin1String("fFIBUKontenrahmenAuswahl")) {
            EXPECT_TRUE(form.findChild<QRadioButton *>(QStringLiteral("optStandard"))->isChecked());
            choose(form, "txtStandard", QStringLiteral("Standardkontenrahmen Sportverein"));
            click(form, "cmdOK");
        }
    };
    const auto client = accounting::window::MandantWaehlen(nullptr) ? accounting->MyMandant() : nullptr;
    ASSERT_TRUE(client) << errorText().toStdString();
    EXPECT_EQ(formsShown, (QStringList{QStringLiteral("fFIBUMandant"), QStringLiteral("fFIBUKontenrahmenAuswahl")}));
    EXPECT_EQ(client->KURZNAME(), QStringLiteral("TSV Musterstadt"));
    client->setKZUSTVOR(true);
    client->setUSTVORINTERVALL(QStringLiteral("vierteljährlich"));
    client->Apply();
    const auto year = accounting->MyBuchungsjahr();
    ASSERT_TRUE(year);

    // A batch a quarter, each posted from the batch list when its bookings are typed.
    accounting::batches::conFIBUSTAPEL batches;
    for (size_t quarter = 0; quarter < clubYear.size(); ++quarter) {
        auto batch = year->Stapel(true)->Add(pattern::StatusNew);
        batch->setNR(qint32(quarter + 1));
        batch->setNAME(QStringLiteral("%1. Quartal").arg(quarter + 1));
        batch->setVON(conv::dateTime(QDate(2026, int(quarter) * 3 + 1, 1)));
        batch->setBIS(conv::dateTime(QDate(2026, int(quarter) * 3 + 1, 1).addMonths(3).addDays(-1)));
        batch->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();
        for (const Entry &entry : clubYear.at(quarter))
            ASSERT_NO_FATAL_FAILURE(book(*batch, entry));
        batches.SetParentObj();
        batches.list()->grid()->setRow(qint32(quarter + 1));
        answers = {platform::vbYes};
        click(*batches.list(), "cmdVerbuchen");
        EXPECT_EQ(lastMessage(),
                  QStringLiteral("Es wurden %1 Buchungen verarbeitet.").arg(clubYear.at(quarter).size()));
    }
    EXPECT_EQ(yearScalar(*year, QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE KZGEBUCHT = FALSE")).toInt(), 0);

    // hledger's reckoning of the stored bookings, each account debit positive.
    const QString journal = folder.filePath(QStringLiteral("jahr.journal"));
    ASSERT_TRUE(hledger::writeJournal(journal, hledger::storedJournal(*year->myDbLayer())));
    ASSERT_EQ(hledger::check(journal), QString());
    QString failure;
    const std::map<qint32, money::Amount> balances = hledger::balances(journal, failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    const auto result = [&balances](qint32 from, qint32 to) {
        money::Amount sum;
        for (const auto &[account, balance] : balances)
            if (account >= from && account <= to)
                sum -= balance;
        return sum;
    };

    // The profit and loss: each sphere's result and the club's, as hledger finds them in the accounts of the sphere.
    printWholeYear(club(), QStringLiteral("GUV"), &accreports::printGUV);
    const QString guv = pdf.printedText();
    const std::pair<const char *, std::pair<qint32, qint32>> spheres[] = {
        {"A Ideeller Bereich", {2000, 2999}},
        {"B Vermögensverwaltung", {3000, 3999}},
        {"C Zweckbetrieb sportliche Veranstaltungen", {4000, 4999}},
        {"D Wirtschaftlicher Geschäftsbetrieb", {6000, 6999}}};
    money::Amount total;
    for (const auto &[sphere, accounts] : spheres) {
        const money::Amount expected = result(accounts.first, accounts.second);
        total += expected;
        const std::vector<money::Amount> printed = PdfPrinting::amountsAfter(guv, QString::fromUtf8(sphere));
        ASSERT_EQ(printed.size(), 1u) << sphere << "\n" << guv.toStdString();
        EXPECT_EQ(printed.front(), expected) << sphere;
    }
    const std::vector<money::Amount> clubResult =
        PdfPrinting::amountsAfter(guv, QStringLiteral("Gewinn- und Verlustrechnung"));
    ASSERT_EQ(clubResult.size(), 1u) << guv.toStdString();
    EXPECT_EQ(clubResult.front(), total);
    EXPECT_EQ(total, result(2000, 8999)) << "no profit-and-loss account outside the four spheres";

    // The balance sheet: both parts balance to the same amount, the assets' side being what hledger finds on the
    // balance-sheet accounts.
    printWholeYear(club(), QString(), &accreports::printSuSa);
    const QString susa = pdf.printedText();
    const std::vector<money::Amount> sums = PdfPrinting::amountsAfter(susa, QStringLiteral("*** Summen"));
    ASSERT_EQ(sums.size(), 4u) << susa.toStdString();
    EXPECT_EQ(sums[0] + sums[2], sums[1] + sums[3]);
    const std::vector<money::Amount> salden = PdfPrinting::amountsAfter(susa, QStringLiteral("*** Salden"));
    ASSERT_EQ(salden.size(), 2u) << susa.toStdString();
    EXPECT_EQ(salden[0], salden[1]);
    // The opening balances carried in on 9000 stand with the balance-sheet accounts: the profit-and-loss part holds
    // the year's result alone.
    EXPECT_EQ(salden[0], -(result(0, 1999) + result(9000, 9000)));
    EXPECT_EQ(salden[1], total);

    // The VAT return of the second quarter: output tax, input tax by key and the tax posted by hand on the fixed
    // input-tax account, as the stored rows give them.
    formScript = [](QDialog &form) {
        if (form.objectName() == QLatin1String("fFIBUUmsatzsteuer")) {
            choose(form, "txtAUSWAHL", QStringLiteral("2. Quartal 2026"));
            click(form, "cmdOK");
        }
    };
    const std::optional<fibu::VatPeriod> quarter = accounting::window::chooseVatPeriod(nullptr);
    ASSERT_TRUE(quarter);
    accreports::printUmsatzsteuerVoranmeldung(club(), *quarter);
    const QString vat = pdf.printedText();
    // The quarter's one batch is the second.
    const money::Amount output = storedTax(2, 1);
    const money::Amount input = storedTax(2, 2) + money::Amount::fromCents(1235);
    EXPECT_EQ(PdfPrinting::amountsAfter(vat, QStringLiteral("*** Summe Umsatzsteuer")),
              std::vector<money::Amount>{output});
    EXPECT_EQ(PdfPrinting::amountsAfter(vat, QStringLiteral("*** Summe Vorsteuer")), std::vector<money::Amount>{input});
    EXPECT_EQ(PdfPrinting::amountsAfter(vat, QStringLiteral("Umsatzsteuer-Vorauszahlung")),
              std::vector<money::Amount>{output - input});
    EXPECT_EQ(output, money::Amount::fromCents(40800)) << "7 % on the gate, 19 % on the shirt advertising";
}

} // namespace
