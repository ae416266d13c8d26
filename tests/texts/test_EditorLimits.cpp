// What the editor makes its reader takes again: the editor's table commands take tables, rows and columns up to the
// limits of a letter and refuse the next with a notice, and what it took is saved through the editor's save and opens
// again as it was; a text that passed the limits otherwise (a file inserted into it) is not saved, and stays open with
// its changes.

#include "EditorClubFixture.h"

#include "controls/basisTextbox.h"
#include "platform/FileDialogs.h"
#include "platform/RichTextLimits.h"
#include "texts/bapiTXSpeichernUnter.h"
#include "texts/conTEXT.h"
#include "texts/fTXSpeichernUnter.h"
#include "texts/screens/bapiTXOrdnerTreeView.h"
#include "texts/TextEditorWindow.h"

#include <QAbstractButton>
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

// Texts inserted from a file ("Text einfügen"), as a pasted text brings them: either the letter is saved and opens
// again, without what no letter holds (lengths beyond any page), or it is not saved over its file, keeps the
// inserted text unsaved and the user is told which limit it passed.
TEST_F(EditorLimits, AnInsertedTextIsSavedSoThatItOpensOrNotSavedAtAll)
{
    QString deep = QStringLiteral("innen");
    for (int level = 0; level <= richtext::limits::Depth; ++level)
        deep = QStringLiteral("<table><tr><td>%1</td></tr></table>").arg(deep);
    const struct
    {
        const char *name;
        QString html;
        richtext::Excess refused;
    } cases[] = {
        {"tables one level deeper than a letter takes", deep, richtext::Excess::Depth},
        {"a cell joined over more columns than a letter takes",
         QStringLiteral("<table><tr><td colspan=\"1001\">innen</td></tr></table>"), richtext::Excess::Columns},
        {"a first line indented beyond any page", QStringLiteral("<p style=\"text-indent:20000000px\">innen</p>"),
         richtext::Excess::None},
        {"a picture wider than any page", QStringLiteral("<p>innen<img src=\"fehlt.png\" width=\"20000000\"></p>"),
         richtext::Excess::None},
        {"a list counted from five million", QStringLiteral("<ol start=\"5000000\"><li>innen</li></ol>"),
         richtext::Excess::None},
    };
    QTemporaryDir folder;
    chosen = folder.filePath(QStringLiteral("eingefuegt.htm"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(chosen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.html.toUtf8());
        file.close();

        const auto letter = storedDocument(txDokument, letterBody(), QString::fromLatin1(c.name));
        const QByteArray before = fileBytes(letter->DATEINAME());
        const auto editor = opened(letter);
        editor->editor()->body().moveCursor(QTextCursor::End);
        editor->InsertText();
        ASSERT_TRUE(editor->document().body().toPlainText().contains(QStringLiteral("innen")));

        messages.clear();
        editor->Apply();
        if (c.refused != richtext::Excess::None) {
            EXPECT_EQ(messages, QStringList{QStringLiteral("Das Dokument wird nicht gespeichert, weil es sich danach "
                                                           "nicht mehr öffnen ließe. ") +
                                            richtext::excessText(c.refused) +
                                            QStringLiteral(" Bitte kürzen Sie es oder teilen Sie es auf mehrere "
                                                           "Dokumente auf.")});
            EXPECT_EQ(fileBytes(letter->DATEINAME()), before);
            EXPECT_TRUE(editor->IsDirty());
            EXPECT_TRUE(editor->document().body().toPlainText().contains(QStringLiteral("innen")));
            continue;
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(editor->IsDirty());
        const auto again = opened(letter);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(again->document().body().toPlainText(), editor->document().body().toPlainText());
    }
}

} // namespace
