/*
 * Builds the hint label at the first refused character and reuses it afterwards. The label is a
 * child of that first input and the timer a child of the label, so both go with the input; the
 * QPointers then turn null and the next show builds them anew.
 */
#include "controls/RefusedKeyHint.h"

#include "platform/PlainText.h"

#include <QLabel>
#include <QTimer>

namespace controls {

void RefusedKeyHint::show(QWidget &input, const QString &text)
{
    if (!m_label) {
        // A window of its own beside the input's, as a tool tip is, that the window system never activates: the
        // keys stay in the field.
        m_label = new platform::PlainLabel(&input);
        m_label->setObjectName(QStringLiteral("lblAbgelehnt"));
        m_label->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        m_label->setAttribute(Qt::WA_ShowWithoutActivating);
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_label->setFocusPolicy(Qt::NoFocus);
        m_label->setForegroundRole(QPalette::ToolTipText);
        m_label->setBackgroundRole(QPalette::ToolTipBase);
        m_label->setAutoFillBackground(true);
        m_label->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_label->setMargin(2);
        m_timer = new QTimer(m_label);
        m_timer->setSingleShot(true);
        QObject::connect(m_timer, &QTimer::timeout, m_label, &QWidget::hide);
    }
    m_label->setText(text);
    m_label->adjustSize();
    m_label->move(input.mapToGlobal(QPoint(0, input.height())));
    m_label->show();
    // Starting a running timer begins its time again: a second refused character after 3 s keeps
    // the hint until 7 s after the first.
    m_timer->start(shownMs);
}

void RefusedKeyHint::hide()
{
    if (m_label)
        m_label->hide();
}

QLabel *RefusedKeyHint::shown() const
{
    return m_label && m_label->isVisible() ? m_label.data() : nullptr;
}

} // namespace controls
