#pragma once
// A symbolic link put at a name the program writes in the data folder, by anyone who may write the folder, and what
// it points to outside: a file of the user's that must keep its content and mode, or a name where nothing may be
// made.

#include "FileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include <sys/stat.h>

namespace testfiles {

enum class LinkTo { File, Nothing };
inline constexpr LinkTo linkTargets[] = {LinkTo::File, LinkTo::Nothing};

inline const char *described(LinkTo to)
{
    return to == LinkTo::File ? "a link to a file of the user's" : "a link to nothing";
}

class Outside
{
public:
    Outside()
    {
        write(file(), content);
        ::chmod(QFile::encodeName(file()).constData(), fileMode);
    }

    QString file() const { return QDir(m_folder.path()).filePath(QStringLiteral("geheim.txt")); }
    QString missing() const { return QDir(m_folder.path()).filePath(QStringLiteral("fehlt")); }

    // A link at `at` (whatever lay there goes) to the file or to the missing name; false when it cannot be made.
    bool plant(const QString &at, LinkTo to) const
    {
        QFile::remove(at);
        return QFile::link(to == LinkTo::File ? file() : missing(), at);
    }

    // What changed outside: "" when the file keeps its content and mode and nothing was made at the missing name.
    std::string changed() const
    {
        std::string what;
        if (bytes(file()) != content)
            what += "the file's content; ";
        if (mode(file()) != fileMode)
            what += "the file's mode; ";
        if (QFileInfo::exists(missing()) || QFileInfo(missing()).isSymLink())
            what += "a file made at the missing name; ";
        return what;
    }

private:
    static constexpr const char *content = "nur meins";
    static constexpr mode_t fileMode = 0600;
    QTemporaryDir m_folder;
};

} // namespace testfiles
