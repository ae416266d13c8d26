// The club settings dialog on a club's one settings row: the row shown in the fields, changed, saved and read back;
// the look-ups in the club's addresses, "Abbrechen", the close question, a row changed by someone else, a template
// number too large for its column and a user without the right to change the settings.

#include "UsersClubFixture.h"

#include "admin/bapiEINSTELLUNGEN.h"
#include "admin/fEinstellungen.h"
#include "admin/RechtePruefung.h"
#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "platform/BasicConversions.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "TimeBounds.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Plants known templates, addresses and one settings row in a test club, then drives the settings
// dialog over that row. Each test works on three levels: the dialog's fields, found by object
// name; the item from settings(), which holds the row in memory; and the database column, read by
// stored(). Values reach the item through Reload() and the database through "Speichern", so a
// statement run behind the item shows in it only after application->Reload(). Questions take their
// reply from answers, which must be filled before the click or close that asks; what was shown
// collects in messages.
class ClubSettings : public UsersClubFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the statements below need its open club.
        UsersClubFixture::SetUp();
        // The club's own templates in place of those a new club ships.
        execute(QStringLiteral("DELETE FROM TXDOKUMENTE"));
        // Three rows have ART 2 and one has ART 1. The boxes offer the ART 2 rows plus "<keine>",
        // which makes the four entries counted later, with "Serienbrief" left out. ID 40000 is
        // there for the test of a number too large for its column.
        execute(QStringLiteral("INSERT INTO TXDOKUMENTE (ID, ART, TITEL) VALUES (5, 2, 'Rechnung'), (7, 2, "
                               "'Mahnung'), (9, 1, 'Serienbrief'), (40000, 2, 'Spende groß')"));
        // The values are picked to be told apart. The template columns hold a real number (5 and
        // 7), 0 and -99, because both 0 and -99 must appear as "<keine>". Columns left out here,
        // such as MAHNGEBUEHR2 and VEREINSTRASSE, keep what the new club has, and tests rely on
        // their being zero or empty.
        execute(QStringLiteral(
            "UPDATE EINSTELLUNGEN SET VEREIN = 'TSV Musterstadt', BLZ = '37050198', BANKNAME = 'Sparkasse', KONTO = "
            "'12345', MONATWIRTSCHAFTSJAHR = 4, MITGLIEDSCHAFTINJAHREN = 2020, MAHNGEBUEHR1 = 2.5, MAHNSTUFE1ANZTAGE "
            "= 14, RECHNUNGSVORLAGE = 5, VORLAGEMAHNSTUFE1 = 0, VORLAGEMAHNSTUFE2 = -99, VORLAGEMAHNSTUFE3 = 7, "
            "KZPOLITISCH = 1, KZFREISTELLUNGVORLAEUFIG = 0, ABSCHNITTSNR = '12', VEREINPLZ = '50667', VEREINORT = "
            "'Köln'"));
        execute(QStringLiteral("UPDATE EINSTELLUNGEN SET FREISTELLUNGSBESCHEIDVOM = ?"),
                {QDateTime(QDate(2025, 3, 1), QTime(0, 0))});
        // The code is stored with its leading zeros, so a typed "1234" finds it only after padding
        // to eight places.
        addAddress(QStringLiteral("00001234"), QStringLiteral("Volksbank Nord"), QStringLiteral("20095"),
                   QStringLiteral("Hamburg"));
        // Same bank code and postcode as the row before, but another place: the postcode look-up
        // then has two matches to choose from.
        addAddress(QStringLiteral("00001234"), QStringLiteral("Volksbank Nord"), QStringLiteral("20095"),
                   QStringLiteral("Altona"));
        // The login may change the club's settings.
        createUser(QStringLiteral("admin"), {admin::RechtGrundeinstellungen});
        // The statements above went past the application's objects. Without this reload Item(1)
        // would still hold the values from before them.
        application->Reload();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // half-planted club.
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    void addAddress(const QString &blz, const QString &bank, const QString &plz, const QString &ort)
    {
        // The next ADR_INR is the highest one plus one. On an empty table MAX gives NULL, which
        // COALESCE turns into 0, so the first address gets 1.
        execute(QStringLiteral("INSERT INTO ADRESSEN (ADR_INR, BLZ, BANKNAME, PLZ, ORT) VALUES ((SELECT "
                               "COALESCE(MAX(ADR_INR), 0) + 1 FROM ADRESSEN), ?, ?, ?, ?)"),
                {blz, bank, plz, ort});
    }

    // Items count from 1. The item is fetched anew at each call, so a test sees the current one
    // after a Reload() and not a pointer kept from before.
    std::shared_ptr<clsEINSTELLUNGENItem> settings() { return application->Einstellungen()->Item(1); }

    // Opens a dialog that the caller owns. Two dialogs opened one after the other work on the same
    // settings row, so what one saves is what the next one shows.
    std::unique_ptr<fEinstellungen> openDialog()
    {
        auto dialog = std::make_unique<fEinstellungen>();
        dialog->setParentObj(settings());
        dialog->show();
        // Mouse and key events are sent to the window later, so it has to be on screen first. A
        // timeout is recorded as a failure, yet the dialog is still returned.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), testtime::bound(5000)));
        return dialog;
    }

    // Finds a field at any depth below the dialog. The name must match the object name exactly:
    // the helpers below use the result at once, and a wrong name yields null after the failure is
    // recorded.
    static basisTextbox *field(fEinstellungen &dialog, const char *name)
    {
        auto *box = dialog.findChild<basisTextbox *>(QLatin1String(name));
        EXPECT_NE(box, nullptr) << name;
        return box;
    }
    static QString text(fEinstellungen &dialog, const char *name) { return field(dialog, name)->Text(); }
    // Sets the text from code, without moving the focus. Tests of the look-ups therefore call the
    // LostFocus handlers themselves.
    static void setText(fEinstellungen &dialog, const char *name, const QString &value)
    {
        field(dialog, name)->setText(value);
    }
    static QString chosenTemplate(fEinstellungen &dialog, const char *name)
    {
        return field(dialog, name)->comboBox()->currentText();
    }
    // The title must be one the box offers. For an unknown title findText gives -1, and setting
    // that index leaves the box with no selection.
    static void chooseTemplate(fEinstellungen &dialog, const char *name, const QString &title)
    {
        QComboBox *combo = field(dialog, name)->comboBox();
        combo->setCurrentIndex(combo->findText(title));
    }

    // Reads the database and not the item, which proves that a save really arrived. The column
    // name is put into the statement as text, since a name cannot be bound as a parameter; callers
    // pass fixed names.
    QVariant stored(const QString &column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM EINSTELLUNGEN").arg(column));
    }

    // The click is delivered synchronously, so a save with its questions and messages is finished
    // when this returns.
    static void click(QPushButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
};

TEST_F(ClubSettings, TheRowIsShownInItsFields)
{
    auto dialog = openDialog();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Grundeinstellungen"));
    // The row as the user sees it: fees with a comma and two decimals (2.5 becomes "2,50", an
    // unset fee "0,00"), dates as day.month.year, and an unset date as an empty field.
    const std::pair<const char *, QString> shown[] = {
        {"txtBLZ", QStringLiteral("37050198")},
        {"txtBANKNAME", QStringLiteral("Sparkasse")},
        {"txtKONTO", QStringLiteral("12345")},
        {"txtWIRTSCHAFTSJAHR", QStringLiteral("4")},
        {"txtMITGLIEDSCHAFTINJAHREN", QStringLiteral("2020")},
        {"txtMAHNSTUFE1ANZTAGE", QStringLiteral("14")},
        {"txtMAHNGEBUEHR1", QStringLiteral("2,50")},
        {"txtMAHNGEBUEHR2", QStringLiteral("0,00")},
        {"txtFREISTELLUNGSBESCHEIDVOM", QStringLiteral("01.03.2025")},
        {"txtVORLAEUFIGEFREISTELLUNGAB", QString()},
        {"txtABSCHNITTSNR", QStringLiteral("12")},
        {"txtVEREINPLZ", QStringLiteral("50667")},
        {"txtVEREINORT", QStringLiteral("Köln")},
    };
    for (const auto &[name, value] : shown)
        EXPECT_EQ(text(*dialog, name), value) << name;
    // The box shows the template's title while Caption2 carries its number, here 5 for "Rechnung".
    EXPECT_EQ(chosenTemplate(*dialog, "txtRechnungsformular"), QStringLiteral("Rechnung"));
    EXPECT_EQ(field(*dialog, "txtRechnungsformular")->Caption2(), QStringLiteral("5"));
    // Level 1 holds 0 and level 2 holds -99; both mean that no template is chosen.
    EXPECT_EQ(chosenTemplate(*dialog, "txtVORLAGEMAHNSTUFE1"), QStringLiteral("<keine>"));
    EXPECT_EQ(chosenTemplate(*dialog, "txtVORLAGEMAHNSTUFE2"), QStringLiteral("<keine>"));
    EXPECT_EQ(chosenTemplate(*dialog, "txtVORLAGEMAHNSTUFE3"), QStringLiteral("Mahnung"));
    // Only the letter templates are offered, with "<keine>" first.
    EXPECT_EQ(field(*dialog, "txtVORLAGEMAHNSTUFE3")->comboBox()->count(), 4);
    // The check box speaks in "J" and "N", so the stored 1 must arrive as "J".
    EXPECT_EQ(dialog->bapi()->chkKZPOLITISCH()->Value(), QStringLiteral("J"));
    // The radio buttons run against the column: KZFREISTELLUNGVORLAEUFIG = 0 selects index 1, and
    // a true value selects index 0.
    EXPECT_FALSE(dialog->bapi()->optFreistellung(0)->isChecked());
    EXPECT_TRUE(dialog->bapi()->optFreistellung(1)->isChecked());
    // Filling the fields must not count as a change, or closing an untouched dialog would ask
    // whether to save.
    EXPECT_FALSE(dialog->IsDirty());

    // Without an item the dialog empties its fields. The fee then reads "0" rather than "0,00",
    // which tells this state from a row whose fee is zero.
    dialog->setParentObj(nullptr);
    EXPECT_EQ(text(*dialog, "txtBLZ"), QString());
    EXPECT_EQ(text(*dialog, "txtMAHNGEBUEHR1"), QStringLiteral("0"));
    EXPECT_EQ(field(*dialog, "txtRechnungsformular")->Caption2(), QString());
}

TEST_F(ClubSettings, AFirstMonthOutsideTheYearShowsAndSavesTheFirstMonth)
{
    // 0 and 13 are the nearest values on either side of the valid months 1 to 12.
    for (const int month : {0, 13}) {
        execute(QStringLiteral("UPDATE EINSTELLUNGEN SET MONATWIRTSCHAFTSJAHR = ?"), {month});
        application->Reload();
        auto dialog = openDialog();
        EXPECT_EQ(text(*dialog, "txtWIRTSCHAFTSJAHR"), QStringLiteral("1")) << month;
        // Only the street is edited. The month is left alone, so the 1 found in the column
        // afterwards comes from the save itself.
        setText(*dialog, "txtVEREINSTRASSE", QStringLiteral("Am Platz 1"));
        click(dialog->cmdSpeichern());
        EXPECT_FALSE(dialog->isVisible()) << month;
        EXPECT_EQ(stored(QStringLiteral("VEREINSTRASSE")).toString(), QStringLiteral("Am Platz 1")) << month;
        // The save writes the month shown, so the column holds a month again.
        EXPECT_EQ(stored(QStringLiteral("MONATWIRTSCHAFTSJAHR")).toInt(), 1) << month;
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(ClubSettings, ChangedValuesAreSavedAndReadBack)
{
    auto dialog = openDialog();
    // The spy must be connected before the save, as it records only signals sent after it exists.
    QSignalSpy saved(dialog.get(), &fEinstellungen::Saved);
    // A whole code: one that the dialog pads with zeros in front begins with 0, which no bank code does.
    setText(*dialog, "txtBLZ", QStringLiteral("20010020"));
    setText(*dialog, "txtVEREINSTRASSE", QStringLiteral("Sportweg 3"));
    // Leading zeros do not survive: "007" is stored as "7".
    setText(*dialog, "txtABSCHNITTSNR", QStringLiteral("007"));
    setText(*dialog, "txtMAHNSTUFE2ANZTAGE", QStringLiteral("28"));
    setText(*dialog, "txtMAHNGEBUEHR2", QStringLiteral("5,75"));
    setText(*dialog, "txtFREISTELLUNGSBESCHEIDVOM", QString());
    setText(*dialog, "txtVORLAEUFIGEFREISTELLUNGAB", QStringLiteral("15.06.2024"));
    // An emptied year is stored as 0, unlike an emptied date, which is stored as the zero date.
    setText(*dialog, "txtMITGLIEDSCHAFTINJAHREN", QString());
    chooseTemplate(*dialog, "txtRechnungsformular", QStringLiteral("<keine>"));
    chooseTemplate(*dialog, "txtVORLAGEMAHNSTUFE1_GESAMT", QStringLiteral("Mahnung"));
    // The click lands on the frame, not on a radio button. The frame itself has to select the
    // provisional option, index 0.
    QTest::mouseClick(dialog->bapi()->fraVorlaeufig(), Qt::LeftButton, Qt::KeyboardModifiers(), QPoint(200, 30));
    EXPECT_TRUE(dialog->bapi()->optFreistellung(0)->isChecked());
    dialog->bapi()->chkKZPOLITISCH()->setValue(QStringLiteral("N"));
    EXPECT_TRUE(dialog->IsDirty());

    click(dialog->cmdSpeichern());
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(saved.count(), 1);
    // The signal's first argument is "Kalvera " followed by the club's name.
    EXPECT_EQ(saved[0][0].toString(), QStringLiteral("Kalvera TSV Musterstadt"));

    // Untouched columns are listed too. MAHNGEBUEHR1 keeps 2.5, while VORLAGEMAHNSTUFE1 goes from
    // 0 to -99 although nobody touched it, because every "<keine>" is written as -99.
    const std::pair<const char *, QVariant> expected[] = {
        {"BLZ", QStringLiteral("20010020")},
        {"VEREINSTRASSE", QStringLiteral("Sportweg 3")},
        {"ABSCHNITTSNR", QStringLiteral("7")},
        {"MAHNSTUFE2ANZTAGE", 28},
        {"MAHNGEBUEHR2", 5.75},
        {"MAHNGEBUEHR1", 2.5},
        {"MITGLIEDSCHAFTINJAHREN", 0},
        {"RECHNUNGSVORLAGE", -99},
        {"VORLAGEMAHNSTUFE1", -99},
        {"VORLAGEMAHNSTUFE1_GESAMT", 7},
        {"VORLAGEMAHNSTUFE3", 7},
        {"KZFREISTELLUNGVORLAEUFIG", true},
        {"KZPOLITISCH", false},
        {"VEREIN", QStringLiteral("TSV Musterstadt")},
    };
    // Both sides are compared as text, so a flag has to read back as "true" or "false" and not as
    // a number.
    for (const auto &[column, value] : expected)
        EXPECT_EQ(stored(QLatin1String(column)).toString(), value.toString()) << column;
    // An emptied date clears it.
    application->Reload();
    EXPECT_TRUE(conv::isZeroDate(settings()->FREISTELLUNGSBESCHEIDVOM()));
    EXPECT_EQ(settings()->VORLAEUFIGEFREISTELLUNGAB().date(), QDate(2024, 6, 15));

    // Read back by a new dialog.
    auto again = openDialog();
    EXPECT_EQ(text(*again, "txtBLZ"), QStringLiteral("20010020"));
    EXPECT_EQ(text(*again, "txtMAHNGEBUEHR2"), QStringLiteral("5,75"));
    EXPECT_EQ(chosenTemplate(*again, "txtRechnungsformular"), QStringLiteral("<keine>"));
    EXPECT_FALSE(again->IsDirty());
}

TEST_F(ClubSettings, AnEmptyRegulationNumberIsStoredAsZero)
{
    auto dialog = openDialog();
    // The field started with "12", so a 0 in the column can only come from this save.
    setText(*dialog, "txtABSCHNITTSNR", QString());
    click(dialog->cmdSpeichern());
    EXPECT_EQ(stored(QStringLiteral("ABSCHNITTSNR")).toString(), QStringLiteral("0"));
}

TEST_F(ClubSettings, TheBankCodeLooksUpTheBankNameInTheAddresses)
{
    struct Case
    {
        // What is typed into the bank code field, then what code and bank name the dialog shows
        // once the field is left.
        QString typed;
        QString blz;
        QString bank;
    };
    // "1234" is padded to "00001234" and finds its bank. 99999999 belongs to no address, so the
    // name in the row, "Sparkasse", stays.
    const Case cases[] = {
        {QStringLiteral("1234"), QStringLiteral("00001234"), QStringLiteral("Volksbank Nord")},
        {QStringLiteral("99999999"), QStringLiteral("99999999"), QStringLiteral("Sparkasse")},
        // A club without its own account keeps the field empty.
        {QString(), QString(), QStringLiteral("Sparkasse")},
        // A quote in the code is a value, not a part of the statement.
        {QStringLiteral("1' OR '1"), QStringLiteral("1' OR '1"), QStringLiteral("Sparkasse")},
    };
    for (const Case &c : cases) {
        // Each case gets a new dialog on the same item. The second case expects "Sparkasse"
        // although the first put "Volksbank Nord" into its field, so unsaved text must not have
        // reached the item.
        auto dialog = openDialog();
        setText(*dialog, "txtBLZ", c.typed);
        dialog->bapi()->txtBLZ_LostFocus();
        EXPECT_EQ(text(*dialog, "txtBLZ"), c.blz) << c.typed.toStdString();
        EXPECT_EQ(text(*dialog, "txtBANKNAME"), c.bank) << c.typed.toStdString();
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(ClubSettings, ThePostcodeLooksUpTheFirstPlace)
{
    auto dialog = openDialog();
    setText(*dialog, "txtVEREINPLZ", QStringLiteral("20095"));
    dialog->bapi()->txtVEREINPLZ_LostFocus();
    const QString place = text(*dialog, "txtVEREINORT");
    // Both places share this postcode and either may come first, so the test accepts both.
    EXPECT_TRUE(place == QStringLiteral("Hamburg") || place == QStringLiteral("Altona")) << place.toStdString();
    // No address has this postcode; the place found before has to stay rather than be emptied.
    setText(*dialog, "txtVEREINPLZ", QStringLiteral("11111"));
    dialog->bapi()->txtVEREINPLZ_LostFocus();
    EXPECT_EQ(text(*dialog, "txtVEREINORT"), place);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(ClubSettings, AbbrechenDiscardsEveryChange)
{
    auto dialog = openDialog();
    setText(*dialog, "txtVEREINSTRASSE", QStringLiteral("Sportweg 3"));
    setText(*dialog, "txtBLZ", QStringLiteral("11112222"));
    click(dialog->cmdAbbrechen());
    EXPECT_FALSE(dialog->isVisible());
    // "Abbrechen" is itself the decision to discard, so no question may appear even though fields
    // were changed.
    EXPECT_TRUE(messages.empty());
    // The item is checked as well as the column: a value left behind in the item would show up in
    // the next dialog.
    EXPECT_EQ(settings()->VEREINSTRASSE(), QString());
    EXPECT_EQ(settings()->BLZ(), QStringLiteral("37050198"));
    EXPECT_EQ(stored(QStringLiteral("BLZ")).toString(), QStringLiteral("37050198"));
}

TEST_F(ClubSettings, ClosingWithChangesAsks)
{
    struct Case
    {
        // The answer given to the close question, whether the dialog is still open afterwards, the
        // street then seen, and the street in the database.
        const char *name;
        int answer;
        bool open;
        QString street;
        QString storedStreet;
    };
    const Case cases[] = {
        {"yes saves", platform::vbYes, false, QStringLiteral("Sportweg 3"), QStringLiteral("Sportweg 3")},
        {"no discards", platform::vbNo, false, QString(), QString()},
        {"cancel stays", platform::vbCancel, true, QStringLiteral("Sportweg 3"), QString()},
    };
    for (const Case &c : cases) {
        // Starts each case from an empty street, since the "yes" case before has saved one.
        execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREINSTRASSE = ''"));
        application->Reload();
        messages.clear();
        auto dialog = openDialog();
        setText(*dialog, "txtVEREINSTRASSE", QStringLiteral("Sportweg 3"));
        // close() asks and waits for the reply before it returns, so the answer has to be ready
        // here.
        answers = {c.answer};
        dialog->close();
        ASSERT_EQ(messages.size(), 1u) << c.name;
        EXPECT_EQ(messages[0].text, QStringLiteral("Aktuelle Änderungen wurden noch nicht gespeichert. Möchten Sie "
                                                   "jetzt Ihre Daten speichern?"));
        EXPECT_EQ(messages[0].style, platform::vbYesNoCancel | platform::vbQuestion) << c.name;
        EXPECT_EQ(messages[0].title, QStringLiteral("Frage"));
        EXPECT_EQ(dialog->isVisible(), c.open) << c.name;
        // While the dialog stays open the street is read from its field, otherwise from the item.
        // "Cancel" thus proves that the typed text is kept, and "no" that the item was not left
        // with it.
        EXPECT_EQ(c.open ? text(*dialog, "txtVEREINSTRASSE") : settings()->VEREINSTRASSE(), c.street) << c.name;
        EXPECT_EQ(stored(QStringLiteral("VEREINSTRASSE")).toString(), c.storedStreet) << c.name;
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(ClubSettings, ClosingWithoutChangesAsksNothing)
{
    auto dialog = openDialog();
    // Escape takes the closing path too; with nothing changed there is nothing to ask.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(messages.empty());
}

TEST_F(ClubSettings, ARowChangedMeanwhileIsOverwrittenOnlyWhenConfirmed)
{
    auto dialog = openDialog();
    // Changes the row's LAENDERUNG behind the open dialog. Leaving out Reload() is the point: the
    // item keeps the old value, and the save notices the difference.
    execute(QStringLiteral("UPDATE EINSTELLUNGEN SET LAENDERUNG = ?"), {QDateTime(QDate(2026, 12, 13), QTime(11, 0))});
    setText(*dialog, "txtVEREINSTRASSE", QStringLiteral("Sportweg 3"));
    answers = {platform::vbNo};
    click(dialog->cmdSpeichern());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer geändert. "
                                               "Möchten Sie trotzdem speichern?"));
    // The second button is the default, so pressing Enter by habit answers "Nein" and overwrites
    // nothing.
    EXPECT_EQ(messages[0].style, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(stored(QStringLiteral("VEREINSTRASSE")).toString(), QString());

    // The refused save left the values in the item; closing still asks, and "Nein" restores it.
    answers = {platform::vbNo};
    dialog->close();
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(settings()->VEREINSTRASSE(), QString());

    // Nothing was reloaded, so the item still differs from the row in LAENDERUNG. This time "Ja"
    // is ready as the answer, and the street is written.
    auto again = openDialog();
    setText(*again, "txtVEREINSTRASSE", QStringLiteral("Sportweg 3"));
    answers = {platform::vbYes};
    click(again->cmdSpeichern());
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(stored(QStringLiteral("VEREINSTRASSE")).toString(), QStringLiteral("Sportweg 3"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(ClubSettings, ATemplateNumberTooLargeForItsColumnIsReportedAndNothingIsWritten)
{
    auto dialog = openDialog();
    // A valid change beside the bad ones: if the save wrote part of the row, this street would
    // reach the column.
    setText(*dialog, "txtVEREINSTRASSE", QStringLiteral("Sportweg 3"));
    chooseTemplate(*dialog, "txtRechnungsformular", QStringLiteral("Spende groß"));
    // Two fields carry the oversized number, yet one error is expected for the whole save.
    chooseTemplate(*dialog, "txtRechnungsformular_Gesamt", QStringLiteral("Spende groß"));
    click(dialog->cmdSpeichern());
    ASSERT_EQ(errors.Count(), 1) << errorText();
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("bapiEINSTELLUNGEN"));
    EXPECT_TRUE(dialog->isVisible());
    // The refused save leaves Cancel() true and the dialog open, so the user can choose another
    // template.
    EXPECT_TRUE(dialog->Cancel());
    EXPECT_EQ(stored(QStringLiteral("VEREINSTRASSE")).toString(), QString());
    EXPECT_EQ(stored(QStringLiteral("RECHNUNGSVORLAGE")).toInt(), 5);
}

// The club's name, address and bank account are changed only by a user who holds "Grundeinstellungen ändern": for
// anyone else "Speichern" shows the right's message, writes nothing and keeps the dialog open with what was typed.
TEST_F(ClubSettings, SavingWithoutTheRightToChangeTheSettingsIsRefusedAndWritesNothing)
{
    // Takes right 53 away from everyone after SetUp granted it. No Reload() follows, so the
    // refusal depends on the right being read after this statement.
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = 53"));
    auto dialog = openDialog();
    setText(*dialog, "txtVEREIN", QStringLiteral("Fremder Verein"));
    setText(*dialog, "txtBLZ", QStringLiteral("20010020"));
    setText(*dialog, "txtKONTO", QStringLiteral("999999"));
    click(dialog->cmdSpeichern());
    EXPECT_EQ(lastMessage(), QStringLiteral("Sie besitzen kein Recht, die Grundeinstellungen zu ändern."));
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(dialog->isVisible());
    // The refusal must not reset the fields: the user's input is still there.
    EXPECT_EQ(text(*dialog, "txtKONTO"), QStringLiteral("999999"));
    EXPECT_EQ(stored(QStringLiteral("VEREIN")).toString(), QStringLiteral("TSV Musterstadt"));
    EXPECT_EQ(stored(QStringLiteral("BLZ")).toString(), QStringLiteral("37050198"));
    EXPECT_EQ(stored(QStringLiteral("KONTO")).toString(), QStringLiteral("12345"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace
