#pragma once
// The modal date picker behind the look-up button of every date field: a month calendar with "OK" and
// "Abbrechen". The caller sets SelectedDate, shows it through platform::ShowModal and reads Cancel and
// SelectedDate.

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QPushButton;

class fDatePicker : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(bool Cancel READ Cancel)
    Q_PROPERTY(QDate SelectedDate READ SelectedDate WRITE setSelectedDate)

public:
    explicit fDatePicker(QWidget *parent = nullptr);

    // True when the dialog was left with "Abbrechen", closed by its window, or never shown: only a choice of a
    // day makes it false.
    bool Cancel() const { return m_cancel; }
    QDate SelectedDate() const;
    // A date that is no date (invalid, or not after the zero date) leaves the calendar where it is: today after
    // loading.
    void setSelectedDate(const QDate &date);
    Q_INVOKABLE void LoadRes() {}

    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void choose(bool cancel);

    QCalendarWidget *m_calendar;
    QPushButton *m_ok;
    QPushButton *m_cancelButton;
    QObject *m_pressed = nullptr;
    bool m_cancel = true;
};
