// A stored serial letter turned into a new letter template ("Speichern als neue Vorlage") while the editor shows its
// second member: the letter's merge rows are dropped, and the editor goes on with what is left when the next
// address is chosen and every row is printed. It runs once more under the sanitizers (`ctest -L sanitized`):
// a window that held on to a dropped row stops it there.

#include "EditorClubFixture.h"
#include "PopplerTools.h"
#include "PrintOptionsScript.h"

#include "platform/FileDialogs.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/SpoolerWindows.h"
#include "texts/bapiTEXTDatenquelle.h"
#include "texts/conTEXT.h"
#include "texts/TextEditorWindow.h"

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

class LetterTurnedIntoTemplate : public EditorClubFixture
{
};

TEST_F(LetterTurnedIntoTemplate, TheEditorGoesOnWithoutTheDroppedRows)
{
    const auto letter = storedDocument(txDokument, letterBody());
    letter->setKZERLAUBEDRUCK(true);
    texts::conTEXT editor;
    editor.setParentObj(letter.get());
    editor.MoveNext();
    ASSERT_EQ(editor.document().body().toPlainText().toStdString(), "Hallo Kunz, die Versammlung ist am Freitag.");

    // "Speichern unter" is answered "als neue Vorlage", the print options with all pages once.
    platform::setFormHandler([](QDialog &form) {
        if (printoptions::answer(form))
            return;
        if (auto *asTemplate = form.findChild<QPushButton *>(QStringLiteral("cmdSpeichernAlsVorlage")))
            asTemplate->click();
    });
    editor.Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_EQ(letter->ART(), txBriefvorlage);
    EXPECT_GT(letter->ID(), 0);
    EXPECT_EQ(letter->TXDatasource()->CountAll(), 0);
    EXPECT_EQ(editor.editor()->findChild<QTabWidget *>(QStringLiteral("basisDockable"))->tabText(1),
              QStringLiteral("Adressen (0)"));
    EXPECT_EQ(editor.editor()->datasource().CurrentColIndex(), 0);
    // The template keeps the fields' masks.
    EXPECT_EQ(editor.document().body().toPlainText().toStdString(), "Hallo <<Name>>, die Versammlung ist am Freitag.");

    // "nächste Adresse", the last one, the switch: nothing is left to merge.
    editor.MoveNext();
    editor.MoveLast();
    editor.editor()->datasource().optDateninhalte()->click();
    EXPECT_EQ(editor.document().body().toPlainText().toStdString(), "Hallo <<Name>>, die Versammlung ist am Freitag.");

    // Printing every row: without rows there is nothing to ask, the text is printed once.
    if (!poppler::installed("pdftotext"))
        return;
    QTemporaryDir out;
    spooler::setDefaultPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
    const auto previousChoice = spooler::setPrinterChoiceHandler([](const auto &) {});
    const auto previousFiles =
        platform::setFileDialogHandler([&out](platform::FileDialogKind, const QString &, const QString &,
                                              const QString &) { return out.filePath(QStringLiteral("vorlage.pdf")); });
    messages.clear();
    editor.DoPrint();
    platform::setFileDialogHandler(previousFiles);
    spooler::setPrinterChoiceHandler(previousChoice);
    spooler::setDefaultPrinterProvider(nullptr);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    const QStringList pages = poppler::pageTexts(out.filePath(QStringLiteral("vorlage.pdf")));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Hallo <<Name>>"))) << pages[0].toStdString();
}

} // namespace
