// The dues keys of a membership: an assignment through the dialog of each calculation kind, written at once for a
// stored member and with the record's save for a new one; the refusals; the first-debit reduction; meter readings.

#include "MemberPagesFixture.h"

#include "controls/basisTextbox.h"
#include "members/PageToolbar.h"
#include "members/record/bapiBSGrid.h"
#include "members/record/bapiTABSTRIP_ABT.h"
#include "members/record/fBSDetail.h"
#include "members/record/fZaehlerstaende.h"
#include "platform/DataGrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

namespace {

using members::record::bapiBSGrid;
using members::record::fBSDetail;

// Reaches the page of assignments by way of the department tab, as the record window's user does,
// and answers its dialogs through formScript. A script must be in place before the click or double
// click that opens the dialog.
class DuesKeys : public MemberPagesFixture
{
protected:
    // The "BS" sub-page of the member's tennis membership, in edit state.
    bapiBSGrid *tennis(const std::shared_ptr<clsADRESSENItem> &member)
    {
        // Replaces the tab of an earlier call and destroys it, so a page returned before must not
        // be used any more.
        tab = std::make_unique<members::record::bapiTABSTRIP_ABT>();
        tab->setParentObj(member->Abteilungen());
        tab->setReadOnly(false);
        // Memberships stand in the order main club, tennis; position 2 decides which department's
        // keys the dialog offers.
        tab->setPos(2);
        return tab->bs();
    }

    static basisTextbox *field(QWidget &form, const char *name)
    {
        return form.findChild<basisTextbox *>(QLatin1String(name));
    }

    // The handler is called by hand because setting text moves no focus. It fills the dialog for
    // the key, or empties the field if the key is not offered.
    static void choose(fBSDetail &dialog, int key)
    {
        field(dialog, "txtNR")->setText(QString::number(key));
        dialog.txtNR_LostFocus();
    }

    static void click(bapiBSGrid &page, const char *key)
    {
        members::toolbarButton(page.toolbar(), QLatin1String(key))->click();
    }

    // Owns the page that tennis returns, so it has to live as long as the test uses that page.
    std::unique_ptr<members::record::bapiTABSTRIP_ABT> tab;
};

// One dues key with what its dialog must show, what is typed into it and what the table must then
// hold. A nullptr text leaves the field alone, and the stored value is then expected as 0.
struct DuesKeyCase
{
    int key;
    bool extraInputs; // the frame "Zusatzeingaben"
    bool meter;
    const char *zahl2;
    const char *zahl3;
    double storedZahl2;
    double storedZahl3;
    const char *zahl2Caption;
};

TEST_F(DuesKeys, AssignsAKeyOfEachCalculationKindAtOnce)
{
    // The three keys have BERECH_ART 1, 2 and 3 in the fixture: no further input, one quantity,
    // and an old and a new meter reading.
    const DuesKeyCase cases[] = {
        {20, false, false, nullptr, nullptr, 0, 0, "Wert"},
        {21, true, false, "3,00", nullptr, 3.0, 0, "Wert"},
        {22, true, true, "1.200,50", "1.350,00", 1200.5, 1350.0, "Zählerstand alt"},
    };
    for (const DuesKeyCase &c : cases) {
        SCOPED_TRACE(c.key);
        // Reading the member again each round means the assignments of earlier rounds come from
        // the table, not from memory.
        bapiBSGrid *page = tennis(storedMember());
        formScript = [&c](QDialog &form) {
            auto &dialog = static_cast<fBSDetail &>(form);
            choose(dialog, c.key);
            auto *extra = dialog.findChild<QGroupBox *>(QStringLiteral("fraZusatz"));
            // isVisibleTo asks whether the frame would show along with the dialog, so the answer
            // does not depend on the dialog being on screen.
            EXPECT_EQ(extra->isVisibleTo(&dialog), c.extraInputs);
            if (c.extraInputs) {
                EXPECT_EQ(field(dialog, "txtZAHL2")->Caption(), QString::fromUtf8(c.zahl2Caption));
                EXPECT_EQ(field(dialog, "txtZAHL3")->isVisibleTo(&dialog), c.meter);
                EXPECT_EQ(field(dialog, "txtDATUM4")->isVisibleTo(&dialog), c.meter);
                // The unit comes from the key's ME column, "Std." for 21 and "m³" for 22.
                EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("lblMEE"))->text(),
                          c.meter ? QStringLiteral("m³") : QStringLiteral("Std."));
            }
            if (c.zahl2)
                field(dialog, "txtZAHL2")->setText(QString::fromUtf8(c.zahl2));
            if (c.zahl3)
                field(dialog, "txtZAHL3")->setText(QString::fromUtf8(c.zahl3));
            field(dialog, "txtDATUM1")->setText(QStringLiteral("01.01.2026"));
            press(dialog, "cmdSpeichern");
        };
        click(*page, "NEW");
        // Typed in German notation and stored as numbers: "1.200,50" becomes 1200.5. No Apply has
        // run, so the row was written by the dialog's save.
        EXPECT_EQ(count(QStringLiteral("BEITRAGSSCHLUESSEL"),
                        QStringLiteral("ADR_INR=42 AND NR_ABTEILUNG=2 AND NR_BS=? AND ZAHL2=? AND ZAHL3=?"),
                        {c.key, c.storedZahl2, c.storedZahl3}),
                  1);
        // The grid must stand on the new assignment after it was added.
        EXPECT_EQ(page->grid()->CellText(page->grid()->Row(), QStringLiteral("Nr")), QString::number(c.key));
        EXPECT_EQ(errors.Count(), 0) << errorText();
    }
    bapiBSGrid *page = tennis(storedMember());
    // Read once more from the database: one row for each of the three keys.
    EXPECT_EQ(page->grid()->RowCount(), 3);
    EXPECT_TRUE(page->findChild<QLabel *>(QStringLiteral("lblLfdBetrag"))->text().endsWith(QStringLiteral(" €")));
}

TEST_F(DuesKeys, RefusesAKeyTwiceAndKeysOfOtherDepartments)
{
    // Key 20 is already assigned, which makes the second choice in the script a duplicate.
    execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES (1, 42, 2, 20)"));
    bapiBSGrid *page = tennis(storedMember());
    formScript = [](QDialog &form) {
        auto &dialog = static_cast<fBSDetail &>(form);
        choose(dialog, 10); // the main club's key is not offered in the tennis department
        EXPECT_TRUE(field(dialog, "txtNR")->Text().isEmpty());
        choose(dialog, 20);
        press(dialog, "cmdSpeichern");
        // The refused save leaves the dialog open, so the script closes it itself.
        dialog.reject();
    };
    click(*page, "NEW");
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0].text.left(20), QStringLiteral("Diese Nr ist ungülti"));
    EXPECT_EQ(messages[1].text, QStringLiteral("Dieser Beitragsschlüssel ist bereits zugewiesen."));
    // Still the one row inserted above.
    EXPECT_EQ(count(QStringLiteral("BEITRAGSSCHLUESSEL")), 1);
    EXPECT_EQ(page->grid()->RowCount(), 1) << "the frame left the new assignment out again";
}

TEST_F(DuesKeys, TheFirstDebitReductionIsLockedOnceARunCharged)
{
    // A date in DATUM3 is what sets this assignment apart from a new one and locks the reduction.
    execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ADR_INR, NR_ABTEILUNG, NR_BS, DATUM3) "
                           "VALUES (1, 42, 2, 20, ?)"),
            {day(2026, 1, 15)});
    bapiBSGrid *page = tennis(storedMember());
    page->grid()->setRow(1);
    // Starts as false, so the check also fails if the double click opens no dialog.
    bool locked = false;
    formScript = [&locked](QDialog &form) {
        locked = field(form, "txtBEI_KUE_1J")->ReadOnly();
        form.reject();
    };
    Q_EMIT page->grid()->DblClick();
    EXPECT_TRUE(locked);

    formScript = [](QDialog &form) {
        auto &dialog = static_cast<fBSDetail &>(form);
        // A new assignment has no DATUM3 yet, so the reduction can still be typed.
        EXPECT_FALSE(field(dialog, "txtBEI_KUE_1J")->ReadOnly());
        field(dialog, "txtBEI_KUE_1J")->setText(QStringLiteral("-5,00"));
        dialog.txtBEI_KUE_1J_LostFocus();
        EXPECT_TRUE(field(dialog, "txtBEI_KUE_1J")->Text().isEmpty());
        dialog.reject();
    };
    click(*page, "NEW");
    EXPECT_EQ(lastMessage(), QStringLiteral("Negative Kürzungen beim ersten Einzug sind nicht zulässig. Das Feld wird "
                                            "geleert."));
}

TEST_F(DuesKeys, AMemberNotSavedYetGetsHisAssignmentWithHisSave)
{
    const auto member = newMember();
    auto holder = std::make_unique<members::record::bapiTABSTRIP_ABT>();
    holder->setParentObj(member->Abteilungen());
    holder->setReadOnly(false);
    // The membership comes first, since the assignment is made on the page of that membership.
    // Both stay in memory.
    holder->ButtonMenuClick(QStringLiteral("A2"));
    formScript = [](QDialog &form) {
        choose(static_cast<fBSDetail &>(form), 20);
        press(form, "cmdSpeichern");
    };
    members::toolbarButton(holder->bs()->toolbar(), QStringLiteral("NEW"))->click();
    EXPECT_EQ(count(QStringLiteral("BEITRAGSSCHLUESSEL")), 0);
    // One save writes the member, his membership and the assignment; the key he gets here must
    // reach the last of them too.
    member->Apply(nullptr);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(count(QStringLiteral("BEITRAGSSCHLUESSEL"), QStringLiteral("ADR_INR=? AND NR_ABTEILUNG=2 AND NR_BS=20"),
                    {member->ADR_INR()}),
              1);
}

TEST_F(DuesKeys, DeletesAnAssignmentAtOnceAndShowsMeterReadings)
{
    // Key 22 is the one with a meter, and the reading below refers to this row by its ID.
    execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES (1, 42, 2, 22)"));
    execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES (2, 42, 2, 20)"));
    execute(QStringLiteral("INSERT INTO ZAEHLERSTAENDE (ID, ID_BEITRAGSSCHLUESSEL, ABGELESEN, ZAEHLERALT, ZAEHLERNEU, "
                           "BETRAG) VALUES (1, 1, ?, 1200.5, 1350, 358.8)"),
            {day(2025, 12, 31)});
    bapiBSGrid *page = tennis(storedMember());
    // Readings can be looked at in browse state; only the deletion further down needs edit state.
    page->setReadOnly(true);
    // Translates the position in the collection into the grid's row, as the two need not agree.
    page->grid()->setRow(page->grid()->RowOfItem(1));
    QString consumption;
    QString key;
    formScript = [&consumption, &key](QDialog &form) {
        auto &readings = static_cast<members::record::fZaehlerstaende &>(form);
        consumption = readings.grid()->CellText(1, QStringLiteral("Verbrauch"));
        key = readings.grid()->CellText(1, QStringLiteral("BS"));
    };
    page->cmdZaehlerstaende_Click();
    // New less old reading: 1350 - 1200.5 = 149.5. At the key's 2.40 per m³ this gives the 358.80
    // stored as the amount.
    EXPECT_EQ(consumption, QStringLiteral("149,50"));
    EXPECT_EQ(key, QStringLiteral("22 / Bewässerung Platz"));

    page->setReadOnly(false);
    page->grid()->setRow(page->grid()->RowOfItem(2));
    answers = {platform::vbYes};
    click(*page, "DEL");
    // Only the assignment of key 20 is gone, without a save of the member.
    EXPECT_EQ(count(QStringLiteral("BEITRAGSSCHLUESSEL"), QStringLiteral("ADR_INR=42")), 1);
    EXPECT_EQ(page->grid()->RowCount(), 1);
}

} // namespace
