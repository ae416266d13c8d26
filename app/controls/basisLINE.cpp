#include "controls/basisLINE.h"

#include "controls/basisTextboxMetrics.h"

#include <QFrame>
#include <QLabel>

using namespace controls;

namespace {

QFrame *makeLine(QWidget *parent, const QString &name, const QColor &color)
{
    auto *line = new QFrame(parent);
    line->setObjectName(name);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, color);
    line->setPalette(palette);
    return line;
}

} // namespace

basisLINE::basisLINE(QWidget *parent) : QWidget(parent)
{
    m_lblBeschriftung = new QLabel(QStringLiteral("Label1"), this);
    m_lblBeschriftung->setObjectName(QStringLiteral("lblBeschriftung"));
    m_lineBottom = makeLine(this, QStringLiteral("LineBottom"), QColor(0xC0, 0xC0, 0xC0));
    m_lineTop = makeLine(this, QStringLiteral("LineTop"), Qt::white);
    layoutLine();
}

QString basisLINE::Caption() const
{
    return m_lblBeschriftung->text();
}

void basisLINE::setCaption(const QString &value)
{
    m_lblBeschriftung->setText(value);
    layoutLine();
}

void basisLINE::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutLine();
}

// Silver above white, one pixel each, read as one engraved line.
void basisLINE::layoutLine()
{
    m_lblBeschriftung->adjustSize();
    m_lblBeschriftung->move(0, 0);
    const int left = m_lblBeschriftung->width() + px(60);
    const int lineWidth = qMax(0, width() - left);
    m_lineBottom->setGeometry(left, px(90), lineWidth, 1);
    m_lineTop->setGeometry(left, px(90) + 1, lineWidth, 1);
    setFixedHeight(m_lblBeschriftung->height() + px(60));
}
