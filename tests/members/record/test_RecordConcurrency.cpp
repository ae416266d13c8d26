// The member record window when another user saved or deleted the same member meanwhile: a second process on the
// same club file writes while the window holds the member. The window's save asks before it writes over a change,
// then names in the history the value it replaced and shows the row as stored; "Ändern" begins on the row as stored;
// for a member that is gone it writes nothing, his child rows included, says so and leaves him.

#include "OtherUser.h"
#include "RecordFixture.h"
#include "SqliteShell.h"

#include "members/AccountHooks.h"
#include "members/record/bapiTABSTRIP_ABT.h"
#include "shell/ErrorSink.h"

#include <QCoreApplication>

namespace {

class RecordConcurrency : public RecordFixture
{
protected:
    // The other desk: on each command it loads the member (Anna as she was at the start, or the one whose key follows
    // the command) and saves it as another record window would: a new remark ("speichern"), a new street and second
    // name line ("strasse"), or the member deleted ("loeschen").
    bool startOtherUser(OtherUser &other)
    {
        application.reset();
        const qint32 annaAtTheStart = anna;
        const bool started = other.start([this, annaAtTheStart](const QString &line) {
            if (!application)
                ClubFixture::open();
            const QString command = line.section(QLatin1Char(' '), 0, 0);
            const qint32 named = line.section(QLatin1Char(' '), 1, 1).toInt();
            clsADRESSEN theirs;
            theirs.OpenCollection(QString(), named > 0 ? named : annaAtTheStart);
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

// Another user saved Anna's street and maiden name while the window showed her: "Ändern" begins the edit on what is
// stored now, and the save that follows writes over nothing and asks nothing.
TEST_F(RecordConcurrency, AendernReadsTheMemberAnew)
{
    platform::setFixedNow(QDateTime());
    OtherUser other;
    ASSERT_TRUE(startOtherUser(other));
    openWindow(1);
    showModal([&](fPerson &shown) {
        selectTab(fPerson::TabAdr1);
        EXPECT_EQ(textbox("txtStrasse")->Text(), QStringLiteral("Lindenweg 3"));
        ASSERT_EQ(other.ask(QStringLiteral("strasse")), QStringLiteral("gespeichert"));
        click("cmdAendern");
        ASSERT_FALSE(shown.ReadOnly());
        EXPECT_EQ(textbox("txtStrasse")->Text(), QStringLiteral("Lindenweg 14"));
        EXPECT_EQ(textbox("txtName2")->Text(), QStringLiteral("geb. Krause"));
        type("txtName2", QStringLiteral("geb. Krause-Lang"));
        click("cmdSpeichern");
        EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
        EXPECT_TRUE(shown.ReadOnly());
        click("cmdSchliessen");
    });
    other.end();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(stored(anna, "STRASSE").toString(), QStringLiteral("Lindenweg 14"));
    EXPECT_EQ(stored(anna, "NAME2").toString(), QStringLiteral("geb. Krause-Lang"));
}

// Another user deletes Anna while this window shows her. Whatever the window then does for her (her save, a department
// added at once, "Ändern", her account or her invoices), it writes nothing under her key, records no error and opens
// nothing on her: it says that she is gone, leaves the edit state and shows the next member.
TEST_F(RecordConcurrency, NothingIsWrittenForAMemberAnotherUserDeletedAndTheWindowLeavesHerAtOnce)
{
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME) VALUES (9101, 'A', 1, 'Fußball')"));
    zeroNullNumbers(QStringLiteral("STAMM1"), 9101);
    int openedForHer = 0;
    const members::AddressAction previousSheet = members::accountSheetOpener();
    const members::AddressAction previousInvoices = members::invoicesOpener();
    members::setAccountSheetOpener([&](const auto &, QWidget *) { ++openedForHer; });
    members::setInvoicesOpener([&](const auto &, QWidget *) { ++openedForHer; });
    const QString annaGone =
        QStringLiteral("Die Adresse von Anna Becker wurde mittlerweile von einem anderen Benutzer gelöscht.");
    const QString departmentRefused =
        QStringLiteral("Die Adresse, zu der diese Angaben gehören, wurde mittlerweile von einem anderen Benutzer "
                       "gelöscht. Die Änderungen wurden nicht gespeichert.");
    const struct
    {
        const char *name;
        bool editing;
        std::function<void(fPerson &)> act;
        QStringList told;
    } cases[] = {
        {"Speichern", true, [this](fPerson &) { click("cmdSpeichern"); }, {annaGone}},
        {"Abteilung hinzufügen",
         true,
         [this](fPerson &shown) {
             selectTab(fPerson::TabAbt);
             auto *departments = qobject_cast<members::record::bapiTABSTRIP_ABT *>(shown.page(fPerson::TabAbt));
             ASSERT_NE(departments, nullptr);
             departments->ButtonMenuClick(QStringLiteral("A1"));
             QCoreApplication::processEvents();
         },
         {departmentRefused, annaGone}},
        {"Ändern", false, [this](fPerson &) { click("cmdAendern"); }, {annaGone}},
        {"Kontoabfrage", false, [this](fPerson &) { click("cmdKontoabfrage"); }, {annaGone}},
        {"Rechnungen", false, [this](fPerson &) { click("cmdRechnungen"); }, {annaGone}},
    };
    shell::ErrorSink &sink = shell::ErrorSink::instance();
    sink.setErrors(&errors);
    // The other user is there from the start; it deletes the Anna of each case.
    OtherUser other;
    ASSERT_TRUE(startOtherUser(other));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Anna again, in her place before Jonas, after the other user deleted her in the case before.
        if (&c != cases) {
            anna = addAddress(QStringLiteral("Frau"), QStringLiteral("Anna"), QStringLiteral("Becker"), 101,
                              QStringLiteral("34117"), QStringLiteral("Kassel"));
            ASSERT_GT(anna, 0) << errorText();
            loadList();
        }
        const QString adrInr = QString::number(stored(anna, "ADR_INR").toInt());
        sink.setErrors(&errors);
        messages.clear();
        formsShown.clear();
        openWindow(1);
        showModal([&](fPerson &shown) {
            ASSERT_EQ(shownName(), QStringLiteral("Anna Becker"));
            if (c.editing) {
                click("cmdAendern");
                selectTab(fPerson::TabAdr1);
                type("txtName2", QStringLiteral("geb. Krause"));
            }
            ASSERT_EQ(other.ask(QStringLiteral("loeschen %1").arg(anna)).toStdString(), "gespeichert");
            c.act(shown);
            QStringList told;
            for (const auto &message : messages) {
                EXPECT_EQ(message.title, QStringLiteral("Hinweis"));
                told << message.text;
            }
            EXPECT_EQ(told, c.told);
            EXPECT_TRUE(shown.ReadOnly()) << "the window has left the edit";
            EXPECT_EQ(shownName(), QStringLiteral("Jonas Schmidt"));
            click("cmdSchliessen");
        });
        EXPECT_EQ(openedForHer, 0);
        EXPECT_FALSE(formsShown.contains(QStringLiteral("fError")));
        EXPECT_EQ(errors.Count(), 0) << errorText();
        for (const char *table : {"ADRESSEN", "ABTEILUNGEN", "KOMMUNIKATION", "BEITRAGSSCHLUESSEL"})
            EXPECT_EQ(
                storedValue(
                    QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ADR_INR = %2").arg(QLatin1String(table), adrInr)),
                QStringLiteral("0"))
                << table;
    }
    other.end();
    sink.setErrors(nullptr);
    members::setAccountSheetOpener(previousSheet);
    members::setInvoicesOpener(previousInvoices);
}

} // namespace
