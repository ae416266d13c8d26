// The editor program on a club's stored letters: opening reads the body file with its header and shows the first
// member, saving goes through "Speichern unter" and stores masks, a cancelled dialog keeps the text with its
// changes, a list template's header and footer files are shown read-only and never written, and a new letter gets
// its template.

#include "EditorClubFixture.h"
#include "FileBytes.h"
#include "HostileFiles.h"

#include "texts/BandView.h"
#include "texts/bapiTEXTDatenquelle.h"
#include "texts/bapiTXSpeichernUnter.h"
#include "texts/BodyFiles.h"
#include "texts/conTEXT.h"
#include "texts/fTXSpeichernUnter.h"
#include "texts/screens/bapiTXOrdnerTreeView.h"
#include "texts/TemplateChoice.h"
#include "texts/TextEditorWindow.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTextEdit>

namespace {

class TextEditorProgram : public EditorClubFixture
{
protected:
    // Scripts "Speichern unter": chooses the folder and presses the button of that name, or closes the window.
    void answerSaveAs(const QString &button, qint32 folder = 1)
    {
        platform::setFormHandler([this, button, folder](QDialog &form) {
            ++saveAsShown;
            auto *dialog = qobject_cast<texts::fTXSpeichernUnter *>(&form);
            ASSERT_NE(dialog, nullptr);
            dialog->panel()->folders()->SetSelectedFolder(folder);
            if (button.isEmpty())
                dialog->close();
            else
                dialog->findChild<QPushButton *>(button)->click();
        });
    }

    // "Speichern" of a document whose text could not be read: refused with the notice, before "Speichern unter".
    void expectSaveRefusedAsUnread(texts::conTEXT &editor)
    {
        answerSaveAs(QStringLiteral("cmdOK"));
        messages.clear();
        editor.Apply();
        EXPECT_EQ(saveAsShown, 0);
        EXPECT_EQ(messages, QStringList{QStringLiteral("Der Text dieses Dokuments konnte nicht gelesen werden. Es wird "
                                                       "nicht gespeichert, damit seine Datei erhalten bleibt.")});
    }

    // The merge fields' texts of a stored body file.
    QStringList storedFieldTexts(const QString &name)
    {
        richtext::Document stored;
        EXPECT_TRUE(stored.load(textFolder + name));
        QStringList texts;
        for (const richtext::Field &field : stored.fields())
            texts << field.text;
        return texts;
    }

    int saveAsShown = 0;
};

TEST_F(TextEditorProgram, AStoredLetterOpensWithItsHeaderAndTheFirstMember)
{
    const auto letter = storedDocument(txDokument, letterBody());
    texts::conTEXT editor;
    editor.setParentObj(letter.get());

    EXPECT_EQ(editor.document().body().toPlainText().toStdString(), "Hallo Berger, die Versammlung ist am Freitag.");
    ASSERT_NE(editor.document().band(richtext::Band::Header), nullptr);
    EXPECT_EQ(editor.document().band(richtext::Band::Header)->toPlainText(), QStringLiteral("TSV Beispiel"));
    EXPECT_EQ(editor.editor()->findChild<QTabWidget *>(QStringLiteral("basisDockable"))->tabText(1),
              QStringLiteral("Adressen (3)"));
    EXPECT_FALSE(editor.IsDirty());
    editor.MoveLast();
    EXPECT_EQ(editor.document().body().toPlainText().toStdString(), "Hallo Dorn, die Versammlung ist am Freitag.");
    EXPECT_FALSE(editor.IsDirty());
}

// A letter file the editor's writer cannot have written (once it crashed the program on opening, on the next save
// or print, or froze it) is refused with a German message; the editor stays usable and opens the next letter.
TEST_F(TextEditorProgram, ALetterFileItsWriterCannotHaveWrittenIsRefusedAndTheEditorGoesOn)
{
    const QDir crashes(QStringLiteral(KALVERA_FUZZ_DIR "/letter/crashes"));
    const QStringList files = crashes.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    const auto good = storedDocument(txDokument, letterBody(), QStringLiteral("Gut"));
    texts::conTEXT editor;
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile crash(crashes.filePath(name));
        ASSERT_TRUE(crash.open(QIODevice::ReadOnly));
        const auto bad = storedDocument(txDokument, crash.readAll(), QStringLiteral("Fremd"));
        messages.clear();
        editor.setParentObj(bad.get());
        ASSERT_EQ(messages.size(), 1);
        // Damaged, or beyond what a letter can hold.
        EXPECT_TRUE(messages[0].contains(QStringLiteral("ist kein Dokument der Textverarbeitung oder beschädigt")) ||
                    messages[0].contains(QStringLiteral("wird nicht geöffnet, weil sie mehr enthält")))
            << messages[0].toStdString();
        editor.setParentObj(good.get());
        EXPECT_EQ(editor.document().body().toPlainText().toStdString(),
                  "Hallo Berger, die Versammlung ist am Freitag.");
    }
}

// Each member's copy of a serial letter (as a member's correspondence list opens it) shows that member's letter.
TEST_F(TextEditorProgram, AMembersCopyOfASerialLetterOpensOnThatMember)
{
    storedDocument(txDokument, letterBody());
    const struct
    {
        qint32 adrInr;
        int colIndex;
        const char *text;
    } copies[] = {{43, 2, "Hallo Kunz, die Versammlung ist am Freitag."},
                  {44, 3, "Hallo Dorn, die Versammlung ist am Freitag."},
                  {42, 1, "Hallo Berger, die Versammlung ist am Freitag."}};
    for (const auto &c : copies) {
        SCOPED_TRACE(c.adrInr);
        auto copiesOfMember = std::make_shared<clsTXDOKUMENTE>();
        copiesOfMember->setParent(application.get());
        copiesOfMember->OpenCollection(QStringLiteral("SELECT * FROM TXDOKUMENTE WHERE ADR_INR = ?"),
                                       QVariantList{c.adrInr});
        ASSERT_EQ(copiesOfMember->CountAll(), 1);
        texts::conTEXT editor;
        editor.setDocument(copiesOfMember->Item(1));
        EXPECT_EQ(editor.document().body().toPlainText().toStdString(), c.text);
        EXPECT_EQ(editor.editor()->datasource().CurrentColIndex(), c.colIndex);
        EXPECT_EQ(editor.editor()->currentRow(), c.colIndex - 1);
    }
}

TEST_F(TextEditorProgram, SavingStoresTheMasksBehindThePageRecord)
{
    const auto letter = storedDocument(txDokument, letterBody());
    texts::conTEXT editor;
    editor.setParentObj(letter.get());
    editor.MoveNext();
    editor.editor()->body().moveCursor(QTextCursor::End);
    editor.editor()->body().insertPlainText(QStringLiteral(" Bitte kommen Sie."));
    ASSERT_TRUE(editor.IsDirty());

    answerSaveAs(QStringLiteral("cmdOK"));
    editor.editor()->findChild<QAction *>(QStringLiteral("Save"))->trigger();
    EXPECT_EQ(saveAsShown, 1);
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_FALSE(editor.IsDirty());
    const QByteArray stored = fileBytes(letter->DATEINAME());
    ASSERT_GT(stored.size(), richtext::Document::PageRecordSize);
    EXPECT_EQ(qFromLittleEndian<qint32>(stored.constData()), 23);
    EXPECT_EQ(qFromLittleEndian<qint32>(stored.constData() + 24), editor.document().page.width);
    EXPECT_EQ(storedFieldTexts(letter->DATEINAME()), QStringList{QStringLiteral("<<Name>>")});
    // The editor goes on showing the member it showed, and the merge rows their values.
    EXPECT_EQ(editor.document().body().toPlainText().toStdString(),
              "Hallo Kunz, die Versammlung ist am Freitag. Bitte kommen Sie.");
    EXPECT_EQ(letter->TXDatasource()->FieldView(), 0);
}

TEST_F(TextEditorProgram, ACancelledSaveAsKeepsTheTextAndItsChanges)
{
    for (const QString &button : {QStringLiteral("cmdAbbrechen"), QString()}) {
        SCOPED_TRACE(button.isEmpty() ? "close box" : "Abbrechen");
        const auto letter = storedDocument(txDokument, letterBody());
        const QByteArray before = fileBytes(letter->DATEINAME());
        const QStringList rowsBefore = documentRows();
        texts::conTEXT editor;
        editor.setParentObj(letter.get());
        editor.editor()->body().moveCursor(QTextCursor::End);
        editor.editor()->body().insertPlainText(QStringLiteral(" Neu."));

        answerSaveAs(button);
        editor.Apply();
        EXPECT_EQ(editor.document().body().toPlainText().toStdString(),
                  "Hallo Berger, die Versammlung ist am Freitag. Neu.");
        EXPECT_TRUE(editor.IsDirty());
        EXPECT_EQ(fileBytes(letter->DATEINAME()), before);
        EXPECT_EQ(documentRows(), rowsBefore);
    }
}

TEST_F(TextEditorProgram, ReloadingReadsTheStoredTextButNeverOverAnEditedOne)
{
    const auto letter = storedDocument(txDokument, letterBody());
    texts::conTEXT editor;
    editor.setParentObj(letter.get());
    const auto storeElsewhere = [&](const QString &greeting) {
        QFile file(textFolder + letter->DATEINAME());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(letterBody(greeting));
    };
    storeElsewhere(QStringLiteral("Guten Tag "));
    editor.Reload();
    EXPECT_EQ(editor.document().body().toPlainText().toStdString(),
              "Guten Tag Berger, die Versammlung ist am Freitag.");

    editor.editor()->body().moveCursor(QTextCursor::End);
    editor.editor()->body().insertPlainText(QStringLiteral(" Neu."));
    storeElsewhere(QStringLiteral("Hallo "));
    editor.Reload();
    EXPECT_EQ(editor.document().body().toPlainText().toStdString(),
              "Guten Tag Berger, die Versammlung ist am Freitag. Neu.");
    EXPECT_TRUE(editor.IsDirty());
}

// A letter of the previous program generation: its body starts with the page record and goes on in the old text
// control's own format, which cannot be read. The editor says so, shows it empty and never writes over the file.
TEST_F(TextEditorProgram, AnOldLettersUnreadableTextIsToldAndNeverWrittenOver)
{
    QByteArray old(30, '\0');
    old[0] = 23;
    old += QByteArrayLiteral("\x0f\x01TX-Steuerung 11 Brief");
    const auto letter = storedDocument(txDokument, old);
    messages.clear();
    texts::conTEXT editor;
    editor.setParentObj(letter.get());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("wurde mit der früheren Programmversion geschrieben")))
        << messages[0].toStdString();
    EXPECT_TRUE(editor.document().body().isEmpty());
    EXPECT_TRUE(editor.editor()->body().isReadOnly());

    expectSaveRefusedAsUnread(editor);
    EXPECT_EQ(fileBytes(letter->DATEINAME()), old);
}

// Whoever may write the club folder can put a link in a letter's place, to a file anywhere. The editor refuses it
// when the letter is opened and when it is saved (the link put there after the opening), saying so, and the file it
// points to keeps its content and mode: it is neither shown nor written over.
TEST_F(TextEditorProgram, ALinkInALettersPlaceIsNeitherReadNorWrittenThrough)
{
    QTemporaryDir outside;
    const QString target = QDir(outside.path()).filePath(QStringLiteral("anderswo.txd"));
    const QByteArray elsewhere = letterBody(QStringLiteral("Geheim "));
    ASSERT_TRUE(testfiles::write(target, elsewhere));
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    const auto linkInPlace = [&](const clsTXDOKUMENTEItem &letter) {
        const QString place = textFolder + letter.DATEINAME();
        EXPECT_TRUE(QFile::remove(place));
        EXPECT_TRUE(QFile::link(target, place));
        return QDir::toNativeSeparators(QDir::cleanPath(place));
    };
    const auto targetAsItWas = [&] {
        EXPECT_EQ(testfiles::bytes(target), elsewhere);
        EXPECT_EQ(testfiles::mode(target), 0600u) << std::oct << testfiles::mode(target);
    };
    const QString refusal =
        QStringLiteral("Die Datei %1 ist ein Verweis auf eine andere Datei. Das Dokument wird weder "
                       "gelesen noch gespeichert; bitte löschen Sie den Verweis.");

    // Opened.
    const auto opened = storedDocument(txDokument, letterBody(), QStringLiteral("Verweis beim Öffnen"));
    const QString openedPlace = linkInPlace(*opened);
    messages.clear();
    texts::conTEXT editor;
    editor.setParentObj(opened.get());
    EXPECT_EQ(messages, QStringList{refusal.arg(openedPlace)});
    EXPECT_TRUE(editor.document().body().isEmpty());
    expectSaveRefusedAsUnread(editor);
    targetAsItWas();

    // Saved: the link comes while the letter is open.
    const auto saved = storedDocument(txDokument, letterBody(), QStringLiteral("Verweis beim Speichern"));
    editor.setParentObj(saved.get());
    ASSERT_EQ(editor.document().body().toPlainText().toStdString(), "Hallo Berger, die Versammlung ist am Freitag.");
    const QString savedPlace = linkInPlace(*saved);
    editor.editor()->body().moveCursor(QTextCursor::End);
    editor.editor()->body().insertPlainText(QStringLiteral(" Neu."));
    editor.editor()->findChild<QAction *>(QStringLiteral("Save"))->trigger();
    EXPECT_TRUE(errorText().contains(refusal.arg(savedPlace))) << errorText().toStdString();
    EXPECT_TRUE(editor.IsDirty()) << "the edits stay for another try";
    targetAsItWas();
    for (const QString &place : {openedPlace, savedPlace})
        EXPECT_TRUE(QFileInfo(place).isSymLink()) << "the link stays for the user to see";
}

// Whoever may write the club folder can put a named pipe in a letter's place: opening it for reading would wait for
// a writer that never comes, and the editor would hang without a window; a link to /dev/zero or a sparse file of
// 40 GB there would be read until the memory ran out. Every format's reader refuses each at once, naming the file,
// and the editor goes on.
TEST_F(TextEditorProgram, APipeOrADeviceOrAGiantFileInALettersPlaceIsRefusedAtOnce)
{
    const auto good = storedDocument(txDokument, letterBody(), QStringLiteral("Gut"));
    texts::conTEXT editor;
    for (const char *name : {"rohr.txd", "rohr.htm", "rohr.rtf", "rohr.txt"}) {
        for (const testfiles::Hostile hostile : testfiles::hostileFiles) {
            SCOPED_TRACE(std::string(name) + ", " + testfiles::described(hostile));
            const auto letter = newDocument();
            letter->setDATEINAME(QString::fromLatin1(name));
            letter->setID_ORDNER(1);
            letter->LoadDataSource(addresses(QStringLiteral("42")).get());
            ASSERT_TRUE(letter->ApplyWithBody(name == QByteArray("rohr.txd") ? letterBody() : QByteArray("Hallo")))
                << errorText().toStdString();
            const QString place = QDir::cleanPath(textFolder + letter->DATEINAME());
            const testfiles::PlantedHostile planted(place, hostile);
            ASSERT_TRUE(planted.made());
            messages.clear();
            const testfiles::RoadRun run = testfiles::readOnTheRoad(name, [&] { editor.setParentObj(letter.get()); });
            testfiles::expectRefusedAtOnce(planted, run);
            ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(messages.front().contains(place)) << messages.front().toStdString();
            if (hostile == testfiles::Hostile::Pipe)
                EXPECT_EQ(messages.front(), testfiles::refusalOf(hostile, place, "", ""));
            editor.setParentObj(good.get());
            EXPECT_EQ(editor.document().body().toPlainText().toStdString(),
                      "Hallo Berger, die Versammlung ist am Freitag.");
        }
    }
}

TEST_F(TextEditorProgram, AReadOnlyStoredDocumentIsNotSaved)
{
    const auto letter = storedDocument(txDokument, letterBody());
    letter->setKZREADONLY(true);
    texts::conTEXT editor;
    editor.setParentObj(letter.get());
    EXPECT_TRUE(editor.editor()->body().isReadOnly());
    answerSaveAs(QStringLiteral("cmdOK"));
    editor.Apply();
    EXPECT_EQ(saveAsShown, 0);
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("Dieses Dokument ist schreibgeschützt und kann nicht editiert werden.")});
}

TEST_F(TextEditorProgram, AListTemplatesHeaderAndFooterFilesAreShownReadOnlyAndNeverWritten)
{
    const auto list = storedDocument(txListenvorlage, QByteArray());
    const auto partFile = [](const QString &text) {
        richtext::Document part;
        part.body().setPlainText(text);
        return part.serialized(); // header and footer files are read from byte 0, with or without the record
    };
    const QMap<QString, QByteArray> files = {{QStringLiteral("h_~"), partFile(QStringLiteral("Mitgliederliste"))},
                                             {QStringLiteral("f_~"), partFile(QStringLiteral("Stand: Dezember"))},
                                             {QString(), letterBody(QStringLiteral("Mitglied "))}};
    for (auto it = files.begin(); it != files.end(); ++it) {
        QFile file(textFolder + it.key() + list->DATEINAME());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(it.value());
    }

    texts::conTEXT editor;
    editor.setParentObj(list.get());
    EXPECT_EQ(editor.View(), 2);
    ASSERT_TRUE(editor.bands()->isVisible());
    EXPECT_EQ(editor.bands()->headerEdit()->toPlainText(), QStringLiteral("Mitgliederliste"));
    EXPECT_EQ(editor.bands()->footerEdit()->toPlainText(), QStringLiteral("Stand: Dezember"));
    EXPECT_TRUE(editor.bands()->headerEdit()->isReadOnly());
    EXPECT_TRUE(editor.bands()->footerEdit()->isReadOnly());
    EXPECT_TRUE(editor.document().body().toPlainText().startsWith(QStringLiteral("Mitglied ")));

    editor.editor()->body().moveCursor(QTextCursor::End);
    editor.editor()->body().insertPlainText(QStringLiteral(" Ende"));
    answerSaveAs(QStringLiteral("cmdOK"), standardFolder(true));
    editor.Apply();
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_EQ(fileBytes(QStringLiteral("h_~") + list->DATEINAME()), files[QStringLiteral("h_~")]);
    EXPECT_EQ(fileBytes(QStringLiteral("f_~") + list->DATEINAME()), files[QStringLiteral("f_~")]);
    richtext::Document body;
    ASSERT_TRUE(body.load(textFolder + list->DATEINAME()));
    EXPECT_TRUE(body.body().toPlainText().endsWith(QStringLiteral(" Ende")));
}

TEST_F(TextEditorProgram, ANewLetterIsWrittenOnTheChosenTemplateForTheFirstMember)
{
    const auto vorlage =
        storedDocument(txBriefvorlage, letterBody(QStringLiteral("Liebe(r) ")), QStringLiteral("Gruß"));
    const texts::TemplateChooser before = texts::setTemplateChooser([&](QWidget *) { return vorlage; });
    const auto letter = newDocument();
    letter->LoadDataSource(addresses(QStringLiteral("43, 44")).get());
    letter->TXDatasource()->setFieldView(0);
    texts::conTEXT editor;
    editor.setParentObj(letter.get());
    texts::setTemplateChooser(before);

    EXPECT_EQ(letter->ID_VORLAGE(), vorlage->ID());
    EXPECT_EQ(editor.document().body().toPlainText().toStdString(), "Liebe(r) Kunz, die Versammlung ist am Freitag.");
    EXPECT_TRUE(editor.IsDirty());
    answerSaveAs(QStringLiteral("cmdOK"));
    editor.Apply();
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_EQ(letter->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(storedFieldTexts(letter->DATEINAME()), QStringList{QStringLiteral("<<Name>>")});
}

// A stored document opens on its own text: the template chooser is not asked, and no template replaces the text.
TEST_F(TextEditorProgram, OnlyANewDocumentIsGivenATemplate)
{
    const auto vorlage =
        storedDocument(txBriefvorlage, letterBody(QStringLiteral("Liebe(r) ")), QStringLiteral("Gruß"));
    int asked = 0;
    const texts::TemplateChooser before = texts::setTemplateChooser([&](QWidget *) {
        ++asked;
        return vorlage;
    });
    for (const qint32 art : {qint32(txDokument), qint32(txBriefvorlage)}) {
        SCOPED_TRACE(art);
        asked = 0;
        const auto stored = storedDocument(art, letterBody());
        ASSERT_EQ(stored->ID_VORLAGE(), 0);
        texts::conTEXT editor;
        editor.setParentObj(stored.get());
        EXPECT_EQ(asked, 0);
        EXPECT_TRUE(
            editor.document().body().toPlainText().endsWith(QStringLiteral(", die Versammlung ist am Freitag.")));
        EXPECT_FALSE(editor.document().body().toPlainText().startsWith(QStringLiteral("Liebe(r)")));
        EXPECT_FALSE(editor.IsDirty());
        // A letter template is its own template.
        EXPECT_EQ(stored->ID_VORLAGE(), art == txBriefvorlage ? stored->ID() : 0);
    }
    texts::setTemplateChooser(before);
}

TEST(BodyFileFormats, TheNamesEndingGivesTheFormat)
{
    const std::vector<std::pair<const char *, texts::BodyFormat>> cases = {
        {"brief.txd", texts::BodyFormat::Own},       {"VORLAGE.TXV", texts::BodyFormat::Own},
        {"a.txm", texts::BodyFormat::Own},           {"seite.HTML", texts::BodyFormat::Html},
        {"seite.htm", texts::BodyFormat::Html},      {"alt.rtf", texts::BodyFormat::Rtf},
        {"alt.Doc", texts::BodyFormat::Doc},         {"daten.xml", texts::BodyFormat::Xml},
        {"stil.css", texts::BodyFormat::Css},        {"druck.pdf", texts::BodyFormat::Pdf},
        {"notiz.txt", texts::BodyFormat::PlainText}, {"ohne", texts::BodyFormat::PlainText}};
    for (const auto &[name, format] : cases)
        EXPECT_EQ(texts::formatOfName(QString::fromLatin1(name)), format) << name;
}

TEST_F(TextEditorProgram, AnHtmlLetterIsReadAndWrittenAsHtml)
{
    const auto letter = newDocument();
    letter->setDATEINAME(QStringLiteral("einladung.HTML"));
    letter->setID_ORDNER(1);
    letter->LoadDataSource(addresses(QStringLiteral("42")).get());
    ASSERT_TRUE(letter->ApplyWithBody("<p>Hallo <b>Verein</b> &amp; Freunde</p>")) << errorText().toStdString();
    texts::conTEXT editor;
    editor.setParentObj(letter.get());
    EXPECT_EQ(editor.document().body().toPlainText().toStdString(), "Hallo Verein & Freunde");
    editor.editor()->body().moveCursor(QTextCursor::End);
    editor.editor()->body().insertPlainText(QStringLiteral(" <script>"));
    answerSaveAs(QStringLiteral("cmdOK"));
    editor.Apply();
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
    const QString html = QString::fromUtf8(fileBytes(QStringLiteral("einladung.HTML")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<html"))) << html.toStdString();
}

} // namespace
