#include "controls/fDatePicker.h"

#include "platform/BasicConversions.h"
#include "platform/Clock.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

fDatePicker::fDatePicker(QWidget *parent)
    : QDialog(parent), m_calendar(new QCalendarWidget(this)), m_ok(new QPushButton(QStringLiteral("OK"), this)),
      m_cancelButton(new QPushButton(QStringLiteral("Abbrechen"), this))
{
    setObjectName(QStringLiteral("fDatePicker"));
    setWindowTitle(QStringLiteral("Datum wählen"));
    m_calendar->setObjectName(QStringLiteral("MonthView"));
    m_calendar->setGridVisible(true);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_cancelButton->setObjectName(QStringLiteral("cmdAbbrechen"));

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cancelButton, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);
    layout->addWidget(buttons);

    // A double click (or Enter) on a day is a choice of that day.
    connect(m_calendar, &QCalendarWidget::activated, this, [this] { choose(false); });
    connect(m_ok, &QPushButton::clicked, this, [this] { choose(false); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { choose(true); });
    // Letting go of the mouse button counts even when the pointer has slipped off the button since pressing it.
    m_ok->installEventFilter(this);
    m_cancelButton->installEventFilter(this);

    LoadRes();
    m_calendar->setSelectedDate(platform::today());
}

QDate fDatePicker::SelectedDate() const
{
    return m_calendar->selectedDate();
}

void fDatePicker::setSelectedDate(const QDate &date)
{
    if (date.isValid() && date > conv::zeroDate())
        m_calendar->setSelectedDate(date);
}

void fDatePicker::reject()
{
    // Escape and the title bar's close button are "Abbrechen": the caller must not take the calendar's date then.
    m_cancel = true;
    QDialog::reject();
}

void fDatePicker::choose(bool cancel)
{
    m_cancel = cancel;
    if (cancel)
        QDialog::reject();
    else
        accept();
}

bool fDatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ok || watched == m_cancelButton) {
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_pressed = watched;
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_pressed == watched) {
            m_pressed = nullptr;
            auto *button = static_cast<QPushButton *>(watched);
            // Released over the button, Qt's own click follows; released elsewhere, nothing would happen.
            if (!button->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
                button->setDown(false);
                choose(watched == m_cancelButton);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
