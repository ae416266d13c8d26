/*
 * Keeps text plain on its way to the screen, with a label set to plain text, a line breaker and a
 * tool tip converter. The label also reserves a top margin from accentRoom and renews it when its
 * font changes.
 */
#include "platform/PlainText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QStringList>
#include <QTextDocument>
#include <QtMath>

namespace platform {

PlainLabel::PlainLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setContentsMargins(0, accentRoom(font()), 0, 0);
}

PlainLabel::PlainLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    // The format before the text: never laid out as anything else.
    setTextFormat(Qt::PlainText);
    setContentsMargins(0, accentRoom(font()), 0, 0);
    setText(text);
}

void PlainLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        QMargins margins = contentsMargins();
        margins.setTop(accentRoom(font()));
        setContentsMargins(margins);
    }
    QLabel::changeEvent(event);
}

int accentRoom(const QFont &font)
{
    const QFontMetricsF metrics(font);
    // Above the baseline coordinates are negative, so the sign is turned. A top of -14.2 rounds up
    // to 15: an ascent of 13 leaves 2 pixels to reserve, one of 16 none.
    const qreal top = -metrics.tightBoundingRect(QStringLiteral("ÄÖÜÉ")).top();
    return qMax(0, qCeil(top) - QFontMetrics(font).ascent());
}

QString brokenIntoLines(const QString &text, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        // A line break takes the place of one space, so that the lines joined by spaces are the text again.
        QString line;
        bool first = true;
        for (const QString &word : paragraph.split(QLatin1Char(' '))) {
            const QString longer = first ? word : line + QLatin1Char(' ') + word;
            // A word wider than the limit stays whole. The test for an empty line keeps a leading
            // space from producing a blank line.
            if (!first && !line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
            first = false;
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

QString plainToolTip(const QString &text)
{
    // The conversion escapes markup, so tags show as typed. Empty text stays empty, because
    // converting it would yield tags around nothing.
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

} // namespace platform
