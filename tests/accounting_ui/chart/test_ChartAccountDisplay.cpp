// The account display and the account query: each account's bookings with its share of each booking, the sums of
// the list and of the whole account by the one balance rule (checked against hledger's reckoning of the same stored
// rows), a selection whose booking text is matched as typed, and the query's balances by side.
#include "ChartFixture.h"
#include "HledgerCheck.h"

#include "accounting/chart/bapiFIBUKONTOANZEIGE.h"
#include "accounting/chart/ChartScreens.h"
#include "accounting/chart/fFIBUKontenrahmen.h"
#include "accounting/window/WindowLinks.h"
#include "controls/basisTextbox.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "platform/DataGrid.h"
#include "shell/fMDI.h"
#include "shell/FrameActions.h"
#include "WriteCheck.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using accounting::chart::bapiFIBUKONTOANZEIGE;
using accounting::chart::BookingCriteria;

// Runs the account display and the account query on a year of stored bookings and compares their
// grids and labels with figures known beforehand. SetUp stores the year's bookings once the base
// fixture stands; a test then adds cash sales or marks accounts as posted where it needs them.
// displayOf loads a display from the stored rows, so the tests that add sales store them before
// calling it. The selection dialog and the query opened through the frame are driven by
// formScript, which must be set before the click or call that opens the form.
class ChartAccountDisplay : public ChartFixture
{
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be asked for here before anything is booked.
        ChartFixture::SetUp();
        if (HasFatalFailure())
            return;
        bookTheYear();
    }
    std::unique_ptr<bapiFIBUKONTOANZEIGE> displayOf(qint32 account)
    {
        auto display = std::make_unique<bapiFIBUKONTOANZEIGE>();
        display->resize(900, 600);
        // load takes no account number, so the account is set on the display first.
        display->Kontonummer = account;
        display->load(true);
        return display;
    }
    static QString label(QWidget &display, const char *name)
    {
        return display.findChild<QLabel *>(QLatin1String(name))->text();
    }
    // The row of the grid whose voucher date is that day.
    static int rowOf(platform::DataGrid &grid, const QDate &day)
    {
        // Grid rows count from 1, which leaves 0 free to mean no match. With two bookings on one
        // day the first row wins.
        for (int row = 1; row <= grid.RowCount(); ++row) {
            if (grid.CellValue(row, QStringLiteral("DATUM")).toDateTime().date() == day)
                return row;
        }
        return 0;
    }
    // 10,00 received in cash on 1 July against the sales account, posted unless told.
    void cashSale(const QString &text, bool posted = true)
    {
        // Debit and credit amount are equal, so the sale puts 10,00 on the debit side of 1000 and
        // the same 10,00 on the credit side of 8400. As day and amount are fixed, text and posting
        // state are what tells two sales apart.
        storeBooking(*previous, {{QStringLiteral("BELEG_DAT"), fibuDay(2025, 7, 1)},
                                 {QStringLiteral("HABEN_SOLL"), QStringLiteral("S")},
                                 {QStringLiteral("KONTO"), 1000},
                                 {QStringLiteral("GEGENKONTO"), 8400},
                                 {QStringLiteral("BETRAGSOLL"), 10.0},
                                 {QStringLiteral("BETRAGHABEN"), 10.0},
                                 {QStringLiteral("KZGEBUCHT"), posted},
                                 {QStringLiteral("BUCHTEXT"), text}});
    }
    QStringList texts(const bapiFIBUKONTOANZEIGE &display)
    {
        // The texts keep the order of the display's bookings, so a comparison checks the order as
        // well as the content.
        QStringList result;
        for (const auto &booking : display.bookings())
            result << booking->buchtext;
        return result;
    }
};

TEST_F(ChartAccountDisplay, EveryAccountsSumsFollowTheBalanceRuleAndAgreeWithHledger)
{
    // hledger is an outside program; where it is not found the test counts as skipped, not as
    // failed.
    if (hledger::executable().isEmpty())
        GTEST_SKIP() << "hledger fehlt";
    QTemporaryDir place;
    const QString journal = place.filePath(QStringLiteral("jahr.journal"));
    ASSERT_TRUE(hledger::writeJournal(journal, hledger::storedJournal(year())));
    // An empty answer means hledger accepts the journal, which has to hold before its balances can
    // serve as a measure.
    ASSERT_EQ(hledger::check(journal), QString());
    QString failure;
    const std::map<qint32, money::Amount> reckoned = hledger::balances(journal, failure);
    // Without this check an empty map would turn the expected balance of each account into zero
    // below.
    ASSERT_FALSE(reckoned.empty()) << failure.toStdString();

    money::Amount debits, credits;
    const auto chart = previous->Kontenrahmen();
    for (int i = 1; i <= chart->CountAll(); ++i) {
        const qint32 nr = chart->Item(i)->NR();
        const auto display = displayOf(nr);
        const fibu::Totals whole = display->accountSums().balance();
        // The list of every posted booking and the whole account are the same bookings.
        EXPECT_EQ(display->listSums().balance().balance(), whole.balance()) << nr;
        const auto found = reckoned.find(nr);
        // An account missing from hledger's balances counts as zero, so the display must show zero
        // for it too. hledger counts debits as positive, hence debit minus credit in the
        // comparison.
        const money::Amount hledgerDebitPositive = found == reckoned.end() ? money::Amount() : found->second;
        EXPECT_EQ(whole.debit - whole.credit, hledgerDebitPositive) << nr;
        debits += whole.debit;
        credits += whole.credit;
    }
    // By double entry the debit and credit figures summed over the chart are equal. The check
    // against zero keeps a year without bookings from passing.
    EXPECT_EQ(debits, credits);
    EXPECT_FALSE(debits.isZero());
}

TEST_F(ChartAccountDisplay, EachRowShowsTheAccountsShareWithTheOtherAccountAndTheWholeAccountsFigures)
{
    auto bank = displayOf(1200);
    platform::DataGrid &grid = *bank->grid();
    ASSERT_EQ(grid.RowCount(), 4) << "das Ungebuchte fehlt";
    const int sale = rowOf(grid, QDate(2025, 3, 1));
    EXPECT_EQ(grid.CellText(sale, QStringLiteral("SOLL")), QStringLiteral("119,00"));
    // The side the booking does not touch is an empty cell, not 0,00.
    EXPECT_EQ(grid.CellText(sale, QStringLiteral("HABEN")), QString());
    EXPECT_EQ(grid.CellValue(sale, QStringLiteral("GEGENKONTO")).toInt(), 8400);
    EXPECT_EQ(grid.CellText(sale, QStringLiteral("PN")), QStringLiteral("?"));
    EXPECT_EQ(label(*bank, "lblSummeBuchungen"), QStringLiteral("4 Buchungen"));
    // The whole account starts from its opening value: 500,00 debit plus 119,00 debit less 259,50
    // credit leaves 359,50 on the debit side.
    EXPECT_EQ(label(*bank, "lblEBWertGesamt"), QStringLiteral("500,00 S"));
    EXPECT_EQ(label(*bank, "lblSollGesamt"), QStringLiteral("119,00"));
    EXPECT_EQ(label(*bank, "lblHabenGesamt"), QStringLiteral("259,50"));
    EXPECT_EQ(label(*bank, "lblSaldoGesamt"), QStringLiteral("359,50 S"));
    EXPECT_EQ(label(*bank, "lblZeitraum"), QStringLiteral("01.01.25 - 03.05.25"));

    auto sales = displayOf(8400);
    // The same booking of 1 March seen from the sales account: the bank took 119,00, the share
    // here is 100,00, and each account names the other as its GEGENKONTO.
    const int sold = rowOf(*sales->grid(), QDate(2025, 3, 1));
    EXPECT_EQ(sales->grid()->CellText(sold, QStringLiteral("HABEN")), QStringLiteral("100,00"));
    EXPECT_EQ(sales->grid()->CellValue(sold, QStringLiteral("GEGENKONTO")).toInt(), 1200);

    // An account without bookings still shows its sums, with zero written on the debit side, while
    // the period stays empty.
    auto none = displayOf(4711);
    EXPECT_EQ(none->grid()->RowCount(), 0);
    EXPECT_EQ(label(*none, "lblSummeBuchungen"), QStringLiteral("0 Buchungen"));
    EXPECT_EQ(label(*none, "lblSaldo"), QStringLiteral("0,00 S"));
    EXPECT_EQ(label(*none, "lblZeitraum"), QString());
    EXPECT_TRUE(bank->findChild<QPushButton *>(QStringLiteral("cmdSelektieren"))->isEnabled());
}

TEST_F(ChartAccountDisplay, SelektierenTakesTheSelectionDialogsCriteriaPresetToPostedBookings)
{
    // Both texts contain Kassenbon, so the text typed below fits both sales and the posting state
    // alone decides which of them is listed.
    for (const auto &[text, posted] : {std::pair{"Kassenbon verbucht", true}, std::pair{"Kassenbon offen", false}}) {
        cashSale(QString::fromUtf8(text), posted);
    }
    auto cash = displayOf(1000);
    struct Case
    {
        const char *option; // the posting state chosen; nullptr: as preset
        QStringList found;
    };
    for (const Case &c : {Case{nullptr, {QStringLiteral("Kassenbon verbucht")}},
                          Case{"optAlle", {QStringLiteral("Kassenbon verbucht"), QStringLiteral("Kassenbon offen")}},
                          Case{"optNichtVerbuchte", {QStringLiteral("Kassenbon offen")}}}) {
        SCOPED_TRACE(c.option ? c.option : "preset");
        // Set inside the dialog and checked after it has closed. It starts as false, so a dialog
        // that did not open fails the check too. As the preset is read on each opening, the loop
        // also shows that optAlle from the second run does not carry over into the third.
        bool presetPosted = false;
        formScript = [&](QDialog &form) {
            presetPosted = form.findChild<QAbstractButton *>(QStringLiteral("optVerbuchte"))->isChecked();
            form.findChild<basisTextbox *>(QStringLiteral("txtBUCHUNGSTEXT"))->setText(QStringLiteral("Kassenbon"));
            if (c.option)
                form.findChild<QAbstractButton *>(QLatin1String(c.option))->click();
            click(form, "cmdAnwenden");
        };
        cash->findChild<QPushButton *>(QStringLiteral("cmdSelektieren"))->click();
        EXPECT_TRUE(presetPosted);
        EXPECT_EQ(texts(*cash), c.found);
    }
    // A cancelled dialog leaves the selection as it stands.
    formScript = [](QDialog &form) { click(form, "cmdAbbrechen"); };
    // The last case left the unposted booking listed, so finding it again shows that the cancel
    // neither cleared nor replaced the selection.
    cash->cmdSelektieren_Click();
    EXPECT_EQ(texts(*cash), QStringList{QStringLiteral("Kassenbon offen")});
}

TEST_F(ChartAccountDisplay, ASelectionMatchesTheBookingTextAsTypedAndKeepsTheWholeAccountsFigures)
{
    // The texts are chosen so that a wildcard match would find other rows than a literal one. Read
    // as patterns, 5*0 would also fit 50 Rabatt, [alt] a text with one of the letters a, l or t,
    // and e? an e followed by another character, as in Beitrag.
    for (const char *text : {"5*0 Startgeld", "50 Rabatt", "[alt] Beitrag", "Rabatt alt", "Spende?"}) {
        cashSale(QString::fromUtf8(text));
    }
    auto cash = displayOf(1000);
    const QString whole = label(*cash, "lblSaldoGesamt");
    const struct
    {
        const char *typed;
        QStringList found;
    } cases[] = {{"5*0", {QStringLiteral("5*0 Startgeld")}},
                 {"[alt]", {QStringLiteral("[alt] Beitrag")}},
                 {"e?", {QStringLiteral("Spende?")}},
                 {"rabatt", {QStringLiteral("50 Rabatt"), QStringLiteral("Rabatt alt")}}};
    // Each selection replaces the one before; if they added up, the second text would find
    // nothing. The lower-case rabatt finds both Rabatt texts, so case does not count.
    for (const auto &c : cases) {
        BookingCriteria criteria;
        criteria.buchungstext = QString::fromUtf8(c.typed);
        cash->applySelection(criteria);
        EXPECT_EQ(texts(*cash), c.found) << c.typed;
    }
    EXPECT_EQ(label(*cash, "lblSaldoGesamt"), whole);
    // The last case found two sales of 10,00, hence 20,00 debit. The star on the button marks the
    // active selection.
    EXPECT_EQ(label(*cash, "lblSaldo"), QStringLiteral("20,00 S"));
    EXPECT_EQ(cash->findChild<QPushButton *>(QStringLiteral("cmdSelektieren"))->text(),
              QStringLiteral("* Selektieren"));

    // An upper amount bound alone asks nothing; a lower one alone that amount.
    BookingCriteria upper;
    upper.betragBis = money::Amount::fromCents(1000);
    cash->applySelection(upper);
    EXPECT_EQ(cash->bookings().size(), 6u);
    BookingCriteria lower;
    // 20000 cents are 200,00. The five sales of 10,00 cannot match, so the booking found is the
    // sixth, which was there before them. It also proves the case above: an upper bound of 10,00,
    // had it been applied, would have cut this booking off and left five.
    lower.betragVon = money::Amount::fromCents(20000);
    cash->applySelection(lower);
    EXPECT_EQ(cash->bookings().size(), 1u);

    cash->cmdAlleAnzeigen_Click();
    EXPECT_FALSE(cash->selectionActive());
    EXPECT_EQ(cash->bookings().size(), 6u);
    EXPECT_EQ(label(*cash, "lblSaldo"), whole);
}

TEST_F(ChartAccountDisplay, TheQueryShowsEachBalanceByItsSideAndPostedAccountsFirst)
{
    account(*previous, 1300, QStringLiteral("Forderungen"), 1);
    {
        // The object is confined to a block of its own, so it is gone before the query under test
        // runs.
        const writecheck::TestWrites planted("accounts marked posted by hand");
        ASSERT_TRUE(year().ExecuteSQL(QStringLiteral("UPDATE KONTEN SET GEBUCHT_AM = ? WHERE NR IN (4900, 8400)"),
                                      {fibuDay(2025, 6, 30)}, QStringLiteral("Test"), QStringLiteral("gebucht")));
    }
    accounting::chart::fFIBUKontenrahmen query;
    // Accounts with a posting date sort by their number less 200000: 4900 becomes -195100 and 8400
    // becomes -191600, both before 1000. Accounts whose date is null or 0 sort by the plain
    // number.
    query.setParentObj(previous->Kontenrahmen(
        QStringLiteral("SELECT * FROM KONTEN ORDER BY IIF((KONTEN.GEBUCHT_AM = 0 OR KONTEN.GEBUCHT_AM IS NULL), "
                       "KONTEN.NR, KONTEN.NR-200000)")));
    platform::DataGrid &grid = *query.grid();
    QStringList order;
    for (int row = 1; row <= grid.RowCount(); ++row)
        order << grid.CellText(row, QStringLiteral("NR"));
    EXPECT_EQ(order.mid(0, 4), (QStringList{QStringLiteral("4900"), QStringLiteral("8400"), QStringLiteral("1000"),
                                            QStringLiteral("1200")}));
    // order counts from 0 and the grid's rows from 1, hence the + 1. The rows are looked up in the
    // order read above, so cells holds only until the grid is searched.
    const auto cells = [&grid, &order](const char *nr) -> QString {
        const int row = int(order.indexOf(QLatin1String(nr))) + 1;
        return grid.CellText(row, QStringLiteral("SOLL")) + QLatin1Char('|') +
               grid.CellText(row, QStringLiteral("HABEN")) + QLatin1Char('|') +
               grid.CellText(row, QStringLiteral("GEBUCHT"));
    };
    // A debit balance fills SOLL and a credit balance HABEN. The new account 1300 has no bookings,
    // and its zero balance leaves both cells empty.
    EXPECT_EQ(cells("1200"), QStringLiteral("359,50||"));
    EXPECT_EQ(cells("8400"), QStringLiteral("|100,00|30.06.2025"));
    EXPECT_EQ(cells("1300"), QStringLiteral("||"));

    query.Search(QStringLiteral("Bank"));
    EXPECT_EQ(grid.RowCount(), 1);
    query.ShowAll();
    EXPECT_EQ(grid.RowCount(), int(order.size()));
}

TEST_F(ChartAccountDisplay, TheAccountingWindowsLinkListsPostedAccountsFirstAndTheMenuByNumber)
{
    {
        const writecheck::TestWrites planted("accounts marked posted by hand");
        ASSERT_TRUE(year().ExecuteSQL(QStringLiteral("UPDATE KONTEN SET GEBUCHT_AM = ? WHERE NR IN (4900, 8400)"),
                                      {fibuDay(2025, 6, 30)}, QStringLiteral("Test"), QStringLiteral("gebucht")));
    }
    // Registering hands back the action in place before, which is put back at the end. The empty
    // actions set here also ensure that what runs below was registered by registerScreens.
    const auto previousMenu = shell::registerFrameAction(QStringLiteral("mnuFibuAuswertungenKontoabfrage"), {});
    const auto previousLink = shell::registerFrameAction(QStringLiteral("lblKontoabfrage"), {});
    accounting::chart::registerScreens();
    fMDI frame;
    // The frame is a local object, so the current frame is set to null again before it goes out of
    // scope.
    shell::setCurrentFrame(&frame);
    QStringList order;
    // Runs once for the link and once for the menu, so order must be cleared in between. A failed
    // ASSERT leaves just this script; order then stays empty and the comparison after it fails as
    // well.
    formScript = [&order](QDialog &form) {
        auto *query = qobject_cast<accounting::chart::fFIBUKontenrahmen *>(&form);
        ASSERT_NE(query, nullptr);
        for (int row = 1; row <= query->grid()->RowCount() && row <= 3; ++row)
            order << query->grid()->CellText(row, QStringLiteral("NR"));
    };
    const auto &links = accounting::window::windowLinks();
    const auto link = std::find_if(links.begin(), links.end(), [](const accounting::window::WindowLink &entry) {
        return QLatin1String(entry.label) == QLatin1String("lblKontoabfrage");
    });
    ASSERT_NE(link, links.end());
    EXPECT_TRUE(accounting::window::unavailableReason(*link, nullptr).isEmpty());
    accounting::window::openLink(*link, &frame);
    EXPECT_EQ(order.join(QLatin1Char(' ')), QStringLiteral("4900 8400 1000"));

    order.clear();
    ASSERT_NE(frame.MenuItem(QStringLiteral("mnuFibuAuswertungenKontoabfrage")), nullptr);
    // By plain number the accounts marked as posted get no preference, so 4900 and 8400 are not
    // among the first three.
    frame.MenuItem(QStringLiteral("mnuFibuAuswertungenKontoabfrage"))->trigger();
    EXPECT_EQ(order.join(QLatin1Char(' ')), QStringLiteral("1000 1200 1576"));
    EXPECT_EQ(formsShown.size(), 2);

    shell::registerFrameAction(QStringLiteral("mnuFibuAuswertungenKontoabfrage"), previousMenu);
    shell::registerFrameAction(QStringLiteral("lblKontoabfrage"), previousLink);
    shell::setCurrentFrame(nullptr);
}
