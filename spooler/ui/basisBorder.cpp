/*
 * Draws a raised frame with a caption out of four thin line widgets and a label, without painting
 * anything itself. Colours are kept in palettes: the background in the widget's own, the text
 * colour in the label's. XX_Layout places lines and label by hand and has to run after each change
 * of size or text, which the constructor, setCaption and resizeEvent see to.
 */
#include "spooler/ui/basisBorder.h"

#include "platform/PlainText.h"
#include "Twips.h"

#include <QLabel>

namespace {
QWidget *linie(QWidget *parent, const char *name, const QColor &farbe)
{
    auto *line = new QWidget(parent);
    line->setObjectName(QLatin1String(name));
    // A plain QWidget paints no background unless told to; with this it fills itself with the
    // Window colour set below.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, farbe);
    line->setPalette(palette);
    return line;
}
} // namespace

basisBorder::basisBorder(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("basisBorder"));
    m_font = parent ? parent->font() : QWidget::font();
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    QWidget::setPalette(palette);

    m_beschriftung = new platform::PlainLabel(this);
    m_beschriftung->setObjectName(QStringLiteral("lblBeschriftung"));
    // Keeps the label from covering the frame's background, so setBackColor need not touch the
    // label.
    m_beschriftung->setAttribute(Qt::WA_TranslucentBackground);
    m_beschriftung->setAutoFillBackground(false);
    QPalette text = m_beschriftung->palette();
    text.setColor(QPalette::WindowText, palette.color(QPalette::ButtonText));
    m_beschriftung->setPalette(text);

    // White at top and left and grey at bottom and right make the frame look raised. Made after
    // the label, the lines also lie above it.
    m_lineTop = linie(this, "LineTop", Qt::white);
    m_lineLeft = linie(this, "LineLeft", Qt::white);
    m_lineBottom = linie(this, "LineBottom", QColor(0xC0, 0xC0, 0xC0));
    m_lineRight = linie(this, "LineRight", QColor(0xC0, 0xC0, 0xC0));
    XX_Layout();
}

basisBorder::~basisBorder() = default;

QString basisBorder::Caption() const
{
    return m_beschriftung->text();
}

void basisBorder::setCaption(const QString &value)
{
    m_beschriftung->setText(value);
    // A new text can change the label's size hint, from which its height is taken.
    XX_Layout();
}

void basisBorder::setAlignment(qint16 value)
{
    m_alignment = value;
    // 1 is right, 2 is centred and other values are left; vertically the text is centred in each
    // case.
    const Qt::Alignment horizontal = value == 1 ? Qt::AlignRight : value == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    m_beschriftung->setAlignment(horizontal | Qt::AlignVCenter);
}

QColor basisBorder::BackColor() const
{
    return palette().color(QPalette::Window);
}

void basisBorder::setBackColor(const QColor &value)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, value);
    QWidget::setPalette(palette);
}

QColor basisBorder::ForeColor() const
{
    return m_beschriftung->palette().color(QPalette::WindowText);
}

void basisBorder::setForeColor(const QColor &value)
{
    QPalette palette = m_beschriftung->palette();
    palette.setColor(QPalette::WindowText, value);
    m_beschriftung->setPalette(palette);
}

void basisBorder::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    XX_Layout();
}

void basisBorder::XX_Layout()
{
    const int w = width();
    const int h = height();
    // The right and bottom lines stand 10 twips inside the edge, which is never less than the last pixel.
    const int innen = std::max(1, spooler::pxX(this, 10));
    m_lineLeft->setGeometry(0, 0, 1, h);
    m_lineTop->setGeometry(0, 0, w, 1);
    // At 96 dpi, 10 twips are 0.67 pixels, rounded to 1. In a frame 200 pixels wide the line then
    // stands at x = 199, the last column.
    m_lineRight->setGeometry(w - innen, 0, 1, h);
    m_lineBottom->setGeometry(0, h - innen, w, 1);
    const int labelHoehe = m_beschriftung->sizeHint().height();
    // The label takes the full width but only the height of its text: in a frame 40 high, a label
    // of 16 starts at 12.
    m_beschriftung->setGeometry(0, (h - labelHoehe) / 2, w, labelHoehe);
}
