#pragma once
// The frame's accounting menu commands that hand the books to others: the export for a tax audit and the DATEV
// export for the tax adviser; "DATEV -> Buchungen..." says that this version has no DATEV import.

namespace exchange {

void registerExchangeCommands();

} // namespace exchange
