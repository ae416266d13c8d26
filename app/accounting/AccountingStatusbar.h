#pragma once
// The status bar of the accounting's program windows: the login, the current client's short name, the fiscal
// year's database and name; client and year stay empty while there is none.

namespace accounting {

void applyAccountingStatusbar();

} // namespace accounting
