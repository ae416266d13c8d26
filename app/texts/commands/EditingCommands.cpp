/*
 * Carries out the editor's commands on the letter. run() looks a command's name up in a table and
 * calls the matching method, while runCounted() wraps an action supplied by the caller. Edits are
 * usually bracketed by setting a kind on m_kinds and setting it back to NoAction, so that the undo
 * caption belongs to that edit and not to later typing. The format commands show their dialog
 * through dialogShown(), which marks the letter as modified even on cancel, and apply the choice
 * afterwards. Pictures and tables are weighed against the reader's limits before they go in.
 */
#include "texts/commands/EditingCommands.h"

#include "platform/Dialogs.h"
#include "platform/ReadFiles.h"
#include "platform/RichTextLimits.h"
#include "texts/BodyFiles.h"
#include "texts/commands/CharacterFormatDialog.h"
#include "texts/commands/EditorMessages.h"
#include "texts/commands/FindReplaceDialog.h"
#include "texts/commands/ListFormatDialog.h"
#include "texts/commands/ParagraphFormatDialog.h"
#include "texts/commands/TableDialog.h"
#include "texts/commands/TablePropertiesDialog.h"
#include "texts/commands/TabStopsDialog.h"
#include "texts/commands/UndoKinds.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>

#include <map>

namespace texts {

namespace {

// Captions and patterns alternate, divided by "|"; several patterns of one caption are divided by
// ";".
const QString TextFilter = QStringLiteral("Textdatei (*.txt)|*.txt|Internetseite (*.htm)|*.htm;*.html|"
                                          "Dokument der Textverarbeitung (*.txd)|*.txd");

QString imageFilter()
{
    // Built from the formats the installed image plugins can read, so the dialog offers what
    // QImageReader can at least try.
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("Bilder|") + patterns.join(QLatin1Char(';'));
}

// The undo and redo captions of the editor's own commands.
const std::map<QString, int> &actionOfCommand()
{
    // Names are matched exactly, case and spelling included; a name not listed here runs without a
    // kind of its own. Deleting a whole table goes under the caption for deleting rows.
    static const std::map<QString, int> actions = {
        {QStringLiteral("ClpCut"), DeleteAction},
        {QStringLiteral("Cut"), DeleteAction},
        {QStringLiteral("XX_EditCutProc"), DeleteAction},
        {QStringLiteral("ClpDelete"), DeleteAction},
        {QStringLiteral("XX_EditDeleteProc"), DeleteAction},
        {QStringLiteral("ClpPaste"), InsertAction},
        {QStringLiteral("Paste"), InsertAction},
        {QStringLiteral("XX_Edit_Paste"), InsertAction},
        {QStringLiteral("InsertPageBreak"), InsertAction},
        {QStringLiteral("InsertTableZeileOberhalb"), TableRowInsertAction},
        {QStringLiteral("InsertTableZeileUnterhalb"), TableRowInsertAction},
        {QStringLiteral("InsertTableSpaltelinks"), TableColumnInsertAction},
        {QStringLiteral("InsertTableSpalterechts"), TableColumnInsertAction},
        {QStringLiteral("TableDelZeilen"), TableRowDeleteAction},
        {QStringLiteral("TabelDelSpalten"), TableColumnDeleteAction},
        {QStringLiteral("TableDelTabelle"), TableRowDeleteAction},
    };
    return actions;
}

// The highest field id in a text, for a field of a header or footer part.
qint32 highestFieldId(const QTextDocument &text)
{
    // Starts at 0, so the caller's "plus one" gives 1 in a text where no higher id is found.
    qint32 highest = 0;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            highest = std::max<qint32>(highest, richtext::fieldIdOf(it.fragment().charFormat()));
    return highest;
}

} // namespace

EditingCommands::EditingCommands(richtext::RichTextEdit &edit, std::function<int()> showBands)
    : m_edit(edit), m_showBands(std::move(showBands)), m_kinds(new UndoKinds(edit.document().body(), &edit)),
      m_gridLines(new TableGridLines(edit))
{}

bool EditingCommands::run(const QString &command, const QString &argument)
{
    // Built anew on each call, because the entries capture this object and the call's argument.
    // The result tells only whether the name is known: a cancelled dialog or a refused insertion
    // still gives true, and false leaves the command to the caller.
    const std::map<QString, std::function<void()>> commands = {
        {QStringLiteral("Find"), [this] { findOrReplace(false); }},
        {QStringLiteral("Search"), [this] { findOrReplace(false); }},
        {QStringLiteral("Replace"), [this] { findOrReplace(true); }},
        {QStringLiteral("FontDialog"), [this] { characterFormat(); }},
        {QStringLiteral("ParagraphDialog"), [this] { paragraphFormat(); }},
        {QStringLiteral("TabDialog"), [this] { tabStops(); }},
        {QStringLiteral("ListAttrDialog"), [this] { listFormat(); }},
        {QStringLiteral("TableProperties"), [this] { tableProperties(); }},
        {QStringLiteral("InsertPageNumber"),
         [&] {
             // Any argument other than "1" is accepted and does nothing. The number goes into a
             // header or footer, not to the input position.
             if (argument.trimmed() == QLatin1String("1"))
                 insertSpecialField(int(richtext::SpecialField::PageNumber), true);
         }},
        {QStringLiteral("InsertImage"), [this] { insertImage(); }},
        {QStringLiteral("InsertText"), [this] { insertText(); }},
        {QStringLiteral("Import"), [this] { importBody(); }},
        {QStringLiteral("InsertTable"), [this] { insertTable(); }},
        {QStringLiteral("TableMarkTabelle"), [this] { selectTablePart(m_edit, TablePart::Table); }},
        {QStringLiteral("TableMarkZeile"), [this] { selectTablePart(m_edit, TablePart::Row); }},
        {QStringLiteral("TableMarkSpalte"), [this] { selectTablePart(m_edit, TablePart::Cell); }},
        {QStringLiteral("TableGitternetz"), [this] { m_gridLines->toggle(); }},
    };
    const auto it = commands.find(command);
    if (it == commands.end())
        return false;
    it->second();
    return true;
}

void EditingCommands::runCounted(const QString &command, const std::function<void()> &action)
{
    const auto it = actionOfCommand().find(command);
    // The kind has to be set before the action, since the change happens inside it, and is taken
    // back afterwards. "ClpPaste", for example, runs as InsertAction.
    m_kinds->setNext(it == actionOfCommand().end() ? NoAction : it->second);
    action();
    m_kinds->setNext(NoAction);
}

bool EditingCommands::canCopy() const
{
    return m_edit.textCursor().hasSelection();
}

bool EditingCommands::canPaste() const
{
    return m_edit.canPaste();
}

int EditingCommands::canUndo() const
{
    return m_kinds->canUndo();
}

int EditingCommands::canRedo() const
{
    return m_kinds->canRedo();
}

TableMenuStates EditingCommands::tableMenuStates() const
{
    const QTextCursor cursor = m_edit.textCursor();
    // Whether the cursor stands in a field is looked up here, because the table menu's states
    // depend on it as well as on the cursor.
    return texts::tableMenuStates(cursor, m_edit.document().fieldAt(cursor.position()).has_value());
}

qint32 EditingCommands::findField(const QString &key) const
{
    // With several fields of the same key the last one in the list wins; 0 means that there is
    // none, which insertBlock() relies on.
    qint32 last = 0;
    for (const richtext::Field &f : m_edit.document().fields())
        if (f.data == key)
            last = f.id;
    return last;
}

bool EditingCommands::insertBlock(const QString &key, const QString &mask, bool multiple, bool function)
{
    // The duplicate is looked for before the position is checked, so a block that is already there
    // gets this message even when the cursor stands in a field. `function` changes only the
    // wording.
    if (!multiple && findField(key) != 0) {
        platform::MsgBox(function ? QStringLiteral("Diese Funktion kann nicht eingefügt werden, da sie bereits im "
                                                   "Dokument vorhanden ist.")
                                  : QStringLiteral("Dieser Baustein kann nicht eingefügt werden, da er bereits im "
                                                   "Dokument vorhanden ist."),
                         platform::vbInformation, platform::noticeTitle);
        return false;
    }
    if (m_edit.refusedInField())
        return false;
    QTextCursor cursor = m_edit.textCursor();
    m_kinds->setNext(FieldInsertAction);
    m_edit.document().insertField(cursor, key, mask);
    m_kinds->setNext(NoAction);
    // textCursor() gives a copy, so the position after the insertion has to be handed back to the
    // editor.
    m_edit.setTextCursor(cursor);
    return true;
}

qint32 EditingCommands::insertSpecialField(int kind, bool intoHeaderOrFooter)
{
    // The cursor in the body is checked even when the field is meant for a header or footer.
    // Callers see the refusal as id 0.
    if (m_edit.refusedInField())
        return 0;
    QTextDocument *text = &m_edit.document().body();
    QTextCursor cursor = m_edit.textCursor();
    if (intoHeaderOrFooter) {
        // showBands tells which header or footer part to use; the field is added at the end of
        // that part's text, whatever it already holds.
        text = &m_edit.document().addBand(richtext::Band(m_showBands()));
        cursor = QTextCursor(text);
        cursor.movePosition(QTextCursor::End);
    }
    // Ids are counted within the one text that receives the field, so a header and the body can
    // both hold an id 1.
    const qint32 id = highestFieldId(*text) + 1;
    m_kinds->setNext(FieldInsertAction);
    // The edit block joins the space and the field into one undo step.
    cursor.beginEditBlock();
    // The space goes in first and the cursor returns in front of it, so that the field ends up
    // before a plain character. With the cursor at 12, the space lands at 12 and is pushed behind
    // the field inserted there.
    const int p = cursor.position();
    cursor.insertText(QStringLiteral(" "));
    cursor.setPosition(p);
    // The page shows its number there; until then the field shows the first page's.
    richtext::insertSpecialField(cursor, id, richtext::SpecialField(kind), QStringLiteral("1"));
    cursor.endEditBlock();
    m_kinds->setNext(NoAction);
    // A header or footer is a document of its own, and the editor cannot take a cursor of another
    // document. Its modified flag is set by hand instead.
    if (text == &m_edit.document().body())
        m_edit.setTextCursor(cursor);
    else
        text->setModified(true);
    // Set in both cases, as a change in a header or footer does not touch the body's own flag.
    m_edit.document().body().setModified(true);
    return id;
}

bool EditingCommands::dialogShown(QDialog &dialog, int action)
{
    // Opening one of these dialogs counts as a change of the letter, whatever the user does in it.
    m_kinds->setNext(action);
    // A change made while the dialog is open carries the kind set above. It is cleared before
    // returning, so a caller that applies the choice afterwards has to set the kind again.
    const bool accepted = platform::ShowModal(dialog) == QDialog::Accepted;
    m_kinds->setNext(NoAction);
    m_edit.document().body().setModified(true);
    return accepted;
}

void EditingCommands::findOrReplace(bool replace)
{
    FindReplaceDialog dialog(m_edit, replace, &m_edit);
    if (replace) {
        dialogShown(dialog, ReplaceAction);
        return;
    }
    // Plain searching bypasses dialogShown(), because it must not mark the letter as modified.
    platform::ShowModal(dialog);
}

void EditingCommands::characterFormat()
{
    CharacterFormatDialog dialog(m_edit.textCursor().charFormat(), &m_edit);
    if (dialogShown(dialog, FontAction)) {
        m_kinds->setNext(FontAction);
        // chosen() holds only the properties that differ from the dialog's start, so the merge
        // keeps the others as they are across the selection.
        m_edit.mergeCurrentCharFormat(dialog.chosen());
        m_kinds->setNext(NoAction);
    }
}

void EditingCommands::paragraphFormat()
{
    ParagraphFormatDialog dialog(m_edit.textCursor().blockFormat(), &m_edit);
    if (dialogShown(dialog, FormatAction)) {
        m_kinds->setNext(FormatAction);
        // The cursor is a copy, but the merge works on the document itself and reaches each
        // paragraph the selection touches; it need not be handed back.
        m_edit.textCursor().mergeBlockFormat(dialog.chosen());
        m_kinds->setNext(NoAction);
    }
}

void EditingCommands::tabStops()
{
    TabStopsDialog dialog(m_edit.textCursor().blockFormat().tabPositions(), &m_edit);
    if (dialogShown(dialog, FormatAction)) {
        // Holds nothing but the tab positions, so that merging it keeps the paragraphs' alignment
        // and indents.
        QTextBlockFormat format;
        format.setTabPositions(dialog.chosen());
        m_kinds->setNext(FormatAction);
        m_edit.textCursor().mergeBlockFormat(format);
        m_kinds->setNext(NoAction);
    }
}

void EditingCommands::listFormat()
{
    QTextCursor cursor = m_edit.textCursor();
    const QTextList *list = cursor.currentList();
    // A paragraph outside a list opens the dialog with the undefined style.
    ListFormatDialog dialog(list ? list->format().style() : QTextListFormat::ListStyleUndefined, &m_edit);
    if (dialogShown(dialog, ListAction)) {
        m_kinds->setNext(ListAction);
        applyListStyle(cursor, dialog.chosen());
        m_kinds->setNext(NoAction);
    }
}

void EditingCommands::tableProperties()
{
    // In nested tables this is the innermost one around the cursor. Outside a table the command
    // ends before the dialog, so the letter is not marked as modified.
    QTextTable *table = m_edit.textCursor().currentTable();
    if (!table)
        return;
    TablePropertiesDialog dialog(table->format(), &m_edit);
    if (dialogShown(dialog, TableFormatAction)) {
        m_kinds->setNext(TableFormatAction);
        // This replaces the table's format as a whole, unlike the merges for characters and
        // paragraphs, so chosen() has to carry the properties that are to stay as well.
        table->setFormat(dialog.chosen());
        m_kinds->setNext(NoAction);
    }
}

void EditingCommands::insertImage()
{
    const QString file = platform::GetOpenFileName(QStringLiteral("Bild einfügen"), QString(), imageFilter());
    if (file.isEmpty())
        return;
    // A letter holds no more pictures than its reader takes: the picture's size is weighed beside the letter's other
    // pictures before it is made, and the letter with the picture counted again before it goes in.
    const auto refused = [&](richtext::Excess excess) {
        // Returns true after telling the user, so each check below can simply leave the method.
        if (excess == richtext::Excess::None)
            return false;
        platform::MsgBox(QStringLiteral("Das Bild \"%1\" kann nicht eingefügt werden. ").arg(file) +
                             richtext::excessText(excess) + QStringLiteral(" Bitte verkleinern Sie es."),
                         platform::vbInformation, EditorTitle);
        return true;
    };
    // A pipe at the picked name would hold the editor until someone wrote into it, and a file larger than the
    // pictures of a letter take made whole is no picture the letter can hold: both refused at once.
    QFile picture;
    if (QString failure;
        platform::openForReading(picture, file, {richtext::limits::PictureMegabytes * platform::MiB, "ein Bild"},
                                 &failure) != platform::ReadOpening::Opened) {
        platform::MsgBox(QStringLiteral("Das Bild \"%1\" kann nicht eingefügt werden. ").arg(file) + failure,
                         platform::vbInformation, EditorTitle);
        return;
    }
    QImageReader reader(&picture);
    // The limit is in megabytes and static in Qt: it bounds the decoding here and holds for image
    // readers used later in the program too.
    reader.setAllocationLimit(richtext::limits::PictureMegabytes);
    // size() asks for the dimensions without decoding the picture. A format that cannot tell them
    // gives an invalid size; the picture is then weighed only by excessAfter() below.
    const QSize told = reader.size();
    if (told.isValid() &&
        refused(richtext::pictureExcess(m_edit.document(), richtext::pictureWeight(told, reader.imageFormat()))))
        return;
    const QImage image = reader.read();
    if (image.isNull()) {
        // 481: the number the editor has always given a picture it cannot read.
        platform::MsgBox(QStringLiteral("Cannot Insert image: %1. Error 481.").arg(file));
        return;
    }
    QTextDocument &body = m_edit.document().body();
    // A name of its own, so that a second picture of the same file name stays a picture of its own.
    QString name;
    // The empty name makes the loop run at least once. For "foto.png" it tries "bild1_foto.png",
    // then "bild2_foto.png" and so on until no picture has that name; a name used twice would make
    // the earlier picture show the new one.
    for (int n = 1; name.isEmpty() || !richtext::ownPicture(body, name).isNull(); ++n)
        name = QStringLiteral("bild%1_%2").arg(n).arg(QFileInfo(file).fileName());
    QTextImageFormat format;
    format.setName(name);
    // At its own size on paper: the layout counts 96 units per inch.
    const double dotsPerInch = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
    // A scan of 1200 dots width at 300 dots per inch becomes 1200 * 96 / 300 = 384 units, which is
    // 4 inches. A picture without a resolution counts as 96 dots per inch and so gets one unit per
    // dot.
    format.setWidth(image.width() * 96.0 / dotsPerInch);
    format.setHeight(image.height() * 96.0 / dotsPerInch);
    // Takes the document from the cursor rather than using `body`, so the same steps can serve
    // both for the count in excessAfter() and for the real insertion, with picture and resource
    // always ending up in the same document.
    const auto insert = [&](QTextCursor &cursor) {
        cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
        cursor.insertImage(format);
    };
    if (refused(richtext::excessAfter(m_edit.document(), m_edit.textCursor(), insert)))
        return;
    m_kinds->setNext(ImageInsertAction);
    QTextCursor cursor = m_edit.textCursor();
    insert(cursor);
    m_kinds->setNext(NoAction);
}

void EditingCommands::insertText()
{
    const QString file = platform::GetOpenFileName(QStringLiteral("Insert Text"), QString(), TextFilter);
    if (file.isEmpty())
        return;
    QTextCursor cursor = m_edit.textCursor();
    QString error;
    m_kinds->setNext(InsertAction);
    // The kind is already set when the file is read and is cleared below whether or not the
    // reading succeeds.
    if (!insertBodyFile(m_edit.document(), cursor, file, formatOfName(file), true, &error))
        platform::MsgBox(error);
    m_kinds->setNext(NoAction);
}

void EditingCommands::importBody()
{
    // An empty body has nothing to lose and is replaced without asking. The second button is the
    // default, so pressing Enter keeps the letter.
    if (!m_edit.document().body().isEmpty() &&
        platform::MsgBox(QStringLiteral("Aktuelle Inhalte gehen bei einem Import verloren. Möchten Sie fortfahren?"),
                         platform::vbYesNo | platform::vbInformation | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    QString file = platform::GetOpenFileName(QStringLiteral("Import"), QString(), TextFilter);
    // Strips one pair of surrounding quotes: "a.txt" with its quotes has 7 characters, and mid(1,
    // 5) leaves the bare name. The length check keeps a single quote from counting as both ends; a
    // mere pair of quotes becomes empty and ends the import below.
    if (file.size() >= 2 && file.startsWith(QLatin1Char('"')) && file.endsWith(QLatin1Char('"')))
        file = file.mid(1, file.size() - 2);
    if (file.isEmpty())
        return;
    QString error;
    if (!readBodyFile(m_edit.document(), file, formatOfName(file), &error)) {
        platform::MsgBox(error);
        return;
    }
    // Set only after a successful read; the imported content is a change of the letter that still
    // has to be stored.
    m_edit.document().body().setModified(true);
}

void EditingCommands::insertTable()
{
    fTEXTTabelleEinfuegen dialog(&m_edit);
    platform::ShowModal(dialog);
    // The dialog's own Cancel() decides here, not the result of ShowModal().
    if (dialog.Cancel())
        return;
    // A letter takes only what its reader takes again: no deeper or larger table than that.
    const int rows = std::max(1, dialog.Zeilenanzahl());
    // Counts below 1 are raised to 1: 0 rows and 3 columns give a table of one row.
    const int columns = std::max(1, dialog.Spaltenanzahl());
    // Weighed at the cursor, because a table inside another one adds to the depth, and before the
    // insertion, so that a refusal leaves the letter and its undo steps untouched.
    const richtext::Excess excess = richtext::tableExcess(m_edit.document(), m_edit.textCursor(), rows, columns);
    if (excess != richtext::Excess::None) {
        platform::MsgBox(QStringLiteral("Die Tabelle kann nicht eingefügt werden. ") + richtext::excessText(excess),
                         platform::vbInformation, EditorTitle);
        return;
    }
    m_kinds->setNext(TableInsertAction);
    m_edit.insertTable(rows, columns);
    m_kinds->setNext(NoAction);
}

} // namespace texts
