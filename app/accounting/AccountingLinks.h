#pragma once
// What the accounting's screens open of each other, and the frame's accounting menu items whose screens are built:
// the account dialog from the tax keys and the rubric assignment, the rubric chooser from the account dialog, the
// chart and account statement printouts from the chart's screens, the rubric screens and the printouts with a dialog
// of their own from the menu. Registered once at the program's start, after the screens themselves.

class fMDI;

namespace accounting {

void registerLinks();
// The frame's "Journal drucken": a closed batch of the current year chosen, its journal printed; a year without a
// closed batch says so.
void Print_Journal(fMDI &frame);

} // namespace accounting
