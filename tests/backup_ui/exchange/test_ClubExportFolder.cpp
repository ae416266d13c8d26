// Every club's export folder holds the published document type definition that the index of the export for a tax
// audit names: a new club gets it from the program's templates, a club made by an older program when its database
// is brought up to date.

#include "../../shell/ProgramFolderFixture.h"

#include "dblayer/clsDbLayer.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/clsDatenbanken.h"
#include "shell/Startup.h"

namespace {

const QString publishedDefinition = QStringLiteral(KALVERA_SOURCE_DIR "/schema/voreinstellungen/EXPORT/GDPDU.DTD");

class ClubExportFolder : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        previousFrame = clsDatenbank::setFrameOpener([](clsDatenbank &) {});
        useDataFolder();
        club = kalvera::AppTavoro()->Datenbanken()->Add(kalvera::PfadDATEN() + QStringLiteral("TSV"),
                                                        QStringLiteral("TSV"), QString(), QString(), 1);
        ASSERT_NE(club, nullptr);
        script = {{QStringLiteral("Vorstand"), QStringLiteral("Geheim1")}};
    }

    void TearDown() override
    {
        clsDatenbank::setFrameOpener(std::move(previousFrame));
        ProgramFolderFixture::TearDown();
    }

    void openAndClose()
    {
        logins = 0;
        ASSERT_TRUE(club->Show()) << messages.join(QLatin1Char('\n')).toStdString();
        club->CloseDatabase();
    }

    QString clubsDtd() const { return club->PfadEXPORT + QStringLiteral("GDPDU.DTD"); }

    clsDatenbank *club = nullptr;
    clsDatenbank::FrameOpener previousFrame;
};

} // namespace

TEST_F(ClubExportFolder, ANewClubAndAnUpgradedOneHoldTheDefinitionOfTheTaxOfficeIndex)
{
    openAndClose();
    EXPECT_EQ(readFile(clubsDtd()), readFile(publishedDefinition));

    // The club of an older program, made before the templates had it.
    ASSERT_TRUE(QFile::remove(clubsDtd()));
    {
        clsDbLayer db;
        ASSERT_TRUE(db.OpenIt(club->DatenbankMITGL, false, true));
        ASSERT_TRUE(db.ExecuteNative(QStringLiteral("UPDATE PARAMETER SET WERT = '1' WHERE FELD = 'VERSION'"), {},
                                     QString(), QString()));
    }
    openAndClose();
    EXPECT_EQ(readFile(clubsDtd()), readFile(publishedDefinition));
}
