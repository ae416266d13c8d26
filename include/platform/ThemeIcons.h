#pragma once
// Button pictures from the desktop's icon theme, by their standard names ("document-print", "edit-cut" ...), so
// that the program's buttons look like the desktop's own. A desktop without a theme of its own gets the Adwaita
// theme that is installed with the program; a picture that no theme has falls back to the style's standard one.

#include <QIcon>
#include <QStyle>

namespace platform {

// The theme's picture of that name; else the style's standard picture `fallback`; else (`fallback` left at
// QStyle::SP_CustomBase, where no standard picture fits) a null icon.
QIcon themeIcon(const QString &name, QStyle::StandardPixmap fallback = QStyle::SP_CustomBase);

} // namespace platform
