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

basisLINE::basisLINE(QWidget *parent) : basisLabelledField(parent, Height::Free, QStringLiteral("Label1"))
{
    m_lineBottom = makeLine(this, QStringLiteral("LineBottom"), QColor(0xC0, 0xC0, 0xC0));
    m_lineTop = makeLine(this, QStringLiteral("LineTop"), Qt::white);
    layoutField();
}

// Silver above white, one pixel each, read as one engraved line.
void basisLINE::layoutField()
{
    basisLabelledField::layoutField();
    QLabel *caption = captionLabel();
    caption->adjustSize();
    caption->move(0, 0);
    const int left = ShowLabel() ? caption->width() + px(60) : 0;
    const int lineWidth = qMax(0, width() - left);
    m_lineBottom->setGeometry(left, px(90), lineWidth, 1);
    m_lineTop->setGeometry(left, px(90) + 1, lineWidth, 1);
    setFixedHeight(caption->height() + px(60));
}
