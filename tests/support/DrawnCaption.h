#pragma once
// Whether a caption is drawn whole: its label, drawn as on screen, leaves its first and last rows of pixels blank.
// A label too low for its letters cuts off what stands above them (the dots of "Ü") or below.

#include <QColor>
#include <QImage>
#include <QLabel>

inline bool drawnWhole(QLabel &label)
{
    const QImage drawn = label.grab().toImage();
    if (drawn.isNull())
        return false;
    const QColor paper = label.palette().color(label.backgroundRole());
    for (const int y : {0, drawn.height() - 1})
        for (int x = 0; x < drawn.width(); ++x)
            if (qGray(drawn.pixel(x, y)) < qGray(paper.rgb()) - 40)
                return false;
    return true;
}
