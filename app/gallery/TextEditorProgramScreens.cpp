/*
 * Sets up a new letter under the application, opens it in the editor program and photographs the
 * editor twice, first with a field chosen in the picker, then with header and footer filled. The
 * save, page setup and header dialogs follow, working on that same letter or on the document the
 * editor holds, so they come after the bands have their text. Apply is called on the sample
 * folders but not on the letter.
 */
#include "TextEditorProgramScreens.h"

#include "GalleryShot.h"
#include "platform/DataGrid.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXORDNER.h"
#include "texts/conTEXT.h"
#include "texts/frmHeaderProperties.h"
#include "texts/fTXSeiteEinrichten.h"
#include "texts/fTXSpeichernUnter.h"
#include "texts/screens/bapiTEXTFeldauswahl.h"
#include "texts/TextEditorWindow.h"

#include <QTextDocument>

#include <algorithm>

namespace {

// The club's standard letter folders, when it has none yet.
void sampleFolders(clsApplication &root)
{
    const auto folders = root.TXOrdner();
    // One existing folder is enough to leave the list alone, so a second run adds no duplicates.
    if (folders->CountAll() > 0)
        return;
    for (const char *name : {"Briefe", "Rundschreiben"}) {
        const auto folder = folders->Add(pattern::StatusNew);
        folder->setNAME(QString::fromUtf8(name));
        folder->setKEY(QStringLiteral("S") + QString::number(folders->CountAll()));
        folder->setKZSTANDARD(true);
        folder->Apply();
    }
}

} // namespace

void saveTextEditorProgramScreens(clsApplication &root, QWidget *frame, const QString &folder)
{
    sampleFolders(root);
    auto documents = std::make_shared<clsTXDOKUMENTE>();
    documents->setParent(&root);
    const auto letter = documents->Add(pattern::StatusNew);
    letter->setART(txDokument);
    letter->setTITEL(QStringLiteral("Einladung zur Mitgliederversammlung"));
    letter->setNOTIZ(QStringLiteral("An alle Mitglieder"));

    texts::conTEXT editor(frame);
    editor.setWindowFlag(Qt::Window);
    editor.resize(1000, 700);
    editor.setDocument(letter);
    editor.editor()->body().insertPlainText(
        QStringLiteral("Liebe Mitglieder,\nwir laden Sie herzlich zur Mitgliederversammlung ein."));
    // The side pane's picker on the club's dictionary, a field chosen with its description.
    textscreens::bapiTEXTFeldauswahl &picker = editor.editor()->picker();
    picker.chooseCategory(QStringLiteral("Adresse"));
    picker.functionGrid()->setRow(1);
    // Category and function are chosen before the field grid is counted. The smaller number keeps
    // the row inside the grid: five rows give row 3, two rows give row 2, an empty grid gives 0.
    picker.fieldGrid()->setRow(std::min(3, picker.fieldGrid()->RowCount()));
    gallery::saveShot(editor, folder, "texteditor_felder.png");
    editor.ShowHeaderFooter();
    editor.setView(2);
    // The pointer from band() is used unchecked, so header and footer must both exist by now.
    editor.document().band(richtext::Band::Header)->setPlainText(QStringLiteral("TV Musterstadt 1890 e.V."));
    editor.document().band(richtext::Band::Footer)->setPlainText(QStringLiteral("Sportweg 1, 34117 Kassel"));
    gallery::saveShot(editor, folder, "texteditor_baender.png");
    {
        texts::fTXSpeichernUnter dialog(frame);
        // The dialog gets a plain pointer; the letter is held by this function and outlives it.
        dialog.setParentObj(letter.get());
        gallery::saveShot(dialog, folder, "speichern_unter.png");
    }
    {
        texts::fTXSeiteEinrichten dialog(editor.document(), frame);
        gallery::saveShot(dialog, folder, "seite_einrichten.png");
    }
    {
        texts::frmHeaderProperties dialog(editor.document(), frame);
        gallery::saveShot(dialog, folder, "kopf_fusszeilen.png");
    }
}
