// The edit-form protocol on a small dialog: a save that goes through, everything that stops one (validation, the
// missing right, a failing write, a value too large, a refused overwrite, a rule that cannot read the database
// another program holds) keeping the window and the input, the
// overwrite question, the close question, discarding, a form that keeps its values in memory and a read-only form.

#include "FormsFixture.h"
#include "SqliteShell.h"
#include "TimeBounds.h"

#include <QTest>

#include <memory>

namespace {

class EditForm : public FormsFixture
{
protected:
    std::unique_ptr<fFORMTEST> openDialog(const std::shared_ptr<clsFORMTESTItem> &item)
    {
        auto dialog = std::make_unique<fFORMTEST>();
        dialog->setParentObj(item);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get(), testtime::bound(5000)));
        return dialog;
    }

    static void typeName(fFORMTEST &dialog, const QString &name) { textbox(*dialog.page, "txtNAME")->setText(name); }
    static void click(fFORMTEST &dialog, const char *button)
    {
        QTest::mouseClick(control<QPushButton>(dialog, button), Qt::LeftButton);
    }

    // Each time with a stamp of its own, later than the saves of the tests.
    void changedByAnotherUser()
    {
        execute(QStringLiteral("UPDATE FORMTEST SET LAENDERUNG = ?, NAME = 'Anderer' WHERE ID = 1"),
                {QDateTime(QDate(2026, 12, 13), QTime(11, ++otherUsersSaves))});
    }
    int otherUsersSaves = 0;
    // Another program holding the club's database.
    std::unique_ptr<sqliteshell::Holder> other;

    static const QString overwriteQuestion;
    static const QString closeQuestion;
};

const QString EditForm::overwriteQuestion = QStringLiteral(
    "Die Daten wurden mittlerweile von einem anderen Benutzer geändert. Möchten Sie trotzdem speichern?");
const QString EditForm::closeQuestion =
    QStringLiteral("Aktuelle Änderungen wurden noch nicht gespeichert. Möchten Sie jetzt Ihre Daten speichern?");

TEST_F(EditForm, ASaveWritesTheItemAndClosesTheWindow)
{
    auto item = row();
    auto dialog = openDialog(item);
    typeName(*dialog, QStringLiteral("Beta"));
    textbox(*dialog->page, "txtBETRAG")->setText(QStringLiteral("1.234,50"));
    click(*dialog, "cmdSpeichern");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->Cancel());
    EXPECT_EQ(dialog->afterSave, 1);
    EXPECT_EQ(stored("NAME").toString(), QStringLiteral("Beta"));
    EXPECT_EQ(stored("BETRAG").toDouble(), 1234.5);
    EXPECT_EQ(stored("LUSER").toString(), QStringLiteral("admin"));
    EXPECT_FALSE(item->IsDirty());
    EXPECT_FALSE(dialog->IsDirty());
}

TEST_F(EditForm, WhatStopsASaveKeepsTheWindowAndTheInput)
{
    struct Case
    {
        const char *name;
        std::function<void(fFORMTEST &)> setUp;
        QString typedName;
        QString message; // the one message shown, or none
        bool errorEntry;
    };
    const Case cases[] = {
        {"a required field left empty", [](fFORMTEST &) {}, QString(),
         QStringLiteral("Bitte geben Sie einen Namen ein."), false},
        {"a wrong value", [](fFORMTEST &d) { textbox(*d.page, "txtANZAHL")->setText("1000"); }, QStringLiteral("Beta"),
         QStringLiteral("Die Anzahl ist zu groß."), false},
        {"a missing right", [](fFORMTEST &d) { d.form().setRight(51); }, QStringLiteral("Beta"),
         application->GetRightError(51), false},
        {"a value too large", [](fFORMTEST &d) { textbox(*d.page, "txtSTUFE")->setText("40000"); },
         QStringLiteral("Beta"), QString(), true},
        {"another user's change not to be overwritten", [this](fFORMTEST &) { changedByAnotherUser(); },
         QStringLiteral("Beta"), overwriteQuestion, false},
        // The rule's read fails: no refusal it would have led to ("Die Vorlage gibt es nicht mehr.") is told.
        {"the database taken by another program as the rules read it",
         [this](fFORMTEST &d) {
             execute(QStringLiteral("PRAGMA busy_timeout = 200"));
             d.form().setBeforeValidate([this] {
                 other = std::make_unique<sqliteshell::Holder>(db().DBName(), QStringLiteral("BEGIN EXCLUSIVE"));
             });
         },
         QStringLiteral("Beta"), QString(), true},
        {"a failing write",
         [this](fFORMTEST &d) {
             control<basisMultiline>(*d.page, "txtNOTIZ")->setText(QStringLiteral("Zweite Zeile"));
             execute(QStringLiteral("ALTER TABLE FORMTEST RENAME COLUMN NOTIZ TO WEG"));
         },
         QStringLiteral("Beta"), QString(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        errors.Clear();
        answers = {platform::vbNo};
        auto item = row();
        auto dialog = openDialog(item);
        typeName(*dialog, c.typedName);
        c.setUp(*dialog);
        const QString storedName = stored("NAME").toString();
        click(*dialog, "cmdSpeichern");
        other.reset();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->Cancel());
        EXPECT_EQ(dialog->afterSave, 0);
        EXPECT_EQ(textbox(*dialog->page, "txtNAME")->Text(), c.typedName) << "the input stays";
        EXPECT_TRUE(dialog->IsDirty());
        EXPECT_EQ(stored("NAME").toString(), storedName);
        EXPECT_EQ(messages.size(), c.message.isEmpty() ? 0u : 1u);
        if (!c.message.isEmpty() && !messages.empty()) {
            EXPECT_EQ(messages[0].text, c.message);
        }
        EXPECT_EQ(errors.Count() > 0, c.errorEntry) << errorText();
        // Closed without saving, the item holds again what it held before.
        answers = {platform::vbNo};
        dialog->close();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(item->IsDirty());
        rows->Refresh();
    }
}

TEST_F(EditForm, AValidationMessageShowsItsFieldWhenTheValueIsMissing)
{
    auto dialog = openDialog(row());
    dialog->page->tabs->setCurrentIndex(1);
    typeName(*dialog, QString());
    click(*dialog, "cmdSpeichern");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, QStringLiteral("Hinweis"));
    EXPECT_EQ(messages[0].style, platform::vbInformation);
    EXPECT_EQ(dialog->page->tabs->currentIndex(), 0);
    EXPECT_EQ(dialog->focusWidget(), textbox(*dialog->page, "txtNAME")->input());
}

TEST_F(EditForm, TheOverwriteQuestion)
{
    using Refused = forms::EditForm::RefusedOverwrite;
    struct Case
    {
        int answer;
        Refused refused;
        bool saved;
        bool open;
    };
    const Case cases[] = {
        {platform::vbYes, Refused::StaysOpen, true, false},
        {platform::vbNo, Refused::StaysOpen, false, true},
        {platform::vbYes, Refused::Closes, true, false},
        {platform::vbNo, Refused::Closes, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.answer << (c.refused == Refused::Closes ? " closes" : " stays"));
        messages.clear();
        rows->Refresh();
        auto dialog = openDialog(row());
        dialog->form().setRefusedOverwrite(c.refused);
        changedByAnotherUser();
        typeName(*dialog, QStringLiteral("Beta"));
        answers = {c.answer};
        click(*dialog, "cmdSpeichern");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, overwriteQuestion);
        EXPECT_EQ(messages[0].style, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2);
        EXPECT_EQ(messages[0].title, QStringLiteral("Frage"));
        EXPECT_EQ(stored("NAME").toString(), c.saved ? QStringLiteral("Beta") : QStringLiteral("Anderer"));
        EXPECT_EQ(dialog->isVisible(), c.open);
        EXPECT_EQ(dialog->Cancel(), c.open);
        EXPECT_EQ(dialog->result() == QDialog::Accepted, c.saved);
        EXPECT_EQ(errors.Count(), 0) << errorText();
    }
}

TEST_F(EditForm, ClosingWithEditsAsksWhetherToSave)
{
    struct Case
    {
        const char *name;
        int answer;
        bool open;
        QString storedName;
        QString itemName;
    };
    const Case cases[] = {
        {"Ja saves", platform::vbYes, false, QStringLiteral("Beta"), QStringLiteral("Beta")},
        {"Nein discards", platform::vbNo, false, QStringLiteral("Alpha"), QStringLiteral("Alpha")},
        {"Abbrechen stays", platform::vbCancel, true, QStringLiteral("Alpha"), QStringLiteral("Alpha")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute(QStringLiteral("UPDATE FORMTEST SET NAME = 'Alpha'"));
        rows->Refresh();
        messages.clear();
        auto item = row();
        auto dialog = openDialog(item);
        typeName(*dialog, QStringLiteral("Beta"));
        answers = {c.answer};
        // The window's frame asks as "Abbrechen" does.
        dialog->close();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, closeQuestion);
        EXPECT_EQ(messages[0].style, platform::vbYesNoCancel | platform::vbQuestion);
        EXPECT_EQ(messages[0].title, QStringLiteral("Frage"));
        EXPECT_EQ(dialog->isVisible(), c.open);
        EXPECT_EQ(dialog->Cancel(), c.open);
        EXPECT_EQ(stored("NAME").toString(), c.storedName);
        EXPECT_EQ(item->NAME(), c.itemName);
        if (c.open) {
            EXPECT_EQ(textbox(*dialog->page, "txtNAME")->Text(), QStringLiteral("Beta"));
        }
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(EditForm, ClosingWithoutEditsAsksNothingAndANewItemLeavesItsCollection)
{
    struct Case
    {
        const char *name;
        bool newItem;
        std::function<void(fFORMTEST &)> close;
    };
    const Case cases[] = {
        {"Abbrechen", false, [](fFORMTEST &d) { click(d, "cmdAbbrechen"); }},
        {"Escape", false, [](fFORMTEST &d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"a new item", true, [](fFORMTEST &d) { click(d, "cmdAbbrechen"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto item = c.newItem ? rows->Add(pattern::StatusNew) : row();
        auto dialog = openDialog(item);
        // An option outside the dirty test changes nothing that asks.
        control<QRadioButton>(*dialog->page, "optART1")->setChecked(true);
        c.close(*dialog);
        EXPECT_TRUE(messages.empty());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(rows->CountAll(), 1);
        EXPECT_EQ(row()->ART(), QStringLiteral("2"));
    }
}

TEST_F(EditForm, ADiscardAfterAStoppedSaveGivesTheItemWhatItHeldBefore)
{
    // A row its list inserted just before the form opened still has its empty start as the saved copy.
    auto inserted = rows->Add(pattern::StatusNew);
    inserted->setNAME(QStringLiteral("Gamma"));
    inserted->setANZAHL(7);
    inserted->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    struct Case
    {
        const char *name;
        std::shared_ptr<clsFORMTESTItem> item;
        QString storedName;
        qint32 anzahl;
    };
    const Case cases[] = {{"a loaded row", row(), QStringLiteral("Alpha"), 42},
                          {"a row inserted meanwhile", inserted, QStringLiteral("Gamma"), 7}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 id = c.item->ID();
        auto dialog = openDialog(c.item);
        typeName(*dialog, QStringLiteral("Beta"));
        textbox(*dialog->page, "txtANZAHL")->setText(QStringLiteral("1000"));
        click(*dialog, "cmdSpeichern");
        EXPECT_EQ(c.item->NAME(), QStringLiteral("Beta")) << "the stopped save took the values";
        // Typed back as they were, the fields hold no edit, but the item still does: closing asks.
        typeName(*dialog, c.storedName);
        textbox(*dialog->page, "txtANZAHL")->setText(QString::number(c.anzahl));
        messages.clear();
        answers = {platform::vbNo};
        click(*dialog, "cmdAbbrechen");
        EXPECT_EQ(messages.size(), 1u);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(c.item->ID(), id);
        EXPECT_EQ(c.item->NAME(), c.storedName);
        EXPECT_EQ(c.item->ANZAHL(), c.anzahl);
        EXPECT_EQ(c.item->Status(), pattern::StatusUnchanged);
    }
}

TEST_F(EditForm, AFormThatKeepsItsValuesInMemoryWritesNothing)
{
    auto item = row();
    auto dialog = openDialog(item);
    dialog->form().setCommit(forms::EditForm::Commit::InMemory);
    typeName(*dialog, QStringLiteral("Beta"));
    click(*dialog, "cmdSpeichern");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(item->NAME(), QStringLiteral("Beta"));
    EXPECT_TRUE(item->IsDirty());
    EXPECT_EQ(stored("NAME").toString(), QStringLiteral("Alpha"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(EditForm, AReadOnlyFormClosesWithoutAQuestion)
{
    auto item = row();
    auto dialog = openDialog(item);
    dialog->setReadOnly(true);
    EXPECT_TRUE(textbox(*dialog->page, "txtNAME")->ReadOnly());
    typeName(*dialog, QStringLiteral("Beta"));
    click(*dialog, "cmdAbbrechen");
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(item->NAME(), QStringLiteral("Alpha"));
}

TEST_F(EditForm, WithoutAnItemASaveIsAnErrorAndTheWindowStays)
{
    auto dialog = openDialog(nullptr);
    click(*dialog, "cmdSpeichern");
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("fFORMTEST"));
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("XX_Speichern"));
    EXPECT_TRUE(dialog->isVisible());
    click(*dialog, "cmdAbbrechen");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(messages.empty());
}

} // namespace
