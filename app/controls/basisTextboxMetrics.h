#pragma once
// Field controls are designed in twips (1/1440 inch). Qt's logical pixel is 1/96 inch on every screen (high-DPI
// scaling happens below it), so one pixel is always 15 twips.

#include <QColor>

namespace controls {

constexpr int twipsPerPixel = 15;
constexpr int px(int twips)
{
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}
constexpr int twips(int pixels)
{
    return pixels * twipsPerPixel;
}

// The height of every one-line field and the default left edge of its input behind the caption.
constexpr int fieldHeightTwips = 330;
constexpr int defaultIndentationTwips = 2220;

// The edited mark: text typed by the user turns this red.
inline QColor editedColor()
{
    return QColor(255, 0, 0);
}
// Locked multi-line and combo fields.
inline QColor lockedBackground()
{
    return QColor(224, 224, 224);
}

} // namespace controls
