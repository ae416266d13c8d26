#include "TextCommandScreens.h"

#include "GalleryShot.h"
#include "texts/commands/CharacterFormatDialog.h"
#include "texts/commands/FindReplaceDialog.h"
#include "texts/commands/ListFormatDialog.h"
#include "texts/commands/ParagraphFormatDialog.h"
#include "texts/commands/TableDialog.h"
#include "texts/commands/TablePropertiesDialog.h"
#include "texts/commands/TabStopsDialog.h"

#include <QTextTable>

void saveTextCommandScreens(QWidget *frame, const QString &folder)
{
    richtext::Document letter;
    richtext::RichTextEdit edit(letter, frame);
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
    edit.insertTable(2, 3);
    texts::TablePropertiesDialog dialog(edit.textCursor().currentTable()->format(), frame);
    gallery::saveShot(dialog, folder, "texttabelleneigenschaft.png");
}
