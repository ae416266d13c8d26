#pragma once
// A symbolic link planted at the name a writer of the program writes, by anyone who may write the folder, to a file
// of the user's outside or to a name where nothing lies: the writer replaces the link by its file and leaves what the
// link pointed to as it was. Each test executable lists the writers it reaches as rows, each driven on the road the
// program takes, for the one body below.

#include "PlantedLinks.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace testfiles {

struct WriterAtALinkedName
{
    std::string writer;
    // The file the writer writes, asked before the link is planted there.
    std::function<QString()> name;
    // Drives the writer on its own road, expecting what it says of itself.
    std::function<void()> write;
    // What the writer put at the name.
    std::function<void(const QString &name)> expectWritten;
};

inline void expectEveryLinkReplaced(const std::vector<WriterAtALinkedName> &writers)
{
    for (const WriterAtALinkedName &row : writers)
        for (const LinkTo to : linkTargets) {
            SCOPED_TRACE(row.writer + ", " + described(to));
            const Outside outside;
            const QString name = row.name();
            ASSERT_TRUE(outside.plant(name, to));
            row.write();
            EXPECT_FALSE(QFileInfo(name).isSymLink());
            EXPECT_TRUE(QFileInfo(name).isFile());
            row.expectWritten(name);
            EXPECT_EQ(outside.changed(), "");
        }
}

} // namespace testfiles
