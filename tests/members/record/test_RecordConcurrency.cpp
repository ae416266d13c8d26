// The member record window when another user saved the same member meanwhile: a second process on the same club
// file saves while the window holds the member, and the window's save asks before it writes over that change.

#include "OtherUser.h"
#include "RecordFixture.h"

namespace {

class RecordConcurrency : public RecordFixture
{
protected:
    // The other desk: on "speichern" it loads the member and saves a new remark.
    bool startOtherUser(OtherUser &other)
    {
        application.reset();
        const qint32 id = anna;
        const bool started = other.start([this, id](const QString &command) {
            if (!application)
                ClubFixture::open();
            if (command != QLatin1String("speichern"))
                return QStringLiteral("?");
            clsADRESSEN theirs;
            theirs.OpenCollection(QString(), id);
            if (theirs.CountAll() != 1)
                return QStringLiteral("fehlt");
            theirs.Item(1)->setBEMERKUNG(QStringLiteral("Vom Kassenwart geändert"));
            theirs.Item(1)->Apply();
            return errors.Count() == 0 ? QStringLiteral("gespeichert") : errorText();
        });
        ClubFixture::open();
        loadList();
        return started;
    }
};

TEST_F(RecordConcurrency, AskedBeforeWritingOverAnotherUsersSave)
{
    // The real clock: the two saves must be told apart by their change stamps.
    platform::setFixedNow(QDateTime());
    OtherUser other;
    ASSERT_TRUE(startOtherUser(other));
    openWindow(1);
    showModal([&](fPerson &shown) {
        ASSERT_TRUE(shown.current());
        click("cmdAendern");
        ASSERT_FALSE(shown.ReadOnly()) << lastMessage().toStdString() << errorText().toStdString();
        type("txtName2", QStringLiteral("geb. Krause"));
        ASSERT_EQ(other.ask(QStringLiteral("speichern")), QStringLiteral("gespeichert"));
        // "Nein": nothing is written and the edits stay on screen.
        answers = {platform::vbNo};
        click("cmdSpeichern");
        EXPECT_EQ(lastMessage(), QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer geändert. "
                                                "Möchten Sie trotzdem speichern?"));
        EXPECT_FALSE(shown.ReadOnly());
        EXPECT_EQ(textbox("txtName2")->Text(), QStringLiteral("geb. Krause"));
        EXPECT_EQ(stored(anna, "NAME2").toString(), QString());
        // "Ja": the user's field is written, the other user's remark stays.
        answers = {platform::vbYes};
        click("cmdSpeichern");
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_TRUE(shown.ReadOnly());
        click("cmdSchliessen");
    });
    other.end();
    EXPECT_EQ(stored(anna, "NAME2").toString(), QStringLiteral("geb. Krause"));
    EXPECT_EQ(stored(anna, "BEMERKUNG").toString(), QStringLiteral("Vom Kassenwart geändert"));
}

} // namespace
