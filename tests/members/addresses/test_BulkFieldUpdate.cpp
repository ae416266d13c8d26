// The bulk field update dialog on the record window's small club: the field picked in its pick list, the value
// fields entered as the chosen field asks, the must-field check, the right, the range and the members-only scope,
// the rows counted and the one history entry of a run, and a run that fails halfway leaving nothing.

#include "RecordFixture.h"
#include "SelectionInput.h"
#include "UserInput.h"

#include "members/addresses/fMassendatenpflege.h"
#include "tavoro/core/clsApplication.h"

#include <QRadioButton>

namespace {

using members::addresses::fMassendatenpflege;

// Checks the dialog that writes one new value into a chosen field of many addresses, mostly
// through simulated typing, picking and clicking. Each test starts with a single field on offer,
// Beruf, and with two occupations spread over the four addresses so that a value range can
// separate them. A run needs a chosen field first, since the value fields stay locked until then,
// and a queued answer to its question. Results are read from the database as well as from the
// dialog's own count, its Cancel state and the last message. Tests that need other fields add them
// to the field table before choosing.
class BulkFieldUpdate : public RecordFixture
{
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        // The field table is emptied so that the pick list depends only on the rows a test puts
        // there.
        execute(QStringLiteral("DELETE FROM FELDER"));
        execute(QStringLiteral("INSERT INTO FELDER (ID, TABELLE, DBFELD, CAPTION, DATENTYP, KZMASSENDATENPFLEGE) "
                               "VALUES (7, 'ADRESSEN', 'BERUF', 'Beruf', 0, True)"));
        // Anna and Lea share one value although Lea is only a contact, so a run that forgot the
        // members-only scope would change her along with Anna.
        execute(QStringLiteral("UPDATE ADRESSEN SET BERUF = 'Lehrer' WHERE ID IN (?, ?)"), {anna, lea});
        execute(QStringLiteral("UPDATE ADRESSEN SET BERUF = 'Tischler' WHERE ID IN (?, ?)"), {jonas, deniz});
        dialog = std::make_unique<fMassendatenpflege>(application.get());
        dialog->show();
    }

    void TearDown() override
    {
        dialog.reset();
        RecordFixture::TearDown();
    }

    basisTextbox *field(const char *name) { return dialog->findChild<basisTextbox *>(QLatin1String(name)); }
    // Enters the text and then leaves the field. A failed entry is recorded under the field's
    // name, and the test goes on.
    void type(const char *name, const QString &text)
    {
        EXPECT_TRUE(userinput::typeAndLeave(*field(name), text)) << name;
    }
    // The field picked by its caption in the field's pick list.
    void chooseField(const char *caption)
    {
        EXPECT_TRUE(userinput::pickInList(*field("txtFELD"), QStringLiteral("CAPTION"), QString::fromUtf8(caption)))
            << caption;
    }
    // Queues a Yes for the question and clicks the real button, where other tests call the handler
    // directly. It can also be used when the run is expected to be refused before the question.
    void run()
    {
        answers = {platform::vbYes};
        EXPECT_TRUE(userinput::clickButton(*dialog, "cmdAusfuehren"));
    }
    QString beruf(qint32 id) { return stored(id, "BERUF").toString(); }
    // Counts the whole history, whatever the entry belongs to, so callers compare it with a count
    // taken before the run.
    qint32 historyRows() { return scalar(QStringLiteral("SELECT COUNT(*) FROM HISTORY")).toInt(); }

    std::unique_ptr<fMassendatenpflege> dialog;
};

TEST_F(BulkFieldUpdate, RefusesWithoutAFieldOrWithoutTheChosenSelection)
{
    auto *selectionField = dialog->findChild<basisTextbox *>(QStringLiteral("txtSelektion"));
    ASSERT_NE(selectionField, nullptr);
    EXPECT_TRUE(selectionField->ReadOnly()) << "all members are the scope when the dialog opens";
    EXPECT_TRUE(dialog->findChild<QRadioButton *>(QStringLiteral("optAlleMitglieder"))->isChecked());
    const QString mustFields =
        QStringLiteral("Es sind nicht alle Mussfelder ausgefüllt. Bitte korrigieren Sie Ihre Eingaben.");
    dialog->cmdAusfuehren_Click();
    EXPECT_EQ(lastMessage(), mustFields);
    // The new value cannot be entered before a field is chosen, because the field decides its
    // format, its allowed characters and its pick list.
    EXPECT_TRUE(dialog->findChild<basisTextbox *>(QStringLiteral("txtNEUERWERT"))->ReadOnly());

    chooseField("Beruf");
    ASSERT_TRUE(userinput::clickAtCentre(*dialog->findChild<QRadioButton *>(QStringLiteral("optSelektion"))));
    EXPECT_FALSE(selectionField->ReadOnly());
    // The refusal has the same wording as the one before, so the old message must not be left to
    // satisfy the check.
    messages.clear();
    // The new value is still empty here, but that alone is allowed, as the last case of the range
    // test shows. The refusal therefore comes from the missing selection.
    dialog->cmdAusfuehren_Click();
    EXPECT_EQ(lastMessage(), mustFields) << "the scope of a selection needs the selection";
    EXPECT_EQ(beruf(anna), QStringLiteral("Lehrer"));
}

TEST_F(BulkFieldUpdate, ASelectionLimitsTheUpdateToItsMembers)
{
    const auto board = savedSelection(QStringLiteral("Vorstand"), {anna, jonas});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    chooseField("Beruf");
    type("txtNEUERWERT", QStringLiteral("Vorstand"));
    ASSERT_TRUE(userinput::clickAtCentre(*dialog->findChild<QRadioButton *>(QStringLiteral("optSelektion"))));
    ASSERT_TRUE(userinput::chooseSelection(*field("txtSelektion"), QStringLiteral("Vorstand")));
    answers = {platform::vbYes};
    dialog->cmdAusfuehren_Click();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    // Anna and Jonas are counted. Deniz is a member too, and without the selection the count would
    // be 3.
    EXPECT_EQ(dialog->ChangedRows(), 2);
    EXPECT_EQ(beruf(anna), QStringLiteral("Vorstand"));
    EXPECT_EQ(beruf(jonas), QStringLiteral("Vorstand"));
    EXPECT_EQ(beruf(deniz), QStringLiteral("Tischler")) << "a member outside the selection keeps his value";
}

TEST_F(BulkFieldUpdate, SetsTheFieldOfTheMembersInTheRangeAndCountsThem)
{
    // Either bound may be left empty, which leaves that side open. From M upwards takes Tischler,
    // so Jonas and Deniz change and the count is 2. Up to M takes Lehrer, which Anna and Lea both
    // have, but Lea is a contact and the count is 1. The last case empties the field: an empty new
    // value is written like any other.
    const struct
    {
        const char *von;
        const char *bis;
        const char *neu;
        qint32 changed;
        const char *anna, *jonas, *lea, *deniz; // Lea is a contact: never changed
    } cases[] = {
        {"", "", "Trainer", 3, "Trainer", "Trainer", "Lehrer", "Trainer"},
        {"M", "", "Koch", 2, "Lehrer", "Koch", "Lehrer", "Koch"},
        {"", "M", "Koch", 1, "Koch", "Tischler", "Lehrer", "Tischler"},
        {"", "", "", 3, "", "", "Lehrer", ""},
    };
    for (const auto &c : cases) {
        // The previous round has overwritten the occupations, so the starting values are restored
        // before the bounds are applied again.
        execute(QStringLiteral("UPDATE ADRESSEN SET BERUF = 'Lehrer' WHERE ID IN (?, ?)"), {anna, lea});
        execute(QStringLiteral("UPDATE ADRESSEN SET BERUF = 'Tischler' WHERE ID IN (?, ?)"), {jonas, deniz});
        // A new dialog starts each round without the field, bounds and count of the round before.
        dialog = std::make_unique<fMassendatenpflege>(application.get());
        dialog->show();
        chooseField("Beruf");
        type("txtWERTVON", QString::fromUtf8(c.von));
        type("txtWERTBIS", QString::fromUtf8(c.bis));
        type("txtNEUERWERT", QString::fromUtf8(c.neu));
        const qint32 before = historyRows();
        answers = {platform::vbYes};
        dialog->cmdAusfuehren_Click();
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_FALSE(dialog->Cancel()) << c.von << c.bis;
        EXPECT_EQ(dialog->ChangedRows(), c.changed) << c.von << c.bis;
        EXPECT_EQ(lastMessage(), QStringLiteral("Es wurden %1 Datensätze geändert.").arg(c.changed));
        // One entry stands for the whole run, however many addresses changed: three changed rows
        // still add one.
        EXPECT_EQ(historyRows(), before + 1);
        EXPECT_EQ(beruf(anna), QString::fromUtf8(c.anna)) << c.von << c.bis;
        EXPECT_EQ(beruf(jonas), QString::fromUtf8(c.jonas)) << c.von << c.bis;
        EXPECT_EQ(beruf(lea), QString::fromUtf8(c.lea)) << c.von << c.bis;
        EXPECT_EQ(beruf(deniz), QString::fromUtf8(c.deniz)) << c.von << c.bis;
    }
}

TEST_F(BulkFieldUpdate, ANoOrAMissingRightChangesNothing)
{
    chooseField("Beruf");
    type("txtNEUERWERT", QStringLiteral("Trainer"));
    answers = {platform::vbNo};
    dialog->cmdAusfuehren_Click();
    EXPECT_EQ(beruf(anna), QStringLiteral("Lehrer"));
    EXPECT_TRUE(dialog->Cancel());

    // The right is taken away while the dialog is open, so it must be checked at the click and not
    // only on opening.
    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = 102"));
    messages.clear();
    // A Yes is waiting this time, so nothing but the missing right can keep the update from going
    // through.
    answers = {platform::vbYes};
    dialog->cmdAusfuehren_Click();
    EXPECT_EQ(messages.size(), 1u); // the right's message, no question
    EXPECT_EQ(beruf(anna), QStringLiteral("Lehrer"));
}

TEST_F(BulkFieldUpdate, TheValueFieldsAreEnteredAsTheChosenFieldAsks)
{
    // Three kinds of field join Beruf: a date, a number chosen from a list by its name, and a text
    // limited to digits. The list shows NAME but has NR as its return key.
    execute(QStringLiteral(
        "INSERT INTO FELDER (ID, TABELLE, DBFELD, CAPTION, DATENTYP, CONTROLTYP, KZMASSENDATENPFLEGE, AUSWAHLSQL, "
        "AUSWAHLDISPLAYFIELDS, AUSWAHLRETURNFIELD, AUSWAHLRETURNKEYFIELD, BUTTONCAPTION, ALLOWEDCHARS) VALUES "
        "(8, 'ADRESSEN', 'GEBTAG', 'Geburtsdatum', 3, 0, True, NULL, NULL, NULL, NULL, NULL, NULL), "
        "(9, 'ADRESSEN', 'WOHNGEBIET', 'Wohngebiet', 1, 0, True, 'SELECT NR, NAME FROM STAMM2 WHERE ART = ''WO'' "
        "ORDER BY NAME', 'NR;Nr|NAME;Name', 'NAME', 'NR', 'Wählen', NULL), "
        "(10, 'ADRESSEN', 'PLZ', 'Postleitzahl', 0, 0, True, NULL, NULL, NULL, NULL, NULL, '0123456789')"));
    execute(QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (9501, 'WO', 3, 'Nordstadt'), "
                           "(9502, 'WO', 4, 'Südstadt')"));
    // The expected input format equals the DATENTYP of the field's row: 3 for the date, 1 for the
    // number, 0 for the texts. In the third case the letter is dropped because only digits are
    // allowed, so 34a117 becomes 34117.
    const struct
    {
        const char *caption;
        int inputFormat;
        bool pickList;
        const char *typed;
        const char *shown; // what the key filter let in
    } cases[] = {
        {"Geburtsdatum", 3, false, "01.02.2001", "01.02.2001"},
        {"Wohngebiet", 1, true, "7", "7"},
        {"Postleitzahl", 0, false, "34a117", "34117"},
        {"Beruf", 0, false, "Koch", "Koch"},
    };
    // All cases use the same dialog, so each choice must also undo the previous one. The pick list
    // has to be gone when Postleitzahl follows Wohngebiet, and letters must be accepted again when
    // Beruf follows Postleitzahl.
    for (const auto &c : cases) {
        chooseField(c.caption);
        for (const char *name : {"txtWERTVON", "txtWERTBIS", "txtNEUERWERT"}) {
            basisTextbox *value = field(name);
            EXPECT_FALSE(value->ReadOnly()) << c.caption << name;
            EXPECT_EQ(value->InputFormat(), c.inputFormat) << c.caption << name;
            // A pick list counts as present only with both a button caption and a query; either
            // one alone would not do.
            EXPECT_EQ(!value->ButtonCaption().isEmpty() && !value->AuswahlSQL().isEmpty(), c.pickList)
                << c.caption << name;
        }
        // The 7 typed for Wohngebiet matches neither entry, 3 or 4, and still stays in the field
        // after leaving it.
        type("txtNEUERWERT", QString::fromUtf8(c.typed));
        EXPECT_EQ(field("txtNEUERWERT")->Text(), QString::fromUtf8(c.shown)) << c.caption;
    }

    // A field whose list shows names writes the chosen entry's number.
    chooseField("Wohngebiet");
    EXPECT_EQ(field("txtNEUERWERT")->Text(), QString()) << "another field empties the value";
    ASSERT_TRUE(userinput::pickInList(*field("txtNEUERWERT"), QStringLiteral("NAME"), QStringLiteral("Nordstadt")));
    EXPECT_EQ(field("txtNEUERWERT")->Text(), QStringLiteral("Nordstadt"));
    run();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    // The bounds are empty, so all three members are written. The field shows Nordstadt, while the
    // column receives its NR, 3, and not the row's ID, 9501.
    EXPECT_EQ(dialog->ChangedRows(), 3);
    EXPECT_EQ(stored(anna, "WOHNGEBIET").toInt(), 3);
    EXPECT_EQ(stored(deniz, "WOHNGEBIET").toInt(), 3);
}

TEST_F(BulkFieldUpdate, DeletingTheFieldLocksAndEmptiesTheValues)
{
    chooseField("Beruf");
    type("txtNEUERWERT", QStringLiteral("Trainer"));
    // The key goes to the inner input widget of the field, as it would from a user, so the dialog
    // has to react to the deletion itself.
    EXPECT_TRUE(userinput::pressKey(*field("txtFELD")->input(), Qt::Key_Delete));
    for (const char *name : {"txtWERTVON", "txtWERTBIS", "txtNEUERWERT"}) {
        EXPECT_TRUE(field(name)->ReadOnly()) << name;
        EXPECT_EQ(field(name)->Text(), QString()) << name;
    }
    // The Yes queued by the helper must not matter: with no field chosen, the must-field check
    // ends the run.
    run();
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Es sind nicht alle Mussfelder ausgefüllt. Bitte korrigieren Sie Ihre Eingaben."));
}

TEST_F(BulkFieldUpdate, ARunThatFailsHalfwayLeavesNothingOfIt)
{
    // Every address is written, then the run's history entry fails: the rollback must give every address back.
    execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON HISTORY BEGIN SELECT RAISE(ABORT, 'gesperrt'); "
                           "END"));
    // Taken before the run, so that an unchanged count shows that no entry of it remained.
    const qint32 before = historyRows();
    chooseField("Beruf");
    type("txtNEUERWERT", QStringLiteral("Trainer"));
    run();
    EXPECT_GE(errors.Count(), 1);
    // The count must not report the addresses written before the failure, since the rollback has
    // taken them back.
    EXPECT_EQ(dialog->ChangedRows(), 0);
    EXPECT_EQ(beruf(anna), QStringLiteral("Lehrer"));
    EXPECT_EQ(beruf(jonas), QStringLiteral("Tischler"));
    EXPECT_EQ(beruf(deniz), QStringLiteral("Tischler"));
    EXPECT_EQ(historyRows(), before);
    // Looks at the whole table, so Lea, who is not checked by name above, is covered too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE BERUF = 'Trainer'")).toInt(), 0);
}

} // namespace
