#pragma once
// The one right every screen that moves money tests, when it opens and again before each action: a window left open
// must not outlive a right taken away meanwhile.

namespace runs {

// True when the login holds the right to run dues, collection and dunning runs; otherwise its message is shown.
bool mayRunDues();

} // namespace runs
