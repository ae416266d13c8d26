#pragma once
// The letter editor as the run screens' tests meet it: a text folder, a standard folder for letters and letter
// templates that greet the member by name and list the invoice's positions. The editor is the test's: opening a
// letter notes it; a noted letter is printed as the editor prints it, one merge row after the other, and the PDF is
// read back with pdftotext.

#include "../texts/PopplerTools.h"
#include "NotingEditor.h"

#include "platform/Clock.h"
#include "platform/RichTextDocument.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "texts/screens/LetterPdf.h"
#include "texts/screens/TextScreenServices.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QWidget>

#include <map>

#include <gtest/gtest.h>

template <class Base> class WithLetterEditor : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        const QString textFolder = this->folder.filePath(QStringLiteral("TEXTE")) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(textFolder));
        this->application->setPfadTEXTE(textFolder);
        // The fields the templates show, as the club's field dictionary offers them to letters.
        this->execute(QStringLiteral("INSERT INTO FELDER (ID, CAPTION, KEY, DBFELD, MASKE, KZMASKE) VALUES "
                                     "(9001, 'Nachname', 'NAME1', 'NAME1', '<<Nachname>>', TRUE), "
                                     "(9002, 'Positionen', 'RECHNUNGSPOSITIONEN', 'RECHNUNGSPOSITIONEN', "
                                     "'<<RECPOSITIONEN>>', TRUE)"));
        // A letter reads its department whole: the club's departments carry every number.
        const DBRecordsetPtr columns = this->db().OpenNative(
            QStringLiteral("SELECT name FROM pragma_table_info('STAMM1') WHERE type NOT LIKE 'TEXT%' AND type NOT LIKE "
                           "'MEMO%'"),
            {}, QStringLiteral("Test"), QStringLiteral("WithLetterEditor"));
        for (; columns && !columns->Eof(); columns->MoveNext())
            this->db().ExecuteNative(
                QStringLiteral("UPDATE STAMM1 SET \"%1\" = 0 WHERE \"%1\" IS NULL").arg(columns->Value(0).toString()),
                {}, QStringLiteral("Test"), QStringLiteral("WithLetterEditor"));
        previousOpener = textscreens::setEditorOpener(notingEditor(opened, editorWindows));
    }

    void TearDown() override
    {
        textscreens::setEditorOpener(previousOpener);
        editorWindows.clear();
        opened.clear();
        templateLists.clear();
        Base::TearDown();
    }

    // A stored letter template whose text starts with its title; returns its ID.
    qint32 storedTemplate(const QString &title)
    {
        templateLists.push_back(std::make_shared<clsTXDOKUMENTE>());
        templateLists.back()->setParent(this->application.get());
        const auto item = templateLists.back()->Add(pattern::StatusNew);
        item->setART(txBriefvorlage);
        item->setTITEL(title);
        item->setDokumententyp(docBrief);
        item->setBENUTZER(QStringLiteral("admin"));
        item->setDatum(QDateTime(platform::today(), QTime(0, 0)));
        richtext::Document body;
        QTextCursor cursor(&body.body());
        cursor.insertText(title + QStringLiteral("\nAn Familie "));
        body.insertField(cursor, QStringLiteral("NAME1"), QStringLiteral("<<Nachname>>"));
        cursor.insertText(QStringLiteral("\n"));
        body.insertField(cursor, QStringLiteral("RECHNUNGSPOSITIONEN"), QStringLiteral("<<RECPOSITIONEN>>"));
        EXPECT_TRUE(item->ApplyWithBody(body.pageRecord() + body.serialized()));
        return item->ID();
    }

    // The letter's pages as the program prints them, read back from the PDF file.
    QStringList printedPages(clsTXDOKUMENTEItem &letter)
    {
        QTemporaryDir pdfFolder;
        const QString pdf = pdfFolder.filePath(QStringLiteral("brief.pdf"));
        QString error;
        EXPECT_TRUE(textscreens::printLetterToPdf(letter, pdf, &error)) << error.toStdString();
        return poppler::pageTexts(pdf);
    }

    // Printed, each page shows the template's text, its member's name and that member's position text, and no other
    // member's name or position (positionOf: a member's name and the text of their position). Returns the pages.
    QStringList expectOwnPages(clsTXDOKUMENTEItem &letter, const std::map<QString, QString> &positionOf)
    {
        if (!pdftotextInstalled())
            return {};
        const QStringList names = rowNames(letter);
        const QStringList pages = printedPages(letter);
        EXPECT_EQ(pages.size(), names.size());
        for (int page = 0; page < std::min(pages.size(), names.size()); ++page) {
            SCOPED_TRACE(names[page].toStdString());
            EXPECT_TRUE(pages[page].contains(letter.Vorlage()->TITEL()));
            for (const auto &[name, position] : positionOf) {
                EXPECT_EQ(pages[page].contains(name), name == names[page]) << name.toStdString();
                EXPECT_EQ(pages[page].contains(position), name == names[page]) << position.toStdString();
            }
        }
        return pages;
    }

    // The surnames of the letter's merge rows, in their order.
    static QStringList rowNames(clsTXDOKUMENTEItem &letter)
    {
        QStringList names;
        const auto rows = letter.TXDatasource();
        for (int i = 1; i <= rows->CountAll(); ++i)
            names << rows->Item(i)->NAME1();
        return names;
    }

    static bool pdftotextInstalled() { return poppler::installed("pdftotext"); }

    std::vector<std::shared_ptr<clsTXDOKUMENTEItem>> opened;
    std::vector<std::unique_ptr<QWidget>> editorWindows;
    std::vector<std::shared_ptr<clsTXDOKUMENTE>> templateLists;
    textscreens::EditorOpener previousOpener;
};
