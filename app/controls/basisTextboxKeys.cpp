/*
 * Translates Qt key events into the numbers that hosts compare: a code for the key, a bit mask for
 * the modifiers and a code for the typed character. The functions only read what they are given
 * and keep no state, so they can be called in any order.
 */
#include "controls/basisTextboxKeys.h"

namespace controls {

int vbKeyCode(const QKeyEvent *event)
{
    const int key = event->key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key; // Qt uses the same codes for these
    // F4 lies three after F1, which gives 112 + 3 = 115.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return vbKeyF1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return vbKeyBack;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; hosts get Tab and find Shift in the modifiers.
    case Qt::Key_Backtab:
        return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    case Qt::Key_Shift:
        return vbKeyShift;
    case Qt::Key_Control:
        return vbKeyControl;
    case Qt::Key_Alt:
        return vbKeyMenu;
    case Qt::Key_Escape:
        return vbKeyEscape;
    case Qt::Key_Space:
        return vbKeySpace;
    case Qt::Key_PageUp:
        return vbKeyPageUp;
    case Qt::Key_PageDown:
        return vbKeyPageDown;
    case Qt::Key_End:
        return vbKeyEnd;
    case Qt::Key_Home:
        return vbKeyHome;
    case Qt::Key_Left:
        return vbKeyLeft;
    case Qt::Key_Up:
        return vbKeyUp;
    case Qt::Key_Right:
        return vbKeyRight;
    case Qt::Key_Down:
        return vbKeyDown;
    case Qt::Key_Insert:
        return vbKeyInsert;
    case Qt::Key_Delete:
        return vbKeyDelete;
    // These three must be settled before the character fallback below: it would give minus 45 and
    // period 46, the codes of Insert and Delete.
    case Qt::Key_Comma:
        return 188;
    case Qt::Key_Minus:
        return 189;
    case Qt::Key_Period:
        return 190;
    default:
        break;
    }
    // Other printable keys: their character, upper-cased as the virtual-key codes of letters are.
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() < 256)
        return text.at(0).toUpper().unicode();
    return 0;
}

int vbShiftState(Qt::KeyboardModifiers modifiers)
{
    // The flags add up: Shift and Ctrl together give 3.
    int shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= vbAltMask;
    return shift;
}

int vbKeyAscii(const QKeyEvent *event)
{
    // Settled by key, since the control characters these keys type would be turned into 0 below.
    switch (event->key()) {
    case Qt::Key_Backspace:
        return vbKeyBack;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vbKeyReturn;
    default:
        break;
    }
    const QString text = event->text();
    // Ctrl+C types character 3 and Delete may type 127; neither is text for the field.
    if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
        return 0;
    return text.at(0).unicode();
}

bool isAltShortcut(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers held = event->modifiers();
    // Alt pressed alone types no text and so is no shortcut.
    return (held & Qt::AltModifier) && !(held & Qt::ControlModifier) && !event->text().isEmpty();
}

} // namespace controls
