/*
 * Finds a member through Qt's meta object by name and argument count, converts the arguments in
 * place and invokes it directly. The caller's own list serves as the argument storage, which is
 * how values changed by reference get back to it.
 */
#include "shell/CommandCall.h"

#include <QMetaMethod>
#include <QObject>
#include <vector>

namespace shell {

namespace {

// Indexes run from base class to derived, so walking down finds a derived class's declaration
// first. The count must match exactly: for a member declared with one defaulted bool, an empty
// list finds the overload without parameters and a list of one finds the full one.
QMetaMethod findMember(const QObject *target, const QByteArray &name, qsizetype argumentCount)
{
    const QMetaObject *meta = target->metaObject();
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal || method.name() != name)
            continue;
        if (method.parameterCount() == argumentCount)
            return method;
    }
    return QMetaMethod();
}

// The type a parameter is passed as: "bool&" is passed as a bool the member may change.
QMetaType valueType(const QMetaMethod &method, int index)
{
    QByteArray name = method.parameterTypeName(index);
    if (name.endsWith('&'))
        name.chop(1);
    return QMetaType::fromName(name);
}

} // namespace

// Ignores the argument count, so true does not promise that callByName will find a match.
bool hasMember(const QObject *target, const QString &member)
{
    if (!target)
        return false;
    const QByteArray name = member.toLatin1();
    const QMetaObject *meta = target->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal && method.name() == name)
            return true;
    }
    return false;
}

bool callByName(QObject *target, const QString &member, QVariantList &args, QVariant *result)
{
    if (!target || args.size() > 10)
        return false;
    const QMetaMethod method = findMember(target, member.toLatin1(), args.size());
    if (!method.isValid())
        return false;

    // QGenericArgument keeps bare pointers, so the names must live here until the call is over.
    std::vector<QByteArray> typeNames(args.size());
    QGenericArgument arguments[10];
    for (int i = 0; i < args.size(); ++i) {
        const QMetaType type = valueType(method, i);
        if (!type.isValid())
            return false;
        // An object argument arrives as whatever QObject the caller holds; the member names its own class.
        if (type.flags() & QMetaType::PointerToQObject) {
            QObject *object = args[i].value<QObject *>();
            args[i] = QVariant(type, &object);
        } else if (args[i].metaType() != type && !args[i].convert(type)) {
            return false;
        }
        typeNames[i] = method.parameterTypeName(i);
        arguments[i] = QGenericArgument(typeNames[i].constData(), args[i].data());
    }

    const QMetaType returnType = method.returnMetaType();
    QVariant returned;
    QGenericReturnArgument returnArgument;
    if (returnType.isValid() && returnType.id() != QMetaType::Void) {
        returned = QVariant(returnType);
        returnArgument = QGenericReturnArgument(returnType.name(), returned.data());
    }
    // A direct call runs before invoke returns, while the pointers into args, typeNames and
    // returned are still valid; unused slots stay empty and end the argument list.
    const bool called =
        method.invoke(target, Qt::DirectConnection, returnArgument, arguments[0], arguments[1], arguments[2],
                      arguments[3], arguments[4], arguments[5], arguments[6], arguments[7], arguments[8], arguments[9]);
    // A void member leaves an invalid QVariant in result; a failed call leaves result untouched.
    if (called && result)
        *result = returned;
    return called;
}

} // namespace shell
