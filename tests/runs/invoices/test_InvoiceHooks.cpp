// The member screens reach the invoices list through the member library's hook: the manual booking's choice of the
// account sheet and the address list offers to settle open invoices, preselected, and opens the list on them.

#include "InvoiceScreensFixture.h"

#include "accounts/sheet/ManualBookingEntry.h"
#include "controls/fAuswahl.h"
#include "members/AccountHooks.h"
#include "platform/DataGrid.h"
#include "runs/invoices/fRechnungen.h"
#include "runs/invoices/InvoiceScreens.h"

#include <QListWidget>

class InvoiceHooks : public InvoiceScreensFixture
{
protected:
    void SetUp() override
    {
        InvoiceScreensFixture::SetUp();
        previousOpener = members::invoicesOpener();
        runs::invoices::registerScreens();
    }

    void TearDown() override
    {
        members::setInvoicesOpener(previousOpener);
        InvoiceScreensFixture::TearDown();
    }

    members::AddressAction previousOpener;
};

TEST_F(InvoiceHooks, TheManualBookingOffersToSettleOpenInvoicesInTheInvoicesList)
{
    QStringList offered;
    int preselected = -1;
    const auto choose = [&](QDialog &form) {
        auto &choice = dynamic_cast<fAuswahl &>(form);
        offered.clear();
        for (int row = 0; row < choice.lstWerte()->count(); ++row)
            offered << choice.lstWerte()->item(row)->text();
        preselected = choice.lstWerte()->currentRow();
        choice.cmdOK_Click();
    };

    // Without an open invoice the choice is the usual one.
    scripts.push_back(choose);
    scripts.push_back([](QDialog &form) { click(form, "cmdAbbrechen"); });
    accounts::sheet::addManualBooking(address(1), false, nullptr);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Normaler Beitrag"), QStringLiteral("Beitrag als Spende")}));
    EXPECT_EQ(preselected, 0);

    execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, KZBEZAHLT, MAHNSTUFE) VALUES (5, 1, ?, FALSE, "
                           "0)"),
            {day(2026, 2, 1)});
    int listed = 0;
    scripts.push_back(choose);
    scripts.push_back([&](QDialog &form) {
        listed = dynamic_cast<runs::invoices::fRechnungen &>(form).grid()->RowCount();
        click(form, "cmdOK");
    });
    formsShown.clear();
    EXPECT_TRUE(accounts::sheet::addManualBooking(address(1), false, nullptr));
    EXPECT_EQ(offered.value(2), QStringLiteral("Rechnung ausgleichen (1 offen)"));
    EXPECT_EQ(preselected, 2);
    EXPECT_EQ(formsShown, (QStringList{QStringLiteral("fAuswahl"), QStringLiteral("fRechnungen")}));
    EXPECT_EQ(listed, 1);
}
