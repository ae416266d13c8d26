// The bulk field update dialog on the record window's small club: the must-field check, the right, the range and
// the members-only scope, the rows counted and the one history entry of a run.

#include "../record/RecordFixture.h"

#include "members/addresses/fMassendatenpflege.h"
#include "tavoro/core/clsApplication.h"

#include <QRadioButton>

namespace {

using members::addresses::fMassendatenpflege;

class BulkFieldUpdate : public RecordFixture
{
protected:
    void SetUp() override
    {
        RecordFixture::SetUp();
        execute(QStringLiteral("DELETE FROM FELDER"));
        execute(QStringLiteral("INSERT INTO FELDER (ID, TABELLE, DBFELD, CAPTION, DATENTYP, KZMASSENDATENPFLEGE) "
                               "VALUES (7, 'ADRESSEN', 'BERUF', 'Beruf', 0, True)"));
        execute(QStringLiteral("UPDATE ADRESSEN SET BERUF = 'Lehrer' WHERE ID IN (?, ?)"), {anna, lea});
        execute(QStringLiteral("UPDATE ADRESSEN SET BERUF = 'Tischler' WHERE ID IN (?, ?)"), {jonas, deniz});
        dialog = std::make_unique<fMassendatenpflege>(application.get());
    }

    void TearDown() override
    {
        dialog.reset();
        RecordFixture::TearDown();
    }

    void type(const char *name, const QString &text)
    {
        dialog->findChild<basisTextbox *>(QLatin1String(name))->setText(text);
    }
    QString beruf(qint32 id) { return stored(id, "BERUF").toString(); }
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
    EXPECT_TRUE(dialog->findChild<basisTextbox *>(QStringLiteral("txtNEUERWERT"))->ReadOnly());

    dialog->chooseField(QStringLiteral("7"));
    dialog->findChild<QRadioButton *>(QStringLiteral("optSelektion"))->setChecked(true);
    EXPECT_FALSE(selectionField->ReadOnly());
    messages.clear();
    dialog->cmdAusfuehren_Click();
    EXPECT_EQ(lastMessage(), mustFields) << "the scope of a selection needs the selection";
    EXPECT_EQ(beruf(anna), QStringLiteral("Lehrer"));
}

TEST_F(BulkFieldUpdate, ASelectionLimitsTheUpdateToItsMembers)
{
    const auto board = savedSelection(QStringLiteral("Vorstand"), {anna, jonas});
    ASSERT_EQ(errors.Count(), 0) << errorText();
    dialog->chooseField(QStringLiteral("7"));
    type("txtNEUERWERT", QStringLiteral("Vorstand"));
    dialog->findChild<QRadioButton *>(QStringLiteral("optSelektion"))->setChecked(true);
    // The field keeps the chosen selection's ID, as the chooser leaves it.
    dialog->findChild<basisTextbox *>(QStringLiteral("txtSelektion"))->setCaption2(QString::number(board->ID()));
    answers = {platform::vbYes};
    dialog->cmdAusfuehren_Click();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(dialog->ChangedRows(), 2);
    EXPECT_EQ(beruf(anna), QStringLiteral("Vorstand"));
    EXPECT_EQ(beruf(jonas), QStringLiteral("Vorstand"));
    EXPECT_EQ(beruf(deniz), QStringLiteral("Tischler")) << "a member outside the selection keeps his value";
}

TEST_F(BulkFieldUpdate, SetsTheFieldOfTheMembersInTheRangeAndCountsThem)
{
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
        execute(QStringLiteral("UPDATE ADRESSEN SET BERUF = 'Lehrer' WHERE ID IN (?, ?)"), {anna, lea});
        execute(QStringLiteral("UPDATE ADRESSEN SET BERUF = 'Tischler' WHERE ID IN (?, ?)"), {jonas, deniz});
        dialog = std::make_unique<fMassendatenpflege>(application.get());
        dialog->chooseField(QStringLiteral("7"));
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
        EXPECT_EQ(historyRows(), before + 1);
        EXPECT_EQ(beruf(anna), QString::fromUtf8(c.anna)) << c.von << c.bis;
        EXPECT_EQ(beruf(jonas), QString::fromUtf8(c.jonas)) << c.von << c.bis;
        EXPECT_EQ(beruf(lea), QString::fromUtf8(c.lea)) << c.von << c.bis;
        EXPECT_EQ(beruf(deniz), QString::fromUtf8(c.deniz)) << c.von << c.bis;
    }
}

TEST_F(BulkFieldUpdate, ANoOrAMissingRightChangesNothing)
{
    dialog->chooseField(QStringLiteral("7"));
    type("txtNEUERWERT", QStringLiteral("Trainer"));
    answers = {platform::vbNo};
    dialog->cmdAusfuehren_Click();
    EXPECT_EQ(beruf(anna), QStringLiteral("Lehrer"));
    EXPECT_TRUE(dialog->Cancel());

    execute(QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE NR_RECHT = 102"));
    messages.clear();
    answers = {platform::vbYes};
    dialog->cmdAusfuehren_Click();
    EXPECT_EQ(messages.size(), 1u); // the right's message, no question
    EXPECT_EQ(beruf(anna), QStringLiteral("Lehrer"));
}

} // namespace
