/*
 * Draws the printer pictogram from simple shapes and takes the document icon from the
 * application's current style.
 */
#include "Bilder.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace spooler {

QPixmap druckerBild(int kante)
{
    QPixmap bild(kante, kante);
    bild.fill(Qt::transparent);
    QPainter painter(&bild);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shapes are laid out on a grid of 32 by 32 units, and e is one unit in pixels. At an edge
    // of 48 it is 1.5, so the body, 26 units wide, becomes 39 pixels wide.
    const double e = kante / 32.0;
    // Below an edge of 32 the pen stays one pixel wide, so the outlines do not fade.
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), std::max(1.0, e)));
    // Paper coming in at the back, the body, and the sheet coming out at the front.
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(9 * e, 3 * e, 14 * e, 10 * e));
    painter.setBrush(QColor(0xB0, 0xB8, 0xC4));
    painter.drawRoundedRect(QRectF(3 * e, 12 * e, 26 * e, 11 * e), 2 * e, 2 * e);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(8 * e, 19 * e, 16 * e, 10 * e));
    painter.drawLine(QPointF(10 * e, 23 * e), QPointF(22 * e, 23 * e));
    painter.drawLine(QPointF(10 * e, 26 * e), QPointF(19 * e, 26 * e));
    painter.setBrush(QColor(0x30, 0xA0, 0x40));
    painter.drawEllipse(QPointF(25 * e, 15.5 * e), 1.2 * e, 1.2 * e);
    return bild;
}

QIcon dokumentSymbol()
{
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

} // namespace spooler
