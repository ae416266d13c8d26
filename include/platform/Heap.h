#pragma once
// Memory settings of the program's process.

namespace platform {

// Lists of 10,000 members are loaded, dropped and loaded again all day, and a printout to PDF takes and frees two
// buffers of 10 MB (blocks of 16 MB) per page inside Qt's PDF writer. Left to its defaults the allocator hands such
// memory back to the system and the next use pays for every page anew (mapping, page faults, unmapping); the program
// keeps it instead. Called once, at the start of the program.
void tuneHeap();

} // namespace platform
