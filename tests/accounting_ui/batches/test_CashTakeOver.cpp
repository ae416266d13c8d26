// Taking the cash book over into a batch: the three choices, the date check over the whole selection, a cash booking
// the batch refuses left in the cash book and named, and the list of the next take-over.

#include "BatchPostingFixture.h"
#include "WithScriptedDialogs.h"

#include "accounting/batches/CashTakeOver.h"
#include "accounting/batches/fKassenBuchungenGridFIBU.h"
#include "platform/DataGrid.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"
#include "tavoro/cash/clsKASSE_BUCHUNGENItem.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"

#include <QItemSelectionModel>
#include <QTreeView>

namespace {

using accounting::batches::fKassenBuchungenGridFIBU;

class CashTakeOver : public WithScriptedDialogs<BatchPostingFixture>
{
protected:
    void SetUp() override
    {
        WithScriptedDialogs<BatchPostingFixture>::SetUp();
        if (HasFatalFailure())
            return;
        box = members->Kasse_Einstellungen()->Add(pattern::StatusNew);
        box->setNR(1);
        box->setNAME(QStringLiteral("Vereinsheim"));
        box->setFIBU_MANDANTNR(3001);
        box->setFIBU_BUCHUNGSJAHR(2025);
        box->setFIBU_KASSENKONTO(1000);
        box->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // A cash booking of the box, handed over to the accounting unless told.
    std::shared_ptr<clsKASSE_BUCHUNGENItem> cash(double in, double out, qint32 contra, const QDate &date,
                                                 bool handOver = true)
    {
        auto booking = box->Buchungen()->Add(pattern::StatusNew);
        booking->setEINNAHMEN(in);
        booking->setAUSGABEN(out);
        booking->setBELEGNR(++voucher);
        booking->setBELEGDATUM(fibuDay(date.year(), date.month(), date.day()));
        booking->setBUCHUNGSTEXT(QStringLiteral("Kasse %1").arg(voucher));
        booking->setGEGENKONTO(contra);
        booking->Apply();
        if (handOver) {
            EXPECT_EQ(box->Uebergeben({booking}), 1) << errorText();
        }
        return booking;
    }

    // The choices of one take-over: the batch of that number (0: cancel), the first cash box (or cancel), the rows
    // of the booking list (all, or cancel), each answered as the user would.
    void run(qint32 batchNr, bool chooseBox = true, bool chooseBookings = true)
    {
        offered.clear();
        formScript = [&, batchNr, chooseBox, chooseBookings](QDialog &form) {
            const QString name = form.objectName();
            auto *grid = form.findChild<platform::DataGrid *>(QStringLiteral("GridEX"));
            ASSERT_NE(grid, nullptr);
            if (name == QLatin1String("fKasseStapelauswahl")) {
                for (int row = 1; row <= grid->RowCount(); ++row) {
                    if (grid->CellValue(row, QStringLiteral("NR")).toInt() == batchNr)
                        grid->setRow(row);
                }
                click(form, batchNr > 0 ? "cmdOK" : "cmdAbbrechen");
            } else if (name == QLatin1String("fKassenAuswahl")) {
                grid->setRow(1);
                click(form, chooseBox ? "cmdOK" : "cmdAbbrechen");
            } else if (name == QLatin1String("fKassenBuchungenGridFIBU")) {
                for (int row = 1; row <= grid->RowCount(); ++row)
                    offered << grid->CellText(row, "BUCHTEXT");
                grid->SelectAll();
                answers.push_back(platform::vbYes);
                click(form, chooseBookings ? "cmdUebernehmen" : "cmdAbbrechen");
            }
        };
        accounting::batches::UebernahmeKassenbuch(nullptr);
    }

    // The accounting's bookings of the batch: text, account, contra account, side, debit, credit.
    QStringList batchBookings()
    {
        QStringList rows;
        previous->myDbLayer()->ReadRows(
            QStringLiteral("SELECT BUCHTEXT, KONTO, GEGENKONTO, HABEN_SOLL, BETRAGSOLL, BETRAGHABEN FROM BUCHUNGEN "
                           "WHERE STAPELNR = ? ORDER BY BELEG_NR"),
            {target->ID()}, QStringLiteral("Test"), QStringLiteral("batchBookings"), [&rows](DBRecordset &row) {
                QStringList fields;
                for (int i = 0; i < 6; ++i)
                    fields << row.Value(i).toString();
                rows << fields.join(QLatin1Char('|'));
                return true;
            });
        return rows;
    }

    QStringList transferredCash()
    {
        QStringList texts;
        basAllgemein::DBLayer()->ReadRows(
            QStringLiteral("SELECT BUCHUNGSTEXT FROM KASSE_BUCHUNGEN WHERE KZGEBUCHT = TRUE ORDER BY BELEGNR"), {},
            QStringLiteral("Test"), QStringLiteral("transferredCash"), [&texts](DBRecordset &row) {
                texts << row.Value(0).toString();
                return true;
            });
        return texts;
    }

    std::shared_ptr<clsKASSE_EINSTELLUNGENItem> box;
    QStringList offered;
};

TEST_F(CashTakeOver, ARefusedCashBookingStaysInTheCashBookAndIsNamed)
{
    cash(30, 0, 8400, QDate(2025, 3, 5));
    cash(0, 12.5, 4900, QDate(2025, 3, 6));
    // In the fiscal year but before the batch's period, which the batch's bookings must keep to.
    cash(8, 0, 8400, QDate(2025, 2, 20));
    cash(99, 0, 8400, QDate(2025, 3, 7), false); // still in the cash book
    ASSERT_FALSE(HasFatalFailure());

    run(1);
    EXPECT_EQ(formsShown, (QStringList{QStringLiteral("fKasseStapelauswahl"), QStringLiteral("fKassenAuswahl"),
                                       QStringLiteral("fKassenBuchungenGridFIBU")}));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Kasse 1"), QStringLiteral("Kasse 2"), QStringLiteral("Kasse 3")}));
    EXPECT_EQ(batchBookings(), (QStringList{QStringLiteral("Kasse 1|1000|8400|S|30|30"),
                                            QStringLiteral("Kasse 2|1000|4900|H|12.5|12.5")}));
    EXPECT_EQ(transferredCash(), (QStringList{QStringLiteral("Kasse 1"), QStringLiteral("Kasse 2")}));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text.toStdString(),
              "Es wurden 2 Buchungen in die FIBU übertragen\n\nNicht übertragen, sie bleiben im Kassenbuch:\n"
              "Beleg 3 vom 20.02.2025: Das Buchungdatum muss sich im Zeitraum des zugeordneten Stapels befinden. "
              "Bitte korrigieren Sie Ihre Eingabe.");
    EXPECT_EQ(errors.Count(), 0) << errorText();

    // The next take-over offers only what is still waiting.
    messages.clear();
    formsShown.clear();
    run(1, true, false);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Kasse 3")}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(CashTakeOver, ABookingAfterTheBatchStopsTheWholeSelection)
{
    cash(30, 0, 8400, QDate(2025, 3, 31)); // the batch's last day
    cash(20, 0, 8400, QDate(2025, 4, 1));
    ASSERT_FALSE(HasFatalFailure());
    run(1);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, QStringLiteral("Es gibt Buchungen in der Auswahl, die aushalb des ausgewählten "
                                                   "Stapels liegen. \nDie Verarbeitung wird deswegen abgebrochen."));
    EXPECT_EQ(messages.back().title, QStringLiteral("Fehler"));
    EXPECT_TRUE(batchBookings().isEmpty());
    EXPECT_TRUE(transferredCash().isEmpty());
}

TEST_F(CashTakeOver, EachChoiceCancelledEndsTheRunWithNothingWritten)
{
    cash(30, 0, 8400, QDate(2025, 3, 5));
    ASSERT_FALSE(HasFatalFailure());
    struct Case
    {
        qint32 batchNr;
        bool chooseBox, chooseBookings;
        qsizetype formsOpened;
    };
    for (const Case &c : {Case{0, true, true, 1}, Case{1, false, true, 2}, Case{1, true, false, 3}}) {
        SCOPED_TRACE(c.formsOpened);
        formsShown.clear();
        messages.clear();
        run(c.batchNr, c.chooseBox, c.chooseBookings);
        EXPECT_EQ(formsShown.size(), c.formsOpened);
        EXPECT_TRUE(messages.empty());
        EXPECT_TRUE(batchBookings().isEmpty());
        EXPECT_TRUE(transferredCash().isEmpty());
    }
}

TEST_F(CashTakeOver, TheBookingListAsksBeforeItTakesTheChosenRows)
{
    cash(30, 0, 8400, QDate(2025, 3, 5));
    cash(0, 1234.5, 4900, QDate(2025, 3, 6));
    cash(5, 0, 8400, QDate(2025, 3, 7), false);
    ASSERT_FALSE(HasFatalFailure());
    fKassenBuchungenGridFIBU choice;
    choice.setParentObj(box);
    platform::DataGrid &grid = *choice.grid();
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.CellText(2, "AUSGABEN"), QStringLiteral("1.234,50"));
    EXPECT_EQ(grid.CellText(2, "DATUM"), QStringLiteral("06.03.2025"));
    EXPECT_EQ(grid.CellValue(2, "KZFIBU").toBool(), true);

    grid.setRow(2);
    answers = {platform::vbNo};
    choice.cmdUebernehmen_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Sind Sie sich sicher, dass Sie die 1 Buchungen nun übernehmen wollen?"));
    EXPECT_TRUE(choice.Cancel());
    EXPECT_TRUE(choice.GetSelRows().isEmpty());

    grid.View()->selectionModel()->select(grid.Model()->indexOfRow(1),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    answers = {platform::vbYes};
    choice.cmdUebernehmen_Click();
    EXPECT_FALSE(choice.Cancel());
    EXPECT_EQ(choice.GetSelRows(), (QList<int>{1, 2}));
    ASSERT_EQ(choice.chosenBookings().size(), 2u);
    EXPECT_EQ(choice.chosenBookings()[1]->BUCHUNGSTEXT(), QStringLiteral("Kasse 2"));

    choice.reject();
    EXPECT_TRUE(choice.Cancel());
    EXPECT_TRUE(choice.GetSelRows().isEmpty());
}

} // namespace
