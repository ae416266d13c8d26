// The date picker: today after loading, the caller's date, the choice by button or double click, and "Abbrechen".
#include "controls/fDatePicker.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "TimeBounds.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Opens the date picker with platform::ShowModal while a form handler plays the user, then reads
// the chosen date, Cancel() and the dialog's result. The clock is fixed to this day, so that
// "today" is a known value for a picker without a date. showWith installs the handler, which shows
// the form, waits for it and runs the test's script on it. The handler and the fixed time are
// shared by the whole program, so each test puts them back when it ends.
const QDate kToday(2026, 12, 13);

// The picker is shown through the seam, as the date fields show it; the script plays the user.
class DatePickerTest : public ::testing::Test
{
protected:
    void SetUp() override { platform::setFixedNow(QDateTime(kToday, QTime(9, 30))); }
    void TearDown() override
    {
        platform::setFormHandler(std::move(m_previous));
        platform::setFixedNow(QDateTime());
    }
    int showWith(fDatePicker &picker, std::function<void(fDatePicker &)> user)
    {
        // The script is captured by value because the handler stays installed after showWith
        // returns. The cast below holds only as long as nothing but a date picker is shown while
        // this handler is in place.
        platform::setFormHandler([user](QDialog &form) {
            form.show();
            // Mouse events need a window that is really on the screen. A timeout is reported but
            // does not stop the script, so the dialog still gets its answer.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&form, testtime::bound(5000)));
            user(static_cast<fDatePicker &>(form));
        });
        return platform::ShowModal(picker);
    }
    static QPushButton *button(fDatePicker &picker, const char *name)
    {
        return picker.findChild<QPushButton *>(QString::fromLatin1(name));
    }

    // Runs while the fixture is built, before SetUp: it removes the current handler and keeps it
    // for TearDown to put back.
    platform::FormHandler m_previous = platform::setFormHandler(nullptr);
};

// The cell of a day of the shown month; days 10 to 20 appear once on the calendar's page.
QModelIndex dayCell(QAbstractItemView *view, int day)
{
    // Walks the page row by row and returns the first cell with the day's number as its text. The
    // edges of a page can show days of the neighbouring months, so 1 or 30 might hit the wrong
    // one. Without a match the index is invalid, which the caller has to check.
    const auto *model = view->model();
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (model->data(index).toString() == QString::number(day))
                return index;
        }
    return {};
}

} // namespace

TEST_F(DatePickerTest, ShowsTheCallersDateOrTodayForNoDate)
{
    // The pairs mark the border: 31.12.1899 is kept, while the day before it and 1.1.1800 count as
    // no date and give today.
    const std::vector<std::pair<QDate, QDate>> cases = {
        {QDate(2024, 2, 29), QDate(2024, 2, 29)},
        {QDate(1899, 12, 31), QDate(1899, 12, 31)},
        {QDate(), kToday},
        {QDate(1899, 12, 30), kToday}, // the zero date stands for an empty field
        {QDate(1800, 1, 1), kToday},
    };
    for (const auto &[given, shown] : cases) {
        fDatePicker picker;
        EXPECT_EQ(picker.SelectedDate(), kToday);
        picker.setSelectedDate(given);
        EXPECT_EQ(picker.SelectedDate(), shown) << given.toString(Qt::ISODate).toStdString();
        // The calendar must show the same day that SelectedDate() reports, also when the given
        // date was replaced by today.
        EXPECT_EQ(picker.findChild<QCalendarWidget *>(QStringLiteral("MonthView"))->selectedDate(), shown);
    }
}

TEST_F(DatePickerTest, TheButtonsChooseOrCancel)
{
    struct Case
    {
        const char *button;
        bool cancel;
        int result;
    };
    for (const Case c : {Case{"cmdOK", false, QDialog::Accepted}, Case{"cmdAbbrechen", true, QDialog::Rejected}}) {
        fDatePicker picker;
        // A date other than today, so the check after the run shows that neither button alters it;
        // on "Abbrechen" only Cancel() and the result tell that nothing was chosen.
        picker.setSelectedDate(QDate(2025, 3, 1));
        const int result = showWith(picker, [&](fDatePicker &shown) {
            EXPECT_EQ(shown.windowTitle(), QStringLiteral("Datum wählen"));
            QTest::mouseClick(button(shown, c.button), Qt::LeftButton);
        });
        EXPECT_EQ(result, c.result) << c.button;
        EXPECT_EQ(picker.Cancel(), c.cancel) << c.button;
        EXPECT_EQ(picker.SelectedDate(), QDate(2025, 3, 1));
        EXPECT_FALSE(picker.isVisible());
    }
}

TEST_F(DatePickerTest, ReleasingTheMouseOffTheButtonStillCounts)
{
    for (const char *name : {"cmdOK", "cmdAbbrechen"}) {
        fDatePicker picker;
        const int result = showWith(picker, [&](fDatePicker &shown) {
            QPushButton *pressed = button(shown, name);
            QTest::mousePress(pressed, Qt::LeftButton);
            // The pointer leaves the button before the release. A QPushButton sends no click in
            // that case, so the picker cannot rely on the click signal alone.
            QTest::mouseMove(pressed, QPoint(-20, -20));
            QTest::mouseRelease(pressed, Qt::LeftButton, {}, QPoint(-20, -20));
        });
        const bool cancel = QByteArray(name) == "cmdAbbrechen";
        EXPECT_EQ(picker.Cancel(), cancel) << name;
        EXPECT_EQ(result, cancel ? QDialog::Rejected : QDialog::Accepted) << name;
    }
}

TEST_F(DatePickerTest, ADoubleClickOnADayChoosesThatDay)
{
    fDatePicker picker;
    // Opens the page of December 2026 with the 1st marked; the 17th at the end can then only come
    // from the double click.
    picker.setSelectedDate(QDate(2026, 12, 1));
    const int result = showWith(picker, [](fDatePicker &shown) {
        auto *view = shown.findChild<QCalendarWidget *>(QStringLiteral("MonthView"))->findChild<QAbstractItemView *>();
        // An assertion in here leaves only the script. The picker then returns unanswered, and the
        // checks after showWith fail as well.
        ASSERT_NE(view, nullptr);
        const QModelIndex cell = dayCell(view, 17);
        ASSERT_TRUE(cell.isValid());
        // visualRect gives viewport coordinates, so the clicks are sent to the viewport.
        const QPoint centre = view->visualRect(cell).center();
        // A double click is a press and release followed by a second press and a double-click event.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_FALSE(picker.Cancel());
    EXPECT_EQ(picker.SelectedDate(), QDate(2026, 12, 17));
}

TEST_F(DatePickerTest, EscapeOrClosingTheWindowIsAbbrechen)
{
    fDatePicker escaped;
    showWith(escaped, [](fDatePicker &shown) { QTest::keyClick(&shown, Qt::Key_Escape); });
    EXPECT_TRUE(escaped.Cancel());

    fDatePicker closed;
    EXPECT_EQ(showWith(closed, [](fDatePicker &shown) { shown.close(); }), QDialog::Rejected);
    EXPECT_TRUE(closed.Cancel());

    // Not showing it at all (no handler) is no choice either.
    fDatePicker notShown;
    // Removes the handler that the last showWith left behind; otherwise the picker would be shown
    // and closed by the old script.
    platform::setFormHandler(nullptr);
    EXPECT_EQ(platform::ShowModal(notShown), QDialog::Rejected);
}
