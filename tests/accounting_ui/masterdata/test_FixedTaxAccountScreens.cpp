/*
 * Tests the dialog and the list window for the year's fixed tax accounts. Validating the account
 * field looks the number up in the year and fills the name, balance and currency beside it; saving
 * repeats that check, so a number typed but never left cannot slip through. Whether bookings use
 * an account decides if its dialog opens for editing and if it can be deleted, so the tests insert
 * their booking before they open a window. Results are read from the widgets, the message log and
 * the table STEUERFESTKONTEN.
 */
#include "MasterDataFixture.h"

#include "accounting/masterdata/fFIBUSteuerFestkontenDetails.h"
#include "accounting/masterdata/fFIBUSteuerFestkontenGrid.h"
#include "accounting/masterdata/MasterList.h"
#include "fibu/masterdata/clsFIBUSTEUERFESTKONTEN.h"

#include <QLabel>

using accounting::masterdata::fFIBUSteuerFestkontenDetails;
using accounting::masterdata::fFIBUSteuerFestkontenGrid;

// Starts with two fixed accounts: 1776, inserted here and used by no booking, and 9000, which the
// year already has.
class FixedTaxAccountScreens : public MasterDataFixture
{
protected:
    // The base class must run first, since it provides the year that the row goes into. The row is
    // inserted before the list is fetched, so that the list is expected to hold it.
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        yearRow(QStringLiteral("INSERT INTO STEUERFESTKONTEN (ID, KONTO, BEZEICHNUNG, TYP) VALUES (?, ?, ?, ?)"),
                {{51, 1776, QStringLiteral("Umsatzsteuer"), 3}});
        accounts = year->Festkonten();
    }
    // The label must exist under that name, since the found pointer is used directly.
    static QString label(QWidget &window, const char *name)
    {
        return window.findChild<QLabel *>(QLatin1String(name))->text();
    }

    std::shared_ptr<clsFIBUSTEUERFESTKONTEN> accounts; // with the year's opening-balance account 9000
};

TEST_F(FixedTaxAccountScreens, TheAccountFieldShowsTheAccountAndRefusesANumberTheYearLacks)
{
    // Gives account 1000 a debit balance of 119, which the field's lookup shows as "S  119,00".
    booking({.id = 1,
             .side = QStringLiteral("S"),
             .konto = 1000,
             .gegenkonto = 8400,
             .brutto = 119,
             .netto = 119,
             .date = QDate(2026, 3, 1)});
    fFIBUSteuerFestkontenDetails dialog;
    dialog.setParentObj(accounts->Add(pattern::StatusNew));
    const auto &f = dialog.fields();
    // A new entry starts with account 0, which the field accepts as no account chosen.
    EXPECT_EQ(f.txtKONTO->Text(), QStringLiteral("0"));
    struct Case
    {
        const char *typed;
        bool passes;
        const char *name, *balance, *currency;
    };
    // 4900 exists but has no booking, so its name appears while balance and currency stay empty.
    // 4711 has to come last, because the save after the loop relies on this refused number still
    // being in the field.
    for (const Case &test : {Case{"0", true, "", "", ""}, Case{"1000", true, "Kasse", "S  119,00", "EUR"},
                             Case{"4900", true, "Sonstige Kosten", "", ""}, Case{"4711", false, "", "", ""}}) {
        messages.clear();
        f.txtKONTO->setText(QString::fromUtf8(test.typed));
        // MyValidate is what leaving the field raises. A handler sets cancel to true to refuse the
        // value, so the field passes when it stays false.
        bool cancel = false;
        Q_EMIT f.txtKONTO->MyValidate(cancel);
        EXPECT_EQ(!cancel, test.passes) << test.typed;
        if (!test.passes) {
            EXPECT_EQ(lastMessage(),
                      QStringLiteral("Kontonummer ist nicht gültig, bitte wiederholen Sie Ihre Eingabe"));
        } else {
            EXPECT_TRUE(messages.empty()) << test.typed;
        }
        if (test.passes && *test.name) {
            EXPECT_EQ(label(dialog, "lblKONTOBEZ"), QString::fromUtf8(test.name));
            EXPECT_EQ(f.txtBEZEICHNUNG->Text(), QString::fromUtf8(test.name)) << "the account's name fills the field";
            EXPECT_EQ(label(dialog, "lblKONTOSUM"), QString::fromUtf8(test.balance));
            EXPECT_EQ(label(dialog, "lblKONTOWKZ"), QString::fromUtf8(test.currency));
        }
    }
    // "OK" refuses the number the year lacks even when the field was not left.
    f.txtTYP->setText(QStringLiteral("Vorsteuerkonto"));
    // No MyValidate is raised by the test here, so the refusal has to come from the save itself.
    // Cancel() then tells that the dialog stays open.
    dialog.XX_Speichern();
    EXPECT_TRUE(dialog.Cancel());
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM STEUERFESTKONTEN WHERE KONTO = 4711")).toInt(), 0);
    f.txtKONTO->setText(QStringLiteral("4900"));
    dialog.XX_Speichern();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_FALSE(dialog.Cancel());
    // The kind is typed as text and stored as a number, "Vorsteuerkonto" as 2.
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT TYP FROM STEUERFESTKONTEN WHERE KONTO = 4900")).toInt(), 2);
}

// The booking has 9000 as its contra account, which is enough to count as use. 1776 is the unused
// counterpart for both the opening and the deletion.
TEST_F(FixedTaxAccountScreens, AFixedAccountInUseOpensReadOnlyAndIsNotDeleted)
{
    booking({.id = 1,
             .side = QStringLiteral("S"),
             .konto = 1000,
             .gegenkonto = 9000,
             .brutto = 50,
             .netto = 50,
             .date = QDate(2026, 1, 1)});
    fFIBUSteuerFestkontenGrid window;
    window.setParentObj(accounts);
    // The order of the list is not assumed, so the row is looked up by account number before each
    // choice.
    const auto positionOf = [this](int konto) {
        return accounts->GetPosByValue(QString::number(konto), clsFIBUSTEUERFESTKONTENItem::Prop::KONTO);
    };
    bool readOnly = false;
    // Only notes the mode in which the dialog was opened and presses nothing. The variable is
    // overwritten by each opening, so it is checked right after each one.
    formScript = [&readOnly](QDialog &form) {
        readOnly = static_cast<fFIBUSteuerFestkontenDetails &>(form).ReadOnly();
    };
    choose(*window.List()->Grid(), positionOf(9000));
    window.XX_ShowProperties();
    EXPECT_TRUE(readOnly);
    choose(*window.List()->Grid(), positionOf(1776));
    window.XX_ShowProperties();
    EXPECT_FALSE(readOnly);
    formScript = {};

    choose(*window.List()->Grid(), positionOf(9000));
    answers = {platform::vbYes};
    window.XX_Loeschen();
    // The user has answered "Ja", so it is the use by the booking that stops the deletion.
    EXPECT_EQ(lastMessage(), QStringLiteral("Für Buchungen verwendetet Festkonten können nicht gelöscht werden."));
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM STEUERFESTKONTEN WHERE KONTO = 9000")).toInt(), 1);
    choose(*window.List()->Grid(), positionOf(1776));
    answers = {platform::vbYes};
    window.XX_Loeschen();
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM STEUERFESTKONTEN WHERE KONTO = 1776")).toInt(), 0);
    // Of the two accounts only 9000 is left in memory, in step with the table.
    EXPECT_EQ(accounts->CountAll(), 1);
}
