// The one road, and what only looks like removing by a path: a text's characters or an element of a list taken out,
// a process of another program, a removal through a folder held.
#include "platform/HeldFolder.h"
#include "platform/MakeFolders.h"

#include <QProcess>
#include <QString>

#include <algorithm>
#include <vector>

bool removed(const platform::HeldFolder &folder, const QString &club, QString text, std::vector<int> numbers)
{
    text.remove(QStringLiteral("rm"));
    numbers.erase(std::remove(numbers.begin(), numbers.end(), 3), numbers.end());
    QProcess::execute(QStringLiteral("pandoc"), {text});
    return folder.removeFile(QStringLiteral("brief.txd")) && folder.removeTree(QStringLiteral("alt")) &&
           platform::removeClubFile(club, club + QStringLiteral("/TEXTE/brief.txd"));
}
