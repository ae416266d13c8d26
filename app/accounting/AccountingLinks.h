#pragma once
// What the accounting's screens open of each other, and the frame's accounting menu items whose screens are built:
// the account dialog from the tax keys and the rubric assignment, the rubric chooser from the account dialog, the
// chart and account statement printouts from the chart's screens, the rubric screens and the printouts with a dialog
// of their own from the menu. Registered once at the program's start, after the screens themselves.

namespace accounting {

void registerLinks();

} // namespace accounting
