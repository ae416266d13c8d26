#include "shell/bapiKALENDER.h"

#include "controls/basisTextboxMetrics.h"
#include "platform/Clock.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QPointer>
#include <QResizeEvent>
#include <QStyle>

namespace {

// The month view's size as its style, font and language lay it out. Measuring every month's name and every day
// number is more than a quarter of making the calendar, and it comes out the same for every start page.
QSize monthViewSize(const QCalendarWidget &view)
{
    struct Measured
    {
        QPointer<QStyle> style;
        QFont font;
        QLocale locale;
        QSize size;
    };
    // Never destroyed, as the style it names may go first.
    static auto *kept = new Measured;
    if (!kept->size.isValid() || kept->style.data() != view.style() || kept->font != view.font() ||
        kept->locale != view.locale())
        *kept = {view.style(), view.font(), view.locale(), view.sizeHint()};
    return kept->size;
}

} // namespace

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
    m_monthView->resize(monthViewSize(*m_monthView));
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
