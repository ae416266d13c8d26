#pragma once
// Every window opens inside the screen's available area, its frame and title bar included. A dialog opens no smaller
// than its layout asks for, as far as that area allows: neither a size written into its code nor Qt's rule of opening
// a window at two thirds of the screen at most squeezes its fields and captions; and where its fields cannot fit,
// they scroll while its row of buttons stays below them, in view. It opens over its window: centred on the window it
// belongs to, or, made without a parent, on the window that was active when it opened; only a dialog its code placed
// itself stays where it was put, as far as the area lets it.

class QDialog;
class QMargins;
class QRect;
class QWidget;

namespace platform {

// The frame and title bar the window system draws around a window: as it reported them once the window was shown,
// each at least as wide as the style draws a window's frame and title bar.
QMargins windowFrame(const QWidget &window);

// The room of a window's own area on its screen: the screen's available area less the window's frame.
QRect windowRoom(const QWidget &window);

// Grows the dialog to what its layout asks for (for wrapped texts at the width it gets), within its room; a dialog
// whose fields need more than the room gets them in a scroll area. A dialog its code placed keeps its centre where it
// was, any other is placed over its window as it shows.
void fitToLayout(QDialog &dialog);

// Fits and places every window of the program when it is shown. It runs by itself when the application object is
// made; calling it again changes nothing.
void installDialogSizes();

} // namespace platform
