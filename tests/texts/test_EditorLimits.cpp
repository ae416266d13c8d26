// What the editor makes its reader takes again: the editor's table commands take tables, rows and columns up to the
// limits of a letter and refuse the next with a notice, and what it took is saved through the editor's save and opens
// again as it was; a text from outside (a file inserted, a text pasted, a stored letter of HTML) comes in within the
// limits, what lies deeper than the letter takes read as paragraphs, or not at all.

#include "EditorClubFixture.h"
#include "PlantedPipe.h"

#include "controls/basisTextbox.h"
#include "platform/FileDialogs.h"
#include "platform/RichTextIntake.h"
#include "platform/RichTextLimits.h"
#include "texts/bapiTXSpeichernUnter.h"
#include "texts/conTEXT.h"
#include "texts/fTXSpeichernUnter.h"
#include "texts/screens/bapiTXOrdnerTreeView.h"
#include "texts/TextEditorWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextTable>

#include <functional>

namespace {

class EditorLimits : public EditorClubFixture
{
protected:
    void SetUp() override
    {
        EditorClubFixture::SetUp();
        // The table dialog takes `rows` x `columns`; "Speichern unter" files the letter in the first folder.
        platform::setFormHandler([this](QDialog &form) {
            if (auto *saveAs = qobject_cast<texts::fTXSpeichernUnter *>(&form)) {
                saveAs->panel()->folders()->SetSelectedFolder(1);
                saveAs->findChild<QAbstractButton *>(QStringLiteral("cmdOK"))->click();
                return;
            }
            ASSERT_EQ(form.objectName(), QStringLiteral("fTEXTTabelleEinfuegen"));
            form.findChild<basisTextbox *>(QStringLiteral("txtZeilen"))->setText(QString::number(rows));
            form.findChild<basisTextbox *>(QStringLiteral("txtSpalten"))->setText(QString::number(columns));
            form.findChild<QAbstractButton *>(QStringLiteral("cmdOK"))->click();
        });
        previousFiles = platform::setFileDialogHandler(
            [this](platform::FileDialogKind, const QString &, const QString &, const QString &) { return chosen; });
    }

    void TearDown() override
    {
        platform::setFileDialogHandler(previousFiles);
        EditorClubFixture::TearDown();
    }

public:
    using EditorClubFixture::messages;

    // "Tabelle" > "Einfügen" > "Tabelle..." of that size at the end of the text; whether a table came in.
    bool insertTable(texts::conTEXT &editor, int tableRows, int tableColumns)
    {
        rows = tableRows;
        columns = tableColumns;
        editor.editor()->body().moveCursor(QTextCursor::End);
        const qint64 tables = richtext::extentOf(editor.document()).objects;
        editor.InsertTable();
        return richtext::extentOf(editor.document()).objects == tables + 1;
    }

    // The letter opened in the editor, as the correspondence list opens it.
    std::unique_ptr<texts::conTEXT> opened(const std::shared_ptr<clsTXDOKUMENTEItem> &letter)
    {
        auto editor = std::make_unique<texts::conTEXT>();
        editor->setParentObj(letter.get());
        return editor;
    }

    QString chosen;

private:
    int rows = 1;
    int columns = 1;
    platform::FileDialogHandler previousFiles;
};

const QString workRefused =
    QStringLiteral("Die Tabelle kann nicht eingefügt werden. ") + richtext::excessText(richtext::Excess::Work);

// Each case fills a stored letter with the table command up to what it takes; the command refuses one more with a
// notice, and the letter as it was filled is saved and opens again.
TEST_F(EditorLimits, WhatTheTableCommandTakesIsSavedAndOpensAgain)
{
    const struct
    {
        const char *name;
        std::function<void(EditorLimits &, texts::conTEXT &)> fill;
    } cases[] = {
        {"the largest table",
         [](EditorLimits &t, texts::conTEXT &editor) {
             // The most rows of ten columns the command takes, as it judges them.
             QTextCursor end = editor.editor()->body().textCursor();
             end.movePosition(QTextCursor::End);
             int most = 1;
             while (richtext::tableExcess(editor.document(), end, most * 2, 10) == richtext::Excess::None)
                 most *= 2;
             for (int step = most / 2; step > 0; step /= 2)
                 if (richtext::tableExcess(editor.document(), end, most + step, 10) == richtext::Excess::None)
                     most += step;
             EXPECT_FALSE(t.insertTable(editor, most + 1, 10));
             EXPECT_EQ(t.messages, QStringList{workRefused});
             t.messages.clear();
             EXPECT_TRUE(t.insertTable(editor, most, 10));
             // "Zeile unterhalb" in the new table would make it the table just refused.
             editor.InsertTableZeileUnterhalb();
             EXPECT_EQ(t.messages, QStringList{QStringLiteral("Die Zeile kann nicht eingefügt werden. ") +
                                               richtext::excessText(richtext::Excess::Work)});
             EXPECT_EQ(editor.editor()->body().textCursor().currentTable()->rows(), most);
         }},
        {"the widest table",
         [](EditorLimits &t, texts::conTEXT &editor) {
             EXPECT_FALSE(t.insertTable(editor, 1, richtext::limits::Columns + 1));
             EXPECT_EQ(t.messages, QStringList{QStringLiteral("Die Tabelle kann nicht eingefügt werden. ") +
                                               richtext::excessText(richtext::Excess::Columns)});
             t.messages.clear();
             EXPECT_TRUE(t.insertTable(editor, 1, richtext::limits::Columns));
             editor.InsertTableSpalterechts();
             EXPECT_EQ(t.messages, QStringList{QStringLiteral("Die Spalte kann nicht eingefügt werden. ") +
                                               richtext::excessText(richtext::Excess::Columns)});
             EXPECT_EQ(editor.editor()->body().textCursor().currentTable()->columns(), richtext::limits::Columns);
         }},
        {"tables of ten by ten until the command refuses one",
         [](EditorLimits &t, texts::conTEXT &editor) {
             int inserted = 0;
             while (t.messages.isEmpty() && t.insertTable(editor, 10, 10))
                 ++inserted;
             EXPECT_GT(inserted, 10);
             EXPECT_EQ(t.messages, QStringList{workRefused});
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto letter = storedDocument(txDokument, letterBody(), QString::fromLatin1(c.name));
        const auto editor = opened(letter);
        messages.clear();
        c.fill(*this, *editor);
        const richtext::Extent filled = richtext::extentOf(editor->document());
        EXPECT_EQ(richtext::excessOf(filled), richtext::Excess::None);

        messages.clear();
        editor->Apply();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(editor->IsDirty());
        const auto again = opened(letter);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(again->document().body().toPlainText(), editor->document().body().toPlainText());
        EXPECT_EQ(richtext::extentOf(again->document()).objects, filled.objects);
        EXPECT_EQ(richtext::extentOf(again->document()).work, filled.work);
    }
}

// HTML of tables `levels` deep, a word and a table in a cell of each, the word of each level "ebene<n>". 17 levels:
// 1.7 KB, which Qt's own reader made a letter of 17 tables within each other that took 15 s to lay out.
QString nestedTables(int levels)
{
    QString html = QStringLiteral("innen");
    for (int level = levels; level >= 1; --level)
        html = QStringLiteral("<table border=\"1\"><tr><td>ebene%1</td><td>").arg(level) + html +
               QStringLiteral("</td></tr></table>");
    return html;
}

QString tablesSeventeenDeep()
{
    return nestedTables(17);
}

// The same as RTF, its tables within each other as RTF nests them.
QByteArray rtfSeventeenDeep()
{
    QByteArray inner = "innen";
    for (int level = 17; level >= 2; --level)
        inner = "\\pard\\intbl\\itap" + QByteArray::number(level) + " ebene" + QByteArray::number(level) +
                "\\nestcell \\pard\\intbl\\itap" + QByteArray::number(level) + " " + inner +
                "\\nestcell {\\*\\nesttableprops\\trowd\\cellx4000\\cellx8000 \\nestrow}";
    return "{\\rtf1\\ansi \\trowd\\cellx4000\\cellx8000 \\pard\\intbl ebene1\\cell \\pard\\intbl " + inner +
           "\\cell \\row \\pard danach\\par}";
}

// Texts inserted from a file ("Text..."), as a paste brings them: what lies deeper than the letter takes is read as
// paragraphs, and the letter is saved and opens again, without what no letter holds (lengths beyond any page); or,
// when the text passes the limits of a letter otherwise, it is refused when it is inserted, with the limit it
// passes, and the letter stays as it was.
TEST_F(EditorLimits, AnInsertedTextComesInWithinTheLimitsOrNotAtAll)
{
    QString deep = QStringLiteral("innen");
    for (int level = 0; level <= richtext::limits::Depth; ++level)
        deep = QStringLiteral("<table><tr><td>%1</td></tr></table>").arg(deep);
    const bool pandoc = !QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty();
    const struct
    {
        const char *name;
        const char *file;
        QByteArray content;
        richtext::Excess refused;
    } cases[] = {
        {"tables 17 deep", "tief.htm", tablesSeventeenDeep().toUtf8(), richtext::Excess::None},
        {"tables 17 deep in RTF", "tief.rtf", rtfSeventeenDeep(), richtext::Excess::None},
        {"tables one level deeper than a letter takes", "eingefuegt.htm", deep.toUtf8(), richtext::Excess::None},
        {"tables 10,000 within each other (Qt's reader alone took 47 s), their text counted in the fourth",
         "zehntausend.htm", nestedTables(10000).toUtf8(), richtext::Excess::Work},
        {"lists 3,000 within each other, without end tags", "listen.htm",
         QByteArray("<ul><li>").repeated(3000) + "innen", richtext::Excess::None},
        {"a first line indented beyond any page", "eingefuegt.htm", "<p style=\"text-indent:20000000px\">innen</p>",
         richtext::Excess::None},
        {"a picture wider than any page", "eingefuegt.htm", "<p>innen<img src=\"fehlt.png\" width=\"20000000\"></p>",
         richtext::Excess::None},
        {"a list counted from five million", "eingefuegt.htm", "<ol start=\"5000000\"><li>innen</li></ol>",
         richtext::Excess::None},
        {"a cell joined over more columns than a letter takes", "eingefuegt.htm",
         "<table><tr><td colspan=\"1001\">innen</td></tr></table>", richtext::Excess::Columns},
        {"more tables than a letter holds", "tabellen.htm",
         QByteArray("<table><tr><td>innen</td></tr></table>").repeated(int(richtext::limits::Objects) + 1),
         richtext::Excess::Objects},
        {"a text of 600,000 letters, longer than a letter", "lang.txt", QByteArray("innen ").repeated(100000),
         richtext::Excess::Height},
        {"a text of 3,000,000 letters, not even read", "laenger.txt", QByteArray("innen ").repeated(500000),
         richtext::Excess::Work},
    };
    QTemporaryDir folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!pandoc && QByteArray(c.file).endsWith(".rtf"))
            continue;
        chosen = folder.filePath(QString::fromLatin1(c.file));
        QFile file(chosen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();

        const auto letter = storedDocument(txDokument, letterBody(), QString::fromLatin1(c.name));
        const QByteArray before = fileBytes(letter->DATEINAME());
        const auto editor = opened(letter);
        const QString text = editor->document().body().toPlainText();
        editor->editor()->body().moveCursor(QTextCursor::End);
        messages.clear();
        editor->InsertText();
        if (c.refused != richtext::Excess::None) {
            EXPECT_EQ(messages, QStringList{richtext::intakeRefusal(
                                    QStringLiteral("Der Text der Datei \"%1\"").arg(chosen), c.refused)});
            EXPECT_EQ(editor->document().body().toPlainText(), text);
            EXPECT_FALSE(editor->IsDirty());
            continue;
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        const QString inserted = editor->document().body().toPlainText();
        EXPECT_TRUE(inserted.contains(QStringLiteral("innen"))) << inserted.toStdString();
        if (QByteArray(c.name).startsWith("tables 17 deep"))
            for (int level = 1; level <= 17; ++level)
                EXPECT_TRUE(inserted.contains(QStringLiteral("ebene%1").arg(level))) << level;
        EXPECT_EQ(richtext::excessOf(richtext::extentOf(editor->document())), richtext::Excess::None);

        editor->Apply();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(editor->IsDirty());
        EXPECT_NE(fileBytes(letter->DATEINAME()), before);
        const auto again = opened(letter);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(again->document().body().toPlainText(), inserted);
    }
}

// A text inserted into a table stands as deep as the table: the tables of an HTML file are read as paragraphs where
// they would stand deeper than a letter takes, and a file of the editor's own format, whose tables are its own, is
// refused there.
TEST_F(EditorLimits, ATextInsertedIntoATableKeepsToTheDepthLeftThere)
{
    richtext::Document text;
    QTextCursor cursor(&text.body());
    for (int level = 1; level < richtext::limits::Depth; ++level)
        cursor = richtext::insertEditorTable(cursor, 1, 1)->cellAt(0, 0).firstCursorPosition();
    cursor.insertText(QStringLiteral("zelle"));
    const auto letter = storedDocument(txDokument, text.pageRecord() + text.serialized());
    QTemporaryDir folder;

    // Two tables within each other: the inner one is read as a paragraph in the outer one.
    chosen = folder.filePath(QStringLiteral("zwei.htm"));
    QFile html(chosen);
    ASSERT_TRUE(html.open(QIODevice::WriteOnly));
    html.write("<table><tr><td>aussen<table><tr><td>innen</td></tr></table></td></tr></table>");
    html.close();
    auto editor = opened(letter);
    editor->editor()->body().find(QStringLiteral("zelle"));
    messages.clear();
    editor->InsertText();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(editor->document().body().toPlainText().contains(QStringLiteral("innen")));
    EXPECT_EQ(richtext::extentOf(editor->document()).depth, richtext::limits::Depth);

    // The editor's own file with a table in a table: refused there.
    richtext::Document block;
    QTextCursor inBlock(&block.body());
    inBlock = richtext::insertEditorTable(inBlock, 1, 1)->cellAt(0, 0).firstCursorPosition();
    richtext::insertEditorTable(inBlock, 1, 1)->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("x"));
    chosen = folder.filePath(QStringLiteral("baustein.txd"));
    QFile own(chosen);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write(block.pageRecord() + block.serialized());
    own.close();
    editor = opened(letter);
    editor->editor()->body().find(QStringLiteral("zelle"));
    messages.clear();
    editor->InsertText();
    EXPECT_EQ(messages, QStringList{richtext::intakeRefusal(QStringLiteral("Der Text der Datei \"%1\"").arg(chosen),
                                                            richtext::Excess::Depth)});
    EXPECT_EQ(richtext::extentOf(editor->document()).depth, richtext::limits::Depth - 1);
}

// What "Einfügen" brings from the clipboard, into the body or a header or footer part, is read as a file's text is:
// tables deeper than the letter takes read as paragraphs, a text beyond the limits refused when it is pasted, with a
// notice.
TEST_F(EditorLimits, APastedTextComesInWithinTheLimitsOrNotAtAll)
{
    const struct
    {
        const char *name;
        QString html;
        richtext::Excess refused;
    } cases[] = {
        {"tables 17 deep", tablesSeventeenDeep(), richtext::Excess::None},
        {"a cell joined over more columns than a letter takes",
         QStringLiteral("<table><tr><td colspan=\"1001\">innen</td></tr></table>"), richtext::Excess::Columns},
    };
    for (const auto &c : cases) {
        for (const bool intoHeader : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (intoHeader ? ", into the header" : ", into the body"));
            const auto letter = storedDocument(txDokument, letterBody(), QString::fromLatin1(c.name));
            const auto editor = opened(letter);
            QTextDocument &part =
                intoHeader ? *editor->document().band(richtext::Band::Header) : editor->document().body();
            const QString text = part.toPlainText();
            auto *pasted = new QMimeData;
            pasted->setHtml(c.html);
            pasted->setText(QStringLiteral("innen"));
            QGuiApplication::clipboard()->setMimeData(pasted);
            messages.clear();
            if (intoHeader) {
                auto *header = editor->findChild<QTextEdit *>(QStringLiteral("TXTextControlHeader"));
                ASSERT_NE(header, nullptr);
                ASSERT_EQ(header->document(), &part);
                header->moveCursor(QTextCursor::End);
                header->paste();
            } else {
                editor->editor()->body().moveCursor(QTextCursor::End);
                editor->ClpPaste();
            }
            if (c.refused != richtext::Excess::None) {
                EXPECT_EQ(messages, QStringList{richtext::intakeRefusal(QStringLiteral("Der Text"), c.refused)});
                EXPECT_EQ(part.toPlainText(), text);
                continue;
            }
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(part.toPlainText().contains(QStringLiteral("ebene17")));
            EXPECT_EQ(richtext::extentOf(editor->document()).depth, richtext::limits::Depth);
        }
    }
}

// A stored letter of HTML (its file name ends in ".htm") is read as an inserted file is: within the limits it opens,
// its tables no deeper than a letter takes; beyond them it is not opened, and never written over.
TEST_F(EditorLimits, AStoredHtmlLetterOpensWithinTheLimitsOrNotAtAll)
{
    const struct
    {
        const char *name;
        QByteArray html;
        richtext::Excess refused;
    } cases[] = {
        {"tables 17 deep", tablesSeventeenDeep().toUtf8(), richtext::Excess::None},
        {"more tables than a letter holds",
         QByteArray("<table><tr><td>innen</td></tr></table>").repeated(int(richtext::limits::Objects) + 1),
         richtext::Excess::Objects},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto letter = newDocument(txDokument, QString::fromLatin1(c.name));
        letter->setDATEINAME(QStringLiteral("brief%1.htm").arg(int(c.refused)));
        letter->setID_ORDNER(1);
        letter->LoadDataSource(addresses(QStringLiteral("42")).get());
        ASSERT_TRUE(letter->ApplyWithBody(c.html)) << errorText().toStdString();
        messages.clear();
        const auto editor = opened(letter);
        if (c.refused != richtext::Excess::None) {
            EXPECT_EQ(messages, QStringList{richtext::fileRefusalText(textFolder + letter->DATEINAME(), c.refused)});
            editor->Apply();
            EXPECT_EQ(fileBytes(letter->DATEINAME()), c.html);
            continue;
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(editor->document().body().toPlainText().contains(QStringLiteral("ebene17")));
        EXPECT_EQ(richtext::extentOf(editor->document()).depth, richtext::limits::Depth);
    }
}

// A picture of a letter comes from the letter's own data, never from a path a text names: a stored letter whose
// pictures are names of paths, and an HTML file that names a path twenty times and as its style sheet, are opened,
// shown, inserted, saved and opened again without the program opening the path. A named pipe there would hold the
// program for ever; it is released after a short wait, so that the test ends and tells.
TEST_F(EditorLimits, APictureNamedByAPathIsNeverReadFromThatPath)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bild.png"));
    const testfiles::PlantedPipe pipe(path, std::chrono::milliseconds(100));
    ASSERT_TRUE(pipe.made());
    const QString picture = QStringLiteral("<img src=\"%1\">").arg(path);

    richtext::Document stored;
    stored.body().setHtml(QStringLiteral("<p>Hallo %1</p>").arg(picture));
    const auto letter = storedDocument(txDokument, stored.pageRecord() + stored.serialized());
    auto editor = opened(letter);
    editor->resize(800, 600);
    editor->show();
    QApplication::processEvents();
    editor->grab();
    EXPECT_FALSE(pipe.heldTheProgram()) << "the stored letter";

    chosen = folder.filePath(QStringLiteral("einfuegen.htm"));
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head><body><p>innen %2</p></body>"
                              "</html>")
                   .arg(path, picture.repeated(20))
                   .toUtf8());
    file.close();
    editor->editor()->body().moveCursor(QTextCursor::End);
    messages.clear();
    editor->InsertText();
    QApplication::processEvents();
    editor->grab();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(editor->document().body().toPlainText().contains(QStringLiteral("innen")));
    EXPECT_TRUE(richtext::ownPicture(editor->document().body(), path).isNull());
    EXPECT_FALSE(pipe.heldTheProgram()) << "the HTML inserted";

    editor->Apply();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    auto again = opened(letter);
    again->resize(800, 600);
    again->show();
    QApplication::processEvents();
    again->grab();
    EXPECT_FALSE(pipe.heldTheProgram()) << "the letter saved and opened again";
}

} // namespace
