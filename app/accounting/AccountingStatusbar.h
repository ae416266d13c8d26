#pragma once
// The status bar of the accounting's program windows: the login, the current client's short name, the fiscal
// year's database and name; client and year stay empty while there is none. And their menus.

#include <QtGlobal>

namespace accounting {

void applyAccountingStatusbar();
// The frame's menus and toolbar of an accounting program window: the window's menu set, with the client entries
// "Neu..." and "Mandant..." and the toolbar's "NEW" (and the menu's "Mandanten anlegen..." and "Buchungsjahr
// anlegen...") enabled or disabled; "RELOAD" enabled, the other record buttons disabled.
void applyAccountingMenu(qint16 ProgKey, bool clientEntries);
// Enables or disables only the client entries "Neu..." and "Mandant..." (a window that lays out the rest of the
// menu itself).
void enableClientEntries(bool enabled);

} // namespace accounting
