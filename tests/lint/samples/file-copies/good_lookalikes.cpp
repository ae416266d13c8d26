// The one copier, and copies that are no file copies: an editor's selection, a range, a list, a text naming
// QFile::copy, an ioctl of another request.
#include "platform/CopyFiles.h"

#include <QStringList>
#include <QTextEdit>

#include <algorithm>
#include <iterator>
#include <sys/ioctl.h>
#include <vector>

bool takeBack(const QString &backup, const QString &club, QTextEdit &editor, const std::vector<int> &rows,
              const QStringList &names, int terminal, const platform::HeldFolder &texts)
{
    editor.copy();
    std::vector<int> kept;
    std::copy(rows.begin(), rows.end(), std::back_inserter(kept));
    const QStringList copied = names; // QFile::copy is named in a comment only
    const QString text = QStringLiteral("QFile::copy(a, b)");
    int waiting = 0;
    ioctl(terminal, FIONREAD, &waiting);
    return platform::copyFile(backup, club, platform::databaseCopy, platform::CopyTarget::NewName) &&
           platform::copyFolder(texts, club, club, platform::textsCopy);
}
