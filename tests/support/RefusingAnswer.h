#pragma once
// The answer of a user who says no to every question a message box asks: "Nein" where it offers it, "Abbrechen" where
// it offers that, else the only button it has. A test that walks every screen answers so, to leave each one unchanged.

#include "platform/MessageBoxes.h"

inline int refusingAnswer(int style)
{
    switch (style & 7) {
    case platform::vbYesNo:
    case platform::vbYesNoCancel:
        return platform::vbNo;
    case platform::vbOKCancel:
        return platform::vbCancel;
    default:
        return platform::vbOK;
    }
}
