// The bookings view of a batch: the sums by side, the count in words, the details of the marked booking, and "OK"
// leaving the batch's bookings whole.

#include "FibuBookingFixture.h"
#include "WithScriptedDialogs.h"

#include "accounting/batches/fFIBUStapelbuchungenView.h"
#include "accounting/batches/fFIBUStapelbuchungenViewSELEKTION.h"
#include "controls/basisTextbox.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUBUCHUNGENItem.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "platform/DataGrid.h"

#include <QComboBox>

namespace {

class BatchBookingsView : public WithScriptedDialogs<FibuBookings>
{
protected:
    void show(accounting::batches::fFIBUStapelbuchungenView &view)
    {
        view.StapelNR = target->ID();
        view.setParentObj(target->Buchungen(true));
    }
};

TEST_F(BatchBookingsView, TheCountInWordsAndTheSumsBySide)
{
    struct Case
    {
        int bookings;
        QString text;
    };
    for (const Case &c :
         {Case{0, QStringLiteral("Stapel enthält: 0 Buchungen")}, Case{1, QStringLiteral("Stapel enthält: 1 Buchung")},
          Case{2, QStringLiteral("Stapel enthält: 2 Buchungen")}}) {
        SCOPED_TRACE(c.bookings);
        while (target->Buchungen()->CountAll() < c.bookings) {
            auto booking = entry();
            booking->setBELEG_NR(target->Buchungen()->CountAll());
            if (c.bookings == 2) {
                booking->setHABEN_SOLL(QStringLiteral("H"));
                booking->setBETRAGHABEN(25);
                booking->setBETRAGSOLL(25);
            }
            target->Apply();
            ASSERT_EQ(errors.Count(), 0) << errorText();
        }
        accounting::batches::fFIBUStapelbuchungenView view;
        show(view);
        EXPECT_EQ(view.labelText(QStringLiteral("lblSUMMEBUCHUNGEN")), c.text);
        EXPECT_EQ(view.labelText(QStringLiteral("lblSUMMESOLL")),
                  c.bookings >= 1 ? QStringLiteral("10,00") : QStringLiteral("0,00"));
        EXPECT_EQ(view.labelText(QStringLiteral("lblSUMMEHABEN")),
                  c.bookings == 2 ? QStringLiteral("25,00") : QStringLiteral("0,00"));
    }
}

TEST_F(BatchBookingsView, TheMarkedBookingShowsItsAccountsByName)
{
    entry()->setBELEG_NR(6);
    auto credit = entry();
    credit->setHABEN_SOLL(QStringLiteral("H"));
    credit->setBELEG_NR(7);
    credit->setLFD_NR(3);
    target->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    accounting::batches::fFIBUStapelbuchungenView view;
    show(view);
    // The last booking is marked after filling, in the grid as in the details.
    const int marked = view.grid()->Row();
    EXPECT_EQ(view.grid()->CellText(marked, QStringLiteral("HABENTEXT")), QStringLiteral("10,00"));
    EXPECT_EQ(view.grid()->CellText(marked, QStringLiteral("SOLLTEXT")), QString());
    EXPECT_EQ(view.labelText(QStringLiteral("lblBelegnummer")), QStringLiteral("7"));
    EXPECT_EQ(view.labelText(QStringLiteral("lblLaufendeNummer")), QStringLiteral("00003"));
    EXPECT_EQ(view.labelText(QStringLiteral("lblKonto")), QStringLiteral("1200"));
    EXPECT_EQ(view.labelText(QStringLiteral("lblKontoDetails")), QStringLiteral("Bank"));
    EXPECT_EQ(view.labelText(QStringLiteral("lblGegenkontoDetails")), QString::fromUtf8("Erlöse 19 %"));
    EXPECT_EQ(view.labelText(QStringLiteral("lblKontoCaption")), QStringLiteral("Konto (HABEN):"));
    EXPECT_EQ(view.labelText(QStringLiteral("lblBetragCaption")), QStringLiteral("Betrag (-):"));
    EXPECT_EQ(view.grid()->CellText(1, QStringLiteral("SOLLTEXT")), QStringLiteral("10,00"));
}

TEST_F(BatchBookingsView, OKLeavesTheBatchHoldingAllItsBookings)
{
    entry()->setBELEG_NR(1);
    entry()->setBELEG_NR(2);
    target->Apply();
    accounting::batches::fFIBUStapelbuchungenView view;
    show(view);
    target->Buchungen()->Remove(1); // as a narrowed list would hold it
    view.cmdOK_Click();
    EXPECT_EQ(target->Buchungen()->CountAll(), 2);
}

TEST_F(BatchBookingsView, TheSelectionNarrowsTheListByWhatWasTyped)
{
    // Four bookings: 10,00 and 25,00 on 1200 against 8400, 40,00 "Spende O'Brien" on 1000, one credited.
    const std::tuple<double, qint32, const char *, const char *> rows[] = {{10, 1200, "S", "Beitrag"},
                                                                           {25, 1200, "S", "Beitrag"},
                                                                           {40, 1000, "S", "Spende O'Brien"},
                                                                           {10, 1200, "H", "Beitrag"}};
    int voucher = 0;
    for (const auto &[amount, konto, side, text] : rows) {
        auto booking = entry(fibuDay(2025, 3, 10 + voucher));
        booking->setBELEG_NR(++voucher);
        booking->setBETRAGSOLL(amount);
        booking->setBETRAGHABEN(amount);
        booking->setKONTO(konto);
        booking->setHABEN_SOLL(QString::fromUtf8(side));
        booking->setBUCHTEXT(QString::fromUtf8(text));
    }
    target->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    struct Case
    {
        const char *what;
        std::function<void(accounting::batches::fFIBUStapelbuchungenViewSELEKTION &)> type;
        int found;
    };
    using Dialog = accounting::batches::fFIBUStapelbuchungenViewSELEKTION;
    const std::vector<Case> cases = {
        {"one amount", [](Dialog &d) { d.fields().txtBETRAGvon->setText(QStringLiteral("10,00")); }, 2},
        {"an amount range",
         [](Dialog &d) {
             d.fields().txtBETRAGvon->setText(QStringLiteral("20,00"));
             d.fields().txtBETRAGbis->setText(QStringLiteral("50,00"));
         },
         2},
        {"only an upper amount", [](Dialog &d) { d.fields().txtBETRAGbis->setText(QStringLiteral("5,00")); }, 4},
        {"one account, either side", [](Dialog &d) { d.fields().txtGEGENKONTOvon->setText(QStringLiteral("1000")); },
         1},
        {"voucher numbers",
         [](Dialog &d) {
             d.fields().txtBELEGNUMMERvon->setText(QStringLiteral("2"));
             d.fields().txtBELEGNUMMERbis->setText(QStringLiteral("3"));
         },
         2},
        {"one voucher date", [](Dialog &d) { d.fields().txtBELEGDATUMvon->setText(QStringLiteral("11.03.2025")); }, 1},
        {"a text with an apostrophe", [](Dialog &d) { d.fields().txtBUCHUNGSTEXT->setText(QStringLiteral("O'Brien")); },
         1},
        {"the credit side", [](Dialog &d) { d.kontoart()->setCurrentIndex(1); }, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        accounting::batches::fFIBUStapelbuchungenView view;
        show(view);
        formScript = [&](QDialog &form) {
            auto &dialog = static_cast<Dialog &>(form);
            c.type(dialog);
            dialog.cmdAnwenden_Click();
        };
        view.cmdSelektieren_Click();
        EXPECT_EQ(view.ParentObj()->CountAll(), c.found) << errorText();
        EXPECT_EQ(view.grid()->RowCount(), c.found);
        view.cmdOK_Click();
        EXPECT_EQ(target->Buchungen()->CountAll(), 4);
    }
    // A cancelled selection leaves the list as it was.
    accounting::batches::fFIBUStapelbuchungenView view;
    show(view);
    formScript = [](QDialog &form) { form.reject(); };
    view.cmdSelektieren_Click();
    EXPECT_EQ(view.ParentObj()->CountAll(), 4);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace
