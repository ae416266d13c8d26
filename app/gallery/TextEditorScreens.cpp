/*
 * Builds three merge rows, a two-entry field dictionary and a letter with a header band, then
 * types a salutation with merge fields through the editor. The editor works on the letter it is
 * given, so after its block has closed the preview shows the text typed there. The rows and the
 * dictionary are complete before the editor is made from them.
 */
#include "TextEditorScreens.h"

#include "GalleryShot.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "texts/bapiTEXTDatenquelle.h"
#include "texts/LetterPreview.h"
#include "texts/LetterPrintOptions.h"
#include "texts/TextEditorWindow.h"

#include <QTabWidget>
#include <QTextCursor>

void saveTextEditorScreens(QWidget *frame, const QString &folder)
{
    const auto rows = std::make_shared<clsTXDOKUMENTE_DATASOURCE>();
    int number = 100;
    for (const char *name : {"Meier", "Kunz", "Schulz"}) {
        const auto row = rows->Add(pattern::StatusNew);
        // Counted up before use, so the three rows get 101, 102 and 103.
        row->setMITGL_NR(QString::number(++number));
        row->setVORNAME(QStringLiteral("Anna"));
        row->setNAME1(QString::fromLatin1(name));
    }
    const std::vector<texts::MergeEntry> dictionary = {
        {QStringLiteral("VORNAME"), QStringLiteral("<<VORNAME>>"), QStringLiteral("VORNAME"), 0},
        {QStringLiteral("NAME1"), QStringLiteral("<<NAME>>"), QStringLiteral("NAME1"), 0}};
    richtext::Document letter;
    letter.addBand(richtext::Band::Header).setPlainText(QStringLiteral("TV Musterstadt 1890 e.V."));
    {
        texts::TextEditorWindow editor(letter, dictionary, rows, frame);
        editor.setWindowFlag(Qt::Window);
        editor.resize(1000, 600);
        editor.body().insertPlainText(QStringLiteral("Liebe(r) "));
        // The numbers are places in the dictionary above: 0 is VORNAME, 1 is NAME1. Reordering the
        // dictionary changes the salutation.
        editor.insertEntry(0);
        editor.insertEntry(1);
        editor.body().insertPlainText(QStringLiteral("\nwir laden Sie herzlich zur Mitgliederversammlung ein."));
        const std::vector<richtext::Field> fields = letter.fields();
        QTextCursor cursor(&letter.body());
        // The first call puts anchor and position at the field's start, the second moves only the
        // position, which leaves the field selected. back() needs at least one field; the last one
        // inserted is NAME1.
        cursor.setPosition(fields.back().start);
        cursor.setPosition(fields.back().end, QTextCursor::KeepAnchor);
        editor.body().setTextCursor(cursor);
        gallery::saveShot(editor, folder, "texteditor.png");
        // The merge rows with the switch between the fields' names and a member's data.
        editor.findChild<QTabWidget *>(QStringLiteral("basisDockable"))->setCurrentIndex(1);
        editor.datasource().setCurrentColIndex(2);
        gallery::saveShot(editor, folder, "texteditor_adressen.png");
    }
    texts::LetterPreview preview(letter, frame);
    gallery::saveShot(preview, folder, "textvorschau.png");
    texts::LetterPrintOptions options(3, frame);
    gallery::saveShot(options, folder, "textdrucken.png");
}
