// The account-statement period chooser: what "OK" and "Abbrechen" leave for the caller.

#include "accounts/sheet/fKontoauszugAuswaehlen.h"
#include "controls/basisTextbox.h"
#include "platform/BasicConversions.h"
#include "platform/MessageBoxes.h"

#include <gtest/gtest.h>
#include <QPushButton>

using accounts::sheet::fKontoauszugAuswaehlen;

namespace {

// Types a start and an end into the period dialog, clicks its buttons and checks the two dates
// that a caller would read afterwards. Each PeriodCase holds both texts and whether OK should
// accept them; the parameterised test compares the dialog's result, the messages and
// DatumVON/DatumBIS with that. A separate test cancels after an OK in the same dialog.
struct PeriodCase
{
    const char *von;
    const char *bis;
    bool accepted;
};

class PeriodChooserTest : public ::testing::TestWithParam<PeriodCase>
{
protected:
    // The handler takes the place of real message boxes, which would wait for a user, and keeps
    // their texts for the checks.
    void SetUp() override
    {
        previous = platform::setMessageBoxHandler([this](const QString &text, int, const QString &) {
            messages << text;
            return platform::vbOK;
        });
    }
    // The handler captures this, so it has to be replaced before the fixture object is gone.
    void TearDown() override { platform::setMessageBoxHandler(previous); }

    QStringList messages;
    platform::MessageBoxHandler previous;
};

TEST_P(PeriodChooserTest, OkTakesTwoDatesAsEnteredAndRefusesAnythingElse)
{
    const PeriodCase &c = GetParam();
    fKontoauszugAuswaehlen dialog;
    dialog.txtBuchungVon()->setText(QString::fromLatin1(c.von));
    dialog.txtBuchungBis()->setText(QString::fromLatin1(c.bis));
    dialog.findChild<QPushButton *>(QStringLiteral("cmdSpeichern"))->click();

    // A QDialog that was never closed reports Rejected, so a refused OK that leaves the window
    // open counts as not accepted here.
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
    if (c.accepted) {
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_EQ(dialog.DatumVON, conv::CDate(QString::fromLatin1(c.von)));
        EXPECT_EQ(dialog.DatumBIS, conv::CDate(QString::fromLatin1(c.bis)));
    } else {
        // Comparing whole lists also proves that one refusal gives exactly one message, even when
        // only one of the two fields is wrong.
        EXPECT_EQ(messages, QStringList{QStringLiteral("Bitte geben Sie einen gültigen Datumsbereich ein.")});
        // In the last two cases the start is a valid date, but it must not reach the caller when
        // the end is refused.
        EXPECT_EQ(dialog.DatumVON.date(), conv::zeroDate());
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, PeriodChooserTest,
                         ::testing::Values(PeriodCase{"01.01.2026", "31.12.2026", true},
                                           // A start after the end is the caller's to judge.
                                           PeriodCase{"31.12.2026", "01.01.2026", true},
                                           PeriodCase{"", "31.12.2026", false}, PeriodCase{"01.01.2026", "", false},
                                           PeriodCase{"01.01.2026", "kein Datum", false}));

// The OK comes first so that there are real dates to take back; on a fresh dialog the zero dates
// would prove little. Both dates are valid, so no message handler is needed.
TEST(PeriodChooser, CancellingLeavesTheZeroDateForBothEndsAfterAnEarlierOk)
{
    fKontoauszugAuswaehlen dialog;
    dialog.txtBuchungVon()->setText(QStringLiteral("01.01.2026"));
    dialog.txtBuchungBis()->setText(QStringLiteral("31.12.2026"));
    dialog.findChild<QPushButton *>(QStringLiteral("cmdSpeichern"))->click();
    dialog.findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->click();
    EXPECT_EQ(dialog.DatumVON.date(), conv::zeroDate());
    EXPECT_EQ(dialog.DatumBIS.date(), conv::zeroDate());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kontoauszug"));
}

} // namespace
