#include "TextEditorScreens.h"

#include "GalleryShot.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "texts/LetterPreview.h"
#include "texts/LetterPrintOptions.h"
#include "texts/TextEditorWindow.h"

#include <QTextCursor>

void saveTextEditorScreens(QWidget *frame, const QString &folder)
{
    clsTXDOKUMENTE_DATASOURCE rows;
    std::vector<clsTXDOKUMENTE_DATASOURCEItem *> all;
    for (const char *name : {"Meier", "Kunz", "Schulz"}) {
        const auto row = rows.Add(pattern::StatusNew);
        row->setVORNAME(QStringLiteral("Anna"));
        row->setNAME1(QString::fromLatin1(name));
        all.push_back(row.get());
    }
    const std::vector<texts::MergeEntry> dictionary = {
        {QStringLiteral("VORNAME"), QStringLiteral("<<VORNAME>>"), QStringLiteral("VORNAME"), 0},
        {QStringLiteral("NAME1"), QStringLiteral("<<NAME>>"), QStringLiteral("NAME1"), 0}};
    richtext::Document letter;
    letter.addBand(richtext::Band::Header).setPlainText(QStringLiteral("TV Musterstadt 1890 e.V."));
    {
        texts::TextEditorWindow editor(letter, dictionary, all, frame);
        editor.setWindowFlag(Qt::Window);
        editor.resize(900, 600);
        editor.body().insertPlainText(QStringLiteral("Liebe(r) "));
        editor.insertEntry(0);
        editor.insertEntry(1);
        editor.body().insertPlainText(QStringLiteral("\nwir laden Sie herzlich zur Mitgliederversammlung ein."));
        const std::vector<richtext::Field> fields = letter.fields();
        QTextCursor cursor(&letter.body());
        cursor.setPosition(fields.back().start);
        cursor.setPosition(fields.back().end, QTextCursor::KeepAnchor);
        editor.body().setTextCursor(cursor);
        gallery::saveShot(editor, folder, "texteditor.png");
    }
    texts::LetterPreview preview(letter, frame);
    gallery::saveShot(preview, folder, "textvorschau.png");
    texts::LetterPrintOptions options(3, frame);
    gallery::saveShot(options, folder, "textdrucken.png");
}
