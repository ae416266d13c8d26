#pragma once
// Memory settings of the program's process.

namespace platform {

// Lists of 10,000 members are loaded, dropped and loaded again all day. Left to its defaults the C library hands
// the freed memory back to the system after each list, and the next load pays for every page anew; the program
// keeps it instead.
void tuneHeap();

} // namespace platform
