// The editor's side pane on a new club's dictionary: the tab "Felder" is the field, block and function picker, and a
// double click in it inserts into the letter where the cursor stands (a field with the shown member's value, a
// function only once); the list markers a new club ships repeat their block once per member; the tab "Adressen"
// is there for letters only.

#include "EditorClubFixture.h"

#include "platform/DataGrid.h"
#include "texts/conTEXT.h"
#include "texts/screens/bapiTEXTFeldauswahl.h"
#include "texts/TextEditorWindow.h"

#include <QTabWidget>
#include <QTest>
#include <QTreeView>

namespace {

class EditorSidePane : public EditorClubFixture
{
protected:
    // The letter to the three members, open in an editor on the screen, the cursor at the end of its text.
    std::unique_ptr<texts::conTEXT> openLetter()
    {
        letter = storedDocument(txDokument, letterBody());
        auto editor = std::make_unique<texts::conTEXT>();
        editor->setParentObj(letter.get());
        editor->resize(1200, 800);
        editor->show();
        editor->editor()->body().moveCursor(QTextCursor::End);
        return editor;
    }

    static textscreens::bapiTEXTFeldauswahl &pickerOf(texts::conTEXT &editor) { return editor.editor()->picker(); }

    // Double-clicks the row that shows `caption`, where the user does.
    static void doubleClick(platform::DataGrid &grid, const QString &key, const QString &caption)
    {
        int row = 0;
        for (int r = 1; r <= grid.RowCount() && row == 0; ++r)
            if (grid.CellText(r, key) == caption)
                row = r;
        ASSERT_GT(row, 0) << caption.toStdString() << " is not offered";
        grid.setRow(row);
        QTreeView *view = grid.View();
        view->scrollTo(view->currentIndex());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                           view->visualRect(view->currentIndex()).center());
    }

    static QStringList captions(platform::DataGrid &grid, const QString &key)
    {
        QStringList result;
        for (int row = 1; row <= grid.RowCount(); ++row)
            result << grid.CellText(row, key);
        return result;
    }

    // The data of the letter's fields, in their order.
    static QStringList fieldData(texts::conTEXT &editor)
    {
        QStringList data;
        for (const richtext::Field &field : editor.document().fields())
            data << field.data;
        return data;
    }

    std::shared_ptr<clsTXDOKUMENTEItem> letter;
};

TEST_F(EditorSidePane, AFieldDoubleClickedInThePickerShowsTheMemberShown)
{
    const auto editor = openLetter();
    textscreens::bapiTEXTFeldauswahl &picker = pickerOf(*editor);
    auto *pane = editor->editor()->findChild<QTabWidget *>(QStringLiteral("basisDockable"));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->widget(0), &picker);
    EXPECT_EQ(pane->tabText(0), QStringLiteral("Felder"));
    picker.chooseCategory(QStringLiteral("Adresse"));
    editor->MoveNext(); // Bernd Kunz

    // The same field twice gives two fields, each with the value of the member shown.
    doubleClick(*picker.fieldGrid(), QStringLiteral("FELD"), QStringLiteral("Vorname"));
    doubleClick(*picker.fieldGrid(), QStringLiteral("FELD"), QStringLiteral("Vorname"));
    const auto shown = [&editor] { return editor->document().body().toPlainText(); };
    EXPECT_TRUE(shown().startsWith(QStringLiteral("Hallo Kunz, die Versammlung ist am Freitag.Bernd")))
        << shown().toStdString();
    EXPECT_EQ(shown().count(QStringLiteral("Bernd")), 2) << shown().toStdString();
    EXPECT_EQ(fieldData(*editor),
              (QStringList{QStringLiteral("NAME"), QStringLiteral("VORNAME"), QStringLiteral("VORNAME")}));
    EXPECT_TRUE(editor->IsDirty());
    editor->MoveLast();
    EXPECT_EQ(shown().count(QStringLiteral("Carla")), 2) << shown().toStdString();
    EXPECT_FALSE(shown().contains(QStringLiteral("Bernd")));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(EditorSidePane, ANewClubsListMarkersRepeatTheirBlockOncePerMember)
{
    const auto editor = openLetter();
    textscreens::bapiTEXTFeldauswahl &picker = pickerOf(*editor);
    const QString key = QStringLiteral("TEXTBAUSTEIN");
    EXPECT_EQ(captions(*picker.functionGrid(), key),
              (QStringList{QStringLiteral("Listenanfang"), QStringLiteral("Listenende")}));
    EXPECT_TRUE(captions(*picker.blockGrid(), key).isEmpty()) << "a new club ships no text blocks";
    EXPECT_EQ(picker.findChild<QTabWidget *>(QStringLiteral("C1Tab"))->currentWidget(), picker.functionGrid())
        << "without text blocks the functions show first";

    picker.chooseCategory(QStringLiteral("Adresse"));
    QTextEdit &body = editor->editor()->body();
    body.insertPlainText(QStringLiteral(" Eingeladen:"));
    doubleClick(*picker.functionGrid(), key, QStringLiteral("Listenanfang"));
    body.insertPlainText(QStringLiteral(" "));
    doubleClick(*picker.fieldGrid(), QStringLiteral("FELD"), QStringLiteral("Vorname"));
    body.moveCursor(QTextCursor::End);
    body.insertPlainText(QStringLiteral(";"));
    doubleClick(*picker.functionGrid(), key, QStringLiteral("Listenende"));
    EXPECT_EQ(fieldData(*editor), (QStringList{QStringLiteral("NAME"), QStringLiteral("LISTE"),
                                               QStringLiteral("VORNAME"), QStringLiteral("/LISTE")}));

    // A marker stands once: the second is refused with the reason.
    messages.clear();
    body.moveCursor(QTextCursor::End);
    doubleClick(*picker.functionGrid(), key, QStringLiteral("Listenanfang"));
    EXPECT_EQ(messages, QStringList{QStringLiteral("Diese Funktion kann nicht eingefügt werden, da sie bereits im "
                                                   "Dokument vorhanden ist.")});
    EXPECT_EQ(fieldData(*editor).count(QStringLiteral("LISTE")), 1);

    // Merged, the block lists every member of the letter.
    editor->MoveNext();
    const QString text = editor->document().body().toPlainText();
    const QString block = text.mid(text.indexOf(QStringLiteral("Eingeladen:")));
    for (const QString &name : {QStringLiteral("Anna"), QStringLiteral("Bernd"), QStringLiteral("Carla")})
        EXPECT_EQ(block.count(name), 1) << text.toStdString();
    EXPECT_TRUE(block.indexOf(QStringLiteral("Anna")) < block.indexOf(QStringLiteral("Bernd")) &&
                block.indexOf(QStringLiteral("Bernd")) < block.indexOf(QStringLiteral("Carla")))
        << text.toStdString();
    EXPECT_EQ(block.count(QLatin1Char(';')), 3) << text.toStdString();
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(EditorSidePane, AWriteProtectedLetterTakesNothingFromThePicker)
{
    const auto stored = storedDocument(txDokument, letterBody());
    stored->setKZREADONLY(true);
    texts::conTEXT editor;
    editor.setParentObj(stored.get());
    editor.resize(1200, 800);
    editor.show();
    textscreens::bapiTEXTFeldauswahl &picker = pickerOf(editor);
    picker.chooseCategory(QStringLiteral("Adresse"));
    doubleClick(*picker.fieldGrid(), QStringLiteral("FELD"), QStringLiteral("Vorname"));
    doubleClick(*picker.functionGrid(), QStringLiteral("TEXTBAUSTEIN"), QStringLiteral("Listenanfang"));
    EXPECT_EQ(fieldData(editor), QStringList{QStringLiteral("NAME")});
    EXPECT_FALSE(editor.IsDirty());
}

TEST_F(EditorSidePane, OnlyLettersHaveTheAddressesTab)
{
    struct Case
    {
        const char *name;
        qint32 art;
        bool addresses;
    };
    for (const Case c : {Case{"letter", txDokument, true}, Case{"letter template", txBriefvorlage, false},
                         Case{"list template", txListenvorlage, false}}) {
        SCOPED_TRACE(c.name);
        const auto document = storedDocument(c.art, letterBody());
        texts::conTEXT editor;
        editor.setParentObj(document.get());
        auto *pane = editor.editor()->findChild<QTabWidget *>(QStringLiteral("basisDockable"));
        ASSERT_NE(pane, nullptr);
        EXPECT_TRUE(pane->isTabVisible(0)) << "the picker is there for every document";
        EXPECT_EQ(pane->isTabVisible(1), c.addresses);
    }
}

} // namespace
