// The editor's window: a field inserted from the side pane shows the chosen member's value, choosing another
// address merges that member, the pane's switch shows the fields' names or the member's data, and the toolbar has
// its buttons with pictures of the icon theme and runs the commands.

#include "texts/TextEditorWindow.h"

#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "texts/bapiTEXTDatenquelle.h"

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(TextEditorWindow, FieldsFromThePaneShowTheChosenMember)
{
    const auto rows = std::make_shared<clsTXDOKUMENTE_DATASOURCE>();
    for (const char *name : {"Meier", "Kunz", "Schulz"})
        rows->Add(pattern::StatusNew)->setNAME1(QString::fromLatin1(name));
    const std::vector<texts::MergeEntry> dictionary = {
        {QStringLiteral("NAME1"), QStringLiteral("<<NAME>>"), QStringLiteral("NAME1"), 0}};
    richtext::Document letter;
    texts::TextEditorWindow window(letter, dictionary, rows);
    EXPECT_EQ(window.findChild<QTabWidget *>(QStringLiteral("basisDockable"))->tabText(1),
              QStringLiteral("Adressen (3)"));
    window.body().insertPlainText(QStringLiteral("Hallo "));
    window.insertEntry(0);
    EXPECT_EQ(letter.body().toPlainText(), QStringLiteral("Hallo Meier "));
    EXPECT_TRUE(window.commands().isDirty());

    window.commands().setClean();
    window.datasource().setCurrentColIndex(3);
    EXPECT_EQ(letter.body().toPlainText(), QStringLiteral("Hallo Schulz "));
    EXPECT_FALSE(window.commands().isDirty());
    window.setMaskView(true);
    EXPECT_EQ(letter.body().toPlainText(), QStringLiteral("Hallo <<NAME>> "));

    window.findChild<QAction *>(QStringLiteral("ShowHeaderFooter"))->trigger();
    EXPECT_EQ(letter.presentBands(), 5);
}

// A letter handed over as the screens that write letters hand it (the fields' names shown): the switch shows the
// chosen member's data, and choosing another member keeps what the switch says.
TEST(TextEditorWindow, ThePanesSwitchShowsTheFieldNamesOrTheChosenMembersData)
{
    const auto rows = std::make_shared<clsTXDOKUMENTE_DATASOURCE>();
    for (const auto &[number, name, first] : {std::tuple{"7", "Meier", "Anna"}, std::tuple{"8", "Kunz", "Bernd"}}) {
        const auto row = rows->Add(pattern::StatusNew);
        row->setMITGL_NR(QString::fromLatin1(number));
        row->setNAME1(QString::fromLatin1(name));
        row->setVORNAME(QString::fromLatin1(first));
    }
    rows->setFieldView(1);
    richtext::Document letter;
    QTextCursor cursor(&letter.body());
    cursor.insertText(QStringLiteral("Hallo "));
    letter.insertField(cursor, QStringLiteral("NAME"), QStringLiteral("<<Name>>"));
    texts::TextEditorWindow window(
        letter, {{QStringLiteral("NAME"), QStringLiteral("<<Name>>"), QStringLiteral("NAME1"), 0}}, rows);
    texts::bapiTEXTDatenquelle &pane = window.datasource();
    EXPECT_TRUE(pane.optFeldnamen()->isChecked());
    EXPECT_EQ(letter.body().toPlainText(), QStringLiteral("Hallo <<Name>>"));
    EXPECT_EQ(pane.grid()->CellText(2, QStringLiteral("ADRESSE")), QStringLiteral("Kunz, Bernd"));
    EXPECT_EQ(pane.grid()->CellText(2, QStringLiteral("M_NR")), QStringLiteral("8"));

    QSignalSpy views(&pane, &texts::bapiTEXTDatenquelle::ChangeView);
    const struct
    {
        std::function<void()> act;
        const char *shown;
        qint16 fieldView;
    } steps[] = {
        {[&] { pane.optDateninhalte()->click(); }, "Hallo Meier", 2},
        {[&] { pane.setCurrentColIndex(2); }, "Hallo Kunz", 2},
        {[&] { pane.optFeldnamen()->click(); }, "Hallo <<Name>>", 1},
        {[&] { pane.setCurrentColIndex(1); }, "Hallo <<Name>>", 1},
        {[&] { pane.optDateninhalte()->click(); }, "Hallo Meier", 2},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].act();
        EXPECT_EQ(letter.body().toPlainText().toStdString(), steps[i].shown) << "step " << i;
        EXPECT_EQ(rows->FieldView(), steps[i].fieldView) << "step " << i;
    }
    ASSERT_EQ(views.count(), 3);
    EXPECT_EQ(views[1][0].value<qint16>(), 1);
}

// The header and footer buttons follow the part being edited and go off when the input position moves in the body.
TEST(TextEditorWindow, HeaderAndFooterButtonsFollowThePartBeingEdited)
{
    richtext::Document letter;
    texts::TextEditorWindow window(letter, {}, nullptr);
    const auto states = [&] {
        std::string on;
        for (const char *name : {"SwitchBetweenHeaderAndFooter", "GoToFirstPage", "GoToDefault"})
            on += window.findChild<QAction *>(QLatin1String(name))->isEnabled() ? '1' : '0';
        return on;
    };
    const auto press = [&](const char *name) { window.findChild<QAction *>(QLatin1String(name))->trigger(); };
    const std::vector<std::pair<std::function<void()>, std::string>> steps = {
        {[] {}, "000"},
        {[&] { press("ShowHeaderFooter"); }, "100"},
        {[&] { letter.addBand(richtext::Band::FirstFooter); }, "100"},
        {[&] { press("SwitchBetweenHeaderAndFooter"); }, "110"},
        {[&] { press("GoToFirstPage"); }, "101"},
        {[&] { press("GoToDefault"); }, "110"},
        {[&] { window.body().insertPlainText(QStringLiteral("Hallo")); }, "000"},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].first();
        EXPECT_EQ(states(), steps[i].second) << "step " << i;
    }
}

// The button bar has the document commands, each with a picture of the icon theme in place of letters; "Suchen"
// opens the find dialog, and the header properties are at hand while a header or footer is edited.
TEST(TextEditorWindow, TheButtonBarHasItsButtonsWithPicturesAndRunsThem)
{
    richtext::Document letter;
    texts::TextEditorWindow window(letter, {}, {});
    auto *bar = window.findChild<QToolBar *>(QStringLiteral("tbarTEXT1"));
    ASSERT_NE(bar, nullptr);
    QStringList keys;
    for (QAction *button : bar->actions()) {
        keys << button->objectName();
        EXPECT_FALSE(button->icon().name().isEmpty()) << button->objectName().toStdString() << " has no picture";
    }
    EXPECT_EQ(keys, QStringList({"Save", "Cut", "Copy", "Paste", "Print", "PrintPreview", "Find", "Undo", "Redo",
                                 "InsertPageBreak", "ShowHeaderFooter", "HeaderProperties",
                                 "SwitchBetweenHeaderAndFooter", "GoToFirstPage", "GoToDefault"}));

    QStringList shown;
    const auto previous = platform::setFormHandler([&shown](QDialog &form) { shown << form.objectName(); });
    const auto button = [bar](const char *key) { return bar->findChild<QAction *>(QLatin1String(key)); };
    EXPECT_TRUE(button("Find")->isEnabled());
    button("Find")->trigger();
    EXPECT_FALSE(button("HeaderProperties")->isEnabled()) << "no header or footer is being edited";
    button("ShowHeaderFooter")->trigger();
    ASSERT_TRUE(button("HeaderProperties")->isEnabled());
    button("HeaderProperties")->trigger();
    platform::setFormHandler(previous);
    EXPECT_EQ(shown, QStringList({"fTXSuchen", "frmHeaderProperties"}));
}

} // namespace
