#pragma once
// Every entry of a menu answers a letter of its own: Alt and the menu's letter open it, the entry's letter then
// chooses it. An entry whose caption names no letter (no "&") is given one: the first letter of one of its words not
// yet taken in its menu, else any letter of it not yet taken.

#include <QString>
#include <QStringList>

class QAction;
class QMenu;

namespace shell {

// The captions with a letter each, unique among them (compared without regard to case); a caption that names its
// letter keeps it, "-" (a separator) and an empty caption stay as they are.
QStringList withAltLetters(const QStringList &captions);

// Gives the entries of the menu their letters; it is run again when entries are added.
void giveAltLetters(QMenu &menu);

// A menu of the menu bar answers its letter only while it is shown. The bar's menu sets share letters ("&Datei" in
// each, "&Bearbeiten" of the texts beside "&Beitragswesen"), and Qt sends Alt and a letter that several menus answer to
// each of them in turn, hidden ones too: the first Alt+B of the member menus would open nothing.
void answerLetterWhileShown(QAction &menu);

} // namespace shell
