// The personal options of the logged-in user: shown from his USER row, changed, saved into that row alone and read
// back; the close questions, codes the dialog does not know, a row changed by someone else, a failed save and a
// login without a row.

#include "UsersClubFixture.h"

#include "admin/fMeineEinstellungen.h"
#include "controls/basisCheckbox.h"
#include "platform/Clock.h"
#include "TimeBounds.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Two rows stand in USER: the one the dialog edits, and a second that must stay as it was. A test
// writes the codes by SQL, fetches the item with currentUser(), clicks in the dialog and then
// compares the table, the item and the recorded messages. The table is read by SQL as well, so a
// value that was changed only in memory does not pass for a saved one.
class PersonalOptions : public UsersClubFixture
{
protected:
    std::shared_ptr<clsUSERItem> admin;
    std::shared_ptr<clsUSERItem> other;
    // Stands in for the account's settings folder, so the check for empty settings finds neither
    // what the machine already holds nor leaves anything there.
    QTemporaryDir settingsFolder;

    // A failed ASSERT only leaves this function; GoogleTest then skips the test body but still
    // runs TearDown.
    void SetUp() override
    {
        UsersClubFixture::SetUp();
        ASSERT_TRUE(settingsFolder.isValid());
        // setPath works only on QSettings objects made after it, and each format has a path of its
        // own, hence both calls before a dialog exists.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
        admin = createUser(QStringLiteral("admin"));
        other = createUser(QStringLiteral("kasse"));
        // The witness row holds code "2", while the test that looks for a stray write saves "1":
        // an UPDATE reaching both rows would show in this code. The comma alone would not tell, as
        // it is true in both rows by then.
        storeOptions(other->ID(), true, QStringLiteral("2"));
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // Writes past the loaded items. An item read earlier keeps its old values until currentUser()
    // refreshes the collection, so call this first and fetch the user afterwards.
    void storeOptions(qint32 id, bool komma, const QString &cursor)
    {
        execute(QStringLiteral("UPDATE [USER] SET KZKAUFMAENNISCHESKOMMA = ?, FELDSELEKTIONSART = ? WHERE ID = ?"),
                {komma, cursor, id});
    }

    // The logged-in user as the business root holds him, read from the stored row.
    std::shared_ptr<clsUSERItem> currentUser()
    {
        application->USER()->Refresh();
        return application->CurrentUserItem();
    }

    // The user may be null, for a login without a row. The dialog is shown without blocking, so
    // the test goes on clicking, and the caller owns it. The wait is an EXPECT because an ASSERT
    // cannot stand in a function that returns a value.
    std::unique_ptr<fMeineEinstellungen> openDialog(const std::shared_ptr<clsUSERItem> &user)
    {
        auto dialog = std::make_unique<fMeineEinstellungen>();
        dialog->setParentObj(user);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), testtime::bound(5000)));
        return dialog;
    }

    bool storedKomma(qint32 id)
    {
        return scalar(QStringLiteral("SELECT KZKAUFMAENNISCHESKOMMA FROM [USER] WHERE ID = ?"), {id}).toBool();
    }
    QString storedCursor(qint32 id)
    {
        return scalar(QStringLiteral("SELECT FELDSELEKTIONSART FROM [USER] WHERE ID = ?"), {id}).toString();
    }

    // Joins the names of all checked options: none gives an empty string, and two at once give a
    // name such as "optLinksoptMarkiert", which equals no expected value. Comparing with one name
    // therefore also proves that the others are off.
    static QString selectedOption(fMeineEinstellungen &dialog)
    {
        QString selected;
        for (QRadioButton *option : {dialog.optLinks(), dialog.optRechts(), dialog.optMarkiert()})
            if (option->isChecked())
                selected += option->objectName();
        return selected;
    }

    // Overload resolution prefers this one for a QPushButton and clicks its middle; radio buttons
    // and check boxes go to the overload below.
    static void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Check boxes and options react only to a click on their box or caption, not on the rest of their row.
    static void click(QAbstractButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }
    static void toggleKomma(fMeineEinstellungen &dialog) { click(dialog.chkKomma()->checkBox()); }

    static const QString closeQuestion;
};

const QString PersonalOptions::closeQuestion =
    QStringLiteral("Aktuelle Änderungen wurden noch nicht gespeichert. Möchten Sie jetzt Ihre Daten speichern?");

TEST_F(PersonalOptions, TheStoredCodesSelectTheirControls)
{
    struct Case
    {
        QString stored;
        bool komma;
        QString option;
    };
    // "0" and an empty value both select optRechts, while "7" selects nothing, so an unknown code
    // is not shown as the default. The comma alternates from case to case and is checked apart
    // from the option.
    const Case cases[] = {
        {QStringLiteral("1"), false, QStringLiteral("optLinks")},
        {QStringLiteral("0"), true, QStringLiteral("optRechts")},
        {QStringLiteral("2"), false, QStringLiteral("optMarkiert")},
        {QString(), true, QStringLiteral("optRechts")},
        {QStringLiteral("7"), false, QString()},
    };
    for (const Case &c : cases) {
        storeOptions(admin->ID(), c.komma, c.stored);
        auto dialog = openDialog(currentUser());
        EXPECT_EQ(selectedOption(*dialog), c.option) << c.stored.toStdString();
        EXPECT_EQ(dialog->chkKomma()->checkBox()->isChecked(), c.komma) << c.stored.toStdString();
        // Filling the controls from the row must not count as a change by the user.
        EXPECT_FALSE(dialog->IsDirty());
        // Taking the user away clears the options and the box, so nothing of the former user stays
        // in sight.
        dialog->setParentObj(nullptr);
        EXPECT_EQ(selectedOption(*dialog), QString());
        EXPECT_FALSE(dialog->chkKomma()->checkBox()->isChecked());
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(PersonalOptions, OpenedAsTheControlPanelOpensItSavesOnlyTheLoggedInUsersRow)
{
    storeOptions(admin->ID(), false, QStringLiteral("2"));
    fMeineEinstellungen dialog;
    dialog.setParentObj(currentUser());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Meine Einstellungen"));
    // Set before ShowModal, which runs it on the form while it is shown. Saving comes last because
    // it closes the dialog.
    formScript = [](QDialog &form) {
        auto &options = static_cast<fMeineEinstellungen &>(form);
        click(options.optLinks());
        toggleKomma(options);
        click(options.cmdSpeichern());
    };
    EXPECT_EQ(platform::ShowModal(dialog), QDialog::Accepted);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(messages.empty());

    EXPECT_TRUE(storedKomma(admin->ID()));
    EXPECT_EQ(storedCursor(admin->ID()), QStringLiteral("1"));
    EXPECT_TRUE(storedKomma(other->ID()));
    EXPECT_EQ(storedCursor(other->ID()), QStringLiteral("2"));
    // The cached item carries the saved values as its loaded ones.
    EXPECT_FALSE(dialog.ParentObj()->IsDirty());
    EXPECT_TRUE(dialog.ParentObj()->KZKAUFMAENNISCHESKOMMA());
    // The options live in the user row only, never in the per-account settings the text fields read.
    EXPECT_TRUE(QSettings(QStringLiteral("KESTRA VEREIN"), QStringLiteral("KESTRA VEREIN")).allKeys().isEmpty());

    // Read back in a dialog of its own from the stored row.
    auto again = openDialog(currentUser());
    EXPECT_EQ(selectedOption(*again), QStringLiteral("optLinks"));
    EXPECT_TRUE(again->chkKomma()->checkBox()->isChecked());
}

TEST_F(PersonalOptions, EveryOptionIsStoredWithItsCode)
{
    struct Case
    {
        // A pointer to the accessor, since each case opens a dialog of its own and the button does
        // not exist yet when the table is built.
        QRadioButton *(fMeineEinstellungen::*option)() const;
        QString code;
    };
    const Case cases[] = {{&fMeineEinstellungen::optLinks, QStringLiteral("1")},
                          {&fMeineEinstellungen::optRechts, QStringLiteral("0")},
                          {&fMeineEinstellungen::optMarkiert, QStringLiteral("2")}};
    for (const Case &c : cases) {
        // "7" checks no option and is none of the expected codes, so each click is a real choice
        // and a save that wrote nothing would be noticed.
        storeOptions(admin->ID(), false, QStringLiteral("7"));
        auto dialog = openDialog(currentUser());
        click(((*dialog).*c.option)());
        click(dialog->cmdSpeichern());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(storedCursor(admin->ID()), c.code);
    }
}

TEST_F(PersonalOptions, AnUnknownCodeIsKeptWhenNoOptionIsChosen)
{
    storeOptions(admin->ID(), false, QStringLiteral("7"));
    auto dialog = openDialog(currentUser());
    // The changed comma gives the save something to write. As it arrives in the row, the "7"
    // beside it has outlived a real save and not merely a skipped one.
    toggleKomma(*dialog);
    click(dialog->cmdSpeichern());
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(storedCursor(admin->ID()), QStringLiteral("7"));
    EXPECT_TRUE(storedKomma(admin->ID()));
}

// Only a comma that differs from the loaded one raises the question. Toggling it twice brings back
// the loaded value and counts as no change; a newly chosen cursor option is dropped without a
// word.
TEST_F(PersonalOptions, AbbrechenWithoutAChangedCommaClosesWithoutAQuestionAndWritesNothing)
{
    struct Case
    {
        const char *name;
        bool storedKomma;
        std::function<void(fMeineEinstellungen &)> edit;
    };
    const Case cases[] = {
        {"nothing changed, comma stored", true, [](fMeineEinstellungen &) {}},
        {"comma ticked and unticked", false,
         [](fMeineEinstellungen &d) {
             toggleKomma(d);
             toggleKomma(d);
         }},
        {"only the cursor option", false, [](fMeineEinstellungen &d) { click(d.optMarkiert()); }},
    };
    for (const Case &c : cases) {
        storeOptions(admin->ID(), c.storedKomma, QStringLiteral("1"));
        // Held beyond the dialog's closing, to see that the dropped choice did not stay behind in
        // the shared item.
        const auto user = currentUser();
        auto dialog = openDialog(user);
        c.edit(*dialog);
        click(dialog->cmdAbbrechen());
        EXPECT_TRUE(messages.empty()) << c.name;
        EXPECT_FALSE(dialog->isVisible()) << c.name;
        EXPECT_EQ(storedCursor(admin->ID()), QStringLiteral("1")) << c.name;
        EXPECT_EQ(storedKomma(admin->ID()), c.storedKomma) << c.name;
        EXPECT_EQ(user->FELDSELEKTIONSART(), QStringLiteral("1")) << c.name;
        EXPECT_FALSE(user->IsDirty()) << c.name;
    }
}

TEST_F(PersonalOptions, AbbrechenWithAChangedCommaAsks)
{
    struct Case
    {
        const char *name;
        int answer;
        bool closed;
        bool saved;
    };
    // The row starts with comma off and code "0", and both are changed. Ja stores true and "2";
    // after Nein and Abbrechen the row and the item still hold false and "0".
    const Case cases[] = {{"Ja saves and closes", platform::vbYes, true, true},
                          {"Nein closes without saving", platform::vbNo, true, false},
                          {"Abbrechen stays open", platform::vbCancel, false, false}};
    for (const Case &c : cases) {
        messages.clear();
        storeOptions(admin->ID(), false, QStringLiteral("0"));
        const auto user = currentUser();
        auto dialog = openDialog(user);
        toggleKomma(*dialog);
        click(dialog->optMarkiert());
        // The reply has to be ready before the click, because the question is asked and answered
        // within it.
        answers = {c.answer};
        click(dialog->cmdAbbrechen());
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].text, closeQuestion);
        EXPECT_EQ(messages[0].style, platform::vbYesNoCancel | platform::vbQuestion);
        EXPECT_EQ(messages[0].title, QStringLiteral("Frage"));
        EXPECT_EQ(!dialog->isVisible(), c.closed) << c.name;
        // Cancel() tells that the dialog refused to close: true after the answer Abbrechen, false
        // once it has closed by Ja or Nein.
        EXPECT_EQ(dialog->Cancel(), !c.closed) << c.name;
        EXPECT_EQ(storedKomma(admin->ID()), c.saved) << c.name;
        EXPECT_EQ(storedCursor(admin->ID()), c.saved ? QStringLiteral("2") : QStringLiteral("0")) << c.name;
        EXPECT_EQ(user->KZKAUFMAENNISCHESKOMMA(), c.saved) << c.name;
        EXPECT_FALSE(user->IsDirty()) << c.name;
        EXPECT_EQ(errors.Count(), 0) << errorText();
    }
}

TEST_F(PersonalOptions, ARowChangedMeanwhileIsOverwrittenOnlyWhenConfirmed)
{
    // Loaded before the other session's UPDATE. That statement changes LAENDERUNG alone, and this
    // is enough for the save to be questioned.
    const auto user = currentUser();
    auto dialog = openDialog(user);
    // Another session saved the row after it was loaded.
    execute(QStringLiteral("UPDATE [USER] SET LAENDERUNG = ? WHERE ID = ?"),
            {QDateTime(QDate(2026, 12, 13), QTime(11, 0)), admin->ID()});
    toggleKomma(*dialog);

    answers = {platform::vbNo};
    click(dialog->cmdSpeichern());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer geändert. "
                                               "Möchten Sie trotzdem speichern?"));
    // The second button, Nein, is the default, so a hasty Enter does not overwrite the other
    // session's row.
    EXPECT_EQ(messages[0].style, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(storedKomma(admin->ID()));

    answers = {platform::vbYes};
    click(dialog->cmdSpeichern());
    // The count runs on from the first attempt: Nein did not settle the conflict, so the second
    // save asks again.
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(storedKomma(admin->ID()));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(PersonalOptions, AFailedSaveKeepsTheDialogOpen)
{
    auto dialog = openDialog(currentUser());
    toggleKomma(*dialog);
    // Renamed only after the dialog has read the row, so the error comes from the saving and not
    // from the loading.
    execute(QStringLiteral("ALTER TABLE [USER] RENAME COLUMN KZKAUFMAENNISCHESKOMMA TO KZWEG"));
    click(dialog->cmdSpeichern());
    EXPECT_GT(errors.Count(), 0);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->Cancel());
}

TEST_F(PersonalOptions, ALoginWithoutAUserRowOpensEmptyAndSavesNothing)
{
    // Leaves the second user as the only row; the later count of 1 shows that saving did not
    // insert a new one.
    execute(QStringLiteral("DELETE FROM [USER] WHERE ID = ?"), {admin->ID()});
    const auto user = currentUser();
    ASSERT_EQ(user, nullptr);
    auto dialog = openDialog(user);
    EXPECT_EQ(selectedOption(*dialog), QString());
    EXPECT_FALSE(dialog->IsDirty());
    click(dialog->optLinks());
    toggleKomma(*dialog);
    click(dialog->cmdSpeichern());
    // Saving without a user ends in one recorded error that names the dialog and its routine, and
    // the dialog stays open with the edits.
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("fMeineEinstellungen"));
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("XX_Speichern"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM [USER]")).toInt(), 1);
    EXPECT_EQ(storedCursor(other->ID()), QStringLiteral("2"));
    // Without a user nothing counts as changed: Abbrechen closes without a question.
    click(dialog->cmdAbbrechen());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(messages.empty());
}

} // namespace
