// Users: the login check with hashed passwords, the users' collection and items, their validation, saving,
// deletion and export.

#include "ClubFixture.h"

#include "tavoro/core/clsRECHTEZUORDNUNG.h"
#include "tavoro/core/clsUSER.h"
#include "tavoro/core/PasswordHash.h"
#include "tavoro/core/sysSYSTEMSTEUERUNG.h"

#include <QStringDecoder>

namespace {

// How an Argon2id hash in its usual text form begins. The tests use it to tell a hashed password
// in the database from one kept as plain text.
const QString hashPrefix = QStringLiteral("$argon2id$");

// Gives the tests two ways to a user: addUserRow writes the row directly, past the item's
// validation, lower case and hashing, while createUser goes through the item as a window would.
// Tests on older data need the first, tests on saving the second.
class Users : public ClubFixture
{
protected:
    // A user row as older data or another program leaves it; PWD may be a null QVariant for NULL.
    qint32 addUserRow(const QString &login, const QVariant &pwd = QString())
    {
        // The ID is taken from the same counter the program uses, so rows written here and users
        // saved through items do not collide. The login and password go in exactly as given,
        // capitals, blanks and plain text included.
        const qint32 id = db().GetNewId(QStringLiteral("USER"), QStringLiteral("ID"), QStringLiteral("Test"),
                                        QStringLiteral("addUserRow"));
        execute(QStringLiteral("INSERT INTO [USER] (ID, LOGIN, PWD) VALUES (?, ?, ?)"), {id, login, pwd});
        return id;
    }

    // Inserts the right as a bare row. An item's Rechte() shows it only if the rows were there
    // when the rights were read, so the tests add them first.
    void addRight(qint32 userId, int right)
    {
        const qint32 id = db().GetNewId(QStringLiteral("RECHTEZUORDNUNG"), QStringLiteral("ID"), QStringLiteral("Test"),
                                        QStringLiteral("addRight"));
        execute(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (?, ?, ?)"),
                {id, userId, right});
    }

    // A user created as the users' screen does: login, password typed twice, saved at once.
    std::shared_ptr<clsUSERItem> createUser(const QString &login, const QString &password)
    {
        // setPWD turns the text into a hash at once, and Validate checks the repetition against
        // that hash, so the repetition must be handed over as typed. Apply does not return its
        // outcome: callers look at errors or at the item's status.
        auto user = application->USER()->Add(pattern::StatusNew);
        user->setLOGIN(login);
        user->setPWD(password);
        user->setPWD2(password);
        user->Apply();
        return user;
    }

    // Reads the column past the items, so that a test sees what was really written. The callers
    // pass the login in lower case, as a save stores it.
    QString storedPassword(const QString &login)
    {
        return scalar(QStringLiteral("SELECT PWD FROM [USER] WHERE LOGIN = ?"), {login}).toString();
    }
};

TEST_F(Users, LoginChecksThePasswordAndCannotBeSteeredByWhatIsTyped)
{
    // Three kinds of stored password: a hash written by the item, a NULL and an empty text.
    createUser(QStringLiteral("kassierer"), QStringLiteral("Geheim1"));
    addUserRow(QStringLiteral("ohne"), QVariant());
    addUserRow(QStringLiteral("leer"), QString());
    ASSERT_EQ(errors.Count(), 0) << errorText();

    // Pasted into a statement, the quote would end the text literal and the OR would hold for
    // every row. Bound as a value it is just a login nobody has, or a wrong password.
    const QString injection = QStringLiteral("' OR '1'='1");
    const struct
    {
        QString login;
        QString password;
        bool accepted;
    } cases[] = {
        {QStringLiteral("kassierer"), QStringLiteral("Geheim1"), true},
        {QStringLiteral("KASSIERER"), QStringLiteral("Geheim1"), true},  // logins are looked up in lower case
        {QStringLiteral("kassierer"), QStringLiteral("geheim1"), false}, // a password's case counts
        {QStringLiteral("kassierer"), QStringLiteral("Geheim"), false},
        {QStringLiteral("kassierer"), QString(), false},
        {QStringLiteral("kassierer"), injection, false},
        {injection, injection, false},
        {QStringLiteral("kassierer' --"), QStringLiteral("x"), false},
        {QStringLiteral("kassierer"), QStringLiteral("x' OR PWD LIKE '*"), false},
        {QStringLiteral("ohne"), QString(), true}, // no password stored (NULL): the empty one logs in
        {QStringLiteral("leer"), QString(), true},
        {QStringLiteral("ohne"), QStringLiteral("x"), false},
        {QStringLiteral("niemand"), QString(), false},
    };
    // All attempts run against the same three users, so a refused one must leave the users as they
    // were for those that follow.
    for (const auto &c : cases)
        EXPECT_EQ(application->CheckUser(c.login, c.password), c.accepted)
            << c.login.toStdString() << " / " << c.password.toStdString();
    // A refused login is an ordinary answer, not an error: unknown users and wrong passwords
    // return false without an entry in the error list.
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(Users, APlainPasswordOfOlderDataBecomesAHashAtItsFirstGoodLogin)
{
    // Written as a row, because a save through the item would already store the hash.
    addUserRow(QStringLiteral("altnutzer"), QStringLiteral("Sommer2005"));
    // Differs from the stored text only in its first letter. A comparison without regard to case
    // would let it in and would then hash the wrong spelling for good.
    EXPECT_FALSE(application->CheckUser(QStringLiteral("altnutzer"), QStringLiteral("sommer2005")));
    EXPECT_EQ(storedPassword(QStringLiteral("altnutzer")), QStringLiteral("Sommer2005"))
        << "a wrong try changes nothing";

    EXPECT_TRUE(application->CheckUser(QStringLiteral("altnutzer"), QStringLiteral("Sommer2005")));
    // Kept to compare with later: each hash has a random salt, so hashing the same password again
    // would give another text even though it still matched.
    const QString stored = storedPassword(QStringLiteral("altnutzer"));
    EXPECT_TRUE(stored.startsWith(hashPrefix)) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("Sommer2005")));

    // This login takes the other path: the row now holds a hash, and the typed text is verified
    // against it instead of being compared.
    EXPECT_TRUE(application->CheckUser(QStringLiteral("altnutzer"), QStringLiteral("Sommer2005")));
    EXPECT_FALSE(application->CheckUser(QStringLiteral("altnutzer"), QStringLiteral("Winter2005")));
    EXPECT_EQ(storedPassword(QStringLiteral("altnutzer")), stored) << "a hash is not hashed again";
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// The program hashes with libsodium's interactive limits; the least work the tests take (TestMain) changes the work,
// not the check: either kind of hash is verified alike.
TEST_F(Users, TheProgramHashesWithTheInteractiveLimitsAndEitherKindIsVerified)
{
    const QString typed = QStringLiteral("Geheim1");
    // The switch holds for the whole process. It is put back to least work before the first
    // expectation, so that the tests after this one stay quick whatever the outcome here.
    PasswordHash::hashWithLeastWork(false);
    const QString program = PasswordHash::hash(typed);
    PasswordHash::hashWithLeastWork(true);
    const QString least = PasswordHash::hash(typed);
    // The hash text records its own cost: m is the memory in KiB, t the number of passes, p the
    // lanes. 65536 KiB are 64 MiB per login.
    EXPECT_TRUE(program.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$"))) << program.toStdString();
    EXPECT_TRUE(least.startsWith(QStringLiteral("$argon2id$v=19$m=8,t=1,p=1$"))) << least.toStdString();
    for (const QString &stored : {program, least}) {
        // The cost is read from the stored hash and not from the current setting. That is why the
        // program's hash still matches while least work is switched on, and why a change of the
        // limits leaves stored passwords usable.
        EXPECT_TRUE(PasswordHash::matches(typed, stored));
        EXPECT_FALSE(PasswordHash::matches(QStringLiteral("geheim1"), stored));
    }
}

TEST_F(Users, ANewUserIsStoredWithItsLoginInLowerCaseAndItsPasswordHashed)
{
    auto user = createUser(QStringLiteral("Kassierer"), QStringLiteral("Geheim1"));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(user->Status(), pattern::StatusUnchanged);
    EXPECT_GT(user->ID(), 0);
    // Item and row differ on purpose after the save: the item shows "Kassierer", the row holds
    // "kassierer", the form CheckUser looks for.
    EXPECT_EQ(user->LOGIN(), QStringLiteral("Kassierer")) << "the item keeps the login as typed";
    EXPECT_TRUE(user->PWD().startsWith(hashPrefix)) << "the Let stores the hash, never the text";
    EXPECT_EQ(user->LUSER(), QStringLiteral("admin"));

    EXPECT_EQ(scalar(QStringLiteral("SELECT LOGIN FROM [USER] WHERE ID = ?"), {user->ID()}).toString(),
              QStringLiteral("kassierer"));
    const QString stored = storedPassword(QStringLiteral("kassierer"));
    EXPECT_TRUE(stored.startsWith(hashPrefix));
    EXPECT_FALSE(stored.contains(QStringLiteral("Geheim1")));
    EXPECT_TRUE(application->CheckUser(QStringLiteral("Kassierer"), QStringLiteral("Geheim1")));

    // The same login in capitals is refused, and the message names it as typed.
    auto second = application->USER()->Add(pattern::StatusNew);
    // Validate compares in the form the row would get, so "KASSIERER" meets the stored
    // "kassierer". Compared as typed, the two would both be accepted and then share one login.
    second->setLOGIN(QStringLiteral("KASSIERER"));
    const ValCollectionPtr messages = second->Validate();
    ASSERT_EQ(messages->size(), 1);
    EXPECT_EQ(
        messages->at(0).Beschreibung,
        QStringLiteral("Es gibt bereits einen Benutzer KASSIERER. Bitte geben Sie einen anderen Benutzernamen ein."));
    EXPECT_EQ(messages->at(0).KEY, QStringLiteral("LOGIN"));
    EXPECT_EQ(messages->at(0).ART, vartWertNichtEindeutig);
    // Apply validates again and writes nothing while there are messages: the item stays new, can
    // be corrected and saved, and the table still has its one row.
    second->Apply();
    EXPECT_EQ(second->Status(), pattern::StatusNew);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM [USER]")).toInt(), 1);
}

TEST_F(Users, ChangingLoginAndPasswordOfAStoredUser)
{
    createUser(QStringLiteral("kassierer"), QStringLiteral("Geheim1"));
    // Reads the users again from the database, so that the item is one loaded from its row and not
    // the one createUser filled, which still holds the repetition.
    application->USER()->Refresh();
    auto user = application->USER()->Item("KASSIERER");
    ASSERT_TRUE(user);
    EXPECT_TRUE(user->Validate()->isEmpty()) << "an unchanged user needs no repetition of the stored password";
    const QString hash = user->PWD();
    // setPWD recognises the hash it already holds. Hashing it once more would make the stored hash
    // itself the password, and the user could no longer log in with the right one.
    user->setPWD(hash); // the screen writes back what it showed
    EXPECT_EQ(user->PWD(), hash) << "the stored hash is not hashed again";
    EXPECT_TRUE(user->Validate()->isEmpty());

    user->setLOGIN(QStringLiteral("Schatzmeister"));
    user->setPWD(QStringLiteral("Neu2026"));
    // The new password needs its repetition again; the exemption above holds only while the
    // password is unchanged.
    user->setPWD2(QStringLiteral("Neu2026"));
    user->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(user->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LOGIN FROM [USER] WHERE ID = ?"), {user->ID()}).toString(),
              QStringLiteral("schatzmeister"));
    EXPECT_TRUE(application->CheckUser(QStringLiteral("schatzmeister"), QStringLiteral("Neu2026")));
    // The old password is tried with the new login, so that the refusal comes from the password
    // and not from an unknown user.
    EXPECT_FALSE(application->CheckUser(QStringLiteral("schatzmeister"), QStringLiteral("Geheim1")));

    // An option alone: the password stays as it is.
    const QString stored = storedPassword(QStringLiteral("schatzmeister"));
    user->setKZKAUFMAENNISCHESKOMMA(true);
    // Must be built before Apply, while the option still counts as changed. Only that column and
    // the stamp are set, PWD is not among them. The WHERE names the version and change time the
    // item was read with, so a row saved by someone else in between matches nothing; the times are
    // compared with a small tolerance, not for equality.
    const pattern::Statement update = user->updateStatement();
    EXPECT_EQ(update.sql,
              QStringLiteral("UPDATE USER SET KZKAUFMAENNISCHESKOMMA=?, LAENDERUNG=?, LUSER=?, ZR_VERSION=? "
                             "WHERE ID = ? AND ZR_VERSION = ? AND ABS(LAENDERUNG - ?) < 0.000005"));
    user->Apply();
    EXPECT_EQ(scalar(QStringLiteral("SELECT KZKAUFMAENNISCHESKOMMA FROM [USER] WHERE ID = ?"), {user->ID()}).toBool(),
              true);
    EXPECT_EQ(storedPassword(QStringLiteral("schatzmeister")), stored);
}

TEST_F(Users, ValidationOfPasswordRepetitionAndLogin)
{
    // No password typed: whatever the repetition holds.
    auto plain = application->USER()->Add(pattern::StatusNew);
    plain->setLOGIN(QStringLiteral("ohnepasswort"));
    // With no password set there is nothing to repeat, so the leftover text in the second field
    // raises no message.
    plain->setPWD2(QStringLiteral("irgendwas"));
    EXPECT_TRUE(plain->Validate()->isEmpty());
    plain->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(storedPassword(QStringLiteral("ohnepasswort")), QString());
    EXPECT_TRUE(application->CheckUser(QStringLiteral("ohnepasswort"), QString()));

    // A password with another repetition and no login: both messages, no uniqueness query.
    auto user = application->USER()->Add(pattern::StatusNew);
    // The repetition is wrong and the login is missing. Both messages must come from one call, the
    // password's first, so that a window can show them together.
    user->setPWD(QStringLiteral("eins"));
    user->setPWD2(QStringLiteral("zwei"));
    const ValCollectionPtr messages = user->Validate();
    ASSERT_EQ(messages->size(), 2);
    EXPECT_EQ(messages->at(0).Beschreibung, QStringLiteral("Die Passwortwiederholung stimmt nicht mit dem Passwort "
                                                           "überein. Bitte korrigieren Sie Ihre Eingaben."));
    EXPECT_EQ(messages->at(0).KEY, QStringLiteral("PWD2"));
    EXPECT_EQ(messages->at(0).ART, vartMussfeld);
    EXPECT_EQ(messages->at(1).Beschreibung, QStringLiteral("Bitte geben Sie einen Benutzernamen ein."));
    EXPECT_EQ(messages->at(1).KEY, QStringLiteral("LOGIN"));

    // Correcting both fields is enough. The password is not set again: its text is gone by now,
    // and "eins" is verified against the hash made from it.
    user->setPWD2(QStringLiteral("eins"));
    user->setLOGIN(QStringLiteral("neu"));
    EXPECT_TRUE(user->Validate()->isEmpty()) << "the repetition is checked against the hash";
}

TEST_F(Users, NoPasswordIsWrittenInTheClearWhateverWayItReachedTheItem)
{
    // The plain text gets into the item by reading the row, a way that does not pass through
    // setPWD.
    addUserRow(QStringLiteral("altnutzer"), QStringLiteral("Sommer2005"));
    auto users = application->USER();
    auto source = users->Item("altnutzer");
    ASSERT_TRUE(source);

    // A copy of a user of older data carries the plain password as a value of the row.
    auto copy = std::dynamic_pointer_cast<clsUSERItem>(users->CreateCopy(users.get(), QStringLiteral("altnutzer")));
    // The copy is handed out as a general item and cast to the user's class; a null pointer here
    // would mean a failed copy or another class.
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->LOGIN(), QStringLiteral("altnutzer"));
    EXPECT_EQ(copy->Rechte()->CountAll(), 0) << "a copy carries no rights";
    // The repetition is needed because the copy is a new user with a password. It matches the
    // plain text the copy carries, so the single message below can only be about the login.
    copy->setPWD2(QStringLiteral("Sommer2005"));
    EXPECT_EQ(copy->Validate()->size(), 1) << "the copy's login is taken";
    copy->setLOGIN(QStringLiteral("kopie"));
    // The row is new and its password was never typed into this item, so the hash has to be made
    // by the save itself.
    copy->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(storedPassword(QStringLiteral("kopie")).startsWith(hashPrefix));
    EXPECT_TRUE(application->CheckUser(QStringLiteral("kopie"), QStringLiteral("Sommer2005")));

    // A Let by name stores the value as it is; the save still writes its hash.
    auto byName = users->Add(pattern::StatusNew);
    byName->setLOGIN(QStringLiteral("pernamen"));
    // Goes past the hashing in setPWD and leaves the plain text in the item. Only the step in the
    // save keeps it out of the table.
    byName->letByName(QStringLiteral("PWD"), QStringLiteral("Klartext"));
    byName->setPWD2(QStringLiteral("Klartext"));
    byName->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(storedPassword(QStringLiteral("pernamen")).startsWith(hashPrefix));
    EXPECT_TRUE(application->CheckUser(QStringLiteral("pernamen"), QStringLiteral("Klartext")));
}

TEST_F(Users, ExportCarriesNoPasswords)
{
    // One user with a hash and one with a plain password: neither form may get into the file.
    createUser(QStringLiteral("kassierer"), QStringLiteral("Geheim1"));
    addUserRow(QStringLiteral("altnutzer"), QStringLiteral("Sommer2005"));
    auto users = application->USER();
    // The second user was written as a row, so the collection learns of it only by reading again.
    users->Refresh();
    ASSERT_EQ(users->CountAll(), 2);

    const QString file = folder.filePath(QStringLiteral("benutzer.txt"));
    ASSERT_TRUE(users->SaveToFile(file));
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    // The export is written in the Windows code page for Western Europe; decoded as UTF-8, umlauts
    // would come out damaged.
    const QString content = QStringDecoder("windows-1252").decode(exported.readAll());
    EXPECT_FALSE(content.contains(QStringLiteral("argon2")));
    EXPECT_FALSE(content.contains(QStringLiteral("Sommer2005")));
    // Each line ends with CR LF, so the split leaves an empty part after the last one, which is
    // skipped: two users give two lines.
    const QStringList lines = content.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    for (const QString &line : lines) {
        // The password is the third field, index 2. It is left empty rather than omitted, so the
        // fields after it keep their places and the line still has nine.
        const QStringList fields = line.split(QLatin1Char(';'));
        ASSERT_EQ(fields.size(), 9) << line.toStdString();
        EXPECT_TRUE(fields.at(2).isEmpty()) << "the password field stays empty";
    }
    // The first line begins with the ID, then ";kassierer;;0;Falsch;": the two semicolons in a row
    // are the empty password, and a flag is written as the German word.
    EXPECT_TRUE(
        lines.at(0).startsWith(QString::number(users->Item(1)->ID()) + QStringLiteral(";kassierer;;0;Falsch;")));
}

TEST_F(Users, CollectionKeyedByLoginWithoutRegardToCaseAndKeptByReload)
{
    // "admin" is the login the fixture opens the club with, so this row becomes the current user.
    addUserRow(QStringLiteral("admin"));
    addUserRow(QStringLiteral("Chef"));
    auto users = application->USER();
    ASSERT_EQ(users->CountAll(), 2);
    // Both spellings must lead to the same object, not just to equal ones; otherwise a change made
    // through one would be missing in the other.
    EXPECT_EQ(users->Item("ADMIN"), users->Item("admin"));
    EXPECT_TRUE(users->Item("chef"));
    EXPECT_EQ(users->Parent(), application.get());

    auto current = application->CurrentUserItem();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->LOGIN(), QStringLiteral("admin"));

    // Held across the Reload, so that the new collection cannot be given the old one's address and
    // pass for it.
    auto applets = application->Systemsteuerung();
    application->Reload();
    EXPECT_EQ(application->USER(), users) << "the users stay";
    EXPECT_NE(application->Systemsteuerung(), applets);
    EXPECT_EQ(application->CurrentUserItem(), current);

    // The collection finds this user as "chef", but the current user is looked up by the login in
    // lower case, while the row holds "Chef". Logins saved through an item are stored in lower
    // case and do not run into this.
    open(QStringLiteral("Chef"));
    EXPECT_FALSE(application->CurrentUserItem()) << "a login stored with capitals is not found";
    open(QStringLiteral("niemand"));
    EXPECT_FALSE(application->CurrentUserItem());
}

TEST_F(Users, ANewClubHasNoUserAndNobodyLogsIn)
{
    // The first administrator is created with a password of the club's choosing; there is no default account.
    EXPECT_EQ(application->USER()->CountAll(), 0);
    // The club is open as "admin" here, yet without a row in the table that name has no password,
    // no user item and no rights.
    EXPECT_FALSE(application->CheckUser(QStringLiteral("admin"), QString()));
    EXPECT_FALSE(application->CurrentUserItem());
    EXPECT_FALSE(application->HasRight(50, QStringLiteral("admin")));
}

TEST_F(Users, ReadingStopsAtARowWithoutLoginAndSkipsALoginTakenAlready)
{
    addUserRow(QStringLiteral("erster"));
    // Trimmed and in lower case this is "erster" again, so it gets the key already taken.
    addUserRow(QStringLiteral(" ERSTER "));
    addUserRow(QStringLiteral("zweiter"));
    // A collection of its own instead of the application's, because the outcome depends on the
    // order of the rows and the statement here fixes it by ID.
    auto users = std::make_shared<clsUSER>();
    users->OpenCollection(QStringLiteral("SELECT * FROM [USER] ORDER BY ID"));
    // "erster" and "zweiter" are in. The row between them left one error from Add, and reading
    // went on after it.
    EXPECT_EQ(users->CountAll(), 2);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("Add"));
    errors.Clear();

    const qint32 id =
        db().GetNewId(QStringLiteral("USER"), QStringLiteral("ID"), QStringLiteral("Test"), QStringLiteral("x"));
    // Leaves LOGIN as NULL. Its ID lies between those of "zweiter" and "dritter", so one more user
    // stands behind it.
    execute(QStringLiteral("INSERT INTO [USER] (ID) VALUES (?)"), {id});
    addUserRow(QStringLiteral("dritter"));
    // Runs the same statement again, now over five rows: the first is added, the second refused as
    // taken, the third added, the fourth ends the reading and the fifth is never reached. That
    // makes two users and two errors.
    users->Refresh();
    EXPECT_EQ(users->CountAll(), 2) << "the users read before the row without login stay, none after it";
    EXPECT_FALSE(users->Item("dritter"));
    ASSERT_EQ(errors.Count(), 2) << "the login taken already, then the row without login";
    // The error list counts from 1 and keeps the order of events. The routine tells the cases
    // apart: Add for a login already taken, OpenCollection for the row that ended the reading.
    EXPECT_EQ(errors.Item(2)->Routine, QStringLiteral("OpenCollection"));
}

TEST_F(Users, DeletingAUserDeletesItsRightsOneByOneAndLeavesItsGroups)
{
    auto user = createUser(QStringLiteral("kassierer"), QStringLiteral("Geheim1"));
    // Written before Rechte() is first asked for, so that the item's rights include all three.
    for (int right : {101, 102, 103})
        addRight(user->ID(), right);
    // The second user holds right 101 as well. Its row must survive, which shows that the deletion
    // goes by the user and not by the number of the right.
    const qint32 other = addUserRow(QStringLiteral("andere"));
    addRight(other, 101);
    execute(QStringLiteral("INSERT INTO USERGRUPPENZUWEISUNG (ID, ID_USER, ID_GRUPPE) VALUES (1, ?, 1)"), {user->ID()});
    ASSERT_EQ(user->Rechte()->CountAll(), 3);

    // Setting the status only marks the user; the rows go with Apply. The item stays usable
    // afterwards, so its ID can still serve in the queries below.
    user->setStatus(pattern::StatusDeleted);
    user->Apply(nullptr, true);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(user->Status(), pattern::StatusDeleted);
    // The rights' items have to follow their rows: one left as unchanged would stand for a row
    // that no longer exists.
    for (const auto &right : user->Rechte()->items())
        EXPECT_EQ(right->Status(), pattern::StatusDeleted);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM [USER] WHERE ID = ?"), {user->ID()}).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECHTEZUORDNUNG WHERE ID_USER = ?"), {user->ID()}).toInt(),
              0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECHTEZUORDNUNG WHERE ID_USER = ?"), {other}).toInt(), 1);
    // The assignment to a group is a row of its own that the deletion of the user does not touch.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM USERGRUPPENZUWEISUNG")).toInt(), 1);
    EXPECT_FALSE(application->CheckUser(QStringLiteral("kassierer"), QStringLiteral("Geheim1")));
}

} // namespace
