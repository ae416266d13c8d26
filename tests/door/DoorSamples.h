#pragma once
// Calls of every kind the check at the system's door looks at, made from a library of the program folder as the
// program's own code makes them: by a path, through a folder held (its descriptor), and through the path of the held
// descriptor ("/proc/self/fd/<n>/…"). The door's own tests plant them.

#include <string>
#include <vector>

namespace doorsamples {

// The kinds of call, by the name the door gives them.
std::vector<std::string> kinds();
// The call `kind` made by path on the entry `name` of the folder `folder` (a file or folder there, as the kind needs).
void byPath(const std::string &kind, const std::string &folder, const std::string &name);
// The same reach into the folder held as `descriptor`, relative to it.
void throughDescriptor(const std::string &kind, int descriptor, const std::string &name);
// A file of the folder read through Qt's own file classes, by its path.
bool readByQt(const std::string &path);
// The folder `folder` opened in Qt's folder model, as a folder list shows it: whether the model found it.
bool browseByQtsFolderModel(const std::string &folder);

} // namespace doorsamples
