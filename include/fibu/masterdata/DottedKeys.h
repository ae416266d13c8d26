#pragma once
// The dotted keys of the accounting's trees (account groups, evaluation rubrics): a child's key is its parent's
// key, "." and a number that the parent issues from its counter KEYZAEHLER (clsDbLayer::NextChildKey).

#include <QString>

namespace fibu {

// The key of a dotted key's parent: the text before its last "."; empty for a key without one.
QString parentKeyOf(const QString &key);

} // namespace fibu
