/*
 * Tests the tax key window and its dialog, the openers of four master-data windows, and what
 * remains possible without the master-data right. A save runs from the typed fields through the
 * lookup of the collecting account, with a question if that account is missing, to the key and the
 * new account, which must be stored together or not at all. The tests cover a refusal, a failed
 * validation and a locked database file on that path. User input is queued in formScript and
 * answers before the command is called, since the command runs the dialog to its end. Bookings
 * that name a key limit how it can be edited and deleted.
 */
#include "MasterDataFixture.h"
#include "SqliteShell.h"
#include "UserInput.h"

#include "accounting/masterdata/fFIBUSteuersaetze.h"
#include "accounting/masterdata/fFIBUSTEUERSCHLUESSELDETAILS.h"
#include "accounting/masterdata/MasterData.h"
#include "accounting/masterdata/MasterDataScreens.h"
#include "accounting/masterdata/MasterList.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZE.h"

using accounting::masterdata::fFIBUSteuersaetze;
using accounting::masterdata::fFIBUSTEUERSCHLUESSELDETAILS;

// Keeps one tax key window open on the year's keys. The year starts with a single key, number 3,
// so a count of 1 means that nothing was added or left behind.
class TaxKeyScreens : public MasterDataFixture
{
protected:
    // The window needs the year's list, so it is created after the base class has set up the year.
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        window = std::make_unique<fFIBUSteuersaetze>();
        window->setParentObj(year->Steuersaetze());
    }
    // The window goes before the data it shows. The account editor is a global hook, and tests
    // install lambdas that refer to their local variables, so it must be cleared before another
    // test could call it.
    void TearDown() override
    {
        window.reset();
        accounting::masterdata::setAccountEditor({});
        MasterDataFixture::TearDown();
    }

    // The key dialog answered with the values typed, then "Speichern", then "Abbrechen" when it is still open.
    void fillKeyDialog(const QString &nr, const QString &rate, const QString &art, const QString &account,
                       const QString &kind)
    {
        // The script runs later, when a command opens the dialog, so the texts are captured by
        // value. It also stays in place afterwards, and a further XX_Neuanlage fills its dialog in
        // the same way.
        formScript = [=, this](QDialog &form) {
            // The script can be called for other windows too, which do not have these fields.
            if (form.objectName() != QLatin1String("fFIBUSTEUERSCHLUESSELDETAILS"))
                return;
            type(form, "txtKURZBEZ", nr);
            type(form, "txtBezeichnung", QStringLiteral("Umsatzsteuer ermäßigt"));
            type(form, "txtPROZENTSATZ", rate);
            type(form, "txtART", art);
            type(form, "txtUSTKONTO", account);
            type(form, "txtTYP", kind);
            click(form, "cmdSpeichern");
            // Cancel() is true after a refused save. The result is kept for the test, and the
            // dialog is then cancelled so that the command can return.
            stayedOpen = static_cast<forms::EditDialog &>(form).Cancel();
            if (stayedOpen)
                click(form, "cmdAbbrechen");
        };
    }

    std::unique_ptr<fFIBUSteuersaetze> window;
    bool stayedOpen = false;
};

// Answering "Ja" to the one question creates account 1775 together with key 5. The two must refer
// to each other: the key collects on the account, and the account carries the key's number.
TEST_F(TaxKeyScreens, ANewKeyWithAMissingCollectingAccountCreatesTheAccountWithIt)
{
    std::vector<qint32> opened;
    // Takes the place of the account window and records which account it would have been opened
    // for.
    accounting::masterdata::setAccountEditor(
        [&opened](const std::shared_ptr<clsFIBUKONTENItem> &account, QWidget *) { opened.push_back(account->NR()); });
    answers = {platform::vbYes};
    // The kind is typed in lower case on purpose: it must still be recognised and stored as TYP 1.
    fillKeyDialog(QStringLiteral("5"), QStringLiteral("16,00"), QStringLiteral("i.H."), QStringLiteral("1775"),
                  QStringLiteral("umsatzsteuer"));
    window->XX_Neuanlage();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_FALSE(stayedOpen);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Das angegebene Konto ist nicht vorhanden, soll es angelegt werden?"));
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT TYP FROM STEUERSAETZE WHERE NR = 5")).toInt(), 1);
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT PROZENTSATZ FROM STEUERSAETZE WHERE NR = 5")).toDouble(), 16.0);
    // The account's name is built from the kind and the rate, not from the description typed,
    // which was "Umsatzsteuer ermäßigt".
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT NAME FROM KONTEN WHERE NR = 1775")).toString(),
              QStringLiteral("Umsatzsteuer 16,00%"));
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT NR_STEUER FROM KONTEN WHERE NR = 1775")).toInt(), 5);
    // The key's save marked the account it created as a tax account.
    EXPECT_TRUE(yearScalar(QStringLiteral("SELECT KZSTEUERKONTO FROM KONTEN WHERE NR = 1775")).toBool());
    // The editor is opened exactly once, and for the account just created.
    EXPECT_EQ(opened, std::vector<qint32>{1775});
    settle();
    // The new key is the selected row afterwards. Positions start at 1, so 0 would mean that no
    // row is selected.
    const int row = window->List()->CurrentColIndex();
    ASSERT_GT(row, 0);
    EXPECT_EQ(year->Steuersaetze()->Item(row)->NR(), 5);
}

// The key and its account are one unit: if one is not stored, the other must not be either. The
// three attempts end at the question, twice, and at the key's own validation.
TEST_F(TaxKeyScreens, RefusingTheMissingAccountStoresNothingAndAFailedKeyTakesNoAccountAlong)
{
    // "Nein" and "Abbrechen" must have the same effect: the save stops, the dialog stays open, and
    // neither row is written.
    for (const int answer : {int(platform::vbNo), int(platform::vbCancel)}) {
        answers = {answer};
        fillKeyDialog(QStringLiteral("6"), QStringLiteral("7,00"), QStringLiteral("v.H."), QStringLiteral("1571"),
                      QStringLiteral("Vorsteuer"));
        window->XX_Neuanlage();
        EXPECT_TRUE(stayedOpen);
        EXPECT_FALSE(yearScalar(QStringLiteral("SELECT ID FROM STEUERSAETZE WHERE NR = 6")).isValid());
        EXPECT_FALSE(yearScalar(QStringLiteral("SELECT ID FROM KONTEN WHERE NR = 1571")).isValid());
        EXPECT_EQ(year->Steuersaetze()->CountAll(), 1) << "the cancelled key left the list";
    }
    // A key whose number is taken is refused by its validation: the account asked for is not created either.
    messages.clear();
    // This time the user agrees to the account, but number 3 belongs to the existing key. An
    // account written before the key was validated, and not taken back, would be found by the
    // check below.
    answers = {platform::vbYes};
    fillKeyDialog(QStringLiteral("3"), QStringLiteral("7,00"), QStringLiteral("v.H."), QStringLiteral("1571"),
                  QStringLiteral("Vorsteuer"));
    window->XX_Neuanlage();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(lastMessage(), QStringLiteral("Diese Nummer [3] ist bereits vergeben."));
    EXPECT_FALSE(yearScalar(QStringLiteral("SELECT ID FROM KONTEN WHERE NR = 1571")).isValid());
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM STEUERSAETZE")).toInt(), 1);
}

// Another program holds the year's file as the key is saved: the collecting account, which could not be looked up,
// is not taken for missing, so the user is not asked to create it; the save stops with the file named and nothing
// is stored. Once the other program has let go, the same save asks for the account that is really missing.
TEST_F(TaxKeyScreens, ACollectingAccountThatCouldNotBeReadIsNotOfferedToBeCreated)
{
    // Shortens SQLite's wait for a lock to 200 milliseconds, so that the save fails quickly while
    // the file is held.
    ASSERT_TRUE(year->myDbLayer()->ExecuteNative(QStringLiteral("PRAGMA busy_timeout = 200"), {},
                                                 QStringLiteral("Test"), QStringLiteral("wait")));
    const QString missingAccount = QStringLiteral("Das angegebene Konto ist nicht vorhanden, soll es angelegt werden?");
    fillKeyDialog(QStringLiteral("6"), QStringLiteral("7,00"), QStringLiteral("v.H."), QStringLiteral("1571"),
                  QStringLiteral("Vorsteuer"));
    {
        // The lock lasts as long as this object, so the end of the block releases it. The checks
        // that read the database come after the block for that reason.
        const sqliteshell::Holder other(year->myDbLayer()->DBName(), QStringLiteral("BEGIN EXCLUSIVE"));
        ASSERT_TRUE(other.held());
        // Were the question asked by mistake, this "Ja" would agree to creating the account, and
        // the checks after the block would notice.
        answers = {platform::vbYes};
        window->XX_Neuanlage();
    }
    EXPECT_TRUE(stayedOpen);
    for (const auto &message : messages)
        EXPECT_NE(message.text, missingAccount);
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const auto &message) {
        return message.text.contains(QStringLiteral("wird gerade von einem anderen Benutzer oder Programm verwendet"));
    })) << lastMessage().toStdString();
    // Read after the lock is gone, so a missing row means that it was not stored and not that it
    // could not be read.
    EXPECT_FALSE(yearScalar(QStringLiteral("SELECT ID FROM STEUERSAETZE WHERE NR = 6")).isValid());
    EXPECT_FALSE(yearScalar(QStringLiteral("SELECT ID FROM KONTEN WHERE NR = 1571")).isValid());

    // The failed attempt has left entries in both logs, and they must not be taken for results of
    // the second one.
    errors.Clear();
    messages.clear();
    // The dialog script from above is still set. "Nein" is enough here, since only the question
    // itself is tested.
    answers = {platform::vbNo};
    window->XX_Neuanlage();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].text, missingAccount);
}

// Three keys show the three outcomes: 3 is used by a booking, 4 is marked as standard, and 8 is
// neither and can be deleted. The user confirms each time, so the answer does not explain the
// difference.
TEST_F(TaxKeyScreens, AKeyInUseOrAStandardKeyIsNotDeleted)
{
    yearRow(
        QStringLiteral("INSERT INTO STEUERSAETZE (ID, NR, BEZEICHNUNG, PROZENTSATZ, ART, USTKONTO, TYP, KZSTANDARD) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {{22, 4, QStringLiteral("Vorsteuer"), 19.0, QStringLiteral("v.H."), QStringLiteral("1576"), 2, true},
         {23, 8, QStringLiteral("Vorsteuer 7"), 7.0, QStringLiteral("v.H."), QStringLiteral("1571"), 2, false}});
    // The rows were inserted by SQL, past the list in memory. The year is read again and the
    // window is given the new list, so that both know the keys 4 and 8.
    year->Reload();
    window->setParentObj(year->Steuersaetze());
    // Not posted, yet it counts as use of key 3.
    booking({.id = 1,
             .side = QStringLiteral("S"),
             .konto = 1000,
             .gegenkonto = 8400,
             .brutto = 119,
             .netto = 100,
             .date = QDate(2026, 3, 1),
             .posted = false,
             .nrSteuer = 3});
    const auto keys = year->Steuersaetze();
    // Gives the position in the list, or 0 when the number is not in it. The loop uses the 0 to
    // tell that a key has gone.
    const auto positionOf = [&keys](int nr) {
        return keys->GetPosByValue(QString::number(nr), clsFIBUSTEUERSAETZEItem::Prop::NR);
    };
    struct Case
    {
        int nr;
        const char *message;
        bool deleted;
    };
    // A null message stands for no refusal, in which case the comparison with the last message is
    // left out.
    for (const Case &test : {Case{3, "Für Buchungen verwendete Steuerschlüssel können nicht gelöscht werden.", false},
                             Case{4, "Dies ist ein Standardeintrag und kann somit nicht gelöscht werden.", false},
                             Case{8, nullptr, true}}) {
        messages.clear();
        choose(*window->List()->Grid(), positionOf(test.nr));
        answers = {platform::vbYes};
        window->XX_Loeschen();
        ASSERT_GE(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QStringLiteral("Möchten Sie diese Zeile wirklich löschen?"));
        // The second button is the default, so that pressing Enter at once does not delete.
        EXPECT_EQ(messages[0].style & platform::vbDefaultButton2, platform::vbDefaultButton2);
        if (test.message) {
            EXPECT_EQ(lastMessage(), QString::fromUtf8(test.message));
        }
        // The table and the list in memory are checked separately, since a deletion has to reach
        // both.
        EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM STEUERSAETZE WHERE NR = ?"), {test.nr}).toInt(),
                  test.deleted ? 0 : 1)
            << test.nr;
        EXPECT_EQ(positionOf(test.nr) == 0, test.deleted) << test.nr;
    }
    // "Nein" deletes nothing.
    choose(*window->List()->Grid(), positionOf(3));
    answers = {platform::vbNo};
    window->XX_Loeschen();
    // Three keys less the deleted 8 leave two, and "Nein" does not change that.
    EXPECT_EQ(keys->CountAll(), 2);
}

// Number, rate, calculation, account and kind are fixed once a booking uses the key, because they
// say how its tax was worked out and where it went. The description has no such effect and stays
// open.
TEST_F(TaxKeyScreens, AKeyInUseOpensWithOnlyItsNameEditableAndANewKeyOffersTheContainedTax)
{
    booking({.id = 1,
             .side = QStringLiteral("S"),
             .konto = 1000,
             .gegenkonto = 8400,
             .brutto = 119,
             .netto = 100,
             .date = QDate(2026, 3, 1),
             .posted = false,
             .nrSteuer = 3});
    fFIBUSTEUERSCHLUESSELDETAILS used;
    // Asks for editing, and still the five fields stay locked. Their lock comes from the key's use
    // and must not be lifted by the mode of the dialog.
    used.setReadOnly(false);
    used.setParentObj(year->Steuersaetze()->Item(1));
    const auto &f = used.fields();
    for (basisTextbox *locked : {f.txtKURZBEZ, f.txtPROZENTSATZ, f.txtART, f.txtUSTKONTO, f.txtTYP})
        EXPECT_TRUE(locked->ReadOnly()) << locked->objectName().toStdString();
    EXPECT_FALSE(f.txtBezeichnung->ReadOnly());
    EXPECT_EQ(f.txtTYP->Text(), QStringLiteral("Umsatzsteuer"));
    EXPECT_EQ(f.txtPROZENTSATZ->Text(), QStringLiteral("19,00"));
    EXPECT_EQ(used.findChild<QLabel *>(QStringLiteral("lblKontobezeichnung"))->text(),
              QStringLiteral("Umsatzsteuer 19 %"));
    used.XX_Abbrechen();

    // Here the mode is set after the key, the other way round than above. A key nobody uses yet
    // has its number open, and "i.H." is offered before anything is typed.
    fFIBUSTEUERSCHLUESSELDETAILS fresh;
    fresh.setParentObj(year->Steuersaetze()->Add(pattern::StatusNew));
    fresh.setReadOnly(false);
    EXPECT_EQ(fresh.fields().txtART->Text(), QStringLiteral("i.H."));
    EXPECT_FALSE(fresh.fields().txtKURZBEZ->ReadOnly());
    fresh.XX_Abbrechen();
    // Adding put the new key into the year's list at once, and cancelling has to take it out
    // again.
    EXPECT_EQ(year->Steuersaetze()->CountAll(), 1);
}

// Without the accounting's master-data right the four windows open for looking, but nothing is saved or deleted,
// also not by a dialog opened before the right was withdrawn.
class TaxKeyScreensWithoutRight : public TaxKeyScreens
{
protected:
    // The fixture's user gets none of the rights, while the data and the window are set up as in
    // the base class.
    std::initializer_list<qint32> rights() const override { return {}; }
};

TEST_F(TaxKeyScreensWithoutRight, TheWindowsOpenForLookingButNothingIsSavedOrDeleted)
{
    const struct
    {
        void (*open)(QWidget *);
        const char *window;
    } openers[] = {{accounting::masterdata::Edit_Steuersaetze, "fFIBUSteuersaetze"},
                   {accounting::masterdata::Edit_Festkonten, "fFIBUSteuerFestkontenGrid"},
                   {accounting::masterdata::Edit_Buchungstexte, "fFIBUBuchungstexte"},
                   {accounting::masterdata::Edit_Kostengruppen, "fFIBUKostengruppenGrid"}};
    // A window has to open without any message, since looking is allowed. The list of shown forms
    // is cleared each time, so that it names just the window of this opener.
    for (const auto &opener : openers) {
        formsShown.clear();
        opener.open(nullptr);
        EXPECT_EQ(formsShown, QStringList{QString::fromLatin1(opener.window)});
    }
    EXPECT_TRUE(messages.empty());
    // The expected text is taken from the application itself, so the test follows its wording.
    const QString refusal = application->GetRightError(accounting::masterdata::RechtStammdaten);

    fillKeyDialog(QStringLiteral("5"), QStringLiteral("16,00"), QStringLiteral("i.H."), QStringLiteral("1776"),
                  QStringLiteral("Umsatzsteuer"));
    // The dialog can be opened and filled in, and the refusal comes at the save. The dialog then
    // stays open, as after any other refused save.
    window->XX_Neuanlage();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(lastMessage(), refusal);
    EXPECT_FALSE(yearScalar(QStringLiteral("SELECT ID FROM STEUERSAETZE WHERE NR = 5")).isValid());

    messages.clear();
    choose(*window->List()->Grid(), 1);
    // The deletion is confirmed, so it is the missing right that stops it.
    answers = {platform::vbYes};
    window->XX_Loeschen();
    EXPECT_EQ(lastMessage(), refusal);
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM STEUERSAETZE")).toInt(), 1);

    // Nor the button beside the collecting account.
    bool opened = false;
    // The hook would set the flag if the button got as far as opening the account editor.
    accounting::masterdata::setAccountEditor([&opened](const auto &, QWidget *) { opened = true; });
    fFIBUSTEUERSCHLUESSELDETAILS dialog;
    dialog.setParentObj(year->Steuersaetze()->Item(1));
    messages.clear();
    dialog.cmdNeuanlegen_Click();
    EXPECT_FALSE(opened);
    // One message and no editor: the button refuses by itself and does not leave that to a later
    // save.
    EXPECT_EQ(messages.size(), 1u);
}

// The openers the frame's menu and the accounting window call show their windows on the current year.
TEST_F(TaxKeyScreens, EveryOpenerShowsItsWindowOnTheCurrentYear)
{
    // -1 means that no list was found in the window, which differs from a list without rows. It is
    // set again before each opener, so that no count is carried over from the window before.
    int rows = -1;
    formScript = [&rows](QDialog &form) {
        if (auto *list = form.findChild<platform::DataGrid *>(QStringLiteral("GridEX")))
            rows = list->ItemCount();
    };
    struct Case
    {
        void (*open)(QWidget *);
        const char *window;
        int rows;
    };
    // The counts come from the fixture's year: it has no booking template, so 0 is right for that
    // window. The cost group window has two lists, and findChild returns one of them, which holds
    // one group.
    for (const Case &test : {Case{accounting::masterdata::Edit_Steuersaetze, "fFIBUSteuersaetze", 1},
                             Case{accounting::masterdata::Edit_Festkonten, "fFIBUSteuerFestkontenGrid", 1},
                             Case{accounting::masterdata::Edit_Buchungstexte, "fFIBUBuchungstexte", 0},
                             Case{accounting::masterdata::Edit_Kostengruppen, "fFIBUKostengruppenGrid", 1}}) {
        formsShown.clear();
        rows = -1;
        test.open(nullptr);
        EXPECT_EQ(formsShown, QStringList{QString::fromLatin1(test.window)});
        EXPECT_EQ(rows, test.rows) << test.window;
    }
    EXPECT_TRUE(messages.empty());
}

// "Berechnung" is switched with the arrow keys, from what it shows: the contained tax a new key is offered, and a
// key's stored calculation.
TEST_F(TaxKeyScreens, TheArrowKeysSwitchTheCalculation)
{
    // Gives the stored key a value other than the "i.H." a new key is offered, so the cases start
    // from both ends of the choice. It is set on the object in memory, which the dialogs then
    // show.
    year->Steuersaetze()->Item(1)->setART(QStringLiteral("v.H."));
    // "i.H." stands above "v.H." and the choice does not wrap round: Down from the first reaches
    // the second, while Up from the first and Down from the last change nothing.
    const struct
    {
        bool fresh;
        Qt::Key key;
        const char *shown;
        const char *after;
    } cases[] = {{true, Qt::Key_Down, "i.H.", "v.H."},
                 {true, Qt::Key_Up, "i.H.", "i.H."},
                 {false, Qt::Key_Up, "v.H.", "i.H."},
                 {false, Qt::Key_Down, "v.H.", "v.H."}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.shown) + (c.key == Qt::Key_Up ? " up" : " down"));
        fFIBUSTEUERSCHLUESSELDETAILS dialog;
        // Each case opens its own dialog and cancels it at the end, so the stored key is still
        // "v.H." and the list still holds one key when the next case begins.
        dialog.setParentObj(c.fresh ? year->Steuersaetze()->Add(pattern::StatusNew) : year->Steuersaetze()->Item(1));
        dialog.setReadOnly(false);
        userinput::open(dialog);
        basisTextbox *calculation = dialog.fields().txtART;
        ASSERT_EQ(calculation->Text(), QLatin1String(c.shown));
        // From the rate with Tab to the calculation, then the arrow.
        ASSERT_TRUE(userinput::pressKey(*dialog.fields().txtPROZENTSATZ->textBox(), Qt::Key_Tab));
        // The key press below goes to whichever widget has the focus, so it must first be certain
        // that Tab has led into the calculation field. The focus may lie on an inner widget of it,
        // hence isAncestorOf.
        ASSERT_TRUE(calculation->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(calculation->Text().toStdString(), c.after);
        dialog.XX_Abbrechen();
    }
}
