#pragma once
// Ctrl+PgDown and Ctrl+PgUp turn to the next and the previous page of the pages that hold the cursor (the innermost,
// where pages lie within pages), as Ctrl+Tab and Ctrl+Shift+Tab do, in every window of the program.

namespace platform {

// Installs the keys for every window. It runs by itself when the application object is made; calling it again changes
// nothing.
void installPageKeys();

} // namespace platform
