// The VAT advance return and the VAT value sheet on the fixture year with a further batch of 7 % sales, typed gross
// and net, and input tax posted by hand: the layout by text and position, each key's tax and the input tax against
// a hand computation from the typed amounts, the advance payment as their difference and as the books' balance of
// the tax accounts when refunds exceed charges and output tax is posted by hand, and the period label of a batch
// over the turn of the year in a fiscal year from October.

#include "AccountingLedgerFixture.h"

#include "fibu/masterdata/clsFIBUSTEUERFESTKONTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "FibuYearRows.h"
#include "reports/accounting/Evaluations.h"

namespace {

using namespace accreports;

// A sale as typed on the booking screen: the amount with tax contained ("i.H.") or without it ("v.H.").
struct TypedSale
{
    qint32 key;
    qint32 rate;
    qint64 typedCents;
    bool gross;
    qint32 revenue; // account of the net amount
    qint32 taxAccount;
};

// The tax as the tax office reckons it: rate of the net amount, or the rate's share of the gross amount, to the
// nearest cent.
qint64 taxCents(const TypedSale &sale)
{
    const qint64 numerator = sale.typedCents * sale.rate;
    const qint64 denominator = sale.gross ? 100 + sale.rate : 100;
    return (2 * numerator + denominator) / (2 * denominator);
}

class EvaluationVat : public AccountingLedgerFixture
{
protected:
    void SetUp() override
    {
        AccountingLedgerFixture::SetUp();
        if (HasFatalFailure())
            return;
        account(*previous, 1771, QStringLiteral("Umsatzsteuer 7 %"), 1);
        account(*previous, 8300, QStringLiteral("Erlöse 7 %"), 2);
        taxKey(3, QStringLiteral("Umsatzsteuer 7 %"), 7, QStringLiteral("i.H."), QStringLiteral("1771"));
        taxKey(4, QStringLiteral("Umsatzsteuer 7 % netto"), 7, QStringLiteral("v.H."), QStringLiteral("1771"));
        fixedAccount(2, 1576, QStringLiteral("Vorsteuer"));
        fixedAccount(3, 1776, QStringLiteral("Umsatzsteuer"));
        auto mandant = application->MyMandant();
        mandant->setKZUSTVOR(true);
        mandant->setUSTVORINTERVALL(QStringLiteral("vierteljährlich"));
        mandant->setFA(QStringLiteral("Finanzamt Musterstadt"));
        mandant->setSTEUERNUMMER(QStringLiteral("12/345/67890"));
        mandant->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    void taxKey(qint32 nr, const QString &name, double rate, const QString &art, const QString &account)
    {
        auto key = previous->Steuersaetze()->Add(pattern::StatusNew);
        key->setNR(nr);
        key->setBEZEICHNUNG(name);
        key->setPROZENTSATZ(rate);
        key->setART(art);
        key->setTYP(1);
        key->setUSTKONTO(account);
        key->Apply();
    }

    void fixedAccount(qint32 typ, qint32 konto, const QString &name)
    {
        auto fixed = previous->Festkonten()->Add(pattern::StatusNew);
        fixed->setTYP(typ);
        fixed->setKONTO(konto);
        fixed->setBEZEICHNUNG(name);
        fixed->Apply();
    }

    void sell(clsFIBUSTAPELItem &target, QDate date, const TypedSale &sale)
    {
        const qint64 tax = taxCents(sale);
        const qint64 gross = sale.gross ? sale.typedCents : sale.typedCents + tax;
        bookRow(target, date, "S", 1200, sale.revenue, gross / 100.0, (gross - tax) / 100.0, sale.taxAccount,
                tax / 100.0, sale.key, 0, 0, 0, "Verkauf");
    }

    // The 7 % sales of the first quarter in a third batch, with input tax of 4,00 posted by hand, and an open
    // batch whose sale counts nowhere.
    void bookFirstQuarterSales()
    {
        auto third = batch(*previous, 3);
        third->setVON(fibuDay(2025, 2, 1));
        third->setBIS(fibuDay(2025, 3, 31));
        third->Apply();
        for (const TypedSale &sale : sales)
            sell(*third, {2025, 3, 10}, sale);
        bookRow(*third, {2025, 3, 20}, "S", 1576, 1200, 4, 4, 0, 0, 0, 0, 0, 0, "Vorsteuer Nachberechnung");
        third->Buchen(1);
        open = batch(*previous, 4);
        open->setVON(fibuDay(2025, 3, 1));
        open->setBIS(fibuDay(2025, 3, 31));
        open->Apply();
        sell(*open, {2025, 3, 12}, {1, 19, 59500, true, 8400, 1776});
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    static fibu::VatPeriod firstQuarter()
    {
        return {QDate(2025, 1, 1), QDate(2025, 3, 31), QStringLiteral("1. Quartal 2025")};
    }

    // The fixture's 19 % sale (gross 119,00) and the 7 % sales of the third batch.
    const std::vector<TypedSale> sales{
        {3, 7, 10700, true, 8300, 1771}, {4, 7, 20000, false, 8300, 1771}, {3, 7, 1234, true, 8300, 1771}};
    std::shared_ptr<clsFIBUSTAPELItem> open;
    const TypedSale fixtureSale{1, 19, 11900, true, 8400, 1776};
    const TypedSale fixtureExpense{2, 19, 5950, true, 4900, 1576};
};

TEST_F(EvaluationVat, AdvanceReturnOfTheFirstQuarterWithItsValueSheets)
{
    bookFirstQuarterSales();
    ASSERT_TRUE(printUmsatzsteuerVoranmeldung(club(), firstQuarter()));
    EXPECT_EQ(previews, 1);
    expectPositions(QStringLiteral("umsatzsteuervoranmeldung"));
    keepPdf(QStringLiteral("umsatzsteuervoranmeldung"));
    // The return and the sheets of the two closed batches ending in the quarter; the open batch has none.
    ASSERT_EQ(drucker.Dokumente()->Count(), 3);
    EXPECT_EQ(document(2)->Name(), QStringLiteral("Werteblatt für Stapel: 1"));
    EXPECT_EQ(document(3)->Name(), QStringLiteral("Werteblatt für Stapel: 3"));
    EXPECT_EQ(lineOf(1, QStringLiteral("Voranmeldezeitraum")), "Voranmeldezeitraum | 1. Quartal 2025");
    EXPECT_EQ(lineOf(3, QStringLiteral("Werteblatt")), "Werteblatt: Abr.-Nr. 3  vom 01.02.2025 - 31.03.2025");
    EXPECT_EQ(lineOf(3, QStringLiteral("Konto: 1576")), "Konto: 1576 | 4,00 S");
}

TEST_F(EvaluationVat, TaxPerKeyIsTheHandComputationAndThePaymentTheirDifference)
{
    bookFirstQuarterSales();
    ASSERT_TRUE(UmsatzsteuerVoranmeldung(club(), firstQuarter()));
    // Output tax per key and the net turnover in whole euros, reckoned from the typed amounts.
    std::map<qint32, std::pair<qint64, qint64>> perKey; // key → turnover, tax in cents
    for (const TypedSale &sale : {sales[0], sales[1], sales[2], fixtureSale}) {
        const qint64 tax = taxCents(sale);
        perKey[sale.key].first += sale.gross ? sale.typedCents - tax : sale.typedCents;
        perKey[sale.key].second += tax;
    }
    const std::map<qint32, QString> names{{1, QStringLiteral("Umsatzsteuer 19 %")},
                                          {3, QStringLiteral("Umsatzsteuer 7 %")},
                                          {4, QStringLiteral("Umsatzsteuer 7 % netto")}};
    qint64 output = 0;
    for (const auto &[key, figures] : perKey) {
        const QString line = QString::number(key) + QStringLiteral(" - ") + names.at(key);
        const QString wholeEuros = QString::number((figures.first + 50) / 100);
        const QString expected = line + QStringLiteral(" | ") + wholeEuros + QStringLiteral(" | ") +
                                 money::Amount::fromCents(figures.second).toText();
        EXPECT_EQ(lineOf(1, line), expected.toStdString());
        output += figures.second;
    }
    // Input tax: the expense's 19 % key and the 4,00 posted by hand onto the input-tax account.
    const qint64 input = taxCents(fixtureExpense) + 400;
    EXPECT_EQ(lineOf(1, QStringLiteral("2 - Vorsteuer 19 %")),
              "2 - Vorsteuer 19 % | " + money::Amount::fromCents(taxCents(fixtureExpense)).toText().toStdString());
    EXPECT_EQ(lineOf(1, QStringLiteral("1576 - Vorsteuer")), "1576 - Vorsteuer | 4,00");

    const auto printedSum = [this](const QString &caption) {
        const std::string line = lineOf(1, caption);
        return amountOf(QString::fromStdString(line).section(QStringLiteral(" | "), 1)).cents();
    };
    EXPECT_EQ(printedSum(QStringLiteral("*** Summe Umsatzsteuer")), output);
    EXPECT_EQ(printedSum(QStringLiteral("*** Summe Vorsteuer")), input);
    EXPECT_EQ(printedSum(QStringLiteral("Umsatzsteuer-Vorauszahlung")),
              printedSum(QStringLiteral("*** Summe Umsatzsteuer")) - printedSum(QStringLiteral("*** Summe Vorsteuer")));
}

TEST_F(EvaluationVat, ValueSheetOfABatchCountsThePeriodUpToIt)
{
    bookFirstQuarterSales();
    ASSERT_TRUE(printUmsatzsteuerWerteblatt(club(), first->ID()));
    EXPECT_EQ(previews, 1);
    expectPositions(QStringLiteral("umsatzsteuerwerteblatt"));
    ASSERT_EQ(drucker.Dokumente()->Count(), 1);
    EXPECT_EQ(lineOf(1, QStringLiteral("Werteblatt")), "Werteblatt: Abr. Nr. 001/2025  (01.01.2025 - 31.03.2025)");
    // Output tax as credit, input tax as debit; the check is their difference.
    EXPECT_EQ(lineOf(1, QStringLiteral("1 |")), "1 | USt. | 19,00% | 100 H | 19,00 H");
    EXPECT_EQ(lineOf(1, QStringLiteral("2 |")), "2 | VSt. | 19,00% | 50 S | 9,50 S");
    EXPECT_EQ(lineOf(1, QStringLiteral("Verprobung")), "Verprobung: Umsatzsteuer abzgl. Vorsteuer | 9,50 H");
    EXPECT_EQ(lineOf(1, QStringLiteral("1776")), "1776 | Umsatzsteuer 19 % | 19,00 | 19,00 H");
    // Batch 1 is the first of the quarter: batch 3 does not count in its advance payment yet.
    EXPECT_EQ(lineOf(1, QStringLiteral("Voranmeldezeitraum")), "Voranmeldezeitraum | 1. Quartal 2025");
    EXPECT_EQ(lineOf(1, QStringLiteral("Umsatzsteuer-Vorauszahlung")), "Umsatzsteuer-Vorauszahlung | 9,50");

    // An open batch, as the batch list prints it: its unposted sale counts nowhere, its advance payment is that of
    // the posted batches of the quarter before it (output 40,81 less input 13,50).
    ASSERT_TRUE(printUmsatzsteuerWerteblatt(club(), open->ID()));
    EXPECT_EQ(lineOf(1, QStringLiteral("1 |")), "");
    EXPECT_EQ(lineOf(1, QStringLiteral("Verprobung")), "Verprobung: Umsatzsteuer abzgl. Vorsteuer | 0,00 S");
    EXPECT_EQ(lineOf(1, QStringLiteral("Umsatzsteuer-Vorauszahlung")), "Umsatzsteuer-Vorauszahlung | 27,31");
    // No batch of that ID: nothing printed.
    EXPECT_FALSE(printUmsatzsteuerWerteblatt(club(), 0));
    EXPECT_EQ(previews, 2);
}

TEST_F(EvaluationVat, TheReturnIsTheBooksWhenRefundsExceedChargesAndTaxIsPostedByHand)
{
    // A third batch of the first quarter: 7 % sales with a customer's credit note larger than them, a supplier's
    // credit note larger than the quarter's input tax, and output tax posted by hand onto the output-tax account.
    auto third = batch(*previous, 3);
    third->setVON(fibuDay(2025, 2, 1));
    third->setBIS(fibuDay(2025, 3, 31));
    third->Apply();
    sell(*third, {2025, 3, 10}, {3, 7, 10700, true, 8300, 1771});
    bookRow(*third, {2025, 3, 11}, "H", 1200, 8300, 200, 214, 1771, 14, 3, 0, 0, 0, "Gutschrift an Kunden");
    bookRow(*third, {2025, 3, 12}, "S", 1200, 4900, 119, 100, 1576, 19, 2, 0, 0, 0, "Gutschrift des Lieferanten");
    bookRow(*third, {2025, 3, 20}, "S", 8400, 1776, 50, 50, 0, 0, 0, 0, 0, 0, "Umsatzsteuer nachberechnet");
    third->Buchen(1);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_TRUE(UmsatzsteuerVoranmeldung(club(), firstQuarter()));

    const auto printed = [](const std::string &line) {
        return amountOf(QString::fromStdString(line).section(QStringLiteral(" | "), -1));
    };
    // Each key's tax with its sign, the tax posted by hand on the output-tax account among the output tax.
    EXPECT_EQ(lineOf(1, QStringLiteral("3 - ")), "3 - Umsatzsteuer 7 % | -100 | -7,00");
    EXPECT_EQ(lineOf(1, QStringLiteral("1776 - ")), "1776 - Umsatzsteuer | 50,00");
    EXPECT_EQ(lineOf(1, QStringLiteral("2 - ")), "2 - Vorsteuer 19 % | -9,50");
    const money::Amount payment = printed(lineOf(1, QStringLiteral("Umsatzsteuer-Vorauszahlung")));

    // The books: the tax accounts' balance over the quarter's posted bookings as stored, credit positive.
    const QString taxAccounts = QStringLiteral("(1576, 1771, 1776)");
    const QVariant stored = yearScalar(
        previous->myDbLayer(),
        QStringLiteral("SELECT SUM(IIF(STEUERKONTO IN %1, IIF(HABEN_SOLL = 'S', STEUERBETRAG, -STEUERBETRAG), 0) + "
                       "IIF(GEGENKONTO IN %1, IIF(HABEN_SOLL = 'S', BETRAGHABEN, -BETRAGSOLL), 0) + "
                       "IIF(KONTO IN %1, IIF(HABEN_SOLL = 'S', -BETRAGSOLL, BETRAGHABEN), 0)) FROM BUCHUNGEN WHERE "
                       "KZGEBUCHT = TRUE AND BELEG_DAT < ?")
            .arg(taxAccounts),
        {fibuDay(2025, 4, 1)});
    EXPECT_EQ(payment, money::Amount::fromDouble(stored.toDouble()));
    EXPECT_EQ(payment, money::Amount::fromCents(7150));
    if (!hledger::executable().isEmpty()) {
        const auto balances = hledgerBalances();
        money::Amount owed;
        for (const qint32 account : {1576, 1771, 1776})
            if (const auto found = balances.find(account); found != balances.end())
                owed -= found->second;
        EXPECT_EQ(payment, owed);
    }

    // The value sheets printed in the same run: their check lines add up to the payment, and each sheet's two
    // compositions agree.
    ASSERT_EQ(drucker.Dokumente()->Count(), 3);
    money::Amount checked;
    for (int sheet = 2; sheet <= 3; ++sheet) {
        QStringList checks;
        for (const QString &line : texts(sheet))
            if (line.startsWith(QStringLiteral("Verprobung")))
                checks << line;
        ASSERT_EQ(checks.size(), 2) << sheet;
        EXPECT_EQ(checks[0], checks[1]);
        const QString sided = checks[0].section(QStringLiteral(" | "), -1);
        const money::Amount value = amountOf(sided.chopped(2));
        checked += sided.endsWith(QStringLiteral(" H")) ? value : -value;
    }
    EXPECT_EQ(checked, payment);
    // The credit note's key in the third batch's sheet: turnover and tax on the debit side.
    EXPECT_EQ(lineOf(3, QStringLiteral("3 |")), "3 | USt. | 7,00% | 100 S | 7,00 S");
}

TEST_F(EvaluationVat, ReturnWithoutClosedBatchEndsAfterItsHead)
{
    ASSERT_TRUE(
        UmsatzsteuerVoranmeldung(club(), {QDate(2025, 7, 1), QDate(2025, 9, 30), QStringLiteral("3. Quartal 2025")}));
    EXPECT_EQ(drucker.Dokumente()->Count(), 1);
    EXPECT_EQ(texts(1).last(), QStringLiteral("Steuerpflichtige Umsätze"));
}

// October to September.
class EvaluationVatDeviatingYear : public EvaluationVat
{
protected:
    QString fiscalStart() const override { return QStringLiteral("01.10"); }
    QString fiscalEnd() const override { return QStringLiteral("30.09"); }
    bool withBookings() const override { return false; }
};

TEST_F(EvaluationVatDeviatingYear, BatchOverTheTurnOfTheYearBelongsToTheQuarterItEndsIn)
{
    auto winter = batch(*previous, 5);
    winter->setVON(fibuDay(2025, 12, 15));
    winter->setBIS(fibuDay(2026, 1, 10));
    winter->Apply();
    bookRow(*winter, {2026, 1, 8}, "S", 1200, 8400, 238, 200, 1776, 38, 1, 0, 0, 0, "Hallenfest");
    winter->Buchen(1);
    ASSERT_EQ(errors.Count(), 0) << errorText();

    ASSERT_TRUE(UmsatzsteuerWerteblattStapel(club(), *winter));
    EXPECT_EQ(lineOf(1, QStringLiteral("Werteblatt")),
              "Werteblatt: Abr. Nr. 005 - 2025/2026  (15.12.2025 - 10.01.2026)");
    EXPECT_EQ(lineOf(1, QStringLiteral("Voranmeldezeitraum")), "Voranmeldezeitraum | 1. Quartal 2026");
    EXPECT_EQ(lineOf(1, QStringLiteral("Umsatzsteuer-Vorauszahlung")), "Umsatzsteuer-Vorauszahlung | 38,00");

    // The return of that quarter takes the batch in whole, by its last day.
    ASSERT_TRUE(
        UmsatzsteuerVoranmeldung(club(), {QDate(2026, 1, 1), QDate(2026, 3, 31), QStringLiteral("1. Quartal 2026")}));
    EXPECT_EQ(lineOf(1, QStringLiteral("1 - Umsatzsteuer 19 %")), "1 - Umsatzsteuer 19 % | 200 | 38,00");
    ASSERT_TRUE(
        UmsatzsteuerVoranmeldung(club(), {QDate(2025, 10, 1), QDate(2025, 12, 31), QStringLiteral("4. Quartal 2025")}));
    EXPECT_EQ(drucker.Dokumente()->Count(), 1);
}

} // namespace
