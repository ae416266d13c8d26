// The key-date dialog: the date check on "OK", the zero date on "Abbrechen", and its use for a text variable.
#include "controls/basisTextbox.h"
#include "controls/fStichtag.h"

#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>

namespace {

// Puts a text into the key-date dialog, presses a button and checks the date, the dialog's result
// and the messages shown. Both the dialog and the message box go through replaceable handlers, so
// no window waits for a real user. `answer` runs one such exchange and leaves the result in the
// fixture, next to the collected messages. The clock is fixed because a date typed without a year
// is completed from it.
class StichtagTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::setFixedNow(QDateTime(QDate(2026, 12, 13), QTime(9, 30)));
        // Records each message as "title|style|text", the form kInvalid is written in, and answers
        // with OK at once.
        m_previousBox = platform::setMessageBoxHandler([this](const QString &text, int style, const QString &title) {
            messages << QStringLiteral("%1|%2|%3").arg(title).arg(style).arg(text);
            return int(platform::vbOK);
        });
    }
    void TearDown() override
    {
        // These handlers and the fixed time outlive the test object, and the message handler even
        // points to it, so they must be replaced before it goes.
        platform::setMessageBoxHandler(std::move(m_previousBox));
        platform::setFormHandler(std::move(m_previousForm));
        platform::setFixedNow(QDateTime());
    }
    // Shows the dialog through the seam; the user types the text and presses the button. Returns whether the
    // dialog was still open after the press.
    bool answer(fStichtag &dialog, const QString &text, const char *buttonName)
    {
        bool stillOpen = false;
        // The handler refers to locals of this call, so it is good only until `answer` returns. A
        // further dialog should be shown by another `answer`, which installs a fresh one.
        platform::setFormHandler([&](QDialog &form) {
            form.show();
            dialog.txtSTICHTAG()->setText(text);
            form.findChild<QPushButton *>(QString::fromLatin1(buttonName))->click();
            // Read inside the handler, directly after the click, since this is the moment that
            // tells a refused OK from an accepted one.
            stillOpen = form.isVisible();
        });
        result = platform::ShowModal(dialog);
        return stillOpen;
    }

    QStringList messages;
    // Neither Accepted nor Rejected, so a test that never showed the dialog cannot pass by
    // accident.
    int result = -1;
    platform::MessageBoxHandler m_previousBox;
    platform::FormHandler m_previousForm = platform::setFormHandler(nullptr);
};

const QString kInvalid = QStringLiteral("Hinweis|64|Bitte geben Sie einen gültigen Stichtag ein.");

} // namespace

TEST_F(StichtagTest, IsDesignedAsAKeyDateQuestion)
{
    fStichtag dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Stichtag"));
    EXPECT_EQ(dialog.lblStichtag()->text(), QStringLiteral("Beschriftung"));
    EXPECT_EQ(dialog.findChild<basisTextbox *>(QStringLiteral("txtSTICHTAG")), dialog.txtSTICHTAG());
    EXPECT_EQ(dialog.txtSTICHTAG()->Caption(), QStringLiteral("Stichtag"));
    EXPECT_EQ(dialog.txtSTICHTAG()->Indentation(), 1250);
    EXPECT_EQ(dialog.txtSTICHTAG()->InputFormat(), 3);
    EXPECT_EQ(dialog.txtSTICHTAG()->MaxLength(), 10);
    // Before any answer the date is already the zero date, the same value that "Abbrechen" gives.
    EXPECT_EQ(dialog.Stichtag, conv::zeroDate());
}

TEST_F(StichtagTest, OkTakesOnlyADateThatExists)
{
    struct Case
    {
        QString text;
        bool accepted;
        QDate stichtag;
    };
    // "1.3." gets its year from the fixed clock and becomes 1 March 2026. 31.02.2026 and
    // 29.02.2025 look like dates but are not in the calendar, so they are refused, while
    // 29.02.2024 falls in a leap year.
    const std::vector<Case> cases = {
        {"29.02.2024", true, QDate(2024, 2, 29)}, {"13.12.2026", true, QDate(2026, 12, 13)},
        {"1.3.", true, QDate(2026, 3, 1)},        {"31.02.2026", false, conv::zeroDate()},
        {"29.02.2025", false, conv::zeroDate()},  {"", false, conv::zeroDate()},
        {"45000", false, conv::zeroDate()}, // a number is no date typed by the user
    };
    for (const Case &c : cases) {
        messages.clear();
        // A new dialog for each case, so that a refused text is compared with the untouched zero
        // date and not with the date accepted before it.
        fStichtag dialog;
        const bool stillOpen = answer(dialog, c.text, "cmdOK");
        EXPECT_EQ(stillOpen, !c.accepted) << c.text.toStdString();
        EXPECT_EQ(result, c.accepted ? QDialog::Accepted : QDialog::Rejected) << c.text.toStdString();
        EXPECT_EQ(dialog.Stichtag, c.stichtag) << c.text.toStdString();
        EXPECT_EQ(messages, c.accepted ? QStringList() : QStringList{kInvalid}) << c.text.toStdString();
    }
}

TEST_F(StichtagTest, AbbrechenGivesTheZeroDateAndKeepsTheText)
{
    fStichtag dialog;
    // Preset to a real date, so the zero date afterwards must come from "Abbrechen". The typed
    // text is a valid date too and must still not be taken over.
    dialog.Stichtag = QDate(2020, 1, 1);
    EXPECT_FALSE(answer(dialog, QStringLiteral("31.12.2026"), "cmdAbbrechen"));
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(dialog.Stichtag, conv::zeroDate());
    EXPECT_EQ(dialog.txtSTICHTAG()->Text(), QStringLiteral("31.12.2026"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(StichtagTest, AsATextVariableOkClosesWithoutADateCheck)
{
    fStichtag dialog;
    dialog.setWindowTitle(QStringLiteral("Variable eingeben"));
    dialog.lblStichtag()->setText(QStringLiteral("ORT"));
    // With format 0 in place of the 3 it is built with, the field takes free text, and OK accepts
    // "Köln" without a message.
    dialog.txtSTICHTAG()->setInputFormat(0);
    dialog.txtSTICHTAG()->setButtonCaption(QString());
    dialog.txtSTICHTAG()->setIndentation(0);
    dialog.Stichtag = QDate(2020, 1, 1);
    EXPECT_FALSE(answer(dialog, QStringLiteral("Köln"), "cmdOK"));
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(dialog.txtSTICHTAG()->Text(), QStringLiteral("Köln"));
    // In this use OK leaves Stichtag at its old value, so a caller has to read the answer from the
    // text field.
    EXPECT_EQ(dialog.Stichtag, QDate(2020, 1, 1));
    EXPECT_TRUE(messages.isEmpty());
}
