#pragma once
// The member account sheet, the manual booking and the account query as the program reaches them.

namespace accounts::sheet {

// Registers the account sheet and the manual booking with the member screens, the period of a letter's account
// statement with the letter screens and the account query with the frame's dues menu; the program calls it once at
// its start.
void registerScreens();

} // namespace accounts::sheet
