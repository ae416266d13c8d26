/*
 * Records characters and lines in two lists and their common order in a third. replay walks that
 * order to draw everything again on a painter, while runs joins neighbouring characters into
 * pieces of text.
 */
#include "spooler/RecordingTarget.h"

#include "Masse.h"
#include "spooler/PainterTarget.h"

#include <cmath>
#include <QPaintDevice>
#include <QPainter>
#include <QStringList>

namespace spooler {

void RecordingTarget::Clear()
{
    m_texts.clear();
    m_lines.clear();
    m_steps.clear();
    setCurrentX(0);
    setCurrentY(0);
}

void RecordingTarget::drawCharAt(double x, double y, QStringView character, const CharStyle &style)
{
    // The size before the append is the index of the entry added next, so the step has to come
    // first.
    m_steps.append({false, m_texts.size()});
    m_texts.append({x, y, character.toString(), style});
}

void RecordingTarget::drawLineAt(double x1, double y1, double x2, double y2)
{
    m_steps.append({true, m_lines.size()});
    m_lines.append({x1, y1, x2, y2});
}

QList<RecordingTarget::Run> RecordingTarget::runs() const
{
    QList<Run> result;
    double naechstesX = 0;
    for (const Text &text : m_texts) {
        if (!result.isEmpty()) {
            Run &letzter = result.last();
            // A character joins the run when it has the same Y and style and starts where the last
            // one ended. With a spacing of 120, characters at X 0, 120 and 240 form one run; one
            // at 400 starts another.
            if (letzter.Y == text.Y && letzter.Style == text.Style && std::abs(naechstesX - text.X) < 0.01) {
                letzter.Text += text.Zeichen;
                naechstesX += zeichenabstand(text.Style.FontSize);
                continue;
            }
        }
        result.append({text.X, text.Y, text.Zeichen, text.Style});
        naechstesX = text.X + zeichenabstand(text.Style.FontSize);
    }
    return result;
}

QStringList RecordingTarget::runTexts() const
{
    QStringList result;
    for (const Run &run : runs())
        result.append(run.Text);
    return result;
}

void RecordingTarget::replay(QPainter &painter, double scale) const
{
    const QPaintDevice *device = painter.device();
    // The painter must already be active, since the resolution is read from its device.
    PainterTarget ziel(painter, Kind::Picture, device->logicalDpiX(), device->logicalDpiY(), scale);
    for (const Step &step : m_steps) {
        if (step.isLine) {
            const Line &line = m_lines.at(step.index);
            ziel.drawLine(line.X1, line.Y1, line.X2, line.Y2);
        } else {
            const Text &text = m_texts.at(step.index);
            // Set anew for each character, because printChar moves the position on.
            ziel.setCurrentX(text.X);
            ziel.setCurrentY(text.Y);
            ziel.printChar(text.Zeichen, text.Style);
        }
    }
}

} // namespace spooler
