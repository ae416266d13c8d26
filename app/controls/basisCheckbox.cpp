#include "controls/basisCheckbox.h"

#include "controls/basisTextboxMetrics.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>

using namespace controls;

basisCheckbox::basisCheckbox(QWidget *parent) : QWidget(parent), m_indentation(defaultIndentationTwips)
{
    m_lblBeschriftung = new QLabel(QStringLiteral("Beschriftung"), this);
    m_lblBeschriftung->setObjectName(QStringLiteral("lblBeschriftung"));
    m_lblBeschriftung->move(0, px(60));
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
    setFocusProxy(m_chkCheck);
    setFixedHeight(px(fieldHeightTwips));
    layoutField();
}

int basisCheckbox::Indentation() const
{
    return m_showLabel ? m_indentation : 0;
}

void basisCheckbox::setIndentation(int value)
{
    m_indentation = value;
    layoutField();
}

bool basisCheckbox::NotNull() const
{
    return m_lblBeschriftung->font().bold();
}

void basisCheckbox::setNotNull(bool value)
{
    QFont font = m_lblBeschriftung->font();
    font.setBold(value);
    m_lblBeschriftung->setFont(font);
    m_lblBeschriftung->adjustSize();
}

QString basisCheckbox::Caption() const
{
    return m_lblBeschriftung->text();
}

void basisCheckbox::setCaption(const QString &value)
{
    m_lblBeschriftung->setText(value);
    m_lblBeschriftung->adjustSize();
}

void basisCheckbox::setShowLabel(bool value)
{
    m_showLabel = value;
    layoutField();
}

// A disabled box takes no focus, so the focus passes on to the next control by itself.
void basisCheckbox::setReadOnly(bool value)
{
    m_readOnly = value;
    m_chkCheck->setEnabled(!value);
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

void basisCheckbox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutField();
}

void basisCheckbox::layoutField()
{
    setFixedHeight(px(fieldHeightTwips));
    m_lblBeschriftung->setVisible(m_showLabel);
    const int left = m_showLabel ? px(m_indentation) : 0;
    m_chkCheck->setGeometry(left, 0, qMax(0, width() - left), px(fieldHeightTwips));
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
