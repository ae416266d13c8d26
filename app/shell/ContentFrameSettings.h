#pragma once
// What the contents of program windows set on the frame when their window becomes active: the menu set and
// toolbar buttons of a page that only shows data, and the status bar fields of the member programs.

#include <QtGlobal>

class clsApplication;

namespace shell {

// The menu set of the program kind, with "&Speichern", "&Drucken" and the toolbar's record buttons disabled and
// "RELOAD" enabled; the menu entries that pass "AddNew" follow the toolbar's "NEW" in every menu set below. Nothing
// without a frame.
void ApplyViewOnlyMenu(qint16 ProgKey);
// The same for a page that prints what it shows from the toolbar: "PRINT" enabled besides "RELOAD" ("&Drucken" of
// the menu stays disabled).
void ApplyPrintableViewMenu(qint16 ProgKey);
// The menu set of a page that makes records but shows none to edit: new and reload enabled.
void ApplyNewOnlyMenu(qint16 ProgKey);
// The menu set of a list whose records open in their own window: new, delete, properties, print and reload
// enabled, save disabled.
void ApplyListMenu(qint16 ProgKey);
// The menu set of a list that only adds and opens records: new, properties and reload enabled.
void ApplyAddOnlyListMenu(qint16 ProgKey);
// One button of the frame's tool bar ("NEW", "PRINT", …) enabled or disabled, as the window in front can do its
// command; the menu entries stay as its menu set left them. Nothing without a frame.
void EnableToolbarButton(const char *key, bool enabled);
// The status bar of a member program: the user as he typed his name at the login and the database as it is
// written, no client and no fiscal year.
void ApplyMemberStatusbar(clsApplication *root);

} // namespace shell
