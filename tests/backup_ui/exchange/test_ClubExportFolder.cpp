// Every club's export folder holds the published document type definition that the index of the export for a tax
// audit names: a new club gets it from the program's templates, a club made by an older program when its database
// is brought up to date.

#include "ProgramClubFixture.h"

#include "dblayer/clsDbLayer.h"
#include "WriteCheck.h"

namespace {

const QString publishedDefinition = QStringLiteral(KALVERA_SOURCE_DIR "/schema/voreinstellungen/EXPORT/GDPDU.DTD");

class ClubExportFolder : public ProgramClubFixture
{
protected:
    QString clubsDtd() const { return club->PfadEXPORT + QStringLiteral("GDPDU.DTD"); }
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
        {
            const writecheck::TestWrites planted("the club as an older program left it");
            ASSERT_TRUE(db.ExecuteNative(QStringLiteral("UPDATE PARAMETER SET WERT = '1' WHERE FELD = 'VERSION'"), {},
                                         QString(), QString()));
        }
    }
    openAndClose();
    EXPECT_EQ(readFile(clubsDtd()), readFile(publishedDefinition));
}
