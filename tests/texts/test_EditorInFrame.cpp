// The editor in the program's frame, as the program registers it: a new letter from a member's correspondence list
// opens the editor's program window on the chosen template and is saved from the frame; the frame's print button
// prints it; the frame's menus follow the editor (undo caption, copy and paste, the table menu), and a
// write-protected letter takes no typing.

#include "../shell/ProgramFolderFixture.h"
#include "PopplerTools.h"
#include "PrintOptionsScript.h"

#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "platform/FileDialogs.h"
#include "platform/RichTextDocument.h"
#include "shell/basisContainer.h"
#include "shell/basisHeader.h"
#include "shell/clsDatenbank.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/FrameOpening.h"
#include "shell/WaitIndicator.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/SpoolerWindows.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "tavoro/texts/clsTXDOKUMENTEItem.h"
#include "tavoro/texts/clsTXORDNER.h"
#include "texts/conTEXT.h"
#include "texts/screens/bapiTEXTLVIEW.h"
#include "texts/screens/bapiTXOrdnerTreeView.h"
#include "texts/screens/TextScreens.h"
#include "texts/screens/TextScreenServices.h"
#include "texts/TemplateChoice.h"
#include "texts/TextEditorWindow.h"

#include <QAbstractButton>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextTable>
#include <QTreeWidget>

namespace {

class EditorInFrame : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        textscreens::registerScreens();
        texts::registerScreens();
        previousOpener = clsDatenbank::setFrameOpener(shell::OpenFrame);
        previousIndicator = shell::setWaitIndicator(nullptr);
        useDataFolder();
        script = {{QStringLiteral("Vorstand"), QStringLiteral("Geheim1")}};
        otherForm = [this](QDialog &form) {
            formsShown << form.objectName();
            if (printoptions::answer(form))
                return;
            if (form.objectName() == QLatin1String("fTXSpeichernUnter"))
                form.findChild<QAbstractButton *>(QStringLiteral("cmdOK"))->click();
            if (form.objectName() != QLatin1String("fTEXTVorlagen"))
                return;
            auto *list = form.findChild<QListWidget *>(QStringLiteral("ListView"));
            ASSERT_NE(list, nullptr);
            const auto found = list->findItems(QStringLiteral("Einladung"), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            list->setCurrentItem(found.front());
            Q_EMIT list->itemClicked(found.front());
            form.findChild<QAbstractButton *>(QStringLiteral("cmdOK"))->click();
        };
    }

    void TearDown() override
    {
        delete shell::CurrentFrame();
        textscreens::setEditorOpener(nullptr);
        texts::setTemplateChooser(nullptr);
        clsDatenbank::setFrameOpener(previousOpener);
        shell::setWaitIndicator(previousIndicator);
        ProgramFolderFixture::TearDown();
    }

    // The program started by the club's first administrator, with a member, a letter folder and the template
    // "Einladung" ("Liebe(r) <<Name>>, ...") stored with its file.
    fMDI *start()
    {
        kalvera::Main(QString());
        fMDI *frame = shell::CurrentFrame();
        if (!frame)
            return nullptr;
        root = frame->ParentObj();
        QDir().mkpath(root->PfadTEXTE());

        members = std::make_shared<clsADRESSEN>();
        members->setParent(root);
        member = members->Add(pattern::StatusNew);
        member->setVORNAME(QStringLiteral("Anna"));
        member->setNAME1(QStringLiteral("Becker"));
        member->setANREDE(QStringLiteral("Frau"));
        member->setGEBTAG(conv::dateTime(QDate(1980, 5, 24)));
        member->setZEITUNG(QStringLiteral("N"));
        member->setSTRASSE(QStringLiteral("Lindenweg 3"));
        member->setPLZ(QStringLiteral("34117"));
        member->setOrt(QStringLiteral("Kassel"));
        member->setLAND(QStringLiteral("D"));
        member->setZAHLART(QStringLiteral("RE"));
        member->setMITGL_NR(7);
        member->Apply();
        EXPECT_EQ(member->Status(), pattern::StatusUnchanged);

        templates = std::make_shared<clsTXDOKUMENTE>();
        templates->setParent(root);
        invitation = templates->Add(pattern::StatusNew);
        invitation->setART(txBriefvorlage);
        invitation->setTITEL(QStringLiteral("Einladung"));
        invitation->setBENUTZER(root->LOGIN());
        richtext::Document text;
        QTextCursor cursor(&text.body());
        cursor.insertText(QStringLiteral("Liebe(r) "));
        text.insertField(cursor, QStringLiteral("NAME"), QStringLiteral("<<Name>>"));
        cursor.insertText(QStringLiteral(", wir laden ein."));
        EXPECT_TRUE(invitation->ApplyWithBody(text.pageRecord() + text.serialized()));
        messages.clear();
        return frame;
    }

    // The editor of the frame's active program window.
    static texts::conTEXT *activeEditor(fMDI &frame)
    {
        fMDIChild *window = frame.ActiveProgramWindow();
        return window ? qobject_cast<texts::conTEXT *>(window->Container()->CurObject()) : nullptr;
    }

    // A new letter to the member from their correspondence list, in the letter folder.
    texts::conTEXT *newLetter(fMDI &frame)
    {
        textscreens::bapiTEXTLVIEW correspondence;
        correspondence.setParentObj(member);
        correspondence.folderTree()->SetSelectedFolder(root->TXOrdner()->Item(1)->ID());
        correspondence.NewDocument();
        return activeEditor(frame);
    }

    clsApplication *root = nullptr;
    std::shared_ptr<clsADRESSEN> members;
    std::shared_ptr<clsADRESSENItem> member;
    std::shared_ptr<clsTXDOKUMENTE> templates;
    std::shared_ptr<clsTXDOKUMENTEItem> invitation;
    QStringList formsShown;
    clsDatenbank::FrameOpener previousOpener;
    shell::WaitIndicator previousIndicator;
};

TEST_F(EditorInFrame, ANewLetterFromTheCorrespondenceListOpensTheEditorOnTheChosenTemplate)
{
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr) << messages.join(QLatin1Char('\n')).toStdString();
    texts::conTEXT *editor = newLetter(*frame);
    ASSERT_NE(editor, nullptr) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(formsShown.count(QStringLiteral("fTEXTVorlagen")), 1) << "the template is asked once, not again";
    auto *letter = qobject_cast<clsTXDOKUMENTEItem *>(editor->ParentObj());
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->Status(), pattern::StatusNew);
    EXPECT_EQ(letter->ID_VORLAGE(), invitation->ID());
    // A new letter shows its fields' masks until a member is chosen in the address list.
    EXPECT_EQ(editor->document().body().toPlainText().toStdString(), "Liebe(r) <<Name>>, wir laden ein.");
    editor->MoveFirst();
    editor->editor()->setMaskView(false);
    EXPECT_EQ(editor->document().body().toPlainText().toStdString(), "Liebe(r) Becker, wir laden ein.");
    EXPECT_EQ(frame->ActiveProgramWindow()->windowTitle(), QStringLiteral("Neues Dokument"));
    EXPECT_EQ(frame->Header()->Caption(), QStringLiteral("Neues Dokument"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();

    // The letter's list lives as long as its window, after the correspondence list that made it has gone: the
    // frame's "Speichern" stores the letter into it.
    EXPECT_TRUE(editor->IsDirty());
    frame->basisToolbar_Click(QStringLiteral("Save"), QString());
    EXPECT_EQ(formsShown.count(QStringLiteral("fTXSpeichernUnter")), 1);
    EXPECT_EQ(letter->Status(), pattern::StatusUnchanged) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(letter->ID(), 0);
    EXPECT_FALSE(editor->IsDirty());
}

TEST_F(EditorInFrame, TheToolbarsPrintButtonPrintsTheLetter)
{
    if (!poppler::installed("pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    texts::conTEXT *editor = newLetter(*frame);
    ASSERT_NE(editor, nullptr);
    editor->MoveFirst();
    editor->editor()->setMaskView(false);
    QTemporaryDir out;
    spooler::setDefaultPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
    const auto previousChoice = spooler::setPrinterChoiceHandler([](const auto &) {});
    const auto previousFiles =
        platform::setFileDialogHandler([&out](platform::FileDialogKind, const QString &, const QString &,
                                              const QString &) { return out.filePath(QStringLiteral("brief.pdf")); });
    frame->basisToolbar_Click(QStringLiteral("Print"), QString());
    platform::setFileDialogHandler(previousFiles);
    spooler::setPrinterChoiceHandler(previousChoice);
    spooler::setDefaultPrinterProvider(nullptr);

    // One addressee: no question whether all are printed.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    const QStringList pages = poppler::pageTexts(out.filePath(QStringLiteral("brief.pdf")));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Liebe(r) Becker, wir laden ein."))) << pages[0].toStdString();
}

// "Exportieren" offers the formats the editor writes, each under its own name, and asks for the file in the club's
// export folder; the file is of the kind its entry names.
TEST_F(EditorInFrame, TheExportMenuWritesWhatItsEntriesNameIntoTheExportFolder)
{
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    texts::conTEXT *editor = newLetter(*frame);
    ASSERT_NE(editor, nullptr);
    auto *letter = qobject_cast<clsTXDOKUMENTEItem *>(editor->ParentObj());
    ASSERT_NE(letter, nullptr);
    letter->setKZERLAUBEEXPORT(true);
    QStringList entries;
    for (QAction *entry : frame->Menu(QStringLiteral("mnuDateiTXExportieren"))->actions())
        entries << entry->text();
    EXPECT_EQ(entries, QStringList({"Adobe PDF", "OpenDocument-Text", "Rich Text", "Internetseite", "Text"}));

    struct Case
    {
        const char *entry;
        const char *pattern;
        const char *file;
        QByteArray start; // how the written file begins
    };
    QTemporaryDir out;
    for (const Case &c : {Case{"mnuDateiTXExportierenODT", "*.odt", "brief.odt", "PK"},
                          Case{"mnuDateiTXExportierenPDF", "*.pdf", "brief.pdf", "%PDF"},
                          Case{"mnuDateiTXExportierenTXT", "*.txt", "brief.txt", "Liebe(r) "}}) {
        SCOPED_TRACE(c.entry);
        QString startFolder;
        QString filter;
        const auto previousFiles = platform::setFileDialogHandler(
            [&](platform::FileDialogKind, const QString &, const QString &folder, const QString &filters) {
                startFolder = folder;
                filter = filters;
                return out.filePath(QLatin1String(c.file));
            });
        frame->MenuItem(QLatin1String(c.entry))->trigger();
        platform::setFileDialogHandler(previousFiles);
        EXPECT_EQ(startFolder, root->PfadEXPORT());
        EXPECT_TRUE(filter.contains(QLatin1String(c.pattern))) << filter.toStdString();
        QFile written(out.filePath(QLatin1String(c.file)));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().startsWith(c.start));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EditorInFrame, TheFrameMenusFollowTheEditor)
{
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    texts::conTEXT *editor = newLetter(*frame);
    ASSERT_NE(editor, nullptr);
    QTextEdit &body = editor->editor()->body();
    body.moveCursor(QTextCursor::End);
    QTest::keyClicks(&body, QStringLiteral(" Bis bald"));

    Q_EMIT frame->Menu(QStringLiteral("mnuBearbeitenTX"))->aboutToShow();
    EXPECT_EQ(frame->MenuItem(QStringLiteral("mnuBearbeitenTXRueckgaengig"))->text(),
              QStringLiteral("Rückgängig: Einfügen"));
    EXPECT_TRUE(frame->MenuItem(QStringLiteral("mnuBearbeitenTXRueckgaengig"))->isEnabled());
    EXPECT_FALSE(frame->MenuItem(QStringLiteral("mnuBearbeitenTXWiederholen"))->isEnabled());
    EXPECT_FALSE(frame->MenuItem(QStringLiteral("mnuBearbeitenTXKopieren"))->isEnabled()) << "nothing is selected";
    body.selectAll();
    Q_EMIT frame->Menu(QStringLiteral("mnuBearbeitenTX"))->aboutToShow();
    EXPECT_TRUE(frame->MenuItem(QStringLiteral("mnuBearbeitenTXKopieren"))->isEnabled());
    EXPECT_TRUE(frame->MenuItem(QStringLiteral("mnuBearbeitenTXAusschneiden"))->isEnabled());

    // The table menu: inserting anywhere but in a field, the table's own items only inside a table.
    const auto tableItems = [frame] {
        Q_EMIT frame->Menu(QStringLiteral("mnuTabelleTX"))->aboutToShow();
        QStringList enabled;
        for (const char *name :
             {"mnuTabelleTXEinfuegenTabelle", "mnuTabelleTXEinfuegenZeileOberhalb", "mnuTabelleTXLoeschenZeilen",
              "mnuTabelleTXMarkierenTabelle", "mnuTabelleTXTabelleneigenschaft"})
            if (frame->MenuItem(QString::fromLatin1(name))->isEnabled())
                enabled << QString::fromLatin1(name);
        return enabled;
    };
    body.moveCursor(QTextCursor::End);
    EXPECT_EQ(tableItems(), QStringList{QStringLiteral("mnuTabelleTXEinfuegenTabelle")});
    QTextCursor cursor = body.textCursor();
    cursor.insertBlock();
    QTextTable *table = cursor.insertTable(2, 2);
    body.setTextCursor(table->cellAt(1, 1).firstCursorPosition());
    EXPECT_EQ(tableItems(),
              QStringList({QStringLiteral("mnuTabelleTXEinfuegenTabelle"),
                           QStringLiteral("mnuTabelleTXEinfuegenZeileOberhalb"),
                           QStringLiteral("mnuTabelleTXLoeschenZeilen"), QStringLiteral("mnuTabelleTXMarkierenTabelle"),
                           QStringLiteral("mnuTabelleTXTabelleneigenschaft")}));
}

TEST_F(EditorInFrame, AWriteProtectedLetterTakesNoTypingAndIsNotSaved)
{
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    texts::conTEXT *editor = newLetter(*frame);
    ASSERT_NE(editor, nullptr);
    auto *letter = qobject_cast<clsTXDOKUMENTEItem *>(editor->ParentObj());
    ASSERT_NE(letter, nullptr);
    // Stored as write-protected, then opened again from the correspondence list.
    letter->setKZREADONLY(true);
    letter->setTITEL(QStringLiteral("Geschützt"));
    ASSERT_TRUE(letter->ApplyWithBody(editor->document().pageRecord() + editor->document().serialized()));
    textscreens::bapiTEXTLVIEW correspondence;
    correspondence.setParentObj(member);
    correspondence.folderTree()->SetSelectedFolder(letter->ID_ORDNER());
    correspondence.RefreshListViewContent();
    ASSERT_EQ(correspondence.listView()->topLevelItemCount(), 1);
    correspondence.listView()->setCurrentItem(correspondence.listView()->topLevelItem(0));
    correspondence.OpenDocument();
    texts::conTEXT *opened = activeEditor(*frame);
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened, editor);
    const QString before = opened->document().body().toPlainText();
    EXPECT_EQ(before.toStdString(), "Liebe(r) Becker, wir laden ein.");

    QTextEdit &body = opened->editor()->body();
    body.moveCursor(QTextCursor::End);
    QTest::keyClicks(&body, QStringLiteral("xyz"));
    EXPECT_EQ(opened->document().body().toPlainText(), before);
    EXPECT_FALSE(opened->IsDirty());
    messages.clear();
    opened->Apply();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Hinweis: Dieses Dokument ist schreibgeschützt und kann nicht "
                                                   "editiert werden.")});
}

} // namespace
