// finds: unlink
// The call lies in a template of a header outside the tree (as in Qt's or the standard library's), compiled out of
// line: the reference is this source's, which calls it.
#include "Outside.h"

#include <string>

int forgetThroughTheTemplate(const std::string &path)
{
    return outside::forget(path);
}
