// A member's own folders of the letters' tree go with her delete: nothing is left that names her address.

#include "ClubFixture.h"

#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"

namespace {

class MemberFolders : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, GEBTAG, "
                               "ZAHLART, KZEHEMALIG) VALUES (1, 10, 10, 1, 'Anna', 'Berger', ?, 'RE', 0), (2, 20, 20, "
                               "2, 'Otto', 'Krause', ?, 'RE', 0)"),
                {day(1980, 5, 24), day(1970, 1, 1)});
    }

    void deleteAnna()
    {
        clsADRESSEN list;
        list.OpenCollection(QString(), 1);
        ASSERT_EQ(list.CountAll(), 1);
        list.Item(1)->setStatus(pattern::StatusDeleted);
        list.Item(1)->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    QString folders()
    {
        return scalar(QStringLiteral("SELECT GROUP_CONCAT(ID || ':' || ADR_INR, ' ') FROM (SELECT ID, ADR_INR FROM "
                                     "TXORDNER WHERE ID >= 100 ORDER BY ID)"))
            .toString();
    }
};

TEST_F(MemberFolders, HerFoldersGoWithHer)
{
    // Anna's root with two folders below it, one of those with a folder below it; Otto's root.
    execute(QStringLiteral("INSERT INTO TXORDNER (ID, ID_ID, ADR_INR, NAME, KZSTANDARD) VALUES (100, 0, 10, 'Anna', "
                           "-1), (101, 100, 10, 'Beiträge', 0), (102, 100, 10, 'Sonstiges', 0), (103, 102, 10, 'Alt', "
                           "0), (200, 0, 20, 'Otto', -1)"));
    deleteAnna();
    EXPECT_EQ(folders(), QStringLiteral("200:20"));
}

} // namespace
