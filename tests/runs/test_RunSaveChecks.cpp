// The checks every run screen passes before it writes its run: when another user saved the run's row since it was
// read, "Ja" to "Möchten Sie trotzdem speichern?" takes the row as stored with this screen's changes on top, so that
// the save that follows stores them and keeps the other user's; "Nein" writes nothing.

#include "collection/CollectionScreensFixture.h"

#include "dblayer/clsDbLayer.h"
#include "runs/SaveChecks.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGEItem.h"
#include "WriteCheck.h"

#include <QWidget>

namespace {

class RunSaveChecks : public CollectionScreensFixture
{
};

TEST_F(RunSaveChecks, YesToTheQuestionAboutAnotherUsersSaveStoresTheRun)
{
    const struct
    {
        const char *name;
        int answer;
        bool passes;
        const char *bankCode;
    } cases[] = {
        {"Ja", platform::vbYes, true, "37050198"},
        {"Nein", platform::vbNo, false, "50010517"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
        run->setNAMEVEREIN(QStringLiteral("SV Grün-Weiß"));
        run->setBLZVEREINSKONTO(QStringLiteral("50010517"));
        run->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        // Another user's program names the club otherwise, through a connection of its own.
        clsDbLayer other;
        other.setErrors(&errors);
        ASSERT_TRUE(other.OpenIt(databasePath, false, true)) << errorText();
        {
            const writecheck::TestWrites planted("another user's change, made by hand");
            ASSERT_TRUE(other.ExecuteSQL(QStringLiteral("UPDATE BEITRAGSEINZUEGE SET NAMEVEREIN = 'SV Grün-Weiß 1921', "
                                                        "LAENDERUNG = ?, ZR_VERSION = ZR_VERSION + 1 WHERE ID = ?"),
                                         {day(2026, 12, 14), run->ID()}, QStringLiteral("Test"),
                                         QStringLiteral("other")))
                << errorText();
        }
        other.CloseIt();

        run->setBLZVEREINSKONTO(QStringLiteral("37050198"));
        messages.clear();
        answers = {c.answer};
        QWidget screen;
        screen.setObjectName(QStringLiteral("fBeitragseinzug"));
        const bool passes = runs::passesSaveChecks(*run, &screen);
        EXPECT_EQ(passes, c.passes);
        EXPECT_EQ(lastMessage(), QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer geändert. "
                                                "Möchten Sie trotzdem speichern?"));
        EXPECT_EQ(messages.back().window, QStringLiteral("fBeitragseinzug")) << "asked over the run's screen";
        if (passes)
            run->Apply();
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT NAMEVEREIN || '|' || BLZVEREINSKONTO FROM BEITRAGSEINZUEGE WHERE ID = ?"),
                   {run->ID()})
                .toString(),
            QStringLiteral("SV Grün-Weiß 1921|%1").arg(QLatin1String(c.bankCode)));
    }
}

} // namespace
