// The evaluations of the years after the first, on the three years of ThreeYearClubFixture: every monthly and
// quarterly VAT return of 2027 and 2028, chosen in the VAT period dialog and read back from the PDF, holds the tax of
// the period's own posted bookings as sqlite3 reckons it from the stored rows (the opening balances carried onto the
// fixed tax accounts were declared the year before), and so do its value sheets and the value sheet of the opening
// balances' batch; the profit and loss of every year holds per sphere what hledger finds on the accounts its rubrics
// own; every column of the totals and balances list is what the stored rows hold and each pair of its totals
// balances; and a year without evaluation groups says so instead of printing headings.

#include "HledgerCheck.h"
#include "PdfPrinting.h"
#include "PrintedPages.h"
#include "ThreeYearClubFixture.h"

#include "accounting/printing/fFIBUDruckeigenschaften.h"
#include "accounting/window/fFIBUMandant.h"
#include "accounting/window/ReportLaunchers.h"
#include "reports/accounting/AccountingReports.h"
#include "reports/accounting/Evaluations.h"

#include <array>
#include <map>
#include <QRegularExpression>

namespace {

class LaterYears : public ThreeYearClubFixture
{
protected:
    accreports::AccountingClub club() { return {pdf.drucker, *application, *accounting}; }

    // The period dialog's entry at that position under the client's interval, and the return printed for it.
    std::optional<fibu::VatPeriod> printVatReturn(int entry)
    {
        formScript = [entry](QDialog &form) {
            if (form.objectName() != QLatin1String("fFIBUUmsatzsteuer"))
                return;
            QComboBox *periods = form.findChild<QWidget *>(QStringLiteral("txtAUSWAHL"))->findChild<QComboBox *>();
            periods->setCurrentIndex(entry);
            Q_EMIT periods->activated(entry);
            click(form, "cmdOK");
        };
        const std::optional<fibu::VatPeriod> period = accounting::window::chooseVatPeriod(nullptr);
        formScript = nullptr;
        if (period)
            accreports::printUmsatzsteuerVoranmeldung(club(), *period);
        return period;
    }

    // What a closed batch declares, as sqlite3 reckons it from the stored rows: its last day, and its output and input
    // tax in cents, each kind's tax per key as the collecting account books it (posted bookings), and the tax posted
    // by hand onto the fixed output- and input-tax accounts, a booking against the opening-balance account left out.
    struct BatchTax
    {
        QDate bis;
        qint64 output = 0;
        qint64 input = 0;
    };
    std::map<qint32, BatchTax> storedTax(qint32 jahr)
    {
        // Credit positive in cents: the tax of a key's rows, and a row's posting onto a fixed account `f`.
        const QString keyTax = QStringLiteral(
            "(SELECT COALESCE(SUM(ROUND((CASE WHEN b.HABEN_SOLL COLLATE BINARY = 'S' THEN 1 ELSE -1 END) * "
            "b.STEUERBETRAG * 100)), 0) FROM BUCHUNGEN b WHERE b.STAPELNR = s.ID AND b.KZGEBUCHT <> 0 AND b.NR_STEUER "
            "IN (SELECT NR FROM STEUERSAETZE WHERE TYP = %1))");
        const QString handTax = QStringLiteral(
            "(SELECT COALESCE(SUM(ROUND((CASE WHEN b.KONTO = f.KONTO THEN (CASE WHEN b.HABEN_SOLL COLLATE BINARY = 'H' "
            "THEN b.BETRAGHABEN ELSE -b.BETRAGSOLL END) ELSE 0 END + CASE WHEN b.GEGENKONTO = f.KONTO THEN (CASE WHEN "
            "b.HABEN_SOLL COLLATE BINARY = 'S' THEN b.BETRAGHABEN ELSE -b.BETRAGSOLL END) ELSE 0 END) * 100)), 0) FROM "
            "STEUERFESTKONTEN f JOIN BUCHUNGEN b ON b.KONTO = f.KONTO OR b.GEGENKONTO = f.KONTO WHERE f.TYP = %1 AND "
            "b.STAPELNR = s.ID AND b.KZGEBUCHT <> 0 AND b.KONTO NOT IN (SELECT KONTO FROM STEUERFESTKONTEN WHERE TYP = "
            "1) AND b.GEGENKONTO NOT IN (SELECT KONTO FROM STEUERFESTKONTEN WHERE TYP = 1))");
        const QStringList rows = yearRows(
            jahr, QStringLiteral("SELECT s.NR, date(julianday('1899-12-30') + s.BIS), %1, %2, %3, %4 FROM STAPEL s "
                                 "WHERE s.KZGESCHLOSSEN <> 0 ORDER BY s.NR")
                      .arg(keyTax.arg(1), keyTax.arg(2), handTax.arg(3), handTax.arg(2)));
        std::map<qint32, BatchTax> batches;
        for (const QString &row : rows) {
            const QStringList v = row.split(QLatin1Char('|'));
            EXPECT_EQ(v.size(), 6) << row.toStdString();
            if (v.size() != 6)
                continue;
            const auto cents = [&v](int i) { return qint64(v[i].toDouble()); };
            batches[v[0].toInt()] = {QDate::fromString(v[1], Qt::ISODate), cents(2) + cents(4), -cents(3) - cents(5)};
        }
        return batches;
    }

    // The check amounts of a value sheet's two compositions, debit ("S") negative.
    static std::vector<money::Amount> checks(const QString &sheet)
    {
        static const QRegularExpression line(
            QStringLiteral("Verprobung: Umsatzsteuer abzgl\\. Vorsteuer\\s+(\\d{1,3}(\\.\\d{3})*,\\d{2}) ([SH])"));
        std::vector<money::Amount> found;
        for (auto match = line.globalMatch(sheet); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            const money::Amount amount = money::Amount::fromText(m.captured(1)).value_or(money::Amount());
            found.push_back(m.captured(3) == QLatin1String("S") ? -amount : amount);
        }
        return found;
    }

    // Every VAT return the dialog offers under the client's current interval (the fiscal year's own entry left out),
    // each held against the stored rows: the return's sums and advance payment are those of the closed batches
    // ending in the period, and each value sheet's two checks its batch's output less input tax.
    void everyReturnOf(qint32 jahr, int periods)
    {
        const std::map<qint32, BatchTax> stored = storedTax(jahr);
        ASSERT_FALSE(stored.empty());
        for (int entry = 0; entry < periods; ++entry) {
            const std::optional<fibu::VatPeriod> period = printVatReturn(entry);
            ASSERT_TRUE(period);
            SCOPED_TRACE(period->label.toStdString());
            const QString text = pdf.printedText();
            qint64 output = 0;
            qint64 input = 0;
            std::vector<qint32> batches;
            for (const auto &[nr, tax] : stored) {
                if (tax.bis < period->von || tax.bis > period->bis)
                    continue;
                batches.push_back(nr);
                output += tax.output;
                input += tax.input;
            }
            if (batches.empty()) {
                EXPECT_TRUE(PdfPrinting::amountsAfter(text, QStringLiteral("Umsatzsteuer-Vorauszahlung")).empty());
                continue;
            }
            using A = std::vector<money::Amount>;
            EXPECT_EQ(PdfPrinting::amountsAfter(text, QStringLiteral("*** Summe Umsatzsteuer")),
                      A{money::Amount::fromCents(output)});
            EXPECT_EQ(PdfPrinting::amountsAfter(text, QStringLiteral("*** Summe Vorsteuer")),
                      A{money::Amount::fromCents(input)});
            EXPECT_EQ(PdfPrinting::amountsAfter(text, QStringLiteral("Umsatzsteuer-Vorauszahlung")),
                      A{money::Amount::fromCents(output - input)});
            // The value sheets, one per batch in number order, each with its two checks.
            const QStringList sheets = text.split(QStringLiteral("Werteblatt: Abr.-Nr. ")).mid(1);
            ASSERT_EQ(size_t(sheets.size()), batches.size());
            for (size_t i = 0; i < batches.size(); ++i) {
                const BatchTax &tax = stored.at(batches[i]);
                const money::Amount check = money::Amount::fromCents(tax.output - tax.input);
                EXPECT_EQ(checks(sheets[qsizetype(i)]), (A{check, check})) << "batch " << batches[i];
            }
        }
    }

    // The client's VAT interval changed in the client dialog, as "Mandanten bearbeiten..." opens it.
    void vatInterval(const QString &interval)
    {
        formScript = [&interval](QDialog &form) {
            if (form.objectName() != QLatin1String("fFIBUMandant"))
                return;
            choose(form, "txtUSTVORINTERVALL", interval);
            click(form, "cmdOK");
        };
        accounting::window::fFIBUMandant dialog;
        dialog.setParentObj(client);
        dialog.setReadOnly(false);
        platform::ShowModal(dialog);
        formScript = nullptr;
        ASSERT_EQ(errors.Count(), 0) << errorText();
        ASSERT_EQ(client->USTVORINTERVALL(), interval);
    }

    PdfPrinting pdf{errors};
};

TEST_F(LaterYears, EveryVatReturnOfTheLaterYearsDeclaresThePeriodsOwnTax)
{
    if (!PdfPrinting::canRead() || !sqliteThere())
        GTEST_SKIP() << "pdftotext or sqlite3 is not installed";
    // The balances 2027 took over onto the hand-tax accounts, declared in 2026 already.
    const auto carried = [this](qint32 jahr) {
        return yearRows(jahr, QStringLiteral("SELECT b.KONTO, b.HABEN_SOLL, b.BETRAGSOLL FROM BUCHUNGEN b WHERE "
                                             "b.GEGENKONTO = 9000 AND b.KONTO IN (1820, 1870) ORDER BY b.KONTO"));
    };
    EXPECT_EQ(carried(2027), (QStringList{QStringLiteral("1820|S|87.35"), QStringLiteral("1870|H|63.54")}));
    EXPECT_EQ(carried(2028), (QStringList{QStringLiteral("1820|S|147.34"), QStringLiteral("1870|H|103.54")}));

    for (const qint32 jahr : {2027, 2028}) {
        SCOPED_TRACE(jahr);
        ASSERT_NO_FATAL_FAILURE(changeYear(jahr));
        ASSERT_NO_FATAL_FAILURE(vatInterval(QStringLiteral("monatlich")));
        ASSERT_NO_FATAL_FAILURE(everyReturnOf(jahr, 12));
        ASSERT_NO_FATAL_FAILURE(vatInterval(QStringLiteral("vierteljährlich")));
        ASSERT_NO_FATAL_FAILURE(everyReturnOf(jahr, 4));
    }

    // January 2028 holds no booking but the opening balances: nothing is payable and nothing refunded.
    ASSERT_NO_FATAL_FAILURE(vatInterval(QStringLiteral("monatlich")));
    ASSERT_TRUE(printVatReturn(0));
    const QString january = pdf.printedText();
    EXPECT_EQ(PdfPrinting::amountsAfter(january, QStringLiteral("Umsatzsteuer-Vorauszahlung")),
              std::vector<money::Amount>{money::Amount()})
        << january.toStdString();
    // So does the value sheet of the opening balances' batch, as the batch list prints it.
    const auto opening = batchNamed(QStringLiteral("EB-Buchungen"));
    ASSERT_TRUE(opening);
    ASSERT_TRUE(accreports::printUmsatzsteuerWerteblatt(club(), opening->ID())) << errorText();
    const QString sheet = pdf.printedText();
    EXPECT_EQ(checks(sheet), (std::vector<money::Amount>{money::Amount(), money::Amount()})) << sheet.toStdString();
    EXPECT_EQ(PdfPrinting::amountsAfter(sheet, QStringLiteral("Umsatzsteuer-Vorauszahlung")),
              std::vector<money::Amount>{money::Amount()})
        << sheet.toStdString();
}

TEST_F(LaterYears, TheProfitAndLossOfEveryYearHoldsWhatItsRubricsAccountsBooked)
{
    if (hledger::executable().isEmpty() || !PdfPrinting::canRead() || !sqliteThere())
        GTEST_SKIP() << "hledger, pdftotext or sqlite3 is not installed";
    const auto linked = [this](qint32 jahr) {
        return yearRows(jahr, QStringLiteral("SELECT COUNT(*) FROM KONTEN k JOIN AUSWERTUNGSGRUPPEN r ON r.ID = "
                                             "k.ID_GUV WHERE r.ART = 1"))
            .join(QLatin1Char('\n'))
            .toStdString();
    };
    const std::string first = linked(2026);
    ASSERT_GT(std::stoi(first), 50) << first;
    for (const qint32 jahr : {2026, 2027, 2028}) {
        SCOPED_TRACE(jahr);
        EXPECT_EQ(linked(jahr), first) << "the year took the accounts' rubrics over";
        ASSERT_NO_FATAL_FAILURE(changeYear(jahr));
        const QString journal = folder.filePath(QStringLiteral("%1.journal").arg(jahr));
        ASSERT_TRUE(hledger::writeJournal(journal, hledger::storedJournal(*accounting->MyBuchungsjahr()->myDbLayer())));
        ASSERT_EQ(hledger::check(journal), QString());
        QString failure;
        const std::map<qint32, money::Amount> balances = hledger::balances(journal, failure);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();

        ASSERT_NO_FATAL_FAILURE(printWholeYear(club(), QStringLiteral("GUV"), &accreports::printGUV));
        const QString guv = pdf.printedText();
        // Each sphere (a rubric below the top one) holds, credit positive, what hledger finds on the accounts whose
        // rubric lies in its subtree, as the stored links say.
        const QStringList spheres =
            yearRows(jahr, QStringLiteral("SELECT KEY, NAME FROM AUSWERTUNGSGRUPPEN WHERE ART = "
                                          "1 AND KEY LIKE '1._' ORDER BY KEY COLLATE BINARY"));
        ASSERT_EQ(spheres.size(), 4) << spheres.join(QLatin1Char('\n')).toStdString();
        money::Amount total;
        for (const QString &sphere : spheres) {
            const QString key = sphere.section(QLatin1Char('|'), 0, 0);
            const QString name = sphere.section(QLatin1Char('|'), 1);
            money::Amount expected;
            for (const QString &account :
                 yearRows(jahr, QStringLiteral("SELECT k.NR FROM KONTEN k JOIN AUSWERTUNGSGRUPPEN r ON r.ID = k.ID_GUV "
                                               "WHERE r.ART = 1 AND r.KEY LIKE '%1.%'")
                                    .arg(key))) {
                const auto found = balances.find(account.toInt());
                if (found != balances.end())
                    expected -= found->second;
            }
            total += expected;
            const std::vector<money::Amount> printed = PdfPrinting::amountsAfter(guv, name);
            if (expected.isZero())
                EXPECT_TRUE(printed.empty()) << name.toStdString();
            else
                EXPECT_EQ(printed, std::vector<money::Amount>{expected}) << name.toStdString();
        }
        EXPECT_FALSE(total.isZero());
        EXPECT_EQ(PdfPrinting::amountsAfter(guv, QStringLiteral("Gewinn- und Verlustrechnung")),
                  std::vector<money::Amount>{total});
    }
}

// The balance sheet of every year, read back from the PDF: both parts balance to the year's own result, which hledger
// reckons from the year's stored bookings on its profit-and-loss accounts. The opening-balance account 9000 holds the
// balances carried in (and, from the second year on, last year's result): it stands with the balance-sheet accounts.
TEST_F(LaterYears, TheBalanceSheetOfEveryYearHoldsTheYearsOwnResult)
{
    if (hledger::executable().isEmpty() || !PdfPrinting::canRead() || !sqliteThere())
        GTEST_SKIP() << "hledger, pdftotext or sqlite3 is not installed";
    for (const qint32 jahr : {2026, 2027, 2028}) {
        SCOPED_TRACE(jahr);
        ASSERT_EQ(yearRows(jahr, QStringLiteral("SELECT KONTO FROM STEUERFESTKONTEN WHERE TYP = 1")),
                  QStringList{QStringLiteral("9000")});
        ASSERT_NO_FATAL_FAILURE(changeYear(jahr));
        const QString journal = folder.filePath(QStringLiteral("susa-%1.journal").arg(jahr));
        ASSERT_TRUE(hledger::writeJournal(journal, hledger::storedJournal(*accounting->MyBuchungsjahr()->myDbLayer())));
        QString failure;
        const std::map<qint32, money::Amount> balances = hledger::balances(journal, failure);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        // The result, credit positive: the profit-and-loss accounts' balances, the opening-balance account left out.
        money::Amount result;
        for (const QString &account : yearRows(jahr, QStringLiteral("SELECT NR FROM KONTEN WHERE BIL_GUV <> 1 AND NR "
                                                                    "<> 9000"))) {
            const auto found = balances.find(account.toInt());
            if (found != balances.end())
                result -= found->second;
        }
        ASSERT_FALSE(result.isZero());

        ASSERT_NO_FATAL_FAILURE(printWholeYear(club(), QString(), &accreports::printSuSa));
        const QString susa = pdf.printedText();
        EXPECT_EQ(PdfPrinting::amountsAfter(susa, QStringLiteral("*** Salden")),
                  (std::vector<money::Amount>{result.abs(), result.abs()}))
            << susa.toStdString();
    }
}

// A booking posted into 2026 after 2027's opening bookings were posted: the posting says so first, and
// "EB-Buchungen Sachkonten" run again in 2027 books the differences into a batch of their own, the posted opening
// bookings left as they are, so that every balance-sheet account opens 2027 with its closing balance of 2026 as
// hledger reckons it from 2026's stored bookings, and sqlite3 sums 2027's stored opening bookings.
TEST_F(LaterYears, ABookingPostedLateIntoTheOldYearIsWarnedAboutAndCarriedByASecondRun)
{
    if (hledger::executable().isEmpty() || !sqliteThere())
        GTEST_SKIP() << "hledger or sqlite3 is not installed";
    const auto openingRows = [this] {
        return yearRows(2027, QStringLiteral("SELECT ID, KONTO, HABEN_SOLL, BETRAGSOLL FROM BUCHUNGEN WHERE "
                                             "GEGENKONTO = 9000 ORDER BY ID"));
    };
    const QStringList postedOpening = openingRows();
    ASSERT_FALSE(postedOpening.isEmpty());

    ASSERT_NO_FATAL_FAILURE(changeYear(2026));
    const QString late = QStringLiteral("Nachtrag Dezember 2026");
    ASSERT_NO_FATAL_FAILURE(newBatch(late, QDate(2026, 12, 1), QDate(2026, 12, 31)));
    ASSERT_NO_FATAL_FAILURE(
        type(late, {{"28.12.2026", "Kontoführung Dezember", "25,00", '-', "1100", "2720"},
                    {"30.12.2026", "Vorsteuer nachgereicht, von Hand", "9,50", '+', "1820", "1100"}}));
    QStringList asked;
    ASSERT_NO_FATAL_FAILURE(post(late, &asked));
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_TRUE(asked.front().startsWith(QStringLiteral("Die EB-Buchungen des Buchungsjahres 2027 sind schon gebucht. "
                                                        "Was Sie jetzt verbuchen, ändert die Schlusssalden dieses "
                                                        "Jahres: führen Sie danach im Buchungsjahr 2027 "
                                                        "\"EB-Buchungen Sachkonten\" erneut aus")))
        << asked.front().toStdString();
    EXPECT_TRUE(asked.front().contains(QStringLiteral("\n\nWollen Sie diesen Stapel wirklich verbuchen?")));

    // The second run, into a batch of its own.
    ASSERT_NO_FATAL_FAILURE(changeYear(2027));
    const QString differences = QStringLiteral("Saldovortrag Nachtrag");
    ASSERT_NO_FATAL_FAILURE(newBatch(differences, QDate(2027, 1, 1), QDate(2027, 1, 1)));
    formScript = [&differences](QDialog &form) {
        if (form.objectName() != QLatin1String("fFIBUEBBuchungen"))
            return;
        auto *grid = form.findChild<platform::DataGrid *>(QStringLiteral("GridEX"));
        ASSERT_NE(grid, nullptr);
        for (int row = 1; row <= grid->RowCount(); ++row)
            if (grid->CellText(row, QStringLiteral("NAME")) == differences)
                grid->setRow(row);
        click(form, "cmdOK");
    };
    answers = {platform::vbYes};
    accounting::window::EBBuchungen(nullptr);
    formScript = nullptr;
    EXPECT_EQ(lastMessage(), QStringLiteral("Die EB-Buchungen dieses Buchungsjahres waren schon gebucht. Übernommen "
                                            "wurden die Differenzen zu den Schlusssalden 2026 (2 Buchungen)."))
        << errorText();
    ASSERT_NO_FATAL_FAILURE(post(differences));
    // The differences: the bank 34,50 less, the input tax 9,50 more.
    EXPECT_EQ(yearRows(2027, QStringLiteral("SELECT b.KONTO, b.HABEN_SOLL, printf('%.2f', b.BETRAGSOLL) FROM BUCHUNGEN "
                                            "b JOIN STAPEL s ON s.ID = b.STAPELNR WHERE s.NAME COLLATE BINARY = "
                                            "'Saldovortrag Nachtrag' AND b.GEGENKONTO = 9000 ORDER BY b.KONTO"))
                  .join(u' ')
                  .toStdString(),
              "1100|H|34.50 1820|S|9.50");
    // The posted opening bookings are as they were.
    EXPECT_EQ(openingRows().mid(0, postedOpening.size()).join(u' ').toStdString(),
              postedOpening.join(u' ').toStdString());

    // Every balance-sheet account's closing balance of 2026 is its opening of 2027, debit positive.
    ASSERT_NO_FATAL_FAILURE(changeYear(2026));
    const QString journal = folder.filePath(QStringLiteral("2026.journal"));
    ASSERT_TRUE(hledger::writeJournal(journal, hledger::storedJournal(*accounting->MyBuchungsjahr()->myDbLayer())));
    QString failure;
    const std::map<qint32, money::Amount> balances = hledger::balances(journal, failure);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    QStringList closing;
    for (const QString &account :
         yearRows(2026, QStringLiteral("SELECT NR FROM KONTEN WHERE BIL_GUV = 1 AND NR <> 9000 ORDER BY NR"))) {
        const auto found = balances.find(account.toInt());
        if (found != balances.end() && !found->second.isZero())
            closing << account + QLatin1Char('|') + found->second.toText();
    }
    QStringList opening;
    for (const QString &row :
         yearRows(2027, QStringLiteral("SELECT KONTO, SUM(CASE WHEN HABEN_SOLL COLLATE BINARY = 'S' THEN "
                                       "ROUND(BETRAGSOLL * 100) ELSE -ROUND(BETRAGHABEN * 100) END) FROM BUCHUNGEN "
                                       "WHERE GEGENKONTO = 9000 AND KZGEBUCHT <> 0 GROUP BY KONTO ORDER BY KONTO"))) {
        const money::Amount cents = money::Amount::fromCents(qint64(row.section(QLatin1Char('|'), 1).toDouble()));
        if (!cents.isZero())
            opening << row.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + cents.toText();
    }
    EXPECT_FALSE(closing.isEmpty());
    EXPECT_EQ(opening.join(u' ').toStdString(), closing.join(u' ').toStdString());
}

// The totals and balances list of each later year, for the whole year and for its second quarter, chosen in its
// print dialog: every amount of both documents is what sqlite3 sums for the account from the stored rows by the one
// balance rule (the account with the gross amount on its side, the contra account with the net amount and the tax
// account with the tax on the other): in the first the period's movements and those from the year's first day, the
// rows against the opening-balance account left out also on the tax accounts; in the second those rows, and the
// balance as of the period's end. Each pair of grand totals balances, and an account listed is one that has amounts.
TEST_F(LaterYears, EveryColumnOfTheTotalsAndBalancesListIsTheStoredRowsAndEachPairBalances)
{
    if (!sqliteThere())
        GTEST_SKIP() << "sqlite3 is not installed";
    using Four = std::array<money::Amount, 4>;
    using Accounts = std::map<qint32, Four>;
    const auto day = [](const QDate &date) { return QDate(1899, 12, 30).daysTo(date); };
    const auto printedOf = [this](int document, Four &total) {
        Accounts accounts;
        const auto amountAt = [](const spooler::test::PrintedRow &row, int k) {
            const auto found = row.byRightEnd.find(100 + 30 * k);
            return found == row.byRightEnd.end()
                       ? money::Amount()
                       : money::Amount::fromText(found->second).value_or(money::Amount::fromCents(-1));
        };
        for (const spooler::test::PrintedRow &row :
             spooler::test::printedRows(*pdf.drucker.Dokumente()->Item(qint16(document)))) {
            const auto first = row.byStart.find(20);
            if (first == row.byStart.end())
                continue;
            bool number = false;
            const qint32 account = first->second.toInt(&number);
            Four amounts;
            for (int k = 0; k < 4; ++k)
                amounts[size_t(k)] = amountAt(row, k);
            if (number)
                accounts[account] = amounts;
            else if (first->second == QLatin1String("*** Gesamt"))
                total = amounts;
        }
        return accounts;
    };
    // What each column holds by the stored rows: of a figure that is 0 or below nothing stands.
    const auto positive = [](qint64 cents) { return money::Amount::fromCents(std::max<qint64>(cents, 0)); };
    const struct
    {
        qint32 jahr;
        const char *option;
        int quarter; // the entry of the dialog's list of quarters, -1 for none
        QDate von, bis;
    } cases[] = {{2027, "optWJ", -1, {2027, 1, 1}, {2027, 12, 31}},
                 {2028, "optWJ", -1, {2028, 1, 1}, {2028, 12, 31}},
                 {2028, "optQuartal", 1, {2028, 4, 1}, {2028, 6, 30}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.jahr);
        SCOPED_TRACE(c.option);
        ASSERT_NO_FATAL_FAILURE(changeYear(c.jahr));
        formScript = [&c](QDialog &form) {
            if (form.objectName() != QLatin1String("fFIBUDruckeigenschaften"))
                return;
            form.findChild<QRadioButton *>(QLatin1String(c.option))->click();
            if (c.quarter >= 0)
                form.findChild<QComboBox *>(QStringLiteral("txtQuartal"))->setCurrentIndex(c.quarter);
            click(form, "cmdVorschau");
        };
        accounting::printing::printEvaluation(club(), QString(), &accreports::printSummensaldenliste, nullptr);
        formScript = nullptr;
        ASSERT_EQ(errors.Count(), 0) << errorText();
        ASSERT_EQ(pdf.drucker.Dokumente()->Count(), 2);

        // Per account: the period's debit and credit, those from the year's first day (neither with the rows
        // against the opening-balance account), the opening values (those rows alone), and the balance, debit
        // positive, all in cents up to the period's end.
        const QString postings = QStringLiteral(
            "WITH o(k) AS (SELECT KONTO + 0 FROM STEUERFESTKONTEN WHERE TYP = 1), r AS (SELECT b.KONTO + 0 AS k1, "
            "b.GEGENKONTO + 0 AS k2, b.STEUERKONTO + 0 AS k3, ROUND(b.BETRAGSOLL * 100) AS soll, ROUND(b.BETRAGHABEN "
            "* 100) AS haben, ROUND(b.STEUERBETRAG * 100) AS steuer, (b.GEGENKONTO + 0 IN (SELECT k FROM o) OR (NOT "
            "EXISTS (SELECT 1 FROM o) AND b.GEGENKONTO + 0 = 9000)) AS eb, (b.HABEN_SOLL COLLATE BINARY = 'S') AS s, "
            "(b.BELEG_DAT + 0 >= %1) AS inperiod FROM BUCHUNGEN b WHERE b.BELEG_DAT + 0 >= %2 AND b.BELEG_DAT + 0 < "
            "%3), p(acc, d, c, eb, inperiod) AS (SELECT k1, CASE WHEN s THEN soll ELSE 0 END, CASE WHEN s THEN 0 ELSE "
            "haben END, eb, inperiod FROM r WHERE k1 <> 0 UNION ALL SELECT k2, CASE WHEN s THEN 0 ELSE soll END, CASE "
            "WHEN s THEN haben ELSE 0 END, eb, inperiod FROM r WHERE k2 <> 0 UNION ALL SELECT k3, CASE WHEN s THEN 0 "
            "ELSE steuer END, CASE WHEN s THEN steuer ELSE 0 END, eb, inperiod FROM r WHERE k3 <> 0) SELECT acc, "
            "SUM(CASE WHEN NOT eb AND inperiod THEN d ELSE 0 END), SUM(CASE WHEN NOT eb AND inperiod THEN c ELSE 0 "
            "END), SUM(CASE WHEN NOT eb THEN d ELSE 0 END), SUM(CASE WHEN NOT eb THEN c ELSE 0 END), SUM(CASE WHEN eb "
            "THEN d ELSE 0 END), SUM(CASE WHEN eb THEN c ELSE 0 END), SUM(d) - SUM(c) FROM p GROUP BY acc ORDER BY "
            "acc");
        const QDate yearStart(c.jahr, 1, 1);
        Accounts sums, balances;
        Four sumsTotal, balancesTotal;
        for (const QString &line :
             yearRows(c.jahr, postings.arg(day(c.von)).arg(day(yearStart)).arg(day(c.bis.addDays(1))))) {
            const QStringList v = line.split(QLatin1Char('|'));
            ASSERT_EQ(v.size(), 8) << line.toStdString();
            const auto cents = [&v](int i) { return qint64(v[i].toDouble()); };
            const qint32 account = v[0].toInt();
            if (cents(3) > 0 || cents(4) > 0)
                sums[account] = {positive(cents(1)), positive(cents(2)), positive(cents(3)), positive(cents(4))};
            balances[account] = {positive(cents(5)), positive(cents(6)), positive(cents(7)), positive(-cents(7))};
        }
        for (const auto &[expected, total] : {std::pair{&sums, &sumsTotal}, std::pair{&balances, &balancesTotal}})
            for (const auto &[account, amounts] : *expected)
                for (size_t k = 0; k < 4; ++k)
                    (*total)[k] += amounts[k];
        // Balances were carried onto tax accounts, which the first document once counted as the year's movements.
        bool carriedOntoATaxAccount = false;
        for (const QString &account :
             yearRows(c.jahr, QStringLiteral("SELECT NR FROM KONTEN WHERE KZSTEUERKONTO <> 0")))
            if (const auto found = balances.find(account.toInt()); found != balances.end())
                carriedOntoATaxAccount |= found->second[0].sign() > 0 || found->second[1].sign() > 0;
        EXPECT_TRUE(carriedOntoATaxAccount);
        Four printedSumsTotal, printedBalancesTotal;
        EXPECT_EQ(printedOf(1, printedSumsTotal), sums);
        EXPECT_EQ(printedSumsTotal, sumsTotal);
        EXPECT_EQ(printedSumsTotal[0], printedSumsTotal[1]) << "the period's sums balance";
        EXPECT_EQ(printedSumsTotal[2], printedSumsTotal[3]) << "the sums from the year's first day balance";
        EXPECT_EQ(printedOf(2, printedBalancesTotal), balances);
        EXPECT_EQ(printedBalancesTotal, balancesTotal);
        EXPECT_EQ(printedBalancesTotal[0], printedBalancesTotal[1]) << "the opening values balance";
        EXPECT_EQ(printedBalancesTotal[2], printedBalancesTotal[3]) << "the balances balance";
    }
}

TEST_F(LaterYears, AYearWithoutEvaluationGroupsSaysSoInsteadOfPrintingHeadings)
{
    const QString noGroups = QStringLiteral("Das Buchungsjahr %1 hat keine Auswertungsgruppen für %2. Sie können sie "
                                            "mit \"Auswertungen von anderem Mandanten übernehmen...\" im Menü "
                                            "\"Extras\" aus einem anderen Buchungsjahr übernehmen.");
    const QString noAccounts = QStringLiteral("Im Buchungsjahr %1 ist den Auswertungsgruppen für %2 kein Konto "
                                              "zugeordnet. Sie können die Konten mit \"Zuordnung der Konten zu den "
                                              "Auswertungsrubriken...\" im Menü \"Stammdaten\" zuordnen.");
    // Later years carried over from 2028: with the dialog's own choice, which leaves the evaluation groups out, and
    // with the groups but without the chart of accounts, so that no account is assigned to them.
    const struct
    {
        qint32 jahr;
        std::vector<const char *> toggled;
        const QString &message;
    } years[] = {{2029, {}, noGroups}, {2030, {"chkKontenrahmen", "chkAuswertungsgruppen"}, noAccounts}};
    const struct
    {
        const char *kind;
        bool (*report)(const accreports::AccountingClub &, const accreports::EvaluationChoice &);
        const char *evaluation;
    } evaluations[] = {{"GUV", &accreports::printGUV, "die Gewinn- und Verlustrechnung"},
                       {"HH", &accreports::printHaushaltsplan, "den Haushaltsplan"},
                       {"PI", &accreports::printPlanIst, "den Plan-Ist-Vergleich"}};
    for (const auto &year : years) {
        SCOPED_TRACE(year.jahr);
        ASSERT_NO_FATAL_FAILURE(changeYear(2028));
        formScript = [&year](QDialog &form) {
            if (form.objectName() == QLatin1String("fFIBUNeuesBuchungsjahr")) {
                choose(form, "cboBuchungsjahr", QString::number(year.jahr));
                click(form, "cmdOK");
            } else if (form.objectName() == QLatin1String("fFIBUBJUebernahme")) {
                choose(form, "txtBJ", QStringLiteral("2028"));
                for (const char *area : year.toggled)
                    form.findChild<basisCheckbox *>(QLatin1String(area))->findChild<QCheckBox *>()->click();
                click(form, "cmdOK");
            }
        };
        accounting::window::newYear(nullptr);
        ASSERT_EQ(accounting->MyBuchungsjahr()->JAHR(), year.jahr);
        for (const auto &evaluation : evaluations) {
            SCOPED_TRACE(evaluation.kind);
            messages.clear();
            formsShown.clear();
            accounting::printing::printEvaluation(club(), QLatin1String(evaluation.kind), evaluation.report, nullptr);
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages.front().text, year.message.arg(year.jahr).arg(QString::fromUtf8(evaluation.evaluation)));
            EXPECT_EQ(messages.front().title, QStringLiteral("Hinweis"));
            EXPECT_TRUE(formsShown.isEmpty()) << "no print dialog";
            EXPECT_EQ(pdf.previews, 0);
        }
    }
    // The year that took everything over opens the print dialog as before.
    ASSERT_NO_FATAL_FAILURE(changeYear(2028));
    messages.clear();
    formsShown.clear();
    accounting::printing::printEvaluation(club(), QStringLiteral("HH"), &accreports::printHaushaltsplan, nullptr);
    EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
    EXPECT_EQ(formsShown, QStringList{QStringLiteral("fFIBUDruckeigenschaften")});
}

} // namespace
