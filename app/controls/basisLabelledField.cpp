#include "controls/basisLabelledField.h"

#include "controls/basisTextboxMetrics.h"
#include "platform/PlainText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace controls;

basisLabelledField::basisLabelledField(QWidget *parent, Height height, const QString &designCaption)
    : QWidget(parent), m_height(height), m_indentation(defaultIndentationTwips)
{
    m_lblBeschriftung = new platform::PlainLabel(designCaption, this);
    m_lblBeschriftung->setObjectName(QStringLiteral("lblBeschriftung"));
    if (height == Height::OneLine)
        setFixedHeight(px(fieldHeightTwips));
    placeCaption();
}

void basisLabelledField::placeCaption()
{
    // As high as a one-line input and centred beside its text: a label only as high as its font cuts off what
    // stands above the letters (the dots of "Ü").
    m_lblBeschriftung->setGeometry(0, 0, m_lblBeschriftung->sizeHint().width(), px(fieldHeightTwips));
}

QString basisLabelledField::Caption() const
{
    return m_lblBeschriftung->text();
}

void basisLabelledField::setCaption(const QString &value)
{
    m_lblBeschriftung->setText(value);
    layoutField();
}

void basisLabelledField::setShowLabel(bool value)
{
    m_showLabel = value;
    layoutField();
}

void basisLabelledField::setNotNull(bool value)
{
    m_notNull = value;
    QFont font = m_lblBeschriftung->font();
    font.setBold(value);
    m_lblBeschriftung->setFont(font);
    layoutField();
}

int basisLabelledField::Indentation() const
{
    return m_showLabel ? m_indentation : 0;
}

void basisLabelledField::setIndentation(int value)
{
    m_indentation = value;
    layoutField();
}

void basisLabelledField::setReadOnly(bool value)
{
    m_readOnly = value;
    applyReadOnly();
}

QColor basisLabelledField::lockedBackground() const
{
    return controls::lockedBackground();
}

void basisLabelledField::setInput(QWidget *input)
{
    m_input = input;
    if (!input)
        return;
    setFocusProxy(input);
    applyReadOnly();
    layoutField();
    input->show();
}

int basisLabelledField::inputLeft() const
{
    return px(Indentation());
}

void basisLabelledField::layoutField()
{
    if (m_height == Height::OneLine)
        setFixedHeight(px(fieldHeightTwips));
    placeCaption();
    m_lblBeschriftung->setVisible(m_showLabel);
    if (!m_input)
        return;
    const int left = inputLeft();
    const int inputHeight = m_height == Height::OneLine ? px(fieldHeightTwips) : height();
    m_input->setGeometry(left, 0, qMax(0, width() - left - trailingWidth()), inputHeight);
}

// A field wants its input's own width behind the caption, as a layout around the input would ask; a one-line field
// keeps its fixed height, a field of free height wants its input's height too. A heading without input wants its
// caption.
QSize basisLabelledField::sizeHint() const
{
    if (!m_input)
        return m_showLabel ? m_lblBeschriftung->sizeHint() : QWidget::sizeHint();
    const QSize input = m_input->sizeHint();
    const int width = inputLeft() + input.width() + trailingWidth();
    return {width, m_height == Height::OneLine ? px(fieldHeightTwips) : input.height()};
}

QSize basisLabelledField::minimumSizeHint() const
{
    if (!m_input)
        return m_showLabel ? m_lblBeschriftung->minimumSizeHint() : QWidget::minimumSizeHint();
    const QSize input = m_input->minimumSizeHint();
    const int width = inputLeft() + input.width() + trailingWidth();
    return {width, m_height == Height::OneLine ? px(fieldHeightTwips) : input.height()};
}

void basisLabelledField::applyReadOnly()
{
    if (!m_input)
        return;
    lockInput(m_readOnly);
    setInputColors(restingBackground(), Qt::black);
}

void basisLabelledField::lockInput(bool locked)
{
    m_input->setEnabled(!locked);
}

QColor basisLabelledField::restingBackground() const
{
    return m_readOnly ? lockedBackground() : QColor(Qt::white);
}

void basisLabelledField::setInputColors(const QColor &background, const QColor &text)
{
    QPalette palette = m_input->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    m_input->setPalette(palette);
    // An editable combo paints its text in a line edit of its own.
    if (auto *combo = qobject_cast<QComboBox *>(m_input.data()); combo && combo->lineEdit())
        combo->lineEdit()->setPalette(palette);
}

void basisLabelledField::setInputBackground(const QColor &background)
{
    setInputColors(background, m_input->palette().color(QPalette::Text));
}

bool basisLabelledField::inputEdited() const
{
    return m_input && m_input->palette().color(QPalette::Text) == editedColor();
}

void basisLabelledField::setInputEdited(bool value)
{
    setInputColors(m_input->palette().color(QPalette::Base), value ? editedColor() : QColor(Qt::black));
}

void basisLabelledField::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutField();
}
