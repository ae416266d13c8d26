// The editor's formatting bar works on the edit that has the focus (body or a band) and shows its format, and the
// editing toolbar's buttons follow the body's selection and undo history.

#include "EditorClubFixture.h"

#include "texts/BandView.h"
#include "texts/conTEXT.h"
#include "texts/FormatBar.h"
#include "texts/TextEditorWindow.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {

// Drives an open letter's editor the way a user does and checks that its tool buttons and the text
// agree. The formatting test gives the body and then the header the focus, clicks bar buttons on
// it, and reads the result from that edit's document as well as from the button's checked state.
// The other test walks one editor through selecting, typing and undoing, and compares the
// toolbar's actions with the editor's own answers after each step. Both tests build their own
// letter and editor, so they share no state beyond what the fixture sets up.
class FormatBarInEditor : public EditorClubFixture
{
protected:
    void focus(QTextEdit *edit)
    {
        edit->setFocus(Qt::OtherFocusReason);
        // Handles pending events now, so that the bar has seen the focus change before a test asks
        // which edit it is attached to.
        QApplication::processEvents();
    }
    void press(texts::conTEXT &editor, const char *button)
    {
        auto *found = editor.editor()->findChild<QToolButton *>(QLatin1String(button));
        // A failed ASSERT leaves only this helper; the calling test runs on with its next line.
        ASSERT_NE(found, nullptr) << button;
        // Where the user clicks: a button that is hidden, covered or disabled takes no click there.
        ASSERT_TRUE(found->isVisible() && found->isEnabled()) << button;
        QTest::mouseClick(found, Qt::LeftButton, Qt::KeyboardModifiers(), found->rect().center());
    }
};

TEST_F(FormatBarInEditor, TheBarFormatsTheFocusedEditAndShowsItsFormat)
{
    const auto letter = storedDocument(txDokument, letterBody());
    texts::conTEXT editor;
    editor.setParentObj(letter.get());
    editor.setView(2);
    editor.show();
    // Qt gives keyboard focus only to a widget in the active window, so focus() depends on this.
    QApplication::setActiveWindow(&editor);
    QTextEdit *body = &editor.editor()->body();
    QTextEdit *header = editor.bands()->headerEdit();
    ASSERT_FALSE(header->isReadOnly());

    struct Case
    {
        const char *name;
        QTextEdit *edit;
        QTextEdit *other;
        const char *alignButton;
        Qt::Alignment alignment;
    };
    for (const Case &c : {Case{"body", body, header, "AlignRight", Qt::AlignRight},
                          Case{"header", header, body, "AlignCenter", Qt::AlignHCenter}}) {
        SCOPED_TRACE(c.name);
        focus(c.edit);
        ASSERT_EQ(editor.editor()->formatBar().attached(), c.edit);
        // Compared with its earlier state rather than with "not bold": in the second round the
        // other edit is the body, which the first round has already made bold.
        const bool otherWasBold =
            c.other->document()->begin().begin().fragment().charFormat().fontWeight() >= QFont::Bold;
        c.edit->selectAll();
        press(editor, "Bold");
        press(editor, c.alignButton);

        // A cursor's charFormat() describes the character before its position, so it has to step
        // past the first character to read that one's format.
        QTextCursor first(c.edit->document());
        first.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        EXPECT_GE(first.charFormat().fontWeight(), QFont::Bold);
        EXPECT_EQ(c.edit->document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, c.alignment);
        EXPECT_EQ(c.other->document()->begin().begin().fragment().charFormat().fontWeight() >= QFont::Bold,
                  otherWasBold);

        // The bar shows the format at the cursor, not the last pressed state.
        c.edit->moveCursor(QTextCursor::End);
        c.edit->insertPlainText(QStringLiteral("x"));
        auto *bold = editor.editor()->findChild<QToolButton *>(QStringLiteral("Bold"));
        EXPECT_TRUE(bold->isChecked());
        QTextCharFormat plain;
        plain.setFontWeight(QFont::Normal);
        // Nothing is selected, so this changes only the format for the next typed text. The button
        // is not clicked either, so it can only turn off by following the cursor's format.
        c.edit->setCurrentCharFormat(plain);
        EXPECT_FALSE(bold->isChecked());
    }
}

TEST_F(FormatBarInEditor, TheEditingButtonsFollowTheSelectionAndTheUndoHistory)
{
    const auto letter = storedDocument(txDokument, letterBody());
    texts::conTEXT editor;
    editor.setParentObj(letter.get());
    QTextEdit &body = editor.editor()->body();
    auto *toolbar = editor.editor()->findChild<QToolBar *>(QStringLiteral("tbarTEXT1"));
    const auto enabled = [&](const char *name) {
        return toolbar->findChild<QAction *>(QLatin1String(name))->isEnabled();
    };

    struct Step
    {
        const char *name;
        std::function<void()> act;
        // -1: whatever the body says (showing the first member's row already leaves an undo step)
        int copy, undo, redo;
    };
    // The steps build on each other and their order matters: typing "Neu" replaces the selection
    // made before it, which turns Copy off and Undo on, and undoing that is what fills Redo.
    const Step steps[] = {
        {"opened", [] {}, 0, -1, 0},
        {"selected", [&] { body.selectAll(); }, 1, -1, 0},
        {"typed", [&] { body.insertPlainText(QStringLiteral("Neu")); }, 0, 1, 0},
        {"undone", [&] { editor.Undo(); }, -1, -1, 1},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_TRUE(enabled("Save"));
        // These four comparisons hold at every step, including those whose table entry is -1.
        EXPECT_EQ(enabled("Copy"), editor.CanCopy());
        EXPECT_EQ(enabled("Cut"), editor.CanCopy());
        EXPECT_EQ(enabled("Undo"), editor.CanUndo() != 0);
        EXPECT_EQ(enabled("Redo"), editor.CanRedo() != 0);
        // Here 1 means enabled and 0 disabled, so "typed" with 0, 1, 0 expects Undo alone of the
        // three to be on.
        for (const auto &[button, expected] : {std::pair{"Copy", s.copy}, {"Undo", s.undo}, {"Redo", s.redo}})
            if (expected >= 0) {
                EXPECT_EQ(enabled(button), expected == 1) << button;
            }
    }
}

} // namespace
