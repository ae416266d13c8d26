// The work duty of a membership: owed, done and remaining hours with the amount due, entries kept with the record
// until it is saved, a deletion written at once, and the dialog read-only in browse state.

#include "MemberPagesFixture.h"
#include "UserInput.h"

#include "controls/basisTextbox.h"
#include "members/PageToolbar.h"
#include "members/record/bapiAD.h"
#include "members/record/bapiTABSTRIP_ABT.h"
#include "members/record/ChildRowDialog.h"
#include "members/record/ChildRowKind.h"
#include "members/record/ChildRowPage.h"
#include "members/record/WorkDutyFigures.h"
#include "platform/DataGrid.h"
#include "tavoro/members/clsARBEITSDIENST.h"

#include <QLabel>
#include <QToolBar>
#include <QToolButton>

namespace {

using members::record::bapiAD;

// Remaining hours are owed minus done, held at zero, and the amount is that remainder times the
// rate. With 12 owed, 4.25 done and a rate of 12.5, 7.75 hours remain and 96.875 is due, so the
// figures themselves are not rounded to cents.
TEST(WorkDutyFigures, RemainingHoursAndAmountNeverFallBelowZero)
{
    const struct
    {
        // The rows fill these members by position, so a change of order here has to be made in
        // each row as well.
        double owed, done, rate, remaining, amount;
    } cases[] = {
        {20, 12.5, 8, 7.5, 60}, // the usual case
        {20, 25, 8, 0, 0},      // more done than owed
        {20, 20, 8, 0, 0},      // exactly done
        {0, 0, 8, 0, 0},        // no duty
        {10, 0, 0, 10, 0},      // no rate: hours remain, nothing to pay
        {12, 4.25, 12.5, 7.75, 96.875},
    };
    for (const auto &c : cases) {
        const members::record::WorkDutyFigures figures = members::record::workDutyFigures(c.owed, c.done, c.rate);
        // The inputs are added to the failure text because all cases share these two checks.
        EXPECT_DOUBLE_EQ(figures.remainingHours, c.remaining) << c.owed << " " << c.done << " " << c.rate;
        EXPECT_DOUBLE_EQ(figures.amountDue, c.amount) << c.owed << " " << c.done << " " << c.rate;
    }
}

// Gives each test a membership with 20 hours owed at a rate of 8 and two stored entries of 5 and
// 7.5 hours. That makes 12.5 hours done, 7.5 remaining and 60 due, the starting point from which
// the expected figures below are worked out.
class WorkDuty : public MemberPagesFixture
{
protected:
    void SetUp() override
    {
        MemberPagesFixture::SetUp();
        // This updates a row instead of inserting one, so membership 2 has to exist once the base
        // set-up is through.
        execute(QStringLiteral("UPDATE ABTEILUNGEN SET ARBD_SOLL=20, ARBD_GELDWERT=8 WHERE ID=2"));
        const QString entry = QStringLiteral("INSERT INTO ARBEITSDIENST (ID, ID_ABT, ADR_INR, STUNDEN, DATUM, "
                                             "BESCHREIBUNG) VALUES (?, 2, 42, ?, ?, ?)");
        execute(entry, {1, 5.0, day(2026, 4, 18), QStringLiteral("Frühjahrsputz Tennisanlage")});
        execute(entry, {2, 7.5, day(2026, 9, 5), QStringLiteral("Vereinsfest Aufbau")});
    }

    // The "AD" sub-page of the member's tennis membership.
    bapiAD *tennis(const std::shared_ptr<clsADRESSENItem> &member, bool readOnly = false)
    {
        // The strip is kept in the fixture because the returned page comes from it and is used
        // after this call. A second call replaces the strip, so a page from an earlier call must
        // not be used any more.
        tab = std::make_unique<members::record::bapiTABSTRIP_ABT>();
        tab->setParentObj(member->Abteilungen());
        tab->setReadOnly(readOnly);
        tab->setPos(2);
        return tab->ad();
    }

    static QString text(const QWidget &page, const char *control)
    {
        // findChild searches all levels below the page and yields null when the name is absent or
        // belongs to another type, so the control has to exist as a basisTextbox.
        return page.findChild<basisTextbox *>(QLatin1String(control))->Text();
    }

    static QString label(const QWidget &page, const char *name)
    {
        return page.findChild<QLabel *>(QLatin1String(name))->text();
    }

    std::unique_ptr<members::record::bapiTABSTRIP_ABT> tab;
};

TEST_F(WorkDuty, ShowsOwedDoneRemainingAndTheAmountDue)
{
    bapiAD *page = tennis(storedMember());
    EXPECT_EQ(text(*page, "txtARBD_SOLL"), QStringLiteral("20,00"));
    // The set-up writes no total of its own; 12,50 is the sum of the two entries, 5 and 7.5.
    EXPECT_EQ(text(*page, "txtARBD_IST"), QStringLiteral("12,50"));
    EXPECT_EQ(text(*page, "txtARBD_DM"), QStringLiteral("8,00"));
    EXPECT_EQ(label(*page, "lblReststunden"), QStringLiteral("Reststunden: 7,50"));
    EXPECT_EQ(label(*page, "lblZuZahlen"), QStringLiteral("Betrag der Ersatzleistung: 60,00 EUR"));
    EXPECT_EQ(label(*page, "lblErsatzWKZ"), QStringLiteral("EUR"));
    // The hours done follow from the entries, so the field showing them cannot be typed into.
    EXPECT_TRUE(page->findChild<basisTextbox *>(QStringLiteral("txtARBD_IST"))->ReadOnly());
}

TEST_F(WorkDuty, EntriesChangeTheHoursDoneAtOnceAndAreSavedWithTheRecord)
{
    const auto member = storedMember();
    bapiAD *page = tennis(member);
    members::record::ChildRowPage *entries = page->entries();

    // Has to be set before NEW is clicked, since the click opens the dialog that the script fills
    // in and saves.
    formScript = [](QDialog &form) {
        form.findChild<basisTextbox *>(QStringLiteral("txtStunden"))->setText(QStringLiteral("4,5"));
        form.findChild<basisTextbox *>(QStringLiteral("txtDatum"))->setText(QStringLiteral("14.11.2026"));
        form.findChild<basisTextbox *>(QStringLiteral("txtBeschreibung"))->setText(QStringLiteral("Laub rechen"));
        form.findChild<QPushButton *>(QStringLiteral("cmdSpeichern"))->click();
    };
    members::toolbarButton(entries->toolbar(), QStringLiteral("NEW"))->click();
    // 12.5 + 4.5 gives 17 hours done, 20 - 17 leaves 3, and 3 times 8 makes 24. The page shows
    // this before anything is written.
    EXPECT_EQ(text(*page, "txtARBD_IST"), QStringLiteral("17,00"));
    EXPECT_EQ(label(*page, "lblReststunden"), QStringLiteral("Reststunden: 3,00"));
    EXPECT_EQ(label(*page, "lblZuZahlen"), QStringLiteral("Betrag der Ersatzleistung: 24,00 EUR"));
    EXPECT_EQ(count(QStringLiteral("ARBEITSDIENST")), 2) << "an entry waits for the record's save";

    // The page's values go into the membership first and Apply then writes the record; in the
    // other order the save would miss what stands on the page.
    tab->DataToBapi();
    member->Apply(nullptr);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(count(QStringLiteral("ARBEITSDIENST"), QStringLiteral("ADR_INR=42 AND ID_ABT=2 AND STUNDEN=4.5")), 1);
    // The save stores the new total with the membership, not just the added entry.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ARBD_IST FROM ABTEILUNGEN WHERE ID=2")).toDouble(), 17.0);

    // A deletion is written at once and lowers the hours done.
    entries->grid()->setRow(entries->grid()->RowOfItem(1));
    // The deletion asks for confirmation, so the answer has to be ready before the click.
    answers = {platform::vbYes};
    members::toolbarButton(entries->toolbar(), QStringLiteral("DEL"))->click();
    // Three rows less the deleted one, without another Apply. The first entry had 5 hours, so the
    // total falls from 17 to 12.
    EXPECT_EQ(count(QStringLiteral("ARBEITSDIENST"), QStringLiteral("ADR_INR=42")), 2);
    EXPECT_EQ(text(*page, "txtARBD_IST"), QStringLiteral("12,00"));
}

TEST_F(WorkDuty, TheEntryDialogShowsHoursWithTheDecimalComma)
{
    bapiAD *page = tennis(storedMember());
    const std::shared_ptr<pattern::CollectionBase> rows = page->entries()->ParentObj();
    ASSERT_EQ(rows->CountAll(), 2);
    members::record::ChildRowDialog dialog(members::record::workDutyKind());
    // One dialog is given both entries in turn, so the second pass also shows that a change of
    // entry replaces the text of the one before.
    for (const auto &[row, shown] : {std::pair{1, "5,00"}, std::pair{2, "7,50"}}) {
        dialog.setParentObj(rows->ItemAt(row));
        EXPECT_EQ(text(dialog, "txtStunden"), QString::fromLatin1(shown)) << row;
    }
    // Here the text is typed and the field left, as a user would do it, where other tests call
    // setText. Leaving the field is what turns 4,5 into 4,50.
    userinput::open(dialog);
    ASSERT_TRUE(userinput::typeAndLeave(*dialog.findChild<basisTextbox *>(QStringLiteral("txtStunden")),
                                        QStringLiteral("4,5")));
    EXPECT_EQ(text(dialog, "txtStunden"), QStringLiteral("4,50"));
    // A new entry has no hours yet: the required field stands empty.
    formScript = [](QDialog &form) {
        // Qt treats a null and an empty string as equal, so either passes here, while 0,00 would
        // fail.
        EXPECT_EQ(text(form, "txtStunden"), QString());
        static_cast<members::record::ChildRowDialog &>(form).XX_Abbrechen();
    };
    members::toolbarButton(page->entries()->toolbar(), QStringLiteral("NEW"))->click();
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(WorkDuty, RefusesAnEntryWithoutDateOrHours)
{
    bapiAD *page = tennis(storedMember());
    // Two attempts in one dialog: first hours without a date, then a date with 0 hours. A refused
    // save leaves the dialog open, which is why the script can go on and has to cancel at the end.
    formScript = [](QDialog &form) {
        form.findChild<basisTextbox *>(QStringLiteral("txtStunden"))->setText(QStringLiteral("3"));
        form.findChild<QPushButton *>(QStringLiteral("cmdSpeichern"))->click();
        form.findChild<basisTextbox *>(QStringLiteral("txtDatum"))->setText(QStringLiteral("01.10.2026"));
        form.findChild<basisTextbox *>(QStringLiteral("txtStunden"))->setText(QStringLiteral("0"));
        form.findChild<QPushButton *>(QStringLiteral("cmdSpeichern"))->click();
        static_cast<members::record::ChildRowDialog &>(form).XX_Abbrechen();
    };
    members::toolbarButton(page->entries()->toolbar(), QStringLiteral("NEW"))->click();
    // Stops the test on a wrong number, because the next lines read both messages by index.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Sie müssen ein Datum eingeben."));
    EXPECT_EQ(messages[1].text, QStringLiteral("Sie müssen eine Stundenanzahl grösser 0 eingeben."));
    // The cancelled entry must not stay behind in the collection, nor count towards the hours
    // done.
    EXPECT_EQ(page->entries()->ParentObj()->CountAll(), 2);
    EXPECT_EQ(text(*page, "txtARBD_IST"), QStringLiteral("12,50"));
}

TEST_F(WorkDuty, OwedHoursAndRateAreTakenAsTyped)
{
    const auto member = storedMember();
    bapiAD *page = tennis(member);
    // The membership is read directly, so the checks see what DataToBapi stored and not the text
    // in the fields.
    const auto membership = member->Abteilungen()->Item(2);
    page->findChild<basisTextbox *>(QStringLiteral("txtARBD_SOLL"))->setText(QString());
    page->DataToBapi();
    EXPECT_DOUBLE_EQ(membership->ARBD_SOLL(), 20.0) << "an emptied field leaves the hours owed";
    // A typed 0 is a value, unlike the emptied field above: the hours owed drop from 20 to 0, and
    // the rate goes from 8 to 10.
    page->findChild<basisTextbox *>(QStringLiteral("txtARBD_SOLL"))->setText(QStringLiteral("0"));
    page->findChild<basisTextbox *>(QStringLiteral("txtARBD_DM"))->setText(QStringLiteral("10,00"));
    page->DataToBapi();
    EXPECT_DOUBLE_EQ(membership->ARBD_SOLL(), 0.0);
    EXPECT_DOUBLE_EQ(membership->ARBD_GELDWERT(), 10.0);
}

TEST_F(WorkDuty, BrowseStateShowsEntriesReadOnly)
{
    bapiAD *page = tennis(storedMember(), true);
    members::record::ChildRowPage *entries = page->entries();
    members::toolbarButton(entries->toolbar(), QStringLiteral("NEW"))->click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Sie sind im Lesemodus. Bitte wechseln Sie zunächst in den "
                                            "Bearbeitungsmodus."));
    // Starts as false so that the check below also fails when the double click opens no dialog.
    bool readOnly = false;
    formScript = [&readOnly](QDialog &form) {
        readOnly = static_cast<members::record::ChildRowDialog &>(form).ReadOnly();
        form.reject();
    };
    // The row has to be chosen first, as the double click opens the entry of the current row.
    entries->grid()->setRow(1);
    Q_EMIT entries->grid()->DblClick();
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(page->findChild<basisTextbox *>(QStringLiteral("txtARBD_SOLL"))->ReadOnly());
}

TEST_F(WorkDuty, AnEntryOfAMemberNotSavedYetCarriesTheKeyHeGets)
{
    const auto member = newMember();
    tab = std::make_unique<members::record::bapiTABSTRIP_ABT>();
    tab->setParentObj(member->Abteilungen());
    tab->setReadOnly(false);
    // Gives the new member the membership with ID 2, which the final count asks for; its page then
    // takes the entry.
    tab->ButtonMenuClick(QStringLiteral("A2"));
    formScript = [](QDialog &form) {
        form.findChild<basisTextbox *>(QStringLiteral("txtStunden"))->setText(QStringLiteral("2"));
        form.findChild<basisTextbox *>(QStringLiteral("txtDatum"))->setText(QStringLiteral("03.10.2026"));
        form.findChild<QPushButton *>(QStringLiteral("cmdSpeichern"))->click();
    };
    members::toolbarButton(tab->ad()->entries()->toolbar(), QStringLiteral("NEW"))->click();
    tab->DataToBapi();
    member->Apply(nullptr);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The key is read after Apply, so the row is found only if the entry was written with the key
    // the member received in that save.
    EXPECT_EQ(count(QStringLiteral("ARBEITSDIENST"), QStringLiteral("ADR_INR=? AND ID_ABT=2 AND STUNDEN=2"),
                    {member->ADR_INR()}),
              1);
}

} // namespace
