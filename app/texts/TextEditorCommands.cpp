/*
 * Carries out the editor's commands by name on one RichTextEdit. run() looks the name up in its
 * own table and passes a name it does not find on to m_editing. The header and footer commands end
 * in activate(), which sets m_bandKind and m_bandActive; bandButtons() and the function given to
 * m_editing read both. Whether the letter has changes is not kept here but in the text document's
 * modified flag, which the page dialogs set as well.
 */
#include "texts/TextEditorCommands.h"

#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/PrivateFiles.h"
#include "platform/RichTextLimits.h"
#include "platform/RichTextPages.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "texts/commands/EditorMessages.h"
#include "texts/frmHeaderProperties.h"
#include "texts/fTXSeiteEinrichten.h"
#include "texts/LetterPreview.h"
#include "texts/RtfFiles.h"

#include <QDir>
#include <QTextTable>

#include <algorithm>
#include <functional>
#include <map>

namespace texts {

namespace {

const QString FilterPdf = QStringLiteral("Adobe Acrobat Reader (*.pdf)|*.pdf");
const QString FilterTxt = QStringLiteral("Textdatei (*.txt)|*.txt");
const QString FilterHtml = QStringLiteral("Internetseite (*.htm)|*.htm");
const QString FilterOdt = QStringLiteral("OpenDocument-Text (*.odt)|*.odt");
const QString FilterRtf = QStringLiteral("Rich Text Format (*.rtf)|*.rtf");

// The body as an RTF file, written under a temporary name and renamed over whatever lies at the name.
bool writeRtf(const richtext::Document &document, const QString &path, QString *error)
{
    // When the conversion fails, nothing is written and *error keeps the converter's reason.
    const std::optional<QByteArray> rtf = rtfOfDocument(document, error);
    return rtf && platform::writeWholeFile(path, *rtf, error);
}

} // namespace

TextEditorCommands::TextEditorCommands(richtext::RichTextEdit &edit)
    : m_edit(edit), m_editing(edit, [this] {
          // A part already being edited stays the one the new field goes to.
          if (!m_bandActive)
              showHeaderFooter();
          // Read only after showHeaderFooter(), which may just have set it.
          return m_bandKind;
      })
{}

bool TextEditorCommands::isDirty() const
{
    return m_edit.document().body().isModified();
}

// Inserts one row or column next to the cursor's cell: `behind` is 0 for before it and 1 for after
// it. With the cursor in row 2, 1 inserts at index 3, below the cursor's row.
void TextEditorCommands::insertTableLine(bool column, int behind)
{
    const QTextCursor at = m_edit.textCursor();
    // Finds the table through the cursor it is given and not through `at`, so that the same steps
    // serve both the check by excessAfter and the real insertion.
    const auto insert = [column, behind](QTextCursor &cursor) {
        QTextTable *table = cursor.currentTable();
        if (!table)
            return;
        const QTextTableCell cell = table->cellAt(cursor);
        if (column)
            table->insertColumns(cell.column() + behind, 1);
        else
            table->insertRows(cell.row() + behind, 1);
    };
    if (!at.currentTable())
        return;
    // Asked before the letter is changed: a line that would exceed the limits is refused with a
    // message, and the insertion below is not reached.
    const richtext::Excess excess = richtext::excessAfter(m_edit.document(), at, insert);
    if (excess != richtext::Excess::None) {
        platform::MsgBox((column ? QStringLiteral("Die Spalte") : QStringLiteral("Die Zeile")) +
                             QStringLiteral(" kann nicht eingefügt werden. ") + richtext::excessText(excess),
                         platform::vbInformation, EditorTitle);
        return;
    }
    QTextCursor cursor = at;
    insert(cursor);
}

void TextEditorCommands::setClean()
{
    m_edit.document().body().setModified(false);
}

bool TextEditorCommands::run(const QString &command, const QString &argument)
{
    richtext::RichTextEdit &e = m_edit;
    // Built anew on each call, because the functions hold references to this call's `argument` and
    // `e`; a static table would keep them after the call has ended.
    const std::map<QString, std::function<void()>> commands = {
        {QStringLiteral("ClpCut"), [&] { e.cut(); }},
        {QStringLiteral("Cut"), [&] { e.cut(); }},
        {QStringLiteral("ClpCopy"), [&] { e.copy(); }},
        {QStringLiteral("Copy"), [&] { e.copy(); }},
        {QStringLiteral("ClpPaste"), [&] { e.paste(); }},
        {QStringLiteral("Paste"), [&] { e.paste(); }},
        {QStringLiteral("ClpDelete"), [&] { e.textCursor().removeSelectedText(); }},
        {QStringLiteral("Undo"), [&] { e.undo(); }},
        {QStringLiteral("Redo"), [&] { e.redo(); }},
        {QStringLiteral("SelectAll"), [&] { e.selectAll(); }},
        {QStringLiteral("InsertPageBreak"), [&] { e.insertPageBreak(); }},
        {QStringLiteral("InsertTableZeileOberhalb"), [&] { insertTableLine(false, 0); }},
        {QStringLiteral("InsertTableZeileUnterhalb"), [&] { insertTableLine(false, 1); }},
        {QStringLiteral("InsertTableSpaltelinks"),
         [&] {
             // Outside a table insertTableLine would return without a word, so the message is
             // given here; the two row commands stay silent.
             if (e.textCursor().currentTable())
                 insertTableLine(true, 0);
             else
                 platform::MsgBox(QStringLiteral("Es kann keine weiter Spalte links eingefügt werden"),
                                  platform::vbInformation, platform::noticeTitle);
         }},
        {QStringLiteral("InsertTableSpalterechts"),
         [&] {
             if (e.textCursor().currentTable())
                 insertTableLine(true, 1);
             else
                 platform::MsgBox(QStringLiteral("Es kann keine weiter Spalte rechts eingefügt werden"),
                                  platform::vbInformation, platform::noticeTitle);
         }},
        {QStringLiteral("TableDelZeilen"),
         [&] {
             // Removes only the row the cursor is in. If it is the table's last one, the table
             // goes with it.
             if (QTextTable *t = e.textCursor().currentTable())
                 t->removeRows(t->cellAt(e.textCursor()).row(), 1);
         }},
        {QStringLiteral("TabelDelSpalten"),
         [&] {
             if (QTextTable *t = e.textCursor().currentTable())
                 t->removeColumns(t->cellAt(e.textCursor()).column(), 1);
         }},
        {QStringLiteral("TableDelTabelle"),
         [&] {
             // Qt has no call of its own for deleting a table; removing all its rows takes it out
             // of the text.
             if (QTextTable *t = e.textCursor().currentTable())
                 t->removeRows(0, t->rows());
         }},
        {QStringLiteral("ShowHeaderFooter"), [&] { showHeaderFooter(); }},
        {QStringLiteral("SwitchBetweenHeaderAndFooter"),
         [&] {
             // The numbers are richtext::Band values: 1 header, 4 footer, 2 and 8 the same for the
             // first page. The switch thus stays on the first page or off it.
             static const std::map<int, int> other = {{1, 4}, {4, 1}, {2, 8}, {8, 2}};
             const auto it = other.find(m_bandKind);
             if (it != other.end())
                 activate(it->second);
         }},
        {QStringLiteral("GoToFirstPage"),
         [&] {
             // Doubling leads to the first page's counterpart, 1 to 2 and 4 to 8. The check keeps
             // a first-page part from being doubled again, and activate() adds the counterpart if
             // the letter lacks it.
             if (m_bandKind == 1 || m_bandKind == 4)
                 activate(m_bandKind * 2);
         }},
        {QStringLiteral("GoToDefault"),
         [&] {
             // Halving is the way back, 2 to 1 and 8 to 4.
             if (m_bandKind == 2 || m_bandKind == 8)
                 activate(m_bandKind / 2);
         }},
        {QStringLiteral("Export"), [&] { exportBody(argument); }},
        {QStringLiteral("Preview"),
         [&] {
             LetterPreview preview(e.document(), &e);
             if (m_previewPrint)
                 preview.setPrint(m_previewPrint);
             platform::ShowModal(preview);
         }},
        {QStringLiteral("XX_Edit_Copy"), [&] { e.copy(); }},
        {QStringLiteral("XX_EditCopyProc"), [&] { e.copy(); }},
        {QStringLiteral("XX_Edit_Paste"), [&] { e.paste(); }},
        {QStringLiteral("XX_EditDeleteProc"), [&] { e.textCursor().removeSelectedText(); }},
        {QStringLiteral("XX_EditCutProc"), [&] { e.cut(); }},
        {QStringLiteral("PageSetup"), [&] { showPageDialog<fTXSeiteEinrichten>(); }},
        {QStringLiteral("HeaderProperties"), [&] { showPageDialog<frmHeaderProperties>(); }},
    };
    const auto it = commands.find(command);
    if (it == commands.end())
        return m_editing.run(command, argument);
    // The result true means that the name is known, not that something changed: "TableDelZeilen"
    // outside a table also gets here.
    m_editing.runCounted(command, it->second);
    return true;
}

void TextEditorCommands::showHeaderFooter()
{
    richtext::Document &document = m_edit.document();
    // Header and footer are added as a pair only when the letter has no part at all. A letter with
    // just a footer skips this, and activate(1) below adds its header.
    if (document.presentBands() == 0) {
        document.addBand(richtext::Band::Header);
        document.addBand(richtext::Band::Footer);
    }
    // The first page's header goes before the ordinary one when the letter has it.
    activate(document.band(richtext::Band::FirstHeader) ? 2 : 1);
}

void TextEditorCommands::activate(int kind)
{
    // A part that is not there yet comes into being when it is chosen for editing.
    m_edit.document().addBand(richtext::Band(kind));
    m_bandKind = kind;
    m_bandActive = true;
}

TextEditorCommands::BandButtons TextEditorCommands::bandButtons() const
{
    if (!m_bandActive)
        return {};
    // One bit for each part: header, footer and first-page header give 1 + 4 + 2 = 7.
    const int present = m_edit.document().presentBands();
    const bool firstPageParts = (present & (int(richtext::Band::FirstHeader) | int(richtext::Band::FirstFooter))) != 0;
    // The last two flags follow "GoToFirstPage" and "GoToDefault". The third asks for more than
    // its command does: a first-page part must already exist. With parts 7 and the footer (4)
    // active, the third is true and the fourth false.
    return {true, true, firstPageParts && (m_bandKind == 1 || m_bandKind == 4), m_bandKind == 2 || m_bandKind == 8};
}

template <class PageDialog> void TextEditorCommands::showPageDialog()
{
    PageDialog dialog(m_edit.document(), &m_edit);
    // The dialog's result is not looked at, so a cancelled dialog marks the letter as changed too.
    platform::ShowModal(dialog);
    // Opening a page dialog counts as a change, as the letter's save then asks.
    m_edit.document().body().setModified(true);
}

void TextEditorCommands::exportBody(const QString &format)
{
    struct Kind
    {
        QString filter;
        // The endings the writers know the format by; the first is added to a name without one of them.
        QStringList endings;
    };
    // The keys are in lower case, as `format` is lowered before the search. For HTML a typed
    // ".html" stays, while a name without either ending gets ".htm".
    static const std::map<QString, Kind> kinds = {
        {QStringLiteral("pdf"), {FilterPdf, {QStringLiteral(".pdf")}}},
        {QStringLiteral("html"), {FilterHtml, {QStringLiteral(".htm"), QStringLiteral(".html")}}},
        {QStringLiteral("odt"), {FilterOdt, {QStringLiteral(".odt")}}},
        {QStringLiteral("rtf"), {FilterRtf, {QStringLiteral(".rtf")}}},
        {QStringLiteral("txt"), {FilterTxt, {QStringLiteral(".txt")}}},
    };
    const QString lower = format.toLower();
    // Only the formats the editor writes: a file is never written under the name of another format.
    const auto kind = kinds.find(lower);
    if (kind == kinds.end())
        return;
    const clsApplication *root = basAllgemein::currentApplication();
    // Without a running application the folder is empty, and the suggested name then carries no
    // path.
    const QString folder = root ? root->PfadEXPORT() : QString();
    const QStringList &endings = kind->second.endings;
    // A name typed without the chosen format's ending gets it: the writers go by the ending (a PDF named "Brief"
    // came out as plain text), and the file then opens with the format's program.
    const QString path = platform::GetSaveFileNameOfKind(
        QStringLiteral("Export"),
        m_exportTitle.trimmed().isEmpty()
            ? folder
            : QDir(folder).filePath(platform::fileNameFromTitle(m_exportTitle, QString()) + endings.front()),
        kind->second.filter, endings);
    // An empty path means that no file was chosen, which ends the export without a message.
    if (path.isEmpty())
        return;
    QString error;
    bool written = false;
    // RTF goes through pandoc, and PDF through m_pdfWriter if one is set. The rest, including PDF
    // without that writer, goes to exportTo, which is not told the format and gets only the path
    // with its ending.
    if (lower == QLatin1String("rtf"))
        written = writeRtf(m_edit.document(), path, &error);
    else if (lower == QLatin1String("pdf") && m_pdfWriter)
        written = m_pdfWriter(path, &error);
    else
        written = richtext::exportTo(m_edit.document(), path, &error);
    if (!written)
        platform::MsgBox(error, platform::vbExclamation, platform::noticeTitle);
}

} // namespace texts
