#pragma once
// The questions every administration edit dialog asks on saving and closing, with the system's texts.

#include "pattern/clsVALIDATE.h"

#include <functional>
#include <QString>

namespace pattern {
class ItemBase;
}

namespace admin {

// Shows the first validation message under "Hinweis" and puts the focus on the field it names (for a required or
// a duplicate value); true when there was no message and the save may go on.
bool validationPassed(const ValCollectionPtr &messages, const std::function<void(const QString &key)> &goToField);

// Asks before overwriting another user's change (No the default); true when the row is unchanged or the user
// answers Yes.
bool mayOverwriteOtherUsersChange(pattern::ItemBase &item);

// "Aktuelle Änderungen wurden noch nicht gespeichert…": the answer, platform::vbYes, vbNo or vbCancel.
int askToSaveChanges();

} // namespace admin
