#pragma once
// A test's temporary folder that a second program of the test (SecondProgram.h) works in too, under the same path.
// The second program runs the test up to the point where it takes over and makes its shared folders at the paths
// the test's have, while the test's stand aside; at that point the test's are put back in place of its own. So a
// test makes its shared folders in the same order on every run. Otherwise as a QTemporaryDir: a fresh folder in the
// temporary folder, open to its owner alone, removed with everything in it at the end.

#include <QDir>
#include <QString>

#include <algorithm>
#include <vector>

namespace secondprogram {
// The path of the test's next shared folder, made; empty when it could not be made.
QString makeSharedFolder();
} // namespace secondprogram

class SharedFolder
{
public:
    SharedFolder() : m_path(secondprogram::makeSharedFolder()) { alive().push_back(this); }
    ~SharedFolder()
    {
        std::erase(alive(), this);
        if (isValid())
            QDir(m_path).removeRecursively();
    }
    SharedFolder(const SharedFolder &) = delete;
    SharedFolder &operator=(const SharedFolder &) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    QString filePath(const QString &name) const { return QDir(m_path).filePath(name); }

    // Every shared folder of this process that is alive, in the order they were made.
    static std::vector<SharedFolder *> &alive()
    {
        static std::vector<SharedFolder *> folders;
        return folders;
    }

private:
    const QString m_path;
};
