#pragma once
// Calling a member of a screen by its name: the way the frame's commands reach the content of a program window.
// A member is a Q_INVOKABLE method or slot; optional arguments are the overloads moc makes of defaults.

#include <QString>
#include <QVariant>
#include <QVariantList>

class QObject;

namespace shell {

// Calls the member of that name taking as many arguments as given (converted to the member's parameter types).
// Arguments the member takes by reference are written back into args; its result goes to result when wanted.
// False when the object has no such member or the call could not be made.
bool callByName(QObject *target, const QString &member, QVariantList &args, QVariant *result = nullptr);

// Whether the object has a member of that name, with any number of arguments.
bool hasMember(const QObject *target, const QString &member);

} // namespace shell
