// Rights: granting and withdrawing, the rights test and its messages from the catalogue, the rights rows of a
// user, user groups (which grant nothing) and the catalogue's own collection.

#include "ClubFixture.h"

#include "tavoro/core/clsPROGRAMME.h"
#include "tavoro/core/clsRECHTE.h"
#include "tavoro/core/clsRECHTEZUORDNUNG.h"
#include "tavoro/core/clsUSER.h"
#include "tavoro/core/clsUSERGRUPPEN.h"
#include "tavoro/core/clsUSERGRUPPENZUWEISUNG.h"
#include "WriteCheck.h"

#include <QSignalSpy>

namespace {

// Checks that a user's rights rows in RECHTEZUORDNUNG decide what HasRight answers, and which text
// GetRightError gives for a missing right. The tests make a user through the application's user
// list, add rows to that user's own rights collection and then compare three views of them: the
// answer of HasRight, the collection held in memory, and the table read by SQL. These views may
// differ on purpose, since a held collection is not read again when a statement changes the table.
// Failures in the items land in the shared error list rather than being thrown, so the tests look
// at its count after their writes.
class Rights : public ClubFixture
{
protected:
    // The user is added to the list the application holds, so a later lookup by login in that list
    // finds it. Nothing is checked here: a failed Apply shows only in the error list, which the
    // calling test has to look at.
    std::shared_ptr<clsUSERItem> createUser(const QString &login)
    {
        auto user = application->USER()->Add(pattern::StatusNew);
        user->setLOGIN(login);
        user->Apply();
        return user;
    }

    // A right granted as the rights screen does it: a new row in the user's rights, applied at once.
    std::shared_ptr<clsRECHTEZUORDNUNGItem> grant(clsUSERItem &user, qint32 right)
    {
        auto row = user.Rechte()->Add(pattern::StatusNew);
        row->setNR_RECHT(right);
        // The same user is named twice, by the collection the row is added to and by this value.
        // The collection is the one that decides which ID is stored.
        row->setID_USER(user.ID());
        row->Apply();
        return row;
    }

    // Counts in the table itself, past the held collections, so the result shows what was really
    // written.
    qint32 rowsOf(qint32 userId)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM RECHTEZUORDNUNG WHERE ID_USER = ?"), {userId}).toInt();
    }
};

TEST_F(Rights, AGrantedRightWorksAndAWithdrawnOneStopsAtOnce)
{
    auto user = createUser(QStringLiteral("kassierer"));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_FALSE(application->HasRight(101, QStringLiteral("kassierer")));

    auto row = grant(*user, 101);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(application->HasRight(101, QStringLiteral("kassierer")));
    // An ID is enough to name the user; the login may then stay empty.
    EXPECT_TRUE(application->HasRight(101, QString(), user->ID()));
    EXPECT_FALSE(application->HasRight(102, QStringLiteral("kassierer")));

    // Withdrawn through the root's statement: the test reads the rows, nothing held is reloaded.
    {
        // The block ends this object right after the one statement it is meant for, so that the
        // checks below run without it.
        const writecheck::TestWrites planted("a right withdrawn by hand");
        ASSERT_TRUE(
            application->ExecuteSQL(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = 101 AND ID_USER = ") +
                                    QString::number(user->ID())));
    }
    EXPECT_FALSE(application->HasRight(101, QStringLiteral("kassierer")));
    EXPECT_EQ(user->Rechte()->RechteAsString(), QStringLiteral("101")) << "the user's rows are read once";

    // Withdrawn through the item.
    grant(*user, 102);
    EXPECT_TRUE(application->HasRight(102, QStringLiteral("kassierer")));
    // Position 2, although the table holds only one row of this user by now: the held collection
    // still lists the 101 deleted by the statement at position 1, and 102 was added behind it.
    auto second = user->Rechte()->Item(2);
    // Setting the status only marks the row; Apply carries the deletion out, and the next HasRight
    // no longer finds it.
    second->setStatus(pattern::StatusDeleted);
    second->Apply();
    EXPECT_FALSE(application->HasRight(102, QStringLiteral("kassierer")));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(Rights, WhoseRightsTheTestReads)
{
    createUser(QStringLiteral("kassierer"));
    // A number drawn from the database layer keeps the row inserted by hand from colliding with
    // the ID of the user created above.
    const qint32 capitals =
        db().GetNewId(QStringLiteral("USER"), QStringLiteral("ID"), QStringLiteral("Test"), QStringLiteral("x"));
    execute(QStringLiteral("INSERT INTO [USER] (ID, LOGIN) VALUES (?, 'Chef')"), {capitals});
    // The second user was written past the list the application holds, so the list is read again
    // before it is used to look up a user.
    application->USER()->Refresh();
    grant(*application->USER()->Item("kassierer"), 101);
    // Chef gets the right as well, so the refusal by login below can only come from how the login
    // is found, not from a missing row.
    execute(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (9001, ?, 101)"), {capitals});

    EXPECT_FALSE(application->HasRight(101, QString(), 0)) << "nobody";
    EXPECT_TRUE(application->HasRight(101, QStringLiteral("KASSIERER")))
        << "a login in capitals finds the lower-case one";
    EXPECT_FALSE(application->HasRight(101, QStringLiteral("Chef"))) << "a login stored with capitals is not found";
    EXPECT_TRUE(application->HasRight(101, QStringLiteral("niemand"), capitals)) << "the ID goes before the login";
    // The login given here does hold the right. The refusal shows that an ID matching nobody does
    // not fall back to the login.
    EXPECT_FALSE(application->HasRight(101, QStringLiteral("kassierer"), capitals + 1000));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(Rights, MessagesOfMissingRightsComeFromTheCatalogue)
{
    EXPECT_EQ(application->GetRightError(50), QStringLiteral("Sie besitzen kein Recht, neue Benutzer anzulegen."));
    EXPECT_EQ(application->GetRightError(213), QStringLiteral("Sie besitzen kein Recht, Buchungsstapel zu verbuchen."));
    // An unknown number gives an empty text and no error, unlike a known right whose message is
    // NULL, which gives the same empty text but records an error.
    EXPECT_EQ(application->GetRightError(9999), QString());
    EXPECT_EQ(errors.Count(), 0);

    // Every right a screen tests has its message.
    for (qint16 right :
         {50, 51, 52, 101, 102, 103, 104, 106, 107, 108, 116, 117, 118, 119, 201, 203, 205, 208, 210, 211, 213})
        EXPECT_FALSE(application->GetRightError(right).isEmpty()) << right;

    execute(QStringLiteral("UPDATE RECHTE SET FEHLERMELDUNG = NULL WHERE NR = 52"));
    EXPECT_EQ(application->GetRightError(52), QString());
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("GetRightError"));
}

TEST_F(Rights, RightsRowsOfAUserAreSavedAndLoaded)
{
    // Two users are needed: one owns the collection, the other is only named in a row's ID_USER,
    // so that it shows which of them the right goes to.
    auto user = createUser(QStringLiteral("kassierer"));
    auto other = createUser(QStringLiteral("schriftwart"));
    EXPECT_EQ(user->Rechte()->RechteAsString(), QString());

    grant(*user, 101);
    auto foreign = user->Rechte()->Add(pattern::StatusNew);
    foreign->setNR_RECHT(102);
    foreign->setID_USER(other->ID()); // the owning user counts, not this value
    foreign->Apply();
    grant(*user, 101); // twice: two rows, listed twice, tested as one
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // After saving, the item still carries the value it was given, while the stored row belongs to
    // the owner: three rows for the one user, none for the other.
    EXPECT_EQ(foreign->ID_USER(), other->ID());
    EXPECT_EQ(foreign->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(foreign->LUSER(), QStringLiteral("admin"));
    EXPECT_EQ(rowsOf(user->ID()), 3);
    EXPECT_EQ(rowsOf(other->ID()), 0);
    EXPECT_EQ(user->Rechte()->RechteAsString(), QStringLiteral("101,102,101"));
    EXPECT_TRUE(application->HasRight(102, QStringLiteral("kassierer")));
    EXPECT_FALSE(application->HasRight(102, QStringLiteral("schriftwart")));

    // Read again by a new root: the stored rows in the table's order.
    open();
    auto loaded = application->USER()->Item("kassierer")->Rechte();
    ASSERT_EQ(loaded->CountAll(), 3);
    EXPECT_EQ(loaded->RechteAsString(), QStringLiteral("101,102,101"));
    // Item 2 is the row of right 102 that was given the other user's ID before saving. Loaded
    // again, it shows the owner's ID.
    EXPECT_EQ(loaded->Item(2)->ID_USER(), application->USER()->Item("kassierer")->ID());
    EXPECT_EQ(loaded->Item(1)->RechtText(), QStringLiteral("Adressen anlegen"));
    EXPECT_EQ(loaded->Item(1)->RechtBereich(), QStringLiteral("Adressen und Mitglieder"));
    // The area is looked up by the number of the right, not by what the user holds: 201 was never
    // granted here and still has its text.
    EXPECT_EQ(loaded->GetBereichText(201), QStringLiteral("Finanzbuchhaltung"));
    EXPECT_EQ(loaded->GetBereichText(9999), QString());
    EXPECT_TRUE(loaded->Item(1)->Validate()->isEmpty());
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(Rights, IndividualRightsLeaveOutTheGeneralArea)
{
    execute(QStringLiteral(
        "INSERT INTO RECHTE (ID, NR, BEREICH, CAPTION) VALUES (9001, 900, 'Allgemein', 'Programm starten')"));
    auto user = createUser(QStringLiteral("kassierer"));
    // Granted in the order 900, 201, 101. The list leaves out 900, whose area is Allgemein, and
    // puts 101 of "Adressen und Mitglieder" before 201 of "Finanzbuchhaltung".
    for (int right : {900, 201, 101})
        grant(*user, right);
    EXPECT_EQ(user->EinzelRechte()->RechteAsString(), QStringLiteral("101,201")) << "ordered by area and caption";
    EXPECT_TRUE(application->HasRight(900, QStringLiteral("kassierer"))) << "a general right still passes the test";
    auto row = user->EinzelRechte()->Item(1);
    EXPECT_EQ(row->RechtText(), QStringLiteral("Adressen anlegen"));
    // The texts follow the number at once, without Apply, so the change stays in memory.
    row->setNR_RECHT(999);
    EXPECT_EQ(row->RechtText(), QString()) << "a number the catalogue does not hold";
    EXPECT_EQ(row->RechtBereich(), QString());
}

TEST_F(Rights, ARightOfNobodyIsNotWritten)
{
    clsRECHTEZUORDNUNG loose;
    // The parent is the application and not a user, so the collection has no owner to take the ID
    // from. The ID_USER set below does not stand in for one.
    loose.setParent(application.get());
    auto row = loose.Add(pattern::StatusNew);
    row->setNR_RECHT(101);
    row->setID_USER(1);
    row->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("clsRECHTEZUORDNUNGItem"));
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("XX_Insert"));
    // The refused row keeps its status as new, so it is not mistaken for a saved one.
    EXPECT_EQ(row->Status(), pattern::StatusNew);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECHTEZUORDNUNG")).toInt(), 0);
}

TEST_F(Rights, ProgramsFollowTheRightsOfTheUserItem)
{
    execute(QStringLiteral("UPDATE PROGRAMME SET RECHT = 201 WHERE NAME = 'CONFIBU'"));
    // The signed-in user needs a row of its own, or CurrentUserItem below would have no item to
    // return. The new opening then starts with this user and the changed program row.
    createUser(QStringLiteral("admin"));
    open();
    EXPECT_FALSE(application->Programme()) << "no right, no programs";

    auto user = application->CurrentUserItem();
    ASSERT_TRUE(user);
    grant(*user, 201);
    auto programs = application->Programme();
    // The empty answer before the grant was not kept, so no Reload is needed here. Once a list
    // exists it is kept, as the next grant shows.
    ASSERT_TRUE(programs) << "the first call after the grant creates the list";
    EXPECT_TRUE(programs->Item("CONFIBU"));
    grant(*user, 101);
    EXPECT_EQ(application->Programme(), programs) << "held until Reload";

    {
        const writecheck::TestWrites planted("a right withdrawn by hand");
        ASSERT_TRUE(application->ExecuteSQL(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = 201")));
    }
    application->Reload();
    programs = application->Programme();
    // The row for 101 granted above is the only one left, so the user still has a right and gets a
    // list, just without this program.
    ASSERT_TRUE(programs);
    EXPECT_FALSE(programs->Item("CONFIBU")) << "a right withdrawn before Reload no longer shows its program";
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(Rights, UserGroupsAndMembershipsAreSavedAndGrantNothing)
{
    auto user = createUser(QStringLiteral("kassierer"));
    clsUSERGRUPPEN groups;
    auto group = groups.Add(pattern::StatusNew);
    group->setNR(1);
    group->setGRUPPENNAME(QString()); // any name, an empty one included
    EXPECT_TRUE(group->Validate()->isEmpty());
    group->Apply();
    auto named = groups.Add(pattern::StatusNew);
    named->setNR(2);
    // The apostrophe has to come through saving and loading unchanged.
    named->setGRUPPENNAME(QStringLiteral("Vorstand's Runde"));
    named->Apply();
    clsUSERGRUPPENZUWEISUNG memberships;
    auto membership = memberships.Add(pattern::StatusNew);
    membership->setID_USER(user->ID());
    membership->setID_GRUPPE(named->ID());
    membership->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    clsUSERGRUPPEN loadedGroups;
    loadedGroups.OpenCollection();
    ASSERT_EQ(loadedGroups.CountAll(), 2);
    // A text looks the group up by its ID, while a plain number, as with the memberships below,
    // means the position.
    auto loadedNamed = loadedGroups.Item(QString::number(named->ID()));
    ASSERT_TRUE(loadedNamed);
    EXPECT_EQ(loadedNamed->GRUPPENNAME(), QStringLiteral("Vorstand's Runde"));
    EXPECT_EQ(loadedNamed->LUSER(), QStringLiteral("admin"));
    loadedNamed->setGRUPPENNAME(QStringLiteral("Vorstand"));
    loadedNamed->Apply();
    EXPECT_EQ(scalar(QStringLiteral("SELECT GRUPPENNAME FROM USERGRUPPEN WHERE ID = ?"), {named->ID()}).toString(),
              QStringLiteral("Vorstand"));

    clsUSERGRUPPENZUWEISUNG loadedMemberships;
    loadedMemberships.OpenCollection();
    ASSERT_EQ(loadedMemberships.CountAll(), 1);
    EXPECT_EQ(loadedMemberships.Item(1)->ID_USER(), user->ID());
    EXPECT_EQ(loadedMemberships.Item(1)->ID_GRUPPE(), named->ID());

    // A group's rights rows do not reach its members.
    execute(
        QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, ID_USERGRUPPE, NR_RECHT) VALUES (9001, 0, ?, 101)"),
        {named->ID()});
    // The user is a member of the group that holds 101, yet the row has 0 as its user, and
    // HasRight goes by the user alone.
    EXPECT_FALSE(application->HasRight(101, QStringLiteral("kassierer")));

    // Deleting the group leaves its memberships.
    loadedNamed->setStatus(pattern::StatusDeleted);
    loadedNamed->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Of the two groups the unnamed one remains. The membership row still names the ID of the
    // deleted group.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM USERGRUPPEN")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM USERGRUPPENZUWEISUNG")).toInt(), 1);
}

TEST_F(Rights, TheCatalogueCollection)
{
    clsRECHTE catalogue;
    catalogue.OpenCollection();
    // Every right the dictionary delivers, however many later versions add.
    ASSERT_GT(catalogue.CountAll(), 0);
    ASSERT_EQ(catalogue.CountAll(), scalar(QStringLiteral("SELECT COUNT(*) FROM RECHTE")).toInt());
    auto first = catalogue.Item(1);
    EXPECT_EQ(first->NR(), 50);
    EXPECT_EQ(first->Bereich(), QStringLiteral("Benutzerverwaltung"));
    EXPECT_EQ(first->CAPTION(), QStringLiteral("Benutzer anlegen"));
    EXPECT_EQ(catalogue.Item(QString::number(first->ID())), first) << "keyed by ID";

    const qint32 firstFinance =
        catalogue.GetPosByValue(QStringLiteral("finanz"), QStringLiteral("Bereich"), QString(), QString(), false);
    // With the last argument false, "finanz" finds "Finanzbuchhaltung", a longer value with a
    // capital. With true the same text finds nothing, and the answer is 0, which is no position
    // because positions start at 1.
    EXPECT_EQ(catalogue.Item(firstFinance)->NR(), 201);
    EXPECT_EQ(catalogue.GetPosByValue(QStringLiteral("finanz"), QStringLiteral("Bereich"), QString(), QString(), true),
              0);

    QSignalSpy changed(first.get(), &pattern::ItemBase::Changed);
    first->setCAPTION(QStringLiteral("Benutzer neu anlegen"));
    // The setter reports the change once, before anything is saved. The name it passes is spelt
    // "Caption", not like the column CAPTION, and listeners comparing names depend on that.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("Caption"));
    first->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAPTION FROM RECHTE WHERE NR = 50")).toString(),
              QStringLiteral("Benutzer neu anlegen"));
    EXPECT_EQ(application->GetRightError(50), QStringLiteral("Sie besitzen kein Recht, neue Benutzer anzulegen."))
        << "the item leaves the message alone";
}

} // namespace
