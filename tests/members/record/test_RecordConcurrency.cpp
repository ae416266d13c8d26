// The member record window when another user saved or deleted the same member meanwhile: a second process on the
// same club file writes while the window holds the member. The window's save asks before it writes over a change,
// then names in the history the value it replaced and shows the row as stored; for a member that is gone it writes
// nothing, his child rows included, and says so.

#include "OtherUser.h"
#include "RecordFixture.h"
#include "SqliteShell.h"

#include "members/record/bapiTABSTRIP_ABT.h"
#include "shell/ErrorSink.h"

#include <QCoreApplication>

namespace {

class RecordConcurrency : public RecordFixture
{
protected:
    // The other desk: on each command it loads the member and saves it as another record window would: a new remark
    // ("speichern"), a new street and second name line ("strasse"), or the member deleted ("loeschen").
    bool startOtherUser(OtherUser &other)
    {
        application.reset();
        const qint32 id = anna;
        const bool started = other.start([this, id](const QString &command) {
            if (!application)
                ClubFixture::open();
            clsADRESSEN theirs;
            theirs.OpenCollection(QString(), id);
            if (theirs.CountAll() != 1)
                return QStringLiteral("fehlt");
            const auto address = theirs.Item(1);
            if (command == QLatin1String("speichern")) {
                address->setBEMERKUNG(QStringLiteral("Vom Kassenwart geändert"));
            } else if (command == QLatin1String("strasse")) {
                address->setSTRASSE(QStringLiteral("Lindenweg 14"));
                address->setNAME2(QStringLiteral("geb. Krause"));
            } else if (command == QLatin1String("loeschen")) {
                address->setStatus(pattern::StatusDeleted);
            } else {
                return QStringLiteral("?");
            }
            address->Apply();
            return errors.Count() == 0 ? QStringLiteral("gespeichert") : errorText();
        });
        ClubFixture::open();
        loadList();
        return started;
    }

    QString storedValue(const QString &sql) { return sqliteshell::value(databasePath, sql); }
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

// Another user moved Anna from number 3 to 14 and added her maiden name; this window had her at 3 and writes 16 over
// it. The history names the 14 it replaced, and the window shows the other user's name line it left as stored.
TEST_F(RecordConcurrency, ASaveOverAnotherUsersChangeNamesTheValueItReplacedAndShowsTheRowAsStored)
{
    platform::setFixedNow(QDateTime());
    OtherUser other;
    ASSERT_TRUE(startOtherUser(other));
    openWindow(1);
    showModal([&](fPerson &shown) {
        click("cmdAendern");
        selectTab(fPerson::TabAdr1);
        type("txtStrasse", QStringLiteral("Lindenweg 16"));
        ASSERT_EQ(other.ask(QStringLiteral("strasse")), QStringLiteral("gespeichert"));
        answers = {platform::vbYes};
        click("cmdSpeichern");
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_TRUE(shown.ReadOnly());
        selectTab(fPerson::TabAdr1);
        EXPECT_EQ(textbox("txtStrasse")->Text(), QStringLiteral("Lindenweg 16"));
        EXPECT_EQ(textbox("txtName2")->Text(), QStringLiteral("geb. Krause"));
        click("cmdSchliessen");
    });
    other.end();
    const QString adrInr = QString::number(stored(anna, "ADR_INR").toInt());
    EXPECT_EQ(sqliteshell::rows(databasePath, QStringLiteral("SELECT WERTALT || ' > ' || WERTNEU FROM HISTORY WHERE "
                                                             "TABELLE COLLATE BINARY = 'ADRESSEN' AND FELD COLLATE "
                                                             "BINARY = 'STRASSE' AND ADR_INR = %1 ORDER BY ID")
                                                  .arg(adrInr)),
              (QStringList{"Lindenweg 3 > Lindenweg 14", "Lindenweg 14 > Lindenweg 16"}));
    EXPECT_EQ(storedValue(QStringLiteral("SELECT STRASSE || '|' || NAME2 FROM ADRESSEN WHERE ID = %1").arg(anna)),
              QStringLiteral("Lindenweg 16|geb. Krause"));
}

// Another user deletes Anna while this window edits her. Its save is refused with a notice, not in the error window;
// a department added at once afterwards is refused the same way and nothing is stored under her key; leaving the edit
// the window says she is gone and shows the next member.
TEST_F(RecordConcurrency, NothingIsWrittenForAMemberAnotherUserDeletedAndTheWindowSaysSo)
{
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME) VALUES (9101, 'A', 1, 'Fußball')"));
    zeroNullNumbers(QStringLiteral("STAMM1"), 9101);
    const QString adrInr = QString::number(stored(anna, "ADR_INR").toInt());
    OtherUser other;
    ASSERT_TRUE(startOtherUser(other));
    shell::ErrorSink &sink = shell::ErrorSink::instance();
    sink.setErrors(&errors);
    openWindow(1);
    showModal([&](fPerson &shown) {
        click("cmdAendern");
        selectTab(fPerson::TabAdr1);
        type("txtName2", QStringLiteral("geb. Krause"));
        ASSERT_EQ(other.ask(QStringLiteral("loeschen")), QStringLiteral("gespeichert"));

        click("cmdSpeichern");
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().title, QStringLiteral("Hinweis"));
        EXPECT_EQ(messages.back().text, QStringLiteral("Der Datensatz wurde mittlerweile von einem anderen Benutzer "
                                                       "gelöscht. Die Änderungen wurden nicht gespeichert."));
        EXPECT_FALSE(shown.ReadOnly()) << "what was typed stays on screen";

        // "6-8 Abt." › Hinzufügen › (0001) Fußball: written at once, and refused.
        selectTab(fPerson::TabAbt);
        auto *departments = qobject_cast<members::record::bapiTABSTRIP_ABT *>(shown.page(fPerson::TabAbt));
        ASSERT_NE(departments, nullptr);
        departments->ButtonMenuClick(QStringLiteral("A1"));
        QCoreApplication::processEvents();
        EXPECT_EQ(messages.back().title, QStringLiteral("Hinweis"));
        EXPECT_EQ(messages.back().text, QStringLiteral("Die Adresse, zu der diese Angaben gehören, wurde mittlerweile "
                                                       "von einem anderen Benutzer gelöscht. Die Änderungen wurden "
                                                       "nicht gespeichert."));

        click("cmdAbbrechen");
        EXPECT_EQ(messages.back().text, QStringLiteral("Die Adresse von Anna Becker wurde mittlerweile von einem "
                                                       "anderen Benutzer gelöscht."));
        EXPECT_EQ(shownName(), QStringLiteral("Jonas Schmidt"));
        click("cmdSchliessen");
    });
    sink.setErrors(nullptr);
    other.end();
    EXPECT_FALSE(formsShown.contains(QStringLiteral("fError")));
    EXPECT_EQ(errors.Count(), 0) << errorText();
    for (const char *table : {"ADRESSEN", "ABTEILUNGEN", "KOMMUNIKATION", "BEITRAGSSCHLUESSEL"})
        EXPECT_EQ(
            storedValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ADR_INR = %2").arg(QLatin1String(table), adrInr)),
            QStringLiteral("0"))
            << table;
}

} // namespace
