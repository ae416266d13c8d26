#pragma once
// The one test an action passes before it acts: does the login under which the club was opened hold the right?
// When not, the catalogue's message for that right is shown and the action must not go on.

#include <QString>
#include <QtGlobal>

class clsApplication;

namespace forms {

// True when the right is held; otherwise shows the right's message (information icon, "Hinweis") and returns
// false. Without an open club nothing is allowed. A right that also guards what its own message does not name
// (the debug console behind the users' right) brings a message of its own.
bool RechtPruefen(clsApplication *application, qint16 right, const QString &message = QString());

} // namespace forms
