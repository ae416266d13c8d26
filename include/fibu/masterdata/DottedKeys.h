#pragma once
// The dotted keys of the accounting's trees (account groups, evaluation rubrics): a child's key is its parent's
// key, "." and a number that the parent issues from its counter KEYZAEHLER.

#include <QString>

class clsDbLayer;

namespace fibu {

// The key for a new child of the row `parentId` of `table` with the key `parentKey`. The counter is raised and
// read in one transaction, so that two workplaces adding under one parent never get the same number; it only
// grows. A parent without a row gives parentKey + ".1" and changes nothing; a failed step gives parentKey itself
// (reported), which the caller takes as failure.
QString nextChildKey(clsDbLayer *layer, const QString &table, const QString &parentKey, qint32 parentId,
                     const QString &objekt);

// The key of a dotted key's parent: the text before its last "."; empty for a key without one.
QString parentKeyOf(const QString &key);

} // namespace fibu
