#pragma once
// The start page's month calendar: the current month of the current year, the control as large as its calendar
// (and a little higher).

#include <QWidget>

class QCalendarWidget;

class bapiKALENDER : public QWidget
{
public:
    explicit bapiKALENDER(QWidget *parent = nullptr);
    ~bapiKALENDER() override;

    QCalendarWidget *MonthView1() const { return m_monthView; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCalendarWidget *m_monthView;
};
