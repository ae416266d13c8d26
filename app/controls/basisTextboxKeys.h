#pragma once
// The key codes that field controls hand to their hosts: Windows virtual-key codes (13 Enter, 46 Delete, 115 F4,
// 65-90 letters, 37-40 arrows), so that every host compares against one set whatever the platform delivers.

#include <QKeyEvent>

namespace controls {

enum VbKey {
    vbKeyBack = 8,
    vbKeyTab = 9,
    vbKeyReturn = 13,
    vbKeyShift = 16,
    vbKeyControl = 17,
    vbKeyMenu = 18,
    vbKeyEscape = 27,
    vbKeySpace = 32,
    vbKeyPageUp = 33,
    vbKeyPageDown = 34,
    vbKeyEnd = 35,
    vbKeyHome = 36,
    vbKeyLeft = 37,
    vbKeyUp = 38,
    vbKeyRight = 39,
    vbKeyDown = 40,
    vbKeyInsert = 45,
    vbKeyDelete = 46,
    vbKeyF1 = 112,
    vbKeyF4 = 115,
};

// Shift flags as hosts receive them: 1 Shift, 2 Ctrl, 4 Alt.
enum VbShift { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The virtual-key code of a key event; 0 for keys without one.
int vbKeyCode(const QKeyEvent *event);
int vbShiftState(Qt::KeyboardModifiers modifiers);
// The character a key press types (8 backspace, 13 Enter, else the character's code); 0 when it types none.
int vbKeyAscii(const QKeyEvent *event);
// Alt and a character without Ctrl (Ctrl and Alt together are AltGr on some keyboards): a window's shortcut, such as a
// tab's Alt+3, that types nothing into the field, also where the shortcut is disabled.
bool isAltShortcut(const QKeyEvent *event);

} // namespace controls
