/*
 * Passes characters and lines on to drawCharAt and drawLineAt; a character starts at the current
 * position, a line brings its own coordinates.
 */
#include "spooler/PrintTarget.h"

#include "Masse.h"

namespace spooler {

void PrintTarget::printChar(QStringView character, const CharStyle &style)
{
    drawCharAt(m_currentX, m_currentY, character, style);
    m_currentX += zeichenabstand(style.FontSize);
    m_currentY += zeilenhoehe(style.FontSize);
}

void PrintTarget::drawLine(double x1, double y1, double x2, double y2)
{
    drawLineAt(x1, y1, x2, y2);
}

} // namespace spooler
