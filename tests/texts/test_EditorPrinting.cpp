// Printing and exporting in the editor: a document that does not allow it is refused with the reason before any
// question; printing a serial letter asks whether every member's letter is printed and writes them through the
// printer chosen as for every printout (here the PDF printer) with the pages and copies chosen in the print
// options, read back with poppler; exporting offers the formats the editor writes, in the club's export folder.

#include "EditorClubFixture.h"
#include "EditorPrintout.h"
#include "PopplerTools.h"
#include "PrintOptionsScript.h"

#include "platform/FileDialogs.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/SpoolerWindows.h"
#include "texts/bapiTEXTDatenquelle.h"
#include "texts/conTEXT.h"
#include "texts/LetterPreview.h"
#include "texts/LetterPrintOptions.h"
#include "texts/TextEditorWindow.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlockFormat>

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
        platform::setFormHandler([this](QDialog &form) {
            if (form.objectName() == QLatin1String("fTXDrucken"))
                ++optionsShown;
            if (!cancelOptions)
                printoptions::answer(form, chosen.from, chosen.to, chosen.copies);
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

    // Opens the preview through `open` and presses its "Drucken"; the print options are answered as set.
    static void printFromPreview(const std::function<void()> &open)
    {
        const platform::FormHandler options = platform::setFormHandler(nullptr);
        platform::setFormHandler([&options](QDialog &form) {
            if (auto *preview = qobject_cast<texts::LetterPreview *>(&form))
                preview->findChild<QPushButton *>(QStringLiteral("btnPrint"))->click();
            else
                options(form);
        });
        open();
        platform::setFormHandler(options);
    }

    // A letter of three pages, each naming the member: "Seite 1 für Berger" ...
    static QByteArray threePages()
    {
        richtext::Document text;
        QTextCursor cursor(&text.body());
        for (int page = 1; page <= 3; ++page) {
            if (page > 1) {
                QTextBlockFormat breakBefore;
                breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                cursor.insertBlock(breakBefore);
            }
            cursor.insertText(QStringLiteral("Seite %1 für ").arg(page));
            text.insertField(cursor, QStringLiteral("NAME"), QStringLiteral("<<Name>>"));
        }
        return text.pageRecord() + text.serialized();
    }

    QTemporaryDir outFolder;
    int answer = platform::vbYes;
    texts::PrintRange chosen{0, 0, 1}; // from 0: all pages
    bool cancelOptions = false;
    int optionsShown = 0;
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
             const auto previous = platform::setFormHandler([](QDialog &form) {
                 if (auto *preview = qobject_cast<texts::LetterPreview *>(&form))
                     preview->findChild<QPushButton *>(QStringLiteral("btnPrint"))->click();
             });
             editor.Preview();
             platform::setFormHandler(previous);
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
        EXPECT_EQ(optionsShown, 0);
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
    EXPECT_EQ(optionsShown, 1);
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

// The PDF printer proposes the letter's title, with the member's name for one member's letter; a name typed without
// ".pdf" is written with it, as the editor's export writes it.
TEST_F(EditorPrinting, ThePdfIsProposedUnderTheLettersTitleAndNamedAsTyped)
{
    QStringList proposed;
    platform::setFileDialogHandler(
        [&](platform::FileDialogKind, const QString &, const QString &start, const QString &) {
            proposed << QFileInfo(start).fileName();
            return outFolder.filePath(QStringLiteral("brief"));
        });
    const auto letter = letterAllowing(true, false);
    texts::conTEXT editor;
    editor.setParentObj(letter.get());
    editor.MoveLast(); // Carla Dorn is shown
    for (const int all : {platform::vbNo, platform::vbYes}) {
        answer = all;
        editor.DoPrint();
    }
    EXPECT_EQ(proposed, (QStringList{QStringLiteral("Einladung Carla Dorn.pdf"), QStringLiteral("Einladung.pdf")}));
    EXPECT_TRUE(QFile::exists(outFolder.filePath(QStringLiteral("brief.pdf"))));
    EXPECT_FALSE(QFile::exists(outFolder.filePath(QStringLiteral("brief"))));
}

// "Abbrechen" in the printer choice prints nothing: no print options, no file, and the letter shows its row again.
TEST_F(EditorPrinting, CancellingThePrinterChoicePrintsNothing)
{
    spooler::setPrinterChoiceHandler([this](const auto &) {
        ++printerChoices;
        return false;
    });
    const auto letter = letterAllowing(true, false);
    texts::conTEXT editor;
    editor.setParentObj(letter.get());
    editor.MoveNext(); // Kunz is shown
    for (const int all : {platform::vbYes, platform::vbNo}) {
        answer = all;
        editor.DoPrint();
    }
    EXPECT_EQ(printerChoices, 2);
    EXPECT_EQ(optionsShown, 0);
    EXPECT_TRUE(fileQuestions.isEmpty());
    EXPECT_FALSE(QFile::exists(printedFile()));
    EXPECT_EQ(editor.document().body().toPlainText().toStdString(), "Hallo Kunz, die Versammlung ist am Freitag.");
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

// The pages and copies chosen in the print options, from the editor's "Drucken" and from its preview: each
// letter's range in as many copies, one letter after the other.
TEST_F(EditorPrinting, PrintingGivesTheChosenPagesInTheChosenCopies)
{
    if (!poppler::installed("pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    enum class Road { Print, PrintAll, Preview };
    struct Case
    {
        const char *name;
        Road road;
        texts::PrintRange range;
        QStringList pages; // what each printed page says, in their order
    };
    const auto page = [](int number, const char *name) {
        return QStringLiteral("Seite %1 für %2").arg(number).arg(QLatin1String(name));
    };
    const std::vector<Case> cases = {
        {"the shown letter, all pages twice",
         Road::Print,
         {0, 0, 2},
         {page(1, "Berger"), page(2, "Berger"), page(3, "Berger"), page(1, "Berger"), page(2, "Berger"),
          page(3, "Berger")}},
        {"the shown letter, pages 2 to 3 twice",
         Road::Print,
         {2, 3, 2},
         {page(2, "Berger"), page(3, "Berger"), page(2, "Berger"), page(3, "Berger")}},
        {"every member, the first page",
         Road::PrintAll,
         {1, 1, 1},
         {page(1, "Berger"), page(1, "Kunz"), page(1, "Dorn")}},
        {"every member, pages 2 to 3 twice",
         Road::PrintAll,
         {2, 3, 2},
         {page(2, "Berger"), page(3, "Berger"), page(2, "Berger"), page(3, "Berger"), page(2, "Kunz"), page(3, "Kunz"),
          page(2, "Kunz"), page(3, "Kunz"), page(2, "Dorn"), page(3, "Dorn"), page(2, "Dorn"), page(3, "Dorn")}},
        {"the preview, the last page three times",
         Road::Preview,
         {3, 3, 3},
         {page(3, "Berger"), page(3, "Berger"), page(3, "Berger")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(printedFile());
        const auto letter = storedDocument(txDokument, threePages());
        letter->setKZERLAUBEDRUCK(true);
        texts::conTEXT editor;
        editor.setParentObj(letter.get());
        chosen = c.range;
        answer = c.road == Road::PrintAll ? platform::vbYes : platform::vbNo;
        if (c.road == Road::Preview)
            printFromPreview([&editor] { editor.Preview(); });
        else
            editor.DoPrint();
        QStringList pages = poppler::pageTexts(printedFile());
        for (QString &text : pages)
            text = text.simplified();
        EXPECT_EQ(pages.join(QLatin1Char('/')).toStdString(), c.pages.join(QLatin1Char('/')).toStdString());
    }
}

// A letter that shows its field masks goes to paper with the data of the member it shows: a letter to one member,
// "Nein" to a letter to three, and the print of the preview opened from the menu or the toolbar. Afterwards the
// masks are shown again and the letter is as changed as it was. A template has no member and prints as it stands.
TEST_F(EditorPrinting, AMemberNeverGetsTheFieldMasks)
{
    if (!poppler::installed("pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    enum class Road { Print, Preview, PreviewButton };
    struct Case
    {
        const char *name;
        qint32 art;
        const char *members; // the letter's addressees
        Road road;
        const char *printed;
    };
    const Case cases[] = {
        {"a letter to one member", txDokument, "43", Road::Print, "Hallo Kunz, die Versammlung"},
        {"\"Nein\" to a letter to three", txDokument, "42, 43, 44", Road::Print, "Hallo Kunz, die Versammlung"},
        {"the preview from the menu", txDokument, "42, 43, 44", Road::Preview, "Hallo Kunz, die Versammlung"},
        {"the preview from the toolbar", txDokument, "43", Road::PreviewButton, "Hallo Kunz, die Versammlung"},
        {"a template", txBriefvorlage, "", Road::Print, "Hallo <<Name>>, die Versammlung"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(printedFile());
        const auto letter = newDocument(c.art, QStringLiteral("Einladung"));
        letter->setID_ORDNER(standardFolder(c.art != txDokument));
        letter->setKZERLAUBEDRUCK(true);
        if (c.art == txDokument)
            letter->LoadDataSource(addresses(QString::fromLatin1(c.members)).get());
        ASSERT_TRUE(letter->ApplyWithBody(letterBody())) << errorText().toStdString();
        texts::conTEXT editor;
        editor.setParentObj(letter.get());
        texts::TextEditorWindow &window = *editor.editor();
        window.chooseRow(1); // Kunz, where he is among others
        window.datasource().optFeldnamen()->click();
        const QString masks = QStringLiteral("Hallo <<Name>>, die Versammlung ist am Freitag.");
        ASSERT_EQ(editor.document().body().toPlainText(), masks);
        answer = platform::vbNo;
        messages.clear();
        if (c.road == Road::Print)
            editor.DoPrint();
        else if (c.road == Road::Preview)
            printFromPreview([&editor] { editor.Preview(); });
        else
            printFromPreview([&window] { window.findChild<QAction *>(QStringLiteral("PrintPreview"))->trigger(); });
        const QStringList pages = poppler::pageTexts(printedFile());
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].simplified().contains(QString::fromUtf8(c.printed))) << pages[0].toStdString();
        if (c.art == txDokument) {
            EXPECT_FALSE(pages[0].contains(QStringLiteral("<<"))) << pages[0].toStdString();
        }
        EXPECT_EQ(editor.document().body().toPlainText(), masks);
        EXPECT_TRUE(window.datasource().optFeldnamen()->isChecked());
        EXPECT_FALSE(editor.IsDirty());
    }
}

// The invoice's, the dunning notice's and the payments' lists of a member who has none of those rows: each prints a
// dash on a line of its own where its table would stand, and no table heading.
TEST_F(EditorPrinting, AListWithoutRowsPrintsADashInPlaceOfItsTable)
{
    if (!poppler::installed("pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    const char *lists[] = {"Rechnungspositionen", "Mahnungspositionen", "Zahlungseingänge"};
    richtext::Document text;
    QTextCursor cursor(&text.body());
    QStringList expected; // the printed lines that are not empty
    for (const char *list : lists) {
        const QString caption = QString::fromUtf8(list);
        cursor.insertText(caption + QStringLiteral(":\n"));
        editorprintout::insertDictionaryField(text, cursor, caption);
        cursor.insertText(QStringLiteral("\n"));
        expected << caption + QLatin1Char(':') << QStringLiteral("-");
    }
    cursor.insertText(QStringLiteral("Ende"));
    expected << QStringLiteral("Ende");
    const auto letter = storedDocument(txDokument, text.pageRecord() + text.serialized());
    letter->setKZERLAUBEDRUCK(true);
    texts::conTEXT editor;
    editor.setParentObj(letter.get());
    answer = platform::vbYes;
    editor.DoPrint();

    const QStringList pages = poppler::pageTexts(printedFile(), {QStringLiteral("-layout")});
    ASSERT_EQ(pages.size(), 3) << "one letter for each of the three members";
    for (const QString &page : pages) {
        SCOPED_TRACE(page.toStdString());
        EXPECT_FALSE(page.contains(QStringLiteral("Beschreibung")));
        EXPECT_FALSE(page.contains(QStringLiteral("<<")));
        QStringList lines = page.split(QLatin1Char('\n'));
        for (QString &line : lines)
            line = line.trimmed();
        lines.removeAll(QString());
        EXPECT_EQ(lines.join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString());
    }
}

TEST_F(EditorPrinting, CancelledPrintOptionsPrintNothing)
{
    const auto letter = letterAllowing(true, false);
    texts::conTEXT editor;
    editor.setParentObj(letter.get());
    cancelOptions = true;
    answer = platform::vbYes;
    editor.DoPrint();
    EXPECT_EQ(optionsShown, 1);
    EXPECT_TRUE(fileQuestions.isEmpty());
    EXPECT_FALSE(QFile::exists(printedFile()));
    EXPECT_EQ(editor.document().body().toPlainText().toStdString(), "Hallo Berger, die Versammlung ist am Freitag.");
}

// The print options keep the range within the letter's pages and never let it run backwards.
TEST(LetterPrintOptions, TheRangeStaysWithinTheLetterAndInOrder)
{
    texts::LetterPrintOptions options(3);
    auto *from = options.findChild<QSpinBox *>(QStringLiteral("txtVon"));
    auto *to = options.findChild<QSpinBox *>(QStringLiteral("txtBis"));
    auto *copies = options.findChild<QSpinBox *>(QStringLiteral("txtKopien"));
    const auto range = [&] {
        const texts::PrintRange r = options.range();
        return std::vector<int>{r.from, r.to, r.copies};
    };
    EXPECT_EQ(range(), (std::vector<int>{1, 0, 1})) << "all pages once";
    EXPECT_EQ(to->maximum(), 3);
    from->setValue(3);
    EXPECT_EQ(range(), (std::vector<int>{3, 3, 1})) << "a later start moves the end along";
    to->setValue(2);
    EXPECT_EQ(range(), (std::vector<int>{2, 2, 1})) << "an earlier end moves the start along";
    from->setValue(9);
    copies->setValue(0);
    EXPECT_EQ(range(), (std::vector<int>{3, 3, 1})) << "no page past the last, at least one copy";
    options.findChild<QRadioButton *>(QStringLiteral("optAlleSeiten"))->setChecked(true);
    copies->setValue(4);
    EXPECT_EQ(range(), (std::vector<int>{1, 0, 4}));
}

} // namespace
