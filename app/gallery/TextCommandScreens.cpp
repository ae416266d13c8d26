/*
 * Photographs the editor's command dialogs over a two-line letter, and before them the preview of
 * address labels made from invented recipients. Both parts share only the frame and the target
 * folder. The letter's dialogs start from what the editor holds, the formats at its cursor or the
 * editor itself, so its text goes in first, and its table before the table properties. Dialogs are
 * stack objects, and the inner blocks end one group before the next is built.
 */
#include "TextCommandScreens.h"

#include "GalleryShot.h"
#include "tavoro/texts/clsETIKETTENItem.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "texts/commands/CharacterFormatDialog.h"
#include "texts/commands/FindReplaceDialog.h"
#include "texts/commands/ListFormatDialog.h"
#include "texts/commands/ParagraphFormatDialog.h"
#include "texts/commands/TableDialog.h"
#include "texts/commands/TablePropertiesDialog.h"
#include "texts/commands/TabStopsDialog.h"
#include "texts/commands/TextControlWindow.h"
#include "texts/labels/LabelSheet.h"
#include "texts/LetterPreview.h"

#include <QTemporaryDir>
#include <QTextTable>

void saveLabelSheetScreens(QWidget *frame, const QString &folder);

void saveTextCommandScreens(QWidget *frame, const QString &folder)
{
    saveLabelSheetScreens(frame, folder);
    richtext::Document letter;
    richtext::RichTextEdit edit(letter, frame);
    // The frame is the parent, so without this flag the editor would be a child widget inside it,
    // not a window of its own.
    edit.setWindowFlag(Qt::Window);
    edit.insertPlainText(QStringLiteral("Liebe Mitglieder,\nwir laden herzlich zur Versammlung ein."));
    {
        texts::FindReplaceDialog find(edit, false, frame);
        gallery::saveShot(find, folder, "textsuchen.png");
        texts::FindReplaceDialog replace(edit, true, frame);
        gallery::saveShot(replace, folder, "textersetzen.png");
    }
    {
        texts::CharacterFormatDialog dialog(edit.textCursor().charFormat(), frame);
        gallery::saveShot(dialog, folder, "textzeichen.png");
    }
    {
        texts::ParagraphFormatDialog dialog(edit.textCursor().blockFormat(), frame);
        gallery::saveShot(dialog, folder, "textabsatz.png");
    }
    {
        QTextOption::Tab stop(4 * texts::UnitsPerCentimetre, QTextOption::RightTab);
        texts::TabStopsDialog dialog({stop}, frame);
        gallery::saveShot(dialog, folder, "texttabulatoren.png");
    }
    {
        texts::ListFormatDialog dialog(QTextListFormat::ListDecimal, frame);
        gallery::saveShot(dialog, folder, "textnummerierung.png");
    }
    {
        texts::fTEXTTabelleEinfuegen dialog(frame);
        gallery::saveShot(dialog, folder, "texttabelle.png");
    }
    // The table has to exist first: currentTable() is null while the cursor stands outside a
    // table, and the next line dereferences it.
    edit.insertTable(2, 3);
    texts::TablePropertiesDialog dialog(edit.textCursor().currentTable()->format(), frame);
    gallery::saveShot(dialog, folder, "texttabelleneigenschaft.png");
}

void saveLabelSheetScreens(QWidget *frame, const QString &folder)
{
    // Declared first and so destroyed last: the folder with the written sheets is deleted only
    // after the window and the preview are gone.
    QTemporaryDir club;
    clsETIKETTENItem format;
    format.setCAPTION(QStringLiteral("Adressetiketten"));
    // Eight times three makes 24 labels, and the loop below adds 25 addresses, one more than that.
    format.setANZBAHNEN(8);
    format.setANZETIKETTENPROBAHN(3);
    format.setETIKETTENBREITE(6.5);
    format.setETIKETTENHOEHE(3.4);
    format.setABSTANDHORIZONTAL(0.2);
    format.setRANDLINKS(0.5);
    format.setRANDOBEN(0.8);
    const char *names[] = {"Meier", "Kunz", "Schulz", "Becker", "Wagner", "Hoffmann", "Koch"};
    // Names repeat every seven rows and first names every two, so row 14 is "Jörg Meier" again
    // like row 0; the house number, 15 against 1, still tells them apart.
    for (int i = 0; i < 25; ++i) {
        const auto row = format.Datasource()->Add(pattern::StatusNew);
        row->setVORNAME(i % 2 ? QStringLiteral("Anna") : QStringLiteral("Jörg"));
        row->setNAME1(QString::fromLatin1(names[i % 7]));
        row->setSTRASSE(QStringLiteral("Lindenweg %1").arg(i + 1));
        row->setPLZ(QStringLiteral("12345"));
        row->setOrt(QStringLiteral("Musterstadt"));
    }
    const QStringList files = texts::writeLabelSheets(format, club.path(), QStringLiteral("kasse"), nullptr);
    texts::fTextcontrol window;
    texts::composeLabelSheets(window, format, files, texts::labelSpacer(club.path()));
    texts::LetterPreview preview(window.document(), frame);
    gallery::saveShot(preview, folder, "etiketten.png");
}
