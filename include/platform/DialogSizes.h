#pragma once
// A dialog opens no smaller than its layout asks for, as far as the screen allows: neither a size written into its
// code nor Qt's rule of opening a window at two thirds of the screen at most squeezes its fields and captions.

class QDialog;

namespace platform {

// Grows the dialog to what its layout asks for (for wrapped texts at the width it gets), within the screen's free
// area, keeping its centre where it was.
void fitToLayout(QDialog &dialog);

// Fits every dialog of the program when it is shown. It runs by itself when the application object is made;
// calling it again changes nothing.
void installDialogSizes();

} // namespace platform
