// The user's default values: the entry dialog's rules (field, value, one default per field whoever owns it), the
// value field shaped by the chosen field, view and edit modes, and new defaults that are cancelled or saved.

#include "UserInput.h"
#include "UsersClubFixture.h"

#include "controls/basisTextbox.h"
#include "members/catalogues/bapiSTAMMVORBELEGUNG.h"
#include "members/catalogues/fSTAMMVorbelegung.h"
#include "members/catalogues/fSTAMMVorbelegungDetails.h"
#include "platform/Clock.h"
#include "platform/DataGrid.h"
#include "tavoro/masterdata/clsVORBELEGUNGEN.h"

#include <QPushButton>

namespace {

using members::catalogues::bapiSTAMMVORBELEGUNG;
using members::catalogues::fSTAMMVorbelegung;

// Fields of the dictionary that take defaults, by the caption the pick list shows: the salutation (with its list)
// and the town.
const char *const fieldAnrede = "Anrede";
const char *const fieldOrt = "Ort";

// Each test sets a form script first and then calls a page action, which opens the dialog and runs
// the script on it. Results are checked both in the page's list and in the table, because the list
// leaves out other users' defaults while the table holds them all.
class DefaultValues : public UsersClubFixture
{
protected:
    void SetUp() override
    {
        UsersClubFixture::SetUp();
        // The defaults saved by the tests are looked up under this user name.
        createUser(QStringLiteral("admin"));
        // Another user's default for the town: a field has one default, whoever owns it.
        execute(QStringLiteral("INSERT INTO VORBELEGUNGEN (ID, USER, ID_FELD, WERT) VALUES (9001, 'kassierer', 10, "
                               "'Bonn')"));
        // The row above went straight into the database, so the application has to read its data
        // anew before the window is given the list.
        application->Reload();
        window = std::make_unique<fSTAMMVorbelegung>();
        window->setParentObj(application->Vorbelegungen());
        page = window->page();
    }

    // Gives null for a name the form lacks; the callers use the result unchecked.
    static basisTextbox *field(QDialog &form, const char *name)
    {
        return form.findChild<basisTextbox *>(QLatin1String(name));
    }

    // The field chosen by its caption in the field name's pick list.
    static void chooseField(QDialog &form, const char *caption)
    {
        EXPECT_TRUE(userinput::pickInList(*field(form, "txtFELD"), QStringLiteral("CAPTION"), QLatin1String(caption)))
            << caption;
    }

    // Counts the rows of all users, so it starts at 1 with the other user's default and not at 0.
    qint32 stored() { return scalar(QStringLiteral("SELECT COUNT(*) FROM VORBELEGUNGEN")).toInt(); }

    void TearDown() override
    {
        // The window works on a list that belongs to the application, so it goes before the base
        // class takes its turn at clearing up.
        window.reset();
        UsersClubFixture::TearDown();
    }

    std::unique_ptr<fSTAMMVorbelegung> window;
    // Obtained from the window and not owned here; it must not be used once the window is reset.
    bapiSTAMMVORBELEGUNG *page = nullptr;
};

TEST_F(DefaultValues, NewDefaultsFollowTheDialogRules)
{
    // The third case is refused because of the other user's row for field 10. The case that saves
    // comes last, so the refusals are tried while field 6 is still free.
    const struct
    {
        const char *field; // nullptr: none chosen
        const char *value;
        const char *message; // the refusal, or nullptr when saved
    } cases[] = {
        {nullptr, "Herr", "Das Feld FELDNAME muss gefüllt sein"},
        {fieldAnrede, "", "Das Feld FELDINHALT muss gefüllt sein"},
        {fieldOrt, "Köln", "Die Vorbelegung ist bereits vergeben."},
        {fieldAnrede, "Herr", nullptr},
    };
    for (const auto &c : cases) {
        messages.clear();
        const qint32 before = stored();
        QString today;
        // Runs inside XX_Neuanlage below, which is why it can capture the loop's locals by
        // reference.
        formScript = [&](QDialog &form) {
            form.show();
            today = field(form, "txtDATUM")->Text();
            // The field comes before the value, since choosing a field empties the value.
            if (c.field)
                chooseField(form, c.field);
            EXPECT_TRUE(userinput::typeAndLeave(*field(form, "txtWERT"), QString::fromUtf8(c.value)));
            EXPECT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
            // After a refusal the dialog is still open and has to be cancelled, which also
            // discards the new entry.
            if (form.result() != QDialog::Accepted) {
                EXPECT_TRUE(userinput::clickButton(form, "cmdAbbrechen"));
            }
        };
        page->XX_Neuanlage();
        EXPECT_EQ(today, platform::now().date().toString(QStringLiteral("dd.MM.yyyy")));
        if (c.message) {
            ASSERT_FALSE(messages.empty()) << c.message;
            // The first message is compared, so a later one, for instance on cancelling, would not
            // hide the refusal.
            EXPECT_EQ(messages.front().text, QString::fromUtf8(c.message));
            EXPECT_EQ(stored(), before) << c.message;
        } else {
            EXPECT_EQ(stored(), before + 1);
            // Finding the row by field 6 and user checks that the number behind the caption and
            // the owner were both stored, not just the value.
            EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM VORBELEGUNGEN WHERE ID_FELD = 6 AND USER = 'admin'"))
                          .toString(),
                      QStringLiteral("Herr"));
        }
    }
    // The cancelled defaults left the list; the saved one is in it.
    ASSERT_EQ(application->Vorbelegungen()->CountAll(), 1);
    // Grid rows count from 1, so this is the first entry.
    EXPECT_EQ(page->Grid()->CellText(1, QStringLiteral("FELD")), QStringLiteral("Anrede"));
}

TEST_F(DefaultValues, ChoosingAFieldShapesAndEmptiesTheValue)
{
    formScript = [&](QDialog &form) {
        form.show();
        basisTextbox *value = field(form, "txtWERT");
        chooseField(form, fieldAnrede);
        EXPECT_EQ(field(form, "txtFELD")->Text(), QStringLiteral("Anrede"));
        EXPECT_EQ(field(form, "txtFELD")->Caption2(), QStringLiteral("6")) << "the field keeps the chosen number";
        EXPECT_FALSE(value->AuswahlSQL().isEmpty());
        // Gives the value something to lose when the field is changed next.
        EXPECT_TRUE(userinput::typeAndLeave(*value, QStringLiteral("Frau")));
        chooseField(form, fieldOrt);
        // The caption is shown while the number is kept beside it: 10 is the ID_FELD of the town,
        // as in the row inserted by SetUp.
        EXPECT_EQ(field(form, "txtFELD")->Caption2(), QStringLiteral("10"));
        EXPECT_TRUE(value->AuswahlSQL().isEmpty());
        EXPECT_EQ(value->Text(), QString());
        EXPECT_TRUE(userinput::clickButton(form, "cmdAbbrechen"));
    };
    page->XX_Neuanlage();
    // The cancelled entry is gone, and the other user's default is not counted although it is
    // still in the table.
    EXPECT_EQ(application->Vorbelegungen()->CountAll(), 0);
}

TEST_F(DefaultValues, AnExistingDefaultOpensForViewingUntilBearbeiten)
{
    execute(QStringLiteral("INSERT INTO VORBELEGUNGEN (ID, USER, ID_FELD, WERT) VALUES (9002, 'admin', 6, 'Herr')"));
    application->Reload();
    // After the reload the window is handed the list again, so that the new row appears in its
    // grid.
    window->setParentObj(application->Vorbelegungen());
    // Selects the entry that XX_ShowProperties opens and, further down, XX_Loeschen deletes.
    page->Grid()->setRow(1);
    formScript = [&](QDialog &form) {
        EXPECT_TRUE(field(form, "txtWERT")->ReadOnly());
        EXPECT_TRUE(field(form, "txtFELD")->ReadOnly());
        EXPECT_TRUE(form.findChild<QPushButton *>(QStringLiteral("cmdSpeichern"))->isHidden());
        EXPECT_EQ(form.findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->text(), QStringLiteral("Schließen"));
        // An old row without a date shows none.
        EXPECT_EQ(field(form, "txtDATUM")->Text(), QString());
        // Switches the same dialog from viewing to editing; the fields and the save button are
        // checked on both sides of this click.
        form.findChild<QPushButton *>(QStringLiteral("cmdBearbeiten"))->click();
        EXPECT_FALSE(field(form, "txtWERT")->ReadOnly());
        EXPECT_FALSE(form.findChild<QPushButton *>(QStringLiteral("cmdSpeichern"))->isHidden());
        field(form, "txtWERT")->setText(QStringLiteral("Frau"));
        form.findChild<QPushButton *>(QStringLiteral("cmdSpeichern"))->click();
    };
    page->XX_ShowProperties();
    // One form in all: editing did not open a second dialog.
    EXPECT_EQ(formsShown.size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM VORBELEGUNGEN WHERE ID = 9002")).toString(),
              QStringLiteral("Frau"));
    // The reply to the confirmation must be waiting before the deletion asks for it.
    answers = {platform::vbYes};
    page->XX_Loeschen();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VORBELEGUNGEN WHERE ID = 9002")).toInt(), 0);
}

} // namespace
