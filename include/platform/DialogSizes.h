#pragma once
// A dialog opens no smaller than its layout asks for, as far as the screen allows: neither a size written into its
// code nor Qt's rule of opening a window at two thirds of the screen at most squeezes its fields and captions. And it
// opens over its window: centred on the window it belongs to, or, made without a parent, on the window that was
// active when it opened; only a dialog its code placed itself stays where it was put.

class QDialog;

namespace platform {

// Grows the dialog to what its layout asks for (for wrapped texts at the width it gets), within the screen's free
// area: a dialog its code placed keeps its centre where it was, any other is placed over its window as it shows.
void fitToLayout(QDialog &dialog);

// Fits and places every dialog of the program when it is shown. It runs by itself when the application object is made;
// calling it again changes nothing.
void installDialogSizes();

} // namespace platform
