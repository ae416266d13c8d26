#include "controls/basisCheckbox.h"

#include "controls/basisTextboxMetrics.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>

using namespace controls;

basisCheckbox::basisCheckbox(QWidget *parent) : basisLabelledField(parent, Height::OneLine)
{
    m_chkCheck = new QCheckBox(this);
    m_chkCheck->setObjectName(QStringLiteral("chkCheck"));
    m_chkCheck->setTristate(true);
    m_chkCheck->setAutoFillBackground(true);
    m_chkCheck->installEventFilter(this);
    // A click cycles between checked and unchecked; grey comes only from the value.
    connect(m_chkCheck, &QCheckBox::clicked, this, [this] {
        if (m_chkCheck->checkState() == Qt::PartiallyChecked)
            m_chkCheck->setCheckState(Qt::Checked);
    });
    connect(m_chkCheck, &QCheckBox::stateChanged, this, &basisCheckbox::Click);
    setInput(m_chkCheck);
}

QString basisCheckbox::Value() const
{
    const Qt::CheckState state = m_chkCheck->checkState();
    if (m_inputFormat == 0)
        return QString::number(state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0);
    if (state == Qt::Checked)
        return QStringLiteral("J");
    return state == Qt::Unchecked ? QStringLiteral("N") : QString();
}

void basisCheckbox::setValue(const QString &value)
{
    if (value == u"1" || value == u"-1") {
        m_inputFormat = 0;
        m_chkCheck->setCheckState(Qt::Checked);
    } else if (value == u"0") {
        m_inputFormat = 0;
        m_chkCheck->setCheckState(Qt::Unchecked);
    } else if (value == u"J" || value == u"JA") {
        m_inputFormat = 1;
        m_chkCheck->setCheckState(Qt::Checked);
    } else if (value == u"N" || value == u"NEIN") {
        m_inputFormat = 1;
        m_chkCheck->setCheckState(Qt::Unchecked);
    }
}

bool basisCheckbox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_chkCheck && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        QPalette palette = m_chkCheck->palette();
        palette.setColor(QPalette::Window, event->type() == QEvent::FocusIn
                                               ? QColor(201, 207, 242)
                                               : QApplication::palette().color(QPalette::Button));
        m_chkCheck->setPalette(palette);
    }
    return QWidget::eventFilter(watched, event);
}

QSize basisCheckbox::sizeHint() const
{
    return {inputLeft() + m_chkCheck->sizeHint().width(), minimumHeight()};
}

QSize basisCheckbox::minimumSizeHint() const
{
    return sizeHint();
}
