// The template programs: a template opens by its ID whatever the grid's order or the table's changes, a template
// without its file does not open, and a template is deleted only by its author, only while no letter rests on it,
// and stays listed when the delete failed.

#include "TextScreenFixture.h"

#include "platform/DataGrid.h"
#include "platform/RichTextDocument.h"
#include "platform/RichTextLimits.h"
#include "platform/RichTextPages.h"
#include "texts/screens/bapiTEXTVORLAGEN.h"
#include "texts/screens/conTEXTTEMPLATE.h"
#include "texts/screens/fTEXTVorlagen.h"
#include "TimeBounds.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTest>
#include <QTextCursor>
#include <QTextTable>

#include <functional>

namespace {

// Exercises the program that lists the templates in a grid and the chooser that offers them for a
// letter. The program loads its list with SetParentObj and then opens or deletes the template of
// the grid's current row, so a test sets the row first and afterwards compares the grid, the table
// TXDOKUMENTE and the template's file. The chooser gets its templates with setParentObj; a click
// on one takes it and draws its first page as the preview. The chooser tests store their templates
// with a real body, since the preview is drawn from it.
class TemplatePrograms : public TextScreenFixture
{
protected:
    // The grid's titles in its order.
    static QStringList titles(textscreens::conTEXTTEMPLATE &program)
    {
        // Grid rows count from 1, and the texts come in the order the grid is sorted by at the
        // moment.
        platform::DataGrid &grid = *program.grid()->grid();
        QStringList result;
        for (int row = 1; row <= grid.RowCount(); ++row)
            result << grid.CellText(row, QStringLiteral("Titel"));
        return result;
    }

    // The chooser on the letter templates, its only template clicked (which previews it).
    void clickTheOnlyTemplate(textscreens::fTEXTVorlagen &chooser)
    {
        chooser.setParentObj(application->TXVorlagenBriefe());
        chooser.setReadOnly(false);
        QListWidget *list = chooser.chooser()->list();
        // This assertion leaves only the helper. Callers wrap the call in ASSERT_NO_FATAL_FAILURE
        // so that the test stops too.
        ASSERT_EQ(list->count(), 1);
        Q_EMIT list->itemClicked(list->item(0));
    }

    // Finds the row by its title, because the row number changes with the sorting. If no title
    // matches, the current row stays as it was; if several match, the last one is chosen.
    static void chooseRow(textscreens::conTEXTTEMPLATE &program, const QString &title)
    {
        platform::DataGrid &grid = *program.grid()->grid();
        for (int row = 1; row <= grid.RowCount(); ++row)
            if (grid.CellText(row, QStringLiteral("Titel")) == title)
                grid.setRow(row);
    }
};

TEST_F(TemplatePrograms, ATemplateOpensByItsIdWhateverTheOrderOrTheTable)
{
    const auto a = storedTemplate(QStringLiteral("Aufnahme"));
    const auto b = storedTemplate(QStringLiteral("Beitrag"));
    const auto c = storedTemplate(QStringLiteral("Chronik"));
    textscreens::conTEXTTEMPLATE program(txBriefvorlage);
    program.SetParentObj();
    ASSERT_EQ(titles(program),
              (QStringList{QStringLiteral("Aufnahme"), QStringLiteral("Beitrag"), QStringLiteral("Chronik")}));

    // Sorted downwards the grid reads Chronik, Beitrag, Aufnahme. Row 1 is then the third template
    // of the table, and opening by position would bring up "Aufnahme" instead.
    program.grid()->grid()->setSortKeys({platform::DataGridSortKey{QStringLiteral("Titel"), Qt::DescendingOrder}});
    program.grid()->grid()->setRow(1);
    program.ShowProperties();
    // Another user deletes the first template meanwhile: the positions of the table move, the grid's rows stay.
    execute(QStringLiteral("DELETE FROM TXDOKUMENTE WHERE ID=?"), {a->ID()});
    // With "Aufnahme" gone from the table, "Beitrag" has moved from the second position to the
    // first and "Chronik" to the second. A position remembered from before would now lead to the
    // wrong template; the ID does not.
    chooseRow(program, QStringLiteral("Beitrag"));
    program.ShowProperties();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0]->ID(), c->ID());
    EXPECT_EQ(opened[1]->ID(), b->ID());
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Chronik"), QStringLiteral("Beitrag")}));

    // A template whose file is gone does not open.
    ASSERT_TRUE(QFile::remove(b->BodyPath()));
    // "Beitrag" is still the current row and still in the table, so the missing file is the one
    // thing that stops it from opening.
    program.ShowProperties();
    EXPECT_EQ(opened.size(), 2u);
    // The message names the whole path in capitals, so the expected text is converted as well.
    EXPECT_EQ(lastMessage(), QStringLiteral("Die Datei \"") + (textFolder + b->DATEINAME()).toUpper() +
                                 QStringLiteral("\" konnte nicht gefunden werden."));
}

TEST_F(TemplatePrograms, ANewTemplateGoesToTheEditorUnstored)
{
    struct Case
    {
        qint32 art;
        QString title;
        bool mayBeDeleted;
    };
    // The kind of template decides the suggested title and whether it may be deleted later: a new
    // list template starts with deletion switched off.
    const Case cases[] = {{txBriefvorlage, QStringLiteral("Neue Vorlage"), true},
                          {txListenvorlage, QStringLiteral("Neue Listenvorlage"), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.art);
        opened.clear();
        textscreens::conTEXTTEMPLATE program(c.art);
        program.SetParentObj();
        program.AddNew(0);
        ASSERT_EQ(opened.size(), 1u);
        const auto &item = *opened.front();
        // New in status and absent from the grid and the table: AddNew hands the item to the
        // editor without storing it.
        EXPECT_EQ(item.Status(), pattern::StatusNew);
        EXPECT_EQ(item.ART(), c.art);
        EXPECT_EQ(item.TITEL(), c.title);
        EXPECT_EQ(item.BENUTZER(), QStringLiteral("admin"));
        EXPECT_EQ(item.KZERLAUBELOESCHEN(), c.mayBeDeleted);
        EXPECT_TRUE(titles(program).isEmpty());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE")), 0);
}

TEST_F(TemplatePrograms, OnlyTheAuthorDeletesATemplateNoLetterRestsOn)
{
    const QString ownOnly = QStringLiteral("Diese Vorlage kann nicht gelöscht werden. Sie können nur eigene Vorlagen "
                                           "löschen.");
    struct Case
    {
        const char *name;
        QString author;
        bool mayBeDeleted;
        bool letterMadeFromIt;
        int answer;
        QString message; // the last message; empty: deleted
    };
    // A foreign author and a cleared deletion flag lead to the same text, ownOnly. In the case
    // answered No the last message is the question itself, so nothing may be said after it.
    const Case cases[] = {
        {"own template", QStringLiteral("admin"), true, false, platform::vbYes, QString()},
        {"answered No", QStringLiteral("admin"), true, false, platform::vbNo,
         QStringLiteral("Möchten Sie diese Vorlage wirklich löschen?")},
        {"another user's template", QStringLiteral("kurt"), true, false, platform::vbYes, ownOnly},
        {"deleting not allowed", QStringLiteral("ADMIN"), false, false, platform::vbYes, ownOnly},
        {"a letter rests on it", QStringLiteral("admin"), true, true, platform::vbYes,
         QStringLiteral("Diese Vorlage kann nicht gelöscht werden, da noch Dokumente existieren die auf diese Vorlage "
                        "aufsetzen.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Templates and letters share this table, so emptying it removes both, and the template
        // stored next is sure to be in row 1.
        execute(QStringLiteral("DELETE FROM TXDOKUMENTE"));
        const auto item = storedTemplate(QStringLiteral("Einladung"), c.author);
        // The flag is changed on the stored template and saved before the program loads its list.
        if (!c.mayBeDeleted) {
            item->setKZERLAUBELOESCHEN(false);
            item->Apply();
        }
        // The letter points to the template through ID_VORLAGE, and this link is what must block
        // the deletion.
        if (c.letterMadeFromIt)
            execute(QStringLiteral("INSERT INTO TXDOKUMENTE (ID, ART, ID_VORLAGE, TITEL) VALUES (900, 1, ?, 'B')"),
                    {item->ID()});
        textscreens::conTEXTTEMPLATE program(txBriefvorlage);
        program.SetParentObj();
        program.grid()->grid()->setRow(1);
        messages.clear();
        answers = {c.answer};
        program.Delete();
        // An empty message marks the case that deletes. Table, grid and file must then agree:
        // either the template is gone from all three or it is still in all three.
        const bool deleted = c.message.isEmpty();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE WHERE ART=2")), deleted ? 0 : 1);
        EXPECT_EQ(titles(program).size(), deleted ? 0 : 1);
        EXPECT_EQ(QFile::exists(textFolder + item->DATEINAME()), !deleted);
        if (!deleted) {
            EXPECT_EQ(lastMessage(), c.message);
        }
    }
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(TemplatePrograms, AFailedDeleteKeepsTheTemplateListed)
{
    const auto item = storedTemplate(QStringLiteral("Einladung"));
    textscreens::conTEXTTEMPLATE program(txBriefvorlage);
    program.SetParentObj();
    program.grid()->grid()->setRow(1);
    // The merge rows cannot be deleted: the unit fails.
    execute(QStringLiteral("ALTER TABLE TXDOKUMENTE_DATASOURCE RENAME TO TXDOKUMENTE_DATASOURCE_WEG"));
    answers = {platform::vbYes};
    program.Delete();
    EXPECT_GT(errors.Count(), 0);
    EXPECT_EQ(titles(program), QStringList{QStringLiteral("Einladung")});
    // The row and the file must both survive. A file removed before the database work had
    // succeeded would leave a template that no longer opens.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE WHERE ART=2")), 1);
    EXPECT_TRUE(QFile::exists(textFolder + item->DATEINAME()));
    // The item in memory must also be back to unchanged and not stay marked for deletion.
    EXPECT_EQ(program.ParentObj()->Item(1)->Status(), pattern::StatusUnchanged);
}

} // namespace

namespace {

TEST_F(TemplatePrograms, TheChooserPreviewsTheFirstPageOfALetterTemplate)
{
    richtext::Document letter;
    letter.body().setPlainText(QStringLiteral("Liebe Mitglieder"));
    struct Case
    {
        const char *name;
        QByteArray body;
        bool preview;
    };
    // Tables within each other as deep as a letter takes them, and one level deeper (as an earlier build stored
    // them): the one beyond the limits of a letter is not read for the preview, which would lay it out.
    const auto nested = [](int depth) -> QByteArray {
        // Each round puts a 3 by 3 table into the middle cell of the one before and moves the
        // cursor there. A depth of 2 gives a table within a table, with "innen" in the inner one.
        richtext::Document deep;
        QTextCursor cursor(&deep.body());
        for (int level = 0; level < depth; ++level)
            cursor = richtext::insertEditorTable(cursor, 3, 3)->cellAt(1, 1).firstCursorPosition();
        cursor.insertText(QStringLiteral("innen"));
        // A stored letter is its page record followed by the serialized text, in this order, as in
        // the other bodies of these tests.
        return deep.pageRecord() + deep.serialized();
    };
    // The last two cases stand on either side of the limit: Depth itself is still previewed, Depth
    // + 1 is not.
    const Case cases[] = {{"a letter of the editor", letter.pageRecord() + letter.serialized(), true},
                          {"a file of another kind", "kein Brief", false},
                          {"tables as deep as a letter takes them", nested(richtext::limits::Depth), true},
                          {"tables deeper than a letter takes them", nested(richtext::limits::Depth + 1), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execute(QStringLiteral("DELETE FROM TXDOKUMENTE"));
        const auto item = newDocument(txBriefvorlage, QStringLiteral("Einladung"));
        ASSERT_TRUE(item->ApplyWithBody(c.body)) << errorText();
        textscreens::fTEXTVorlagen chooser;
        ASSERT_NO_FATAL_FAILURE(clickTheOnlyTemplate(chooser));
        // The click takes the template in all four cases, even where no preview can be shown.
        EXPECT_EQ(chooser.Vorlage()->ID(), item->ID());
        EXPECT_EQ(!chooser.chooser()->preview()->pixmap().isNull(), c.preview);
    }
}

// At the keyboard: the chooser opens in its list, Down marks a template and Return takes the one marked, as a click
// and "OK" do; Return with nothing marked answers with the message and keeps the chooser open.
TEST_F(TemplatePrograms, TheTemplateMarkedWithTheKeyboardIsTheOneReturnTakes)
{
    richtext::Document letter;
    letter.body().setPlainText(QStringLiteral("Liebe Mitglieder"));
    for (const char *title : {"Einladung", "Rundschreiben", "Mahnung"}) {
        const auto item = newDocument(txBriefvorlage, QString::fromLatin1(title));
        ASSERT_TRUE(item->ApplyWithBody(letter.pageRecord() + letter.serialized())) << errorText();
    }
    QStringList said;
    // This handler takes the place of the one set before and writes into the local list said, so
    // the previous one is put back before said goes out of scope.
    const auto previous = platform::setMessageBoxHandler([&said](const QString &text, int, const QString &) {
        said << text;
        return int(platform::vbOK);
    });
    QStringList taken;
    // The count of Down presses is the case: 0 leaves nothing marked, and 1 to 3 reach the first,
    // second and third template.
    for (int downs = 0; downs <= 3; ++downs) {
        SCOPED_TRACE(downs);
        said.clear();
        textscreens::fTEXTVorlagen chooser;
        chooser.setParentObj(application->TXVorlagenBriefe());
        chooser.setReadOnly(false);
        chooser.show();
        QApplication::setActiveWindow(&chooser);
        // Keyboard focus is given only in an active window, so the test waits for activation
        // before it asks which widget has the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&chooser, testtime::bound(5000)));
        QApplication::processEvents();
        QListWidget *list = chooser.chooser()->list();
        ASSERT_EQ(QApplication::focusWidget(), list);
        for (int down = 0; down < downs; ++down)
            QTest::keyClick(list, Qt::Key_Down);
        // The marked items are noted before Return is pressed, so that the template taken can be
        // compared with what was marked at that moment.
        const QList<QListWidgetItem *> marked = list->selectedItems();
        QTest::keyClick(list, Qt::Key_Return);
        if (downs == 0) {
            EXPECT_TRUE(marked.isEmpty());
            EXPECT_EQ(said, QStringList{QStringLiteral("Bitte wählen Sie eine Vorlage aus auf der Ihr Dokument "
                                                       "basieren soll.")});
            EXPECT_TRUE(chooser.isVisible());
            continue;
        }
        ASSERT_EQ(marked.size(), 1);
        EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
        EXPECT_FALSE(chooser.isVisible());
        // A chooser that was cancelled would be closed as well; the flag tells the two apart.
        EXPECT_FALSE(chooser.Cancel);
        ASSERT_NE(chooser.Vorlage(), nullptr);
        EXPECT_EQ(chooser.Vorlage()->TITEL(), marked.first()->text());
        taken << chooser.Vorlage()->TITEL();
    }
    platform::setMessageBoxHandler(previous);
    // Each Down marks the next template, to the last.
    EXPECT_EQ(taken.size(), 3);
    // "Mahnung" was stored last but would not come last by the alphabet, so the list is expected
    // in the order of storing.
    EXPECT_EQ(taken.last(), QStringLiteral("Mahnung"));
}

// The chooser lays out only what the first page of a template shows: what it shows is the first page of the whole
// template, however the text runs on (paragraphs of many pages, one paragraph of many pages, the smallest type, a
// table before the text, a page break), to the pixel.
TEST_F(TemplatePrograms, TheChoosersFirstPageIsTheFirstPageOfTheWholeTemplate)
{
    const QString words = QStringLiteral("Der Vorstand bedankt sich für die Treue im vergangenen Jahr. ");
    const struct
    {
        const char *name;
        std::function<void(QTextCursor &)> write;
    } cases[] = {
        {"sixty pages of paragraphs",
         [&](QTextCursor &c) {
             // 60 * 9 = 540 paragraphs of six sentences make 3240 sentences. The next case writes
             // the same 3240 into a single paragraph, so there is no paragraph end near the foot
             // of the first page to stop at.
             for (int p = 0; p < 60 * 9; ++p)
                 c.insertText(words.repeated(6) + QLatin1Char('\n'));
         }},
        {"one paragraph of sixty pages", [&](QTextCursor &c) { c.insertText(words.repeated(60 * 9 * 6)); }},
        {"paragraphs of 1-point type, Latin and Hebrew",
         [](QTextCursor &c) {
             QTextCharFormat tiny;
             // The smallest type puts the most lines on a page, so a limit on the text laid out
             // that suits normal type could fall short here. The Hebrew words add runs from right
             // to left.
             tiny.setFontPointSize(1);
             for (int p = 0; p < 3000; ++p)
                 c.insertText(QString::fromUtf8("Verein \u05E9\u05DC\u05D5\u05DD ").repeated(8) + QLatin1Char('\n'),
                              tiny);
         }},
        {"a table of 120 rows, then text",
         [&](QTextCursor &c) {
             QTextTable *table = richtext::insertEditorTable(c, 120, 3);
             for (int r = 0; r < 120; ++r)
                 table->cellAt(r, 0).firstCursorPosition().insertText(QStringLiteral("Zeile %1").arg(r));
             // One position past the last cell lies outside the table. Without this step the text
             // would not go into the paragraph after it.
             c.setPosition(table->lastPosition() + 1);
             c.insertText(words.repeated(400));
         }},
        {"a page break after a line",
         [&](QTextCursor &c) {
             c.insertText(QStringLiteral("Erste Seite"));
             QTextBlockFormat newPage;
             // The first page holds a single line although much more would fit, so the text after
             // the break must not move up into the preview.
             newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
             c.insertBlock(newPage);
             c.insertText(words.repeated(400));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        richtext::Document letter;
        QTextCursor cursor(&letter.body());
        c.write(cursor);
        execute(QStringLiteral("DELETE FROM TXDOKUMENTE"));
        const auto item = newDocument(txBriefvorlage, QStringLiteral("Rundbrief"));
        ASSERT_TRUE(item->ApplyWithBody(letter.pageRecord() + letter.serialized())) << errorText();
        textscreens::fTEXTVorlagen chooser;
        ASSERT_NO_FATAL_FAILURE(clickTheOnlyTemplate(chooser));
        const QImage shown = chooser.chooser()->preview()->pixmap().toImage();

        // The first page of the whole template, laid out whole, at the chooser's size.
        const double dpi = chooser.chooser()->logicalDpiX() * 0.19;
        QImage whole(shown.size(), QImage::Format_RGB32);
        // A new QImage has undefined contents, so the paper is painted white before the page is
        // drawn on it.
        whole.fill(Qt::white);
        QPainter painter(&whole);
        richtext::Pages(letter).draw(painter, 0, dpi);
        // The painter is ended before the image it draws on is compared.
        painter.end();
        // Both pictures are brought to the same pixel format, so that the comparison is about the
        // colours and not about how they are stored.
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), whole);
    }
}

} // namespace
