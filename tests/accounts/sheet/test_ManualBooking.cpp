// The manual booking dialog: a payment saved with what a save renews beyond its row, and cancelling, which writes
// nothing and never marks a booking deleted.

#include "AccountSheetFixture.h"

#include "accounts/sheet/fKontoblatt.h"
#include "accounts/sheet/fManuelleBuchung.h"
#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "controls/fAuswahl.h"
#include "tavoro/dues/clsBJOURNAL.h"

#include <gtest/gtest.h>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

using accounts::sheet::fManuelleBuchung;

namespace {

class ManualBookingTest : public AccountSheetFixture
{
protected:
    basisTextbox *field(QWidget &dialog, const char *name)
    {
        return dialog.findChild<basisTextbox *>(QLatin1String(name));
    }
    void click(QWidget &dialog, const char *name) { dialog.findChild<QPushButton *>(QLatin1String(name))->click(); }
    qint32 bookings() { return scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")).toInt(); }
};

TEST_F(ManualBookingTest, PaymentThatSettlesTheKeyIsSavedAndMarksTheKeysBookingsProcessed)
{
    const auto anna = member();
    const auto journal = anna->Kontobuchungen();
    const auto payment = journal->Add(pattern::StatusNew);
    payment->setART(QStringLiteral("1"));
    payment->setBS_NR(10);
    fManuelleBuchung dialog;
    dialog.setParentObj(payment);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Neue manuelle Buchung"));
    EXPECT_EQ(field(dialog, "txtBUCH_DAT")->Text(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    field(dialog, "txtHABEN")->setText(QStringLiteral("40,00"));
    field(dialog, "txtBUCH_TEXT")->setText(QStringLiteral("Restzahlung"));
    click(dialog, "cmdSpeichern");

    ASSERT_FALSE(dialog.Cancel()) << lastMessage().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT HABEN FROM BJOURNAL WHERE BUCH_TEXT = 'Restzahlung'")).toDouble(), 40.0);
    // 120 debited, 80 + 40 paid on key 10: all three settled; the other kind stays open.
    EXPECT_TRUE(processed(1));
    EXPECT_TRUE(processed(2));
    EXPECT_FALSE(processed(3));
}

TEST_F(ManualBookingTest, MissingTextIsRefusedWithTheBookingsMessageAndNothingIsWritten)
{
    const auto anna = member();
    const auto payment = anna->Kontobuchungen()->Add(pattern::StatusNew);
    payment->setART(QStringLiteral("1"));
    payment->setBS_NR(10);
    fManuelleBuchung dialog;
    dialog.setParentObj(payment);
    field(dialog, "txtHABEN")->setText(QStringLiteral("40,00"));
    const qint32 before = bookings();
    click(dialog, "cmdSpeichern");
    EXPECT_TRUE(dialog.Cancel());
    EXPECT_EQ(lastMessage(), QStringLiteral("Bitte geben Sie einen Buchungstext ein."));
    EXPECT_EQ(bookings(), before);
}

TEST_F(ManualBookingTest, CancellingDropsANewBookingAndRestoresAnExistingOneWithoutMarkingItDeleted)
{
    const auto anna = member();
    const auto journal = anna->Kontobuchungen();
    const qint32 count = journal->CountAll();
    const auto fresh = journal->Add(pattern::StatusNew);
    fresh->setART(QStringLiteral("1"));
    {
        fManuelleBuchung dialog;
        dialog.setParentObj(fresh);
        field(dialog, "txtBUCH_TEXT")->setText(QStringLiteral("Verworfen"));
        click(dialog, "cmdAbbrechen");
    }
    EXPECT_EQ(journal->CountAll(), count);

    const auto existing = journal->Item(1);
    ASSERT_EQ(existing->ID(), 1);
    {
        fManuelleBuchung dialog;
        dialog.setParentObj(existing);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Manuelle Buchung"));
        field(dialog, "txtBUCH_TEXT")->setText(QStringLiteral("Geändert"));
        click(dialog, "cmdAbbrechen");
    }
    EXPECT_EQ(existing->Buch_Text(), QStringLiteral("Jahresbeitrag"));
    EXPECT_NE(existing->Status(), pattern::StatusDeleted);
    // A later save of the collection leaves the booking where it is.
    journal->Apply();
    EXPECT_EQ(scalar(QStringLiteral("SELECT BUCH_TEXT FROM BJOURNAL WHERE ID = 1")).toString(),
              QStringLiteral("Jahresbeitrag"));
}

TEST_F(ManualBookingTest, DonationLocksTheDebitHidesTheKeyWaiverAndShowsTheInKindFrame)
{
    const auto anna = member();
    const auto donation = anna->Kontospenden()->Add(pattern::StatusNew);
    donation->setART(QStringLiteral("2"));
    donation->setBS_NR(3);
    fManuelleBuchung dialog;
    dialog.setParentObj(donation);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Neue manuelle Spende"));
    EXPECT_TRUE(field(dialog, "txtSOLL")->ReadOnly());
    EXPECT_FALSE(dialog.findChild<basisCheckbox *>(QStringLiteral("chkKeinBS"))->isVisible());
    EXPECT_TRUE(dialog.findChild<QGroupBox *>(QStringLiteral("fraSachspende"))->isVisible());
}

TEST_F(ManualBookingTest, SheetAddsANormalDuesBookingThroughTheChoice)
{
    formScript = [this](QDialog &form) {
        if (auto *choice = qobject_cast<fAuswahl *>(&form)) {
            choice->lstWerte()->setCurrentRow(0);
            choice->cmdOK_Click();
            return;
        }
        field(form, "txtSOLL")->setText(QStringLiteral("12,50"));
        field(form, "txtBUCH_TEXT")->setText(QStringLiteral("Nachberechnung"));
        form.findChild<basisCheckbox *>(QStringLiteral("chkKeinBS"))->setValue(QStringLiteral("1"));
        click(form, "cmdSpeichern");
    };
    accounts::sheet::fKontoblatt sheet;
    sheet.setParentObj(member());
    sheet.XX_ManuelleBuchung();
    EXPECT_EQ(formsShown.size(), 2) << lastMessage().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ART FROM BJOURNAL WHERE BUCH_TEXT = 'Nachberechnung'")).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(sheet.bapiKONTOBLATT_Buchungen()->Grid()->ItemCount(), 4);
}

} // namespace
