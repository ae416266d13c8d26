// The editor's window: a field inserted from the side pane shows the chosen member's value, choosing another
// address merges that member, the mask view shows masks, and the toolbar has its buttons with pictures of the icon
// theme and runs the commands.

#include "texts/TextEditorWindow.h"

#include "platform/Dialogs.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"

#include <QAction>
#include <QDialog>
#include <QListWidget>
#include <QTabWidget>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(TextEditorWindow, FieldsFromThePaneShowTheChosenMember)
{
    clsTXDOKUMENTE_DATASOURCE rows;
    std::vector<clsTXDOKUMENTE_DATASOURCEItem *> all;
    for (const char *name : {"Meier", "Kunz", "Schulz"}) {
        const auto row = rows.Add(pattern::StatusNew);
        row->setNAME1(QString::fromLatin1(name));
        all.push_back(row.get());
    }
    const std::vector<texts::MergeEntry> dictionary = {
        {QStringLiteral("NAME1"), QStringLiteral("<<NAME>>"), QStringLiteral("NAME1"), 0}};
    richtext::Document letter;
    texts::TextEditorWindow window(letter, dictionary, all);
    EXPECT_EQ(window.findChild<QTabWidget *>(QStringLiteral("basisDockable"))->tabText(1),
              QStringLiteral("Adressen (3)"));
    window.body().insertPlainText(QStringLiteral("Hallo "));
    window.insertEntry(0);
    EXPECT_EQ(letter.body().toPlainText(), QStringLiteral("Hallo Meier "));
    EXPECT_TRUE(window.commands().isDirty());

    window.commands().setClean();
    window.findChild<QListWidget *>(QStringLiteral("lstAdressen"))->setCurrentRow(2);
    EXPECT_EQ(letter.body().toPlainText(), QStringLiteral("Hallo Schulz "));
    EXPECT_FALSE(window.commands().isDirty());
    window.setMaskView(true);
    EXPECT_EQ(letter.body().toPlainText(), QStringLiteral("Hallo <<NAME>> "));

    window.findChild<QAction *>(QStringLiteral("ShowHeaderFooter"))->trigger();
    EXPECT_EQ(letter.presentBands(), 5);
}

// The header and footer buttons follow the part being edited and go off when the input position moves in the body.
TEST(TextEditorWindow, HeaderAndFooterButtonsFollowThePartBeingEdited)
{
    richtext::Document letter;
    texts::TextEditorWindow window(letter, {}, {});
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
