#include "MasterDataFixture.h"
#include "SqliteShell.h"

#include "accounting/masterdata/fFIBUBuchungstexte.h"
#include "accounting/masterdata/fFIBUBuchungstexteDetails.h"
#include "fibu/posting/clsFIBUBUCHUNGSVORLAGEN.h"

#include <QLabel>

#include <functional>
#include <memory>

using accounting::masterdata::fFIBUBuchungstexte;
using accounting::masterdata::fFIBUBuchungstexteDetails;

class BookingTemplateScreens : public MasterDataFixture
{
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        yearRow(QStringLiteral("INSERT INTO BUCHUNGSVORLAGEN (ID, BUCHTEXT, BETRAG, SOLLKONTO, HABENKONTO, NR_STEUER, "
                               "KOSTENSTELLE1) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {{41, QStringLiteral("Hallenmiete"), -250.0, 1000, 4900, 0, QString()}});
        texts = year->Buchungstexte();
    }

    static QString label(QWidget &window, const char *name)
    {
        return window.findChild<QLabel *>(QLatin1String(name))->text();
    }
    // The field left: what its MyValidate handlers make of it.
    static bool leave(basisTextbox &field)
    {
        bool cancel = false;
        Q_EMIT field.MyValidate(cancel);
        return !cancel;
    }

    std::shared_ptr<clsFIBUBUCHUNGSVORLAGEN> texts;
};

TEST_F(BookingTemplateScreens, TheDialogChecksContraAccountTaxKeyAndCostCentre)
{
    fFIBUBuchungstexteDetails dialog;
    dialog.setReadOnly(false);
    dialog.setParentObj(texts->Add(pattern::StatusNew));
    const auto &f = dialog.fields();

    // Contra account: 0 and an account of the year pass; a number the year lacks is refused with the cursor kept.
    struct AccountCase
    {
        const char *typed;
        bool passes;
        const char *name;
    };
    for (const AccountCase &test :
         {AccountCase{"0", true, ""}, AccountCase{"8400", true, "Erlöse 19 %"}, AccountCase{"8401", false, ""}}) {
        messages.clear();
        f.txtGEGENKONTO->setText(QString::fromUtf8(test.typed));
        EXPECT_EQ(leave(*f.txtGEGENKONTO), test.passes) << test.typed;
        EXPECT_EQ(messages.empty(), test.passes) << test.typed;
        if (!test.passes) {
            EXPECT_EQ(lastMessage(),
                      QStringLiteral("Kontonummer ist nicht gültig, bitte wiederholen Sie Ihre Eingabe"));
        } else if (*test.name) {
            EXPECT_EQ(label(dialog, "lblHABENKONTOBEZ"), QString::fromUtf8(test.name));
        }
    }
    // 8400 brought its default tax key 3 along, shown by its name alone.
    f.txtGEGENKONTO->setText(QStringLiteral("8400"));
    leave(*f.txtGEGENKONTO);
    EXPECT_EQ(f.txtSTEUER->Text(), QStringLiteral("3"));
    EXPECT_EQ(label(dialog, "lblSteuerdetails"), QStringLiteral("Umsatzsteuer"));

    // Tax key: a key of the year shows name and rate, a number without a key leaves no key.
    f.txtSTEUER->setText(QStringLiteral("3"));
    leave(*f.txtSTEUER);
    EXPECT_EQ(label(dialog, "lblSteuerdetails"), QStringLiteral("Umsatzsteuer  /  19,00 %"));
    EXPECT_EQ(f.txtSTEUER->Caption2(), QStringLiteral("3"));
    f.txtSTEUER->setText(QStringLiteral("9"));
    leave(*f.txtSTEUER);
    EXPECT_TRUE(label(dialog, "lblSteuerdetails").isEmpty());
    EXPECT_TRUE(f.txtSTEUER->Caption2().isEmpty());

    // Cost centre: a known number shows the name with the number in front; an unknown one is emptied with a
    // message; an empty field is cleared silently on leaving, but refused on Enter.
    messages.clear();
    f.txtKostenstelle->setText(QStringLiteral("10"));
    EXPECT_TRUE(leave(*f.txtKostenstelle));
    EXPECT_EQ(f.txtKostenstelle->Text(), QStringLiteral("Jugend"));
    EXPECT_EQ(f.txtKostenstelle->TextBeforeControl(), QStringLiteral("10"));
    EXPECT_EQ(f.txtKostenstelle->Caption2(), QStringLiteral("10"));
    EXPECT_TRUE(leave(*f.txtKostenstelle)) << "the name shown stays";
    EXPECT_EQ(f.txtKostenstelle->Caption2(), QStringLiteral("10"));
    f.txtKostenstelle->setText(QStringLiteral("20")); // a cost unit's number, no cost centre's
    EXPECT_FALSE(dialog.resolveCostCentre(false));
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Die Nummer der Kostenstelle ist nicht gültig, bitte korrigieren Sie Ihre Eingabe."));
    EXPECT_TRUE(f.txtKostenstelle->Text().isEmpty());
    messages.clear();
    EXPECT_TRUE(dialog.resolveCostCentre(false));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(dialog.resolveCostCentre(true));
    EXPECT_EQ(messages.size(), 1u);
    dialog.XX_Abbrechen();
}

TEST_F(BookingTemplateScreens, SavingStoresTheKeysAndRefusesWhatTheFieldsRefuse)
{
    fFIBUBuchungstexte window;
    window.setParentObj(texts);
    formScript = [this](QDialog &form) {
        auto &dialog = static_cast<fFIBUBuchungstexteDetails &>(form);
        const auto &f = dialog.fields();
        // Saved without a text: the required field's message, the dialog stays.
        f.txtGEGENKONTO->setText(QStringLiteral("8400"));
        click(form, "cmdOK");
        EXPECT_TRUE(dialog.Cancel());
        EXPECT_EQ(lastMessage(),
                  QStringLiteral("Das Feld BUCHUNGSTEXT ist ein Pflichtfeld, bitte korrigieren Sie Ihre Eingabe"));
        f.txtBUCHTEXT->setText(QStringLiteral("Trikotverkauf"));
        // A contra account typed but never left is still refused by "OK".
        f.txtGEGENKONTO->setText(QStringLiteral("7777"));
        click(form, "cmdOK");
        EXPECT_TRUE(dialog.Cancel());
        EXPECT_EQ(lastMessage(), QStringLiteral("Kontonummer ist nicht gültig, bitte wiederholen Sie Ihre Eingabe"));
        f.txtGEGENKONTO->setText(QStringLiteral("8400"));
        f.txtBETRAG->setText(QStringLiteral("119,00"));
        f.txtSTEUER->setText(QStringLiteral("3"));
        leave(*f.txtSTEUER);
        f.txtKostenstelle->setText(QStringLiteral("10"));
        leave(*f.txtKostenstelle);
        click(form, "cmdOK");
        EXPECT_FALSE(dialog.Cancel());
    };
    window.XX_Neuanlage();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(
        yearScalar(QStringLiteral("SELECT HABENKONTO FROM BUCHUNGSVORLAGEN WHERE BUCHTEXT = 'Trikotverkauf'")).toInt(),
        8400);
    EXPECT_EQ(
        yearScalar(QStringLiteral("SELECT NR_STEUER FROM BUCHUNGSVORLAGEN WHERE BUCHTEXT = 'Trikotverkauf'")).toInt(),
        3);
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT KOSTENSTELLE1 FROM BUCHUNGSVORLAGEN WHERE BUCHTEXT = "
                                        "'Trikotverkauf'"))
                  .toString(),
              QStringLiteral("10"));
    EXPECT_EQ(
        yearScalar(QStringLiteral("SELECT BETRAG FROM BUCHUNGSVORLAGEN WHERE BUCHTEXT = 'Trikotverkauf'")).toDouble(),
        119.0);
}

// Another program holds the year's file as a new template is opened and its tax key, cost centre and contra account
// are typed: a key that could not be read is neither refused ("nicht gültig") nor dropped, and the year's tax keys,
// which the dialog could not read as it opened, are not kept as none. Each field keeps what was typed and says that the
// file is in use; once the other program has let go, leaving the field finds the key, and "OK" stores both, as the
// sqlite3 shell reads.
TEST_F(BookingTemplateScreens, AKeyThatCouldNotBeReadIsNeitherRefusedNorDropped)
{
    const QString yearFile = year->myDbLayer()->DBName();
    ASSERT_TRUE(year->myDbLayer()->ExecuteNative(QStringLiteral("PRAGMA busy_timeout = 200"), {},
                                                 QStringLiteral("Test"), QStringLiteral("wait")));
    fFIBUBuchungstexte window;
    window.setParentObj(texts);
    auto other = std::make_unique<sqliteshell::Holder>(yearFile, QStringLiteral("BEGIN EXCLUSIVE"));
    ASSERT_TRUE(other->held());
    formScript = [&](QDialog &form) {
        auto &dialog = static_cast<fFIBUBuchungstexteDetails &>(form);
        const auto &f = dialog.fields();
        f.txtBUCHTEXT->setText(QStringLiteral("Trikotverkauf"));
        f.txtBETRAG->setText(QStringLiteral("119,00"));
        const struct
        {
            basisTextbox *field;
            const char *typed;
            std::function<QString()> shown;
            const char *found;
        } keys[] = {
            {f.txtSTEUER, "3", [&dialog] { return label(dialog, "lblSteuerdetails"); }, "Umsatzsteuer  /  19,00 %"},
            {f.txtKostenstelle, "10", [&f] { return f.txtKostenstelle->Text(); }, "Jugend"},
            {f.txtGEGENKONTO, "8400", [&dialog] { return label(dialog, "lblHABENKONTOBEZ"); }, "Erlöse 19 %"},
        };
        for (const auto &key : keys) {
            SCOPED_TRACE(key.field->objectName().toStdString());
            messages.clear();
            key.field->setText(QLatin1String(key.typed));
            const QString keyBefore = key.field->Caption2();
            leave(*key.field);
            ASSERT_EQ(messages.size(), 1u) << lastMessage().toStdString();
            EXPECT_EQ(messages[0].text,
                      QStringLiteral("Die Eingabe wurde nicht geprüft: die Mitgliederdatenbank oder die Datei des "
                                     "Buchungsjahres wird gerade von einem anderen Benutzer oder Programm verwendet. "
                                     "Bitte bestätigen Sie sie in einem Augenblick noch einmal."));
            EXPECT_EQ(key.field->Text(), QLatin1String(key.typed));
            EXPECT_EQ(key.field->Caption2(), keyBefore);
        }
        other.reset();
        errors.Clear();
        for (const auto &key : keys) {
            SCOPED_TRACE(key.field->objectName().toStdString());
            messages.clear();
            leave(*key.field);
            EXPECT_TRUE(messages.empty()) << lastMessage().toStdString();
            EXPECT_EQ(key.shown(), QString::fromUtf8(key.found));
        }
        click(form, "cmdOK");
        EXPECT_FALSE(dialog.Cancel()) << lastMessage().toStdString();
    };
    window.XX_Neuanlage();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(sqliteshell::value(yearFile, QStringLiteral("SELECT NR_STEUER || '|' || KOSTENSTELLE1 FROM "
                                                          "BUCHUNGSVORLAGEN WHERE ID <> 41")),
              QStringLiteral("3|10"));
}

TEST_F(BookingTemplateScreens, TheListsCommandsWithAndWithoutAChosenTemplate)
{
    fFIBUBuchungstexte window;
    window.setParentObj(texts);
    // No row: every command that needs one says so.
    window.Grid()->setRow(0);
    for (const auto command :
         {&fFIBUBuchungstexte::XX_Bearbeiten, &fFIBUBuchungstexte::XX_Kopieren, &fFIBUBuchungstexte::XX_Loeschen}) {
        messages.clear();
        (window.*command)();
        EXPECT_EQ(lastMessage(), QStringLiteral("Es wurde kein Buchungstext ausgewählt."));
    }
    EXPECT_TRUE(formsShown.isEmpty());

    // "Kopieren" opens on a copy carrying the source's values; "Abbrechen" gives it up again.
    choose(*window.Grid(), 1);
    formScript = [](QDialog &form) {
        auto &dialog = static_cast<fFIBUBuchungstexteDetails &>(form);
        EXPECT_EQ(dialog.fields().txtBUCHTEXT->Text(), QStringLiteral("Hallenmiete"));
        EXPECT_EQ(dialog.fields().txtBETRAG->Text(), QStringLiteral("-250,00"));
        EXPECT_EQ(dialog.fields().txtGEGENKONTO->Text(), QStringLiteral("4900"));
        click(form, "cmdAbbrechen");
    };
    window.XX_Kopieren();
    EXPECT_EQ(texts->CountAll(), 1);

    // "Löschen" asks first; "Nein" keeps the template, "Ja" deletes it.
    formScript = {};
    choose(*window.Grid(), 1);
    answers = {platform::vbNo};
    window.XX_Loeschen();
    EXPECT_EQ(lastMessage(), QStringLiteral("Buchungstext wirklich löschen?"));
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSVORLAGEN")).toInt(), 1);
    answers = {platform::vbYes};
    window.XX_Loeschen();
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSVORLAGEN")).toInt(), 0);
    EXPECT_EQ(texts->CountAll(), 0);
}
