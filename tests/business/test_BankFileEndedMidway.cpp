// A program ended between writing a bank file and committing its bookings: the program is a child process, ended
// at that moment as a crash or a power cut would end it.

#include "CollectionRunFixture.h"
#include "WithOtherUser.h"

#include "tavoro/collection/CollectionBankFile.h"

#include <QDirIterator>

namespace {

// Every file below `folder` whose name matches `name`, as paths relative to it.
QStringList filesNamed(const QString &folder, const QString &name)
{
    QStringList found;
    QDirIterator files(folder, {name}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        found << QDir(folder).relativeFilePath(files.next());
    return found;
}

class BankFileEndedMidway : public WithOtherUser<CollectionRunFixture>
{
protected:
    qint32 credits(qint32 run)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE ID_LASTSCHRIFTENPOS = ? AND HABEN <> 0"),
                      {run})
            .toInt();
    }
};

} // namespace

// The program ends when the bank file is complete and its bookings
// are written but not yet committed. No file bears the bank file's name and nothing is booked, so nothing can go to
// the bank without its bookings; the run is written again, and then its file and bookings are there together.
TEST_F(BankFileEndedMidway, BetweenFileAndCommitItLeavesNoFileAndNothingBooked)
{
    addBankFilePayers();
    newRun(clsBEITRAGSEINZUEGEItem::Lastschrift)->Execute(nullptr, false);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_NO_FATAL_FAILURE(startOtherUser([this](const QString &) {
        collection::setBeforeBankFileCommit([this] {
            other.tell(QStringLiteral("vor dem Bestätigen"));
            other.nextLine(); // until the test ends this process
        });
        const auto run = application->Beitragseinzug()->Lastschriften()->Item(1);
        collection::writeBankFile(*run, folder.path());
        return QStringLiteral("zu Ende");
    }));
    ASSERT_EQ(other.ask(QStringLiteral("Bankdatei")), QStringLiteral("vor dem Bestätigen"));
    // At that moment the file is complete, under its temporary name only.
    EXPECT_EQ(filesNamed(folder.path(), QStringLiteral("DTAUS1.TXT")), QStringList());
    const QStringList unfinished = filesNamed(folder.path(), QStringLiteral("DTAUS1.TXT.unfertig"));
    ASSERT_EQ(unfinished.size(), 1);
    // Its writer holds its lock file (a left file is told from one being written by it).
    EXPECT_EQ(filesNamed(folder.path(), QStringLiteral("DTAUS1.TXT*-lock")),
              QStringList{unfinished[0] + QStringLiteral("-lock")});
    EXPECT_EQ(QFileInfo(QDir(folder.path()).filePath(unfinished[0])).size(), 128 + 2 * 256 + 128);
    other.kill();

    const auto run = application->Beitragseinzug()->Lastschriften()->Item(1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT KZGESPERRT FROM BEITRAGSEINZUEGE WHERE ID = ?"), {run->ID()}).toBool(),
              false);
    EXPECT_EQ(credits(run->ID()), 0);
    EXPECT_EQ(filesNamed(folder.path(), QStringLiteral("DTAUS1.TXT")), QStringList());

    const collection::BankFile file = collection::writeBankFile(*run, folder.path());
    ASSERT_TRUE(file.ok) << file.Fehler.join(u'\n').toStdString() << errorText().toStdString();
    EXPECT_EQ(filesNamed(folder.path(), QStringLiteral("DTAUS1.TXT")),
              QStringList{QStringLiteral("13122026_1030_2/DTAUS1.TXT")});
    EXPECT_EQ(credits(run->ID()), 4);
    EXPECT_TRUE(run->KZGESPERRT());
}
