#include "EditorPrintout.h"

#include "PopplerTools.h"
#include "PrintOptionsScript.h"

#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/RichTextDocument.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/SpoolerWindows.h"
#include "tavoro/selection/clsFELDER.h"
#include "tavoro/selection/clsFELDERItem.h"
#include "tavoro/texts/clsTXDOKUMENTEItem.h"
#include "texts/bapiTEXTDatenquelle.h"
#include "texts/conTEXT.h"
#include "texts/TextEditorWindow.h"

#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace editorprintout {

QStringList printedPages(const std::shared_ptr<clsTXDOKUMENTEItem> &letter, Shown shown, bool allRows)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("brief.pdf"));
    spooler::setDefaultPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
    const auto previousChoice = spooler::setPrinterChoiceHandler([](const auto &) {});
    const auto previousFiles = platform::setFileDialogHandler(
        [&pdf](platform::FileDialogKind, const QString &, const QString &, const QString &) { return pdf; });
    // The question whether every member's letter is printed is answered as asked; any other message is the
    // fixture's.
    auto previousMessages = std::make_shared<platform::MessageBoxHandler>();
    *previousMessages = platform::setMessageBoxHandler(
        [previousMessages, allRows](const QString &text, int style, const QString &title) {
            if (text.startsWith(QStringLiteral("Möchten Sie alle Datensätze drucken?")))
                return int(allRows ? platform::vbYes : platform::vbNo);
            return *previousMessages ? (*previousMessages)(text, style, title) : int(platform::vbOK);
        });
    // The print options are answered as the user answers them: all pages, one copy; any other form is the fixture's.
    auto previousForms = std::make_shared<platform::FormHandler>();
    *previousForms = platform::setFormHandler([previousForms](QDialog &form) {
        if (!printoptions::answer(form) && *previousForms)
            (*previousForms)(form);
    });
    {
        texts::conTEXT editor;
        editor.setDocument(letter);
        if (shown == Shown::Contents)
            editor.editor()->datasource().optDateninhalte()->click();
        else if (shown == Shown::FieldNames)
            editor.editor()->datasource().optFeldnamen()->click();
        editor.DoPrint();
    }
    platform::setFormHandler(*previousForms);
    platform::setMessageBoxHandler(*previousMessages);
    platform::setFileDialogHandler(previousFiles);
    spooler::setPrinterChoiceHandler(previousChoice);
    spooler::setDefaultPrinterProvider(nullptr);
    EXPECT_TRUE(QFile::exists(pdf)) << "nothing was printed";
    return poppler::pageTexts(pdf);
}

void insertDictionaryField(richtext::Document &document, QTextCursor &cursor, const QString &caption)
{
    clsFELDER fields;
    fields.OpenCollection(QStringLiteral("SELECT * FROM FELDER WHERE KZMASKE=TRUE AND CAPTION=?"),
                          QVariantList{caption});
    ASSERT_EQ(fields.CountAll(), 1) << caption.toStdString();
    document.insertField(cursor, fields.Item(1)->KEY(), fields.Item(1)->MASKE());
}

} // namespace editorprintout
