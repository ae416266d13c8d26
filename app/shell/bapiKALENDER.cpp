#include "shell/bapiKALENDER.h"

#include "controls/basisTextboxMetrics.h"
#include "platform/Clock.h"

#include <QCalendarWidget>
#include <QResizeEvent>

bapiKALENDER::bapiKALENDER(QWidget *parent) : QWidget(parent), m_monthView(new QCalendarWidget(this))
{
    setObjectName(QStringLiteral("bapiKALENDER"));
    m_monthView->setObjectName(QStringLiteral("MonthView1"));
    m_monthView->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_monthView->setGridVisible(false);
    const QDate today = platform::today();
    m_monthView->setSelectedDate(today);
    m_monthView->setCurrentPage(today.year(), today.month());
    m_monthView->move(0, 0);
    m_monthView->resize(m_monthView->sizeHint());
    setFixedSize(sizeHint());
}

bapiKALENDER::~bapiKALENDER() = default;

QSize bapiKALENDER::sizeHint() const
{
    // A little room below the calendar, as the page's layout expects.
    return m_monthView->size() + QSize(0, controls::px(30));
}

void bapiKALENDER::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_monthView->move(0, 0);
}
