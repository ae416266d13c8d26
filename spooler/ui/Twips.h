#pragma once
// Screen layouts of the spooler's windows are given in twips; these turn them into pixels of the widget's screen
// and back.

#include <QPaintDevice>
#include <QtMath>

namespace spooler {

inline int pxX(const QPaintDevice *device, double twips)
{
    return qRound(twips * device->logicalDpiX() / 1440.0);
}

inline int pxY(const QPaintDevice *device, double twips)
{
    return qRound(twips * device->logicalDpiY() / 1440.0);
}

inline double twipsX(const QPaintDevice *device, int pixels)
{
    return pixels * 1440.0 / device->logicalDpiX();
}

inline double twipsY(const QPaintDevice *device, int pixels)
{
    return pixels * 1440.0 / device->logicalDpiY();
}

} // namespace spooler
