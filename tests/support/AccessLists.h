#pragma once
// A folder's or file's access list (POSIX ACL) as a test sets it, through the system's library: an entry that lets
// another user write it, as `setfacl -m u:<user>:rwx` makes one.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/types.h>

namespace testfiles {

// Lets the user write the entry (or, with `forNewEntries`, the entries made in the folder); false when the file
// system keeps no access lists.
inline bool grantWrite(const QString &path, uid_t user, bool forNewEntries = false)
{
    const QByteArray name = QFile::encodeName(path);
    const acl_type_t type = forNewEntries ? ACL_TYPE_DEFAULT : ACL_TYPE_ACCESS;
    const QByteArray text = "u::rwx,g::r-x,o::---,m::rwx,u:" + QByteArray::number(user) + ":rwx";
    acl_t list = ::acl_from_text(text.constData());
    if (!list)
        return false;
    const bool set = ::acl_valid(list) == 0 && ::acl_set_file(name.constData(), type, list) == 0;
    ::acl_free(list);
    return set;
}

// Takes every entry of the access lists away (setfacl -b -k).
inline void removeAccessLists(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    ::acl_delete_def_file(name.constData());
    if (acl_t plain = ::acl_from_text("u::rwx,g::---,o::---")) {
        ::acl_set_file(name.constData(), ACL_TYPE_ACCESS, plain);
        ::acl_free(plain);
    }
}

} // namespace testfiles
