#pragma once
// The letter editor as the run screens' tests meet it: a text folder, a standard folder for letters and letter
// templates written with the fields of the dictionary a new club ships: the member's name and address, the amount
// of the invoice or of the dunning notice, and its positions as a table. Opening a letter notes it; a noted letter
// is printed from the editor as the user prints it, and the PDF is read back with pdftotext.

#include "EditorPrintout.h"
#include "NotingEditor.h"
#include "PopplerTools.h"

#include "dblayer/DBRecordset.h"
#include "platform/Clock.h"
#include "platform/FileVersion.h"
#include "platform/RichTextDocument.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "texts/screens/TextScreenServices.h"
#include "WriteCheck.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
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
        // A letter reads its department whole: the club's departments carry every number.
        const DBRecordsetPtr columns = this->db().OpenNative(
            QStringLiteral("SELECT name FROM pragma_table_info('STAMM1') WHERE type NOT LIKE 'TEXT%' AND type NOT LIKE "
                           "'MEMO%'"),
            {}, QStringLiteral("Test"), QStringLiteral("WithLetterEditor"));
        const writecheck::TestWrites planted("the catalogue's empty numbers, as older data holds them");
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

    // A stored letter template whose text starts with its title; returns its ID. A dunning notice's template ("…
    // Mahnung") states the amount due and the dunning positions, any other the invoice's amount and positions.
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
        const bool dunning = title.contains(QStringLiteral("Mahnung"));
        richtext::Document body;
        QTextCursor cursor(&body.body());
        const auto field = [&](const char *caption) {
            editorprintout::insertDictionaryField(body, cursor, QString::fromUtf8(caption));
        };
        cursor.insertText(title + QStringLiteral("\nAn Familie "));
        field("Name");
        cursor.insertText(QStringLiteral("\n"));
        field("Straße");
        cursor.insertText(QStringLiteral("\n"));
        field("Postleitzahl");
        cursor.insertText(QStringLiteral(" "));
        field("Ort");
        cursor.insertText(QStringLiteral("\nBetrag: "));
        field(dunning ? "Mahnbetrag" : "Rechnungsbetrag");
        cursor.insertText(QStringLiteral(" Euro\n"));
        field(dunning ? "Mahnungspositionen" : "Rechnungspositionen");
        EXPECT_TRUE(item->ApplyWithBody(body.pageRecord() + body.serialized()));
        return item->ID();
    }

    // The letter's pages as the user prints them from the editor, read back from the PDF file.
    QStringList printedPages(const std::shared_ptr<clsTXDOKUMENTEItem> &letter,
                             editorprintout::Shown shown = editorprintout::Shown::Contents, bool allRows = true)
    {
        return editorprintout::printedPages(letter, shown, allRows);
    }

    // The club's text folder gets the templates' files a new club's folder gets; the club's database has their rows
    // and settings already. Returns the ID of the shipped template of that file.
    qint32 useShippedTemplates(const QString &file)
    {
        const QDir shipped(QDir(platform::programFolder()).filePath(QStringLiteral("voreinstellungen/TEXTE")));
        for (const QString &name : shipped.entryList(QDir::Files)) {
            QFile::remove(this->application->PfadTEXTE() + name);
            EXPECT_TRUE(QFile::copy(shipped.filePath(name), this->application->PfadTEXTE() + name))
                << name.toStdString();
        }
        return this->scalar(QStringLiteral("SELECT ID FROM TXDOKUMENTE WHERE ART = 2 AND DATEINAME = ?"), {file})
            .toInt();
    }

    // Each member's page of a letter on a shipped template shows that member's name, street, amount and position,
    // nothing of another member and no mask (positionOf: a member's name and their position's text).
    void expectMembersPages(const QStringList &pages, const QStringList &names,
                            const std::map<QString, QString> &positionOf, const QString &amountLabel)
    {
        ASSERT_EQ(pages.size(), names.size());
        for (int page = 0; page < pages.size(); ++page) {
            SCOPED_TRACE(names[page].toStdString());
            // The PDF's font joins "ff", "fi" and "fl" into one glyph, which pdftotext reads back as it stands.
            const QString text = pages[page]
                                     .simplified()
                                     .replace(QChar(0xFB00), QStringLiteral("ff"))
                                     .replace(QChar(0xFB01), QStringLiteral("fi"))
                                     .replace(QChar(0xFB02), QStringLiteral("fl"));
            EXPECT_FALSE(text.contains(QStringLiteral("<<"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QRegularExpression(amountLabel + QStringLiteral(": \\d+,\\d\\d Euro"))))
                << text.toStdString();
            for (const auto &[name, position] : positionOf) {
                const bool own = name == names[page];
                EXPECT_EQ(text.contains(name), own) << name.toStdString();
                EXPECT_EQ(text.contains(QStringLiteral("Weg ") + name), own) << name.toStdString();
                EXPECT_EQ(text.contains(position), own) << position.toStdString();
            }
        }
    }

    // Printed, each page shows the template's text, its member's name, an amount and that member's position text,
    // no field's name, and no other member's name or position (positionOf: a member's name and the text of their
    // position). Returns the pages.
    QStringList expectOwnPages(const std::shared_ptr<clsTXDOKUMENTEItem> &letter,
                               const std::map<QString, QString> &positionOf)
    {
        if (!pdftotextInstalled())
            return {};
        const QStringList names = rowNames(*letter);
        const QStringList pages = printedPages(letter);
        EXPECT_EQ(pages.size(), names.size());
        for (int page = 0; page < std::min(pages.size(), names.size()); ++page) {
            SCOPED_TRACE(names[page].toStdString());
            EXPECT_TRUE(pages[page].contains(letter->Vorlage()->TITEL()));
            EXPECT_FALSE(pages[page].contains(QStringLiteral("<<"))) << pages[page].toStdString();
            EXPECT_TRUE(pages[page].contains(QRegularExpression(QStringLiteral("Betrag: \\d+,\\d\\d Euro"))))
                << pages[page].toStdString();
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
