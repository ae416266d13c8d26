// The keyboard in the client dialog and the VAT period dialog, as a treasurer works them without the mouse: Tab
// stops at the VAT switch before its interval and passes the interval by while there is no VAT return; the period
// dialog takes Enter as "OK" and Escape as "Abbrechen".

#include "WindowFixture.h"

#include "UserInput.h"

#include "accounting/window/fFIBUMandant.h"
#include "accounting/window/fFIBUUmsatzsteuer.h"
#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"

#include <QTest>

namespace {

using accounting::window::fFIBUMandant;
using accounting::window::fFIBUUmsatzsteuer;

class DialogKeys : public WindowFixture
{
protected:
    // The field (or switch) whose input has the keyboard's focus.
    static QString focusedField()
    {
        for (QObject *object = QApplication::focusWidget(); object; object = object->parent())
            if (qobject_cast<basisTextbox *>(object) || qobject_cast<basisCheckbox *>(object))
                return object->objectName();
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::processEvents();
    }
};

TEST_F(DialogKeys, TabStopsAtTheVatSwitchBeforeItsIntervalAndPassesTheIntervalWithoutAReturn)
{
    const auto existing = clientWithYears(3001, QStringLiteral("TSV"), {2026});
    fFIBUMandant dialog;
    dialog.setParentObj(existing);
    dialog.setReadOnly(false);
    userinput::open(dialog);
    auto *contact = dialog.findChild<basisTextbox *>(QStringLiteral("txtANSPRECHPARTNER"));
    auto *interval = dialog.findChild<basisTextbox *>(QStringLiteral("txtUSTVORINTERVALL"));
    ASSERT_TRUE(userinput::typeInto(*contact->textBox(), QStringLiteral("Frau Kasse")));

    // No VAT return: Tab goes from the contact to the switch, and from the switch past the interval.
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedField(), QStringLiteral("chkKZUSTVOR"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedField(), QStringLiteral("txtFinanzamt"));
    // Back to the switch, switched on with the space bar: the interval takes the cursor and its choice.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focusedField(), QStringLiteral("chkKZUSTVOR"));
    press(Qt::Key_Space);
    EXPECT_EQ(interval->Text(), QStringLiteral("monatlich"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedField(), QStringLiteral("txtUSTVORINTERVALL"));
    press(Qt::Key_Down);
    EXPECT_EQ(interval->Text(), QStringLiteral("vierteljährlich"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focusedField(), QStringLiteral("txtFinanzamt"));
    click(dialog, "cmdOK");
    EXPECT_TRUE(existing->KZUSTVOR());
    EXPECT_EQ(existing->USTVORINTERVALL(), QStringLiteral("vierteljährlich"));
    EXPECT_EQ(masterScalar(QStringLiteral("SELECT USTVORINTERVALL FROM MANDANTEN WHERE NR = 3001")).toString(),
              QStringLiteral("vierteljährlich"));
}

TEST_F(DialogKeys, ThePeriodDialogTakesEnterAsOkAndEscapeAsCancel)
{
    const auto client = clientWithYears(3001, QStringLiteral("TSV"), {2026});
    client->setKZUSTVOR(true);
    client->setUSTVORINTERVALL(QStringLiteral("vierteljährlich"));
    const struct
    {
        Qt::Key key;
        bool cancelled;
    } keys[] = {{Qt::Key_Return, false}, {Qt::Key_Enter, false}, {Qt::Key_Escape, true}};
    for (const auto &key : keys) {
        SCOPED_TRACE(key.key);
        fFIBUUmsatzsteuer dialog;
        dialog.setParentObj(client, client->Buchungsjahre()->Item(1));
        userinput::open(dialog);
        ASSERT_EQ(focusedField(), QStringLiteral("txtAUSWAHL"));
        press(key.key);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.Cancel(), key.cancelled);
        EXPECT_EQ(dialog.result(), key.cancelled ? QDialog::Rejected : QDialog::Accepted);
        // Today, 13.12.2026, lies in the fourth quarter, which the dialog offers first.
        if (!key.cancelled)
            EXPECT_EQ(dialog.Zeitraum().label, QStringLiteral("4. Quartal 2026"));
    }
}

} // namespace
