#pragma once
// The keys of fast entry: in a number or amount field the numeric keypad's plus and minus are commands; in the
// amount the main keyboard's are too once an amount stands before the cursor (a laptop has no keypad), while a
// leading minus stays the amount's sign, also one typed over a selected amount. Enter on a command button presses it,
// so that a booking is typed and saved without the mouse.

#include <functional>

class QPushButton;
class basisTextbox;

namespace accounting::entry {

// The keypad's "+" (sign 1) and "-" (sign -1) in the field run the command and are not typed.
void onKeypadSign(basisTextbox &field, std::function<void(int sign)> command);
// The same, and "+" and "-" of the main keyboard typed behind the amount, or over the whole of it, where `isSide`
// says no sign can be meant (`overWhole`: typed over the whole amount, which a "-" replaces as the sign of a new
// amount unless the field waits for the amount's side).
void onSignAfterAmount(basisTextbox &field, std::function<bool(int sign, bool overWhole)> isSide,
                       std::function<void(int sign)> command);
// Enter or Return on the button clicks it.
void enterPresses(QPushButton &button);

} // namespace accounting::entry
