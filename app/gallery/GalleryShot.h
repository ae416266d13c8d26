#pragma once
// One screenshot of the tour: the window shown, drawn once the event loop had its turn, and saved as a PNG.

class QString;
class QWidget;

namespace gallery {

enum class AfterShot { Hide, StayShown };

void saveShot(QWidget &window, const QString &folder, const char *file, AfterShot after = AfterShot::Hide);

} // namespace gallery
