// Printing and exporting in the editor: a document that does not allow it is refused with the reason before any
// question; printing a serial letter asks whether every member's letter is printed and writes them through the
// printer chosen as for every printout (here the PDF printer), read back with poppler.

#include "EditorClubFixture.h"
#include "PopplerTools.h"

#include "platform/FileDialogs.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/SpoolerWindows.h"
#include "texts/conTEXT.h"
#include "texts/LetterPreview.h"
#include "texts/TextEditorWindow.h"

#include <QPushButton>
#include <QTemporaryDir>

namespace {

class EditorPrinting : public EditorClubFixture
{
protected:
    void SetUp() override
    {
        EditorClubFixture::SetUp();
        spooler::setDefaultPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
        previousChoice = spooler::setPrinterChoiceHandler([this](const auto &) { ++printerChoices; });
        previousFiles = platform::setFileDialogHandler(
            [this](platform::FileDialogKind, const QString &title, const QString &, const QString &) {
                fileQuestions << title;
                return outFolder.filePath(QStringLiteral("brief.pdf"));
            });
        platform::setMessageBoxHandler([this](const QString &text, int, const QString &) {
            messages << text;
            return answer;
        });
    }

    void TearDown() override
    {
        platform::setFileDialogHandler(std::move(previousFiles));
        spooler::setPrinterChoiceHandler(std::move(previousChoice));
        spooler::setDefaultPrinterProvider(nullptr);
        EditorClubFixture::TearDown();
    }

    // The stored letter to the three members, allowing what is asked.
    std::shared_ptr<clsTXDOKUMENTEItem> letterAllowing(bool print, bool exporting)
    {
        const auto letter = storedDocument(txDokument, letterBody());
        letter->setKZERLAUBEDRUCK(print);
        letter->setKZERLAUBEEXPORT(exporting);
        return letter;
    }

    QString printedFile() const { return outFolder.filePath(QStringLiteral("brief.pdf")); }

    QTemporaryDir outFolder;
    int answer = platform::vbYes;
    int printerChoices = 0;
    QStringList fileQuestions;
    spooler::PrinterChoiceHandler previousChoice;
    platform::FileDialogHandler previousFiles;
};

TEST_F(EditorPrinting, WhatTheDocumentDoesNotAllowIsRefusedBeforeAnyQuestion)
{
    struct Case
    {
        const char *name;
        bool print;
        bool exporting;
        std::function<void(texts::conTEXT &)> command;
        QString refusal;
    };
    const QString noPrint = QStringLiteral("Das Drucken dieses Dokuments ist nicht erlaubt.");
    const QString noExport = QStringLiteral("Das Exportieren dieses Dokuments ist nicht erlaubt.");
    const std::vector<Case> cases = {
        {"print", false, true, [](texts::conTEXT &editor) { editor.DoPrint(); }, noPrint},
        {"print from the preview", false, true,
         [](texts::conTEXT &editor) {
             platform::setFormHandler([](QDialog &form) {
                 if (auto *preview = qobject_cast<texts::LetterPreview *>(&form))
                     preview->findChild<QPushButton *>(QStringLiteral("btnPrint"))->click();
             });
             editor.Preview();
             platform::setFormHandler(nullptr);
         },
         noPrint},
        {"export", true, false, [](texts::conTEXT &editor) { editor.Export(QStringLiteral("PDF")); }, noExport},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        fileQuestions.clear();
        printerChoices = 0;
        const auto letter = letterAllowing(c.print, c.exporting);
        texts::conTEXT editor;
        editor.setParentObj(letter.get());
        c.command(editor);
        EXPECT_EQ(messages, QStringList{c.refusal});
        EXPECT_TRUE(fileQuestions.isEmpty());
        EXPECT_EQ(printerChoices, 0);
        EXPECT_FALSE(QFile::exists(printedFile()));
    }
}

TEST_F(EditorPrinting, AllRowsPrintEachMemberOnTheirOwnPageAndTheLetterShowsItsRowAgain)
{
    if (!poppler::installed("pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    const auto letter = letterAllowing(true, false);
    texts::conTEXT editor;
    editor.setParentObj(letter.get());
    editor.MoveNext(); // Kunz is shown
    answer = platform::vbYes;
    editor.DoPrint();

    ASSERT_EQ(messages, QStringList{QStringLiteral("Möchten Sie alle Datensätze drucken? Bei Nein wird nur der "
                                                   "aktuelle Datensatz gedruckt.")});
    EXPECT_EQ(printerChoices, 1);
    EXPECT_EQ(fileQuestions, QStringList{QStringLiteral("Als PDF-Datei speichern")});
    const QStringList pages = poppler::pageTexts(printedFile());
    ASSERT_EQ(pages.size(), 3);
    const QStringList names = {QStringLiteral("Berger"), QStringLiteral("Kunz"), QStringLiteral("Dorn")};
    for (int page = 0; page < pages.size(); ++page) {
        EXPECT_TRUE(pages[page].contains(QStringLiteral("TSV Beispiel"))) << page;
        for (int other = 0; other < names.size(); ++other)
            EXPECT_EQ(pages[page].contains(QStringLiteral("Hallo ") + names[other]), page == other)
                << "page " << page << ", " << names[other].toStdString();
    }
    EXPECT_EQ(editor.document().body().toPlainText().toStdString(), "Hallo Kunz, die Versammlung ist am Freitag.");
    EXPECT_FALSE(editor.IsDirty());
}

TEST_F(EditorPrinting, NoPrintsTheLetterAsItIsShownOnce)
{
    if (!poppler::installed("pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    const auto letter = letterAllowing(true, true);
    texts::conTEXT editor;
    editor.setParentObj(letter.get());
    editor.MoveLast();
    answer = platform::vbNo;
    editor.DoPrint();

    const QStringList pages = poppler::pageTexts(printedFile());
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Hallo Dorn")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Berger")));
}

} // namespace
