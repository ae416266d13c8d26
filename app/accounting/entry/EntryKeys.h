#pragma once
// The keys of fast entry: in a number or amount field the numeric keypad's plus and minus are commands, while the
// same characters from the main keyboard are typed; Enter on a command button presses it, so that a booking is
// typed and saved without the mouse.

#include <functional>

class QPushButton;
class basisTextbox;

namespace accounting::entry {

// The keypad's "+" (sign 1) and "-" (sign -1) in the field run the command and are not typed.
void onKeypadSign(basisTextbox &field, std::function<void(int sign)> command);
// Enter or Return on the button clicks it.
void enterPresses(QPushButton &button);

} // namespace accounting::entry
