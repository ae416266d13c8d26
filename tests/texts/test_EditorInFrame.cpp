// The editor in the program's frame, as the program registers it: a new letter from a member's correspondence list
// opens the editor's program window on the chosen template and is saved from the frame; the frame's print button
// and its exports give it with the member's data whichever way the pane's switch stands; a serial letter's copy opens
// on its own member; the frame's menus follow the editor (undo caption, copy and paste, the table menu), and a
// write-protected letter takes no typing.

#include "PopplerTools.h"
#include "PrintOptionsScript.h"
#include "ProgramFolderFixture.h"
#include "SampleMember.h"

#include "controls/basisTextbox.h"
#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "platform/DataGrid.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/RichTextDocument.h"
#include "platform/RichTextLimits.h"
#include "platform/WaitIndicator.h"
#include "shell/basisContainer.h"
#include "shell/basisHeader.h"
#include "shell/clsDatenbank.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "shell/FrameOpening.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/SpoolerWindows.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "tavoro/texts/clsTXDOKUMENTEItem.h"
#include "tavoro/texts/clsTXORDNER.h"
#include "texts/bapiTEXTDatenquelle.h"
#include "texts/conTEXT.h"
#include "texts/screens/bapiTEXTLVIEW.h"
#include "texts/screens/bapiTEXTVORLAGEN.h"
#include "texts/screens/bapiTXOrdnerTreeView.h"
#include "texts/screens/conTEXTTEMPLATE.h"
#include "texts/screens/LetterRecipe.h"
#include "texts/screens/TextScreens.h"
#include "texts/screens/TextScreenServices.h"
#include "texts/TemplateChoice.h"
#include "texts/TextEditorWindow.h"
#include "WriteCheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextTable>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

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
        previousIndicator = platform::setWaitIndicator(nullptr);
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
        platform::setWaitIndicator(previousIndicator);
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
        member = addSampleMember(*members);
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

    // Two more members besides Anna Becker: Bernd Kunz (8) and Carla Dorn (9).
    void addOtherMembers()
    {
        addMember("Bernd", "Kunz", 8);
        addMember("Carla", "Dorn", 9);
    }

    // Another member, kept in `others`.
    void addMember(const char *first, const char *last, qint32 number)
    {
        const auto other = members->Add(pattern::StatusNew);
        other->setVORNAME(QString::fromLatin1(first));
        other->setNAME1(QString::fromLatin1(last));
        other->setANREDE(QStringLiteral("Herr"));
        other->setGEBTAG(conv::dateTime(QDate(1975, 3, 1)));
        other->setSTRASSE(QStringLiteral("Am Markt 1"));
        other->setPLZ(QStringLiteral("34117"));
        other->setOrt(QStringLiteral("Kassel"));
        other->setLAND(QStringLiteral("D"));
        other->setZEITUNG(QStringLiteral("N"));
        other->setZAHLART(QStringLiteral("RE"));
        other->setMITGL_NR(number);
        other->Apply();
        EXPECT_EQ(other->Status(), pattern::StatusUnchanged);
        others.push_back(other);
    }

    // The member's only letter in the folder, opened from their correspondence list; the editor it opened in.
    texts::conTEXT *openFromCorrespondence(fMDI &frame, const std::shared_ptr<clsADRESSENItem> &owner, qint32 folder)
    {
        textscreens::bapiTEXTLVIEW correspondence;
        correspondence.setParentObj(owner);
        correspondence.folderTree()->SetSelectedFolder(folder);
        correspondence.RefreshListViewContent();
        if (correspondence.listView()->topLevelItemCount() != 1)
            return nullptr;
        correspondence.listView()->setCurrentItem(correspondence.listView()->topLevelItem(0));
        correspondence.OpenDocument();
        return activeEditor(frame);
    }

    // The frame's print button on the PDF printer; the pages read back.
    QStringList printFromFrame(fMDI &frame)
    {
        QTemporaryDir out;
        spooler::setDefaultPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
        const auto previousChoice = spooler::setPrinterChoiceHandler([](const auto &) {});
        const auto previousFiles = platform::setFileDialogHandler(
            [&out](platform::FileDialogKind, const QString &, const QString &, const QString &) {
                return out.filePath(QStringLiteral("brief.pdf"));
            });
        frame.basisToolbar_Click(QStringLiteral("Print"), QString());
        platform::setFileDialogHandler(previousFiles);
        spooler::setPrinterChoiceHandler(previousChoice);
        spooler::setDefaultPrinterProvider(nullptr);
        return poppler::pageTexts(out.filePath(QStringLiteral("brief.pdf")));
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
    std::vector<std::shared_ptr<clsADRESSENItem>> others;
    std::shared_ptr<clsTXDOKUMENTE> templates;
    std::shared_ptr<clsTXDOKUMENTEItem> invitation;
    QStringList formsShown;
    clsDatenbank::FrameOpener previousOpener;
    platform::WaitIndicator previousIndicator;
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
    // A new letter shows the member's data; the pane's switch shows the fields' names for editing them.
    texts::bapiTEXTDatenquelle &pane = editor->editor()->datasource();
    EXPECT_TRUE(pane.optDateninhalte()->isChecked());
    EXPECT_EQ(editor->document().body().toPlainText().toStdString(), "Liebe(r) Becker, wir laden ein.");
    pane.optFeldnamen()->click();
    EXPECT_EQ(editor->document().body().toPlainText().toStdString(), "Liebe(r) <<Name>>, wir laden ein.");
    pane.optDateninhalte()->click();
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

// Every right of the user withdrawn by another administrator while the program runs: the user has no program left,
// and a letter opens no editor window instead of ending the program.
TEST_F(EditorInFrame, ALetterOfAUserWhoseRightsWereAllWithdrawnOpensNothing)
{
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr) << messages.join(QLatin1Char('\n')).toStdString();
    {
        const writecheck::TestWrites planted("every right of the user withdrawn by hand");
        ASSERT_TRUE(root->MITGL_DBLayer()->ExecuteSQL(
            QStringLiteral("DELETE FROM RECHTEZUORDNUNG WHERE ID_USER IN (SELECT ID FROM [USER] WHERE LOGIN = ?)"),
            {root->LOGIN()}));
    }
    root->Reload();
    ASSERT_EQ(root->Programme(), nullptr);
    const qsizetype windows = frame->MdiArea()->subWindowList().size();
    EXPECT_EQ(textscreens::openInEditor(invitation), nullptr);
    EXPECT_EQ(frame->MdiArea()->subWindowList().size(), windows);
}

TEST_F(EditorInFrame, TheToolbarsPrintButtonPrintsTheLetter)
{
    if (!poppler::installed("pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    texts::conTEXT *editor = newLetter(*frame);
    ASSERT_NE(editor, nullptr);
    // The member gets their data whichever way the switch stands; the letter shows what it showed before.
    texts::bapiTEXTDatenquelle &pane = editor->editor()->datasource();
    const struct
    {
        QRadioButton *option;
        const char *shown;
    } views[] = {{pane.optDateninhalte(), "Liebe(r) Becker, wir laden ein."},
                 {pane.optFeldnamen(), "Liebe(r) <<Name>>, wir laden ein."}};
    for (const auto &view : views) {
        view.option->click();
        messages.clear();
        const QStringList pages = printFromFrame(*frame);
        // One addressee: no question whether all are printed.
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].contains(QStringLiteral("Liebe(r) Becker, wir laden ein."))) << pages[0].toStdString();
        EXPECT_FALSE(pages[0].contains(QStringLiteral("<<"))) << pages[0].toStdString();
        EXPECT_EQ(editor->document().body().toPlainText().toStdString(), view.shown);
        EXPECT_TRUE(view.option->isChecked());
    }
}

// A serial letter to three members, written from the address list and saved: each member's correspondence list
// opens it on that member, and printing every letter gives each member their own page.
TEST_F(EditorInFrame, ASerialLettersCopyOpensOnItsOwnMember)
{
    if (!poppler::installed("pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    addOtherMembers();
    ASSERT_TRUE(textscreens::writeLetter({member, others[0], others[1]}, docSerienbrief));
    texts::conTEXT *written = activeEditor(*frame);
    ASSERT_NE(written, nullptr);
    frame->basisToolbar_Click(QStringLiteral("Save"), QString());
    auto *letter = qobject_cast<clsTXDOKUMENTEItem *>(written->ParentObj());
    ASSERT_NE(letter, nullptr);
    ASSERT_EQ(letter->Status(), pattern::StatusUnchanged) << messages.join(QLatin1Char('\n')).toStdString();

    texts::conTEXT *opened = openFromCorrespondence(*frame, others[0], letter->ID_ORDNER());
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened, written);
    EXPECT_EQ(opened->document().body().toPlainText().toStdString(), "Liebe(r) Kunz, wir laden ein.");
    EXPECT_EQ(opened->editor()->datasource().CurrentColIndex(), 2);

    messages.clear();
    const QStringList pages = printFromFrame(*frame);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Frage: Möchten Sie alle Datensätze drucken? Bei Nein wird nur der "
                                                   "aktuelle Datensatz gedruckt.")});
    const QStringList names = {QStringLiteral("Becker"), QStringLiteral("Kunz"), QStringLiteral("Dorn")};
    ASSERT_EQ(pages.size(), names.size());
    for (int page = 0; page < pages.size(); ++page) {
        EXPECT_FALSE(pages[page].contains(QStringLiteral("<<"))) << pages[page].toStdString();
        for (int other = 0; other < names.size(); ++other)
            EXPECT_EQ(pages[page].contains(names[other]), page == other) << page << names[other].toStdString();
    }
    EXPECT_EQ(opened->document().body().toPlainText().toStdString(), "Liebe(r) Kunz, wir laden ein.");
}

// A serial letter to twelve members exported as "Adobe PDF" from the frame's menu is its printout: asked as
// "Drucken" asks, the file holds every member's letter on a page of its own, or only the letter shown.
TEST_F(EditorInFrame, ASerialLetterExportedAsPdfHoldsEveryMembersLetter)
{
    if (!poppler::installed("pdftotext"))
        GTEST_SKIP() << "pdftotext is not installed";
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    addOtherMembers();
    const char *const more[] = {"Adler", "Brandt", "Claasen", "Dietz", "Engel", "Fuchs", "Gross", "Hahn", "Imhof"};
    for (const char *name : more)
        addMember("Eva", name, 10 + qint32(others.size()));
    std::vector<std::shared_ptr<clsADRESSENItem>> recipients = {member};
    recipients.insert(recipients.end(), others.begin(), others.end());
    ASSERT_EQ(recipients.size(), 12u);
    ASSERT_TRUE(textscreens::writeLetter(recipients, docSerienbrief));
    texts::conTEXT *editor = activeEditor(*frame);
    ASSERT_NE(editor, nullptr);
    qobject_cast<clsTXDOKUMENTEItem *>(editor->ParentObj())->setKZERLAUBEEXPORT(true);
    const QString shown = editor->document().body().toPlainText();
    QStringList names;
    for (const auto &recipient : recipients)
        names << recipient->NAME1();
    const QString shownName = *std::find_if(names.begin(), names.end(), [&shown](const QString &name) {
        return shown.contains(QStringLiteral("Liebe(r) ") + name + QLatin1Char(','));
    });

    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("serienbrief.pdf"));
    QString proposed;
    const auto previousFiles = platform::setFileDialogHandler(
        [&path, &proposed](platform::FileDialogKind, const QString &, const QString &start, const QString &) {
            proposed = QFileInfo(start).fileName();
            return path;
        });
    for (const int all : {platform::vbYes, platform::vbNo}) {
        SCOPED_TRACE(all == platform::vbYes ? "every member" : "the letter shown");
        QFile::remove(path);
        messages.clear();
        answer = all;
        frame->MenuItem(QStringLiteral("mnuDateiTXExportierenPDF"))->trigger();
        // A serial letter without a title of its own is proposed as one, not under its template's title.
        const auto shownMember = std::find_if(recipients.begin(), recipients.end(),
                                              [&shownName](const auto &one) { return one->NAME1() == shownName; });
        EXPECT_EQ(
            proposed,
            all == platform::vbYes
                ? QStringLiteral("Serienbrief.pdf")
                : QStringLiteral("Serienbrief %1 %2.pdf").arg((*shownMember)->VORNAME(), (*shownMember)->NAME1()));
        EXPECT_EQ(messages, QStringList{QStringLiteral("Frage: Möchten Sie alle Datensätze exportieren? Bei Nein "
                                                       "wird nur der aktuelle Datensatz exportiert.")});
        const QStringList pages = poppler::pageTexts(path);
        const QStringList expected = all == platform::vbYes ? names : QStringList{shownName};
        ASSERT_EQ(pages.size(), expected.size());
        QStringList found;
        for (const QString &page : pages) {
            QStringList onPage;
            for (const QString &name : names)
                if (page.contains(QStringLiteral("Liebe(r) ") + name + QLatin1Char(',')))
                    onPage << name;
            EXPECT_EQ(onPage.size(), 1) << page.toStdString();
            found << onPage;
        }
        EXPECT_EQ(QSet<QString>(found.begin(), found.end()), QSet<QString>(expected.begin(), expected.end()));
        EXPECT_EQ(editor->document().body().toPlainText(), shown) << "the letter shows its member again";
    }
    platform::setFileDialogHandler(previousFiles);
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
        entries << QString(entry->text()).remove(QLatin1Char('&'));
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
        // A new letter is proposed under its template's title and its member's name, with the format's ending.
        EXPECT_EQ(startFolder,
                  QDir(root->PfadEXPORT())
                      .filePath(QStringLiteral("Einladung Anna Becker.") + QFileInfo(QLatin1String(c.file)).suffix()));
        EXPECT_TRUE(filter.contains(QLatin1String(c.pattern))) << filter.toStdString();
        QFile written(out.filePath(QLatin1String(c.file)));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll().startsWith(c.start));
    }
    // A letter with a title of its own is proposed under it.
    letter->setTITEL(QStringLiteral("Sommerfest"));
    QString proposed;
    const auto previousFiles = platform::setFileDialogHandler(
        [&](platform::FileDialogKind, const QString &, const QString &start, const QString &) {
            proposed = start;
            return QString();
        });
    frame->MenuItem(QStringLiteral("mnuDateiTXExportierenPDF"))->trigger();
    platform::setFileDialogHandler(previousFiles);
    EXPECT_EQ(proposed, QDir(root->PfadEXPORT()).filePath(QStringLiteral("Sommerfest Anna Becker.pdf")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

// A file exported while the pane shows the fields' names goes to the member as their printout does: with their data,
// read back from the file by a reader of its kind. The letter shows the names again afterwards, unchanged.
TEST_F(EditorInFrame, AnExportFromTheFieldNamesCarriesTheMembersData)
{
    for (const char *tool : {"pdftotext", "pandoc", "unzip", "xmllint"})
        if (!poppler::installed(tool))
            GTEST_SKIP() << tool << " is not installed";
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    texts::conTEXT *editor = newLetter(*frame);
    ASSERT_NE(editor, nullptr);
    qobject_cast<clsTXDOKUMENTEItem *>(editor->ParentObj())->setKZERLAUBEEXPORT(true);
    texts::bapiTEXTDatenquelle &pane = editor->editor()->datasource();
    pane.optFeldnamen()->click();
    const std::string masks = "Liebe(r) <<Name>>, wir laden ein.";
    ASSERT_EQ(editor->document().body().toPlainText().toStdString(), masks);
    const bool changed = editor->IsDirty();

    // pandoc reads HTML and RTF into plain text, xmllint the text of an OpenDocument's content, poppler a PDF; a
    // text file is read as it stands.
    const auto openDocument = [](const QString &file) {
        QFile content(file + QStringLiteral(".content.xml"));
        if (!content.open(QIODevice::WriteOnly))
            return QString();
        content.write(poppler::run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("content.xml")})
                          .toUtf8());
        content.close();
        return poppler::run(
            QStringLiteral("xmllint"),
            {QStringLiteral("--xpath"), QStringLiteral("string(//*[local-name()='body'])"), content.fileName()});
    };
    const auto pandoc = [](const char *from) {
        return [from](const QString &file) {
            return poppler::run(QStringLiteral("pandoc"),
                                {QStringLiteral("--from=") + QLatin1String(from), QStringLiteral("--to=plain"), file});
        };
    };
    struct Case
    {
        const char *entry;
        const char *file;
        std::function<QString(const QString &)> read;
    };
    const Case cases[] = {
        {"mnuDateiTXExportierenPDF", "brief.pdf",
         [](const QString &file) { return poppler::pageTexts(file).join(QString()); }},
        {"mnuDateiTXExportierenODT", "brief.odt", openDocument},
        {"mnuDateiTXExportierenHTML", "brief.htm", pandoc("html")},
        {"mnuDateiTXExportierenRTF", "brief.rtf", pandoc("rtf")},
        {"mnuDateiTXExportierenTXT", "brief.txt",
         [](const QString &file) {
             QFile written(file);
             return written.open(QIODevice::ReadOnly) ? QString::fromUtf8(written.readAll()) : QString();
         }},
    };
    QTemporaryDir out;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        const QString path = out.filePath(QLatin1String(c.file));
        const auto previousFiles = platform::setFileDialogHandler(
            [&path](platform::FileDialogKind, const QString &, const QString &, const QString &) { return path; });
        frame->MenuItem(QLatin1String(c.entry))->trigger();
        platform::setFileDialogHandler(previousFiles);
        const QString text = c.read(path).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("Liebe(r) Becker, wir laden ein."))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Name"))) << text.toStdString();
        EXPECT_EQ(editor->document().body().toPlainText().toStdString(), masks);
        EXPECT_TRUE(pane.optFeldnamen()->isChecked());
        EXPECT_EQ(editor->IsDirty(), changed);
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

// When the last letter window closes, the frame's menus are those of the window shown again: the editor's "Format"
// and "Tabelle" go, the member management's "Stammdaten" and "Beitragswesen" are back. Whether the letter was opened
// on its own, as a serial letter, or as the run letters are (from a modal dialog of the run, the frame's windows
// minimised and the letters tiled); each letter clicked and closed as the user closes it, the save question a window
// of its own that takes the focus from the frame.
TEST_F(EditorInFrame, ClosingTheLastLetterBringsBackTheMenusOfTheWindowShown)
{
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    addOtherMembers();
    QMdiArea *area = frame->findChild<QMdiArea *>();
    const auto visible = [frame](const char *menu) {
        return frame->Menu(QLatin1String(menu))->menuAction()->isVisible();
    };
    const auto letterWindow = [area]() -> QMdiSubWindow * {
        for (QMdiSubWindow *window : area->subWindowList())
            if (qobject_cast<texts::conTEXT *>(qobject_cast<fMDIChild *>(window)->Container()->CurObject()))
                return window;
        return nullptr;
    };
    ASSERT_NE(frame->ActiveProgramWindow(), nullptr);
    const QString shown = frame->ActiveProgramWindow()->windowTitle();
    ASSERT_TRUE(visible("mnuStammdaten"));
    const auto runLetters = [this, frame, area] {
        QDialog run(frame);
        bool opened = false;
        QTimer opening;
        opening.setSingleShot(true);
        QObject::connect(&opening, &QTimer::timeout, &run, [&] {
            run.accept();
            opened = newLetter(*frame) && newLetter(*frame);
            for (QMdiSubWindow *window : area->subWindowList())
                window->showMinimized();
            for (QMdiSubWindow *window : area->subWindowList())
                if (qobject_cast<texts::conTEXT *>(qobject_cast<fMDIChild *>(window)->Container()->CurObject()))
                    window->showNormal();
            area->tileSubWindows();
        });
        opening.start(0);
        run.exec();
        return opened;
    };
    const struct
    {
        const char *road;
        std::function<bool()> open;
    } roads[] = {
        {"a letter", [this, frame] { return newLetter(*frame) != nullptr; }},
        {"a serial letter",
         [this] {
             return textscreens::writeLetter({member, others[0], others[1]}, docSerienbrief);
         }},
        {"the run letters", runLetters},
    };
    const auto previousBox = platform::setMessageBoxHandler([frame](const QString &, int, const QString &) {
        QWidget question;
        question.show();
        question.activateWindow();
        QApplication::processEvents();
        question.close();
        frame->activateWindow();
        QApplication::processEvents();
        return int(platform::vbNo); // not saved
    });
    for (const auto &road : roads) {
        SCOPED_TRACE(road.road);
        ASSERT_TRUE(road.open());
        QApplication::processEvents();
        ASSERT_NE(activeEditor(*frame), nullptr);
        EXPECT_TRUE(visible("mnuFormatTX"));
        EXPECT_FALSE(visible("mnuStammdaten"));
        while (QMdiSubWindow *letter = letterWindow()) {
            area->setActiveSubWindow(letter);
            QApplication::processEvents();
            ASSERT_TRUE(letter->close());
            QApplication::processEvents();
        }
        ASSERT_NE(frame->ActiveProgramWindow(), nullptr);
        EXPECT_EQ(frame->ActiveProgramWindow()->windowTitle(), shown);
        for (const char *menu : {"mnuFormatTX", "mnuTabelleTX", "mnuDateiTX"})
            EXPECT_FALSE(visible(menu)) << menu;
        for (const char *menu : {"mnuStammdaten", "mnuBeitragswesen", "mnuDatei"})
            EXPECT_TRUE(visible(menu)) << menu;
    }
    platform::setMessageBoxHandler(previousBox);
}

// The shipped template "Rechnung" opened from the template program; the frame's "Tabelle" > "Einfügen" >
// "Tabelle..." of one cell, the input position in the new cell each time: one table more than a letter takes is
// refused with a notice and nothing is inserted; what was inserted is saved and opens again as it was.
TEST_F(EditorInFrame, ATableDeeperThanALetterTakesIsRefusedAndTheDeepestOpensAgain)
{
    fMDI *frame = start();
    ASSERT_NE(frame, nullptr);
    const auto answerOthers = otherForm;
    otherForm = [&](QDialog &form) {
        if (form.objectName() != QLatin1String("fTEXTTabelleEinfuegen")) {
            answerOthers(form);
            return;
        }
        for (const char *field : {"txtZeilen", "txtSpalten"})
            form.findChild<basisTextbox *>(QLatin1String(field))->setText(QStringLiteral("1"));
        form.findChild<QAbstractButton *>(QStringLiteral("cmdOK"))->click();
    };
    textscreens::conTEXTTEMPLATE program(txBriefvorlage);
    program.SetParentObj();
    platform::DataGrid &grid = *program.grid()->grid();
    for (int row = 1; row <= grid.RowCount(); ++row)
        if (grid.CellText(row, QStringLiteral("Titel")) == QLatin1String("Rechnung"))
            grid.setRow(row);
    program.ShowProperties();
    texts::conTEXT *editor = activeEditor(*frame);
    ASSERT_NE(editor, nullptr) << messages.join(QLatin1Char('\n')).toStdString();
    const QString before = editor->document().body().toPlainText();

    QTextEdit &body = editor->editor()->body();
    body.moveCursor(QTextCursor::End);
    const auto insertTable = [frame] {
        Q_EMIT frame->Menu(QStringLiteral("mnuTabelleTX"))->aboutToShow();
        frame->MenuItem(QStringLiteral("mnuTabelleTXEinfuegenTabelle"))->trigger();
    };
    for (int level = 1; level <= richtext::limits::Depth; ++level)
        insertTable();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    const QString deepest = editor->document().body().toPlainText();
    insertTable();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Kalvera Textverarbeitung: Die Tabelle kann nicht eingefügt werden. "
                                                   "Tabellen können höchstens 4 Ebenen tief ineinander stehen.")});
    EXPECT_EQ(editor->document().body().toPlainText(), deepest);
    EXPECT_EQ(richtext::extentOf(editor->document()).depth, richtext::limits::Depth);
    QTest::keyClicks(&body, QStringLiteral("innen"));

    messages.clear();
    frame->basisToolbar_Click(QStringLiteral("Save"), QString());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(editor->IsDirty());
    auto *stored = qobject_cast<clsTXDOKUMENTEItem *>(editor->ParentObj());
    ASSERT_NE(stored, nullptr);

    // Opened again from its file, as the template program opens it once more.
    texts::conTEXT reopened;
    reopened.setParentObj(stored);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(reopened.document().body().toPlainText().startsWith(before));
    EXPECT_TRUE(reopened.document().body().toPlainText().contains(QStringLiteral("innen")));
    EXPECT_EQ(richtext::extentOf(reopened.document()).depth, richtext::limits::Depth);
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
    texts::conTEXT *opened = openFromCorrespondence(*frame, member, letter->ID_ORDNER());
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
