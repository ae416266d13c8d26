#pragma once
// The text editor's window: the letter's body in page view with the editing toolbar, and the side pane
// "QuickBar" with the field, block and function picker ("Felder") and the merge rows ("Adressen (n)"), the chosen
// row merged into the letter, its fields showing the row's contents or their names as the pane's switch says.

#include "platform/RichTextEdit.h"
#include "texts/LetterMerge.h"
#include "texts/TextEditorCommands.h"

#include <QWidget>

#include <functional>
#include <memory>

class clsTXBAUSTEINE_FUNKTIONENItem;
class clsTXDOKUMENTE_DATASOURCE;
class QListWidget;
class QTabWidget;
class QToolBar;
class QVBoxLayout;

namespace textscreens {
class bapiTEXTFeldauswahl;
}

namespace texts {

class FormatBar;
class bapiTEXTDatenquelle;

class TextEditorWindow : public QWidget
{
    Q_OBJECT
public:
    // `rows` may be none (a template); the window reads them from the collection whenever it merges one.
    TextEditorWindow(richtext::Document &document, std::vector<MergeEntry> entries,
                     std::shared_ptr<clsTXDOKUMENTE_DATASOURCE> rows, QWidget *parent = nullptr);
    ~TextEditorWindow() override;

    richtext::RichTextEdit &body() { return *m_edit; }
    TextEditorCommands &commands() { return m_commands; }
    FormatBar &formatBar() { return *m_formatBar; }
    // The tab "Felder": the fields of the dictionary, the text blocks and the functions; a double click inserts.
    textscreens::bapiTEXTFeldauswahl &picker() { return *m_fields; }
    // The tab "Adressen": only letters have addressees.
    void showAddresses(bool shown);

    // Merges the row at that position (from 0) into the letter; with the mask view on, the fields show masks.
    void showRow(int row);
    // The rows' FieldView (1 the fields' masks, any other value their contents), the pane's switch set to match
    // and the row shown merged again.
    void setFieldView(qint16 fieldView);
    void setMaskView(bool on) { setFieldView(on ? 1 : 2); }
    // Runs `work` (printing, the preview, an export) with the current row's data in the letter where it shows the
    // field masks: paper and files go to a member, who never gets "<<Name>>". The masks are shown again afterwards,
    // the letter's change flag as it was.
    void withRowOnPaper(const std::function<void()> &work);
    // The rows were changed elsewhere (a letter turned into a template has none): the pane shows them anew.
    void rowsChanged();
    bapiTEXTDatenquelle &datasource() { return *m_datasource; }
    // Inserts the field of the dictionary entry at that position (from 0) at the input position.
    void insertEntry(int entry);
    // A merge field of that key showing its mask, at the input position; it shows the value of the row shown. A
    // write-protected text takes neither this nor a block.
    void insertField(const QString &key, const QString &mask);
    // A text block or function at the input position, refused when it may stand only once and is there already.
    void insertBlock(const clsTXBAUSTEINE_FUNKTIONENItem &entry, bool function);

    // Page view: lines break where they break on paper; again after the page changed.
    void fitPageWidth();
    // Puts the widgets above and below the body (the bands of the band view), in the body's column.
    void placeAroundBody(QWidget *above, QWidget *below);
    // The row shown (from 0), -1 for none; and the address list's choice of it.
    int currentRow() const { return m_currentRow; }
    void chooseRow(int row);

private:
    void showBandButtons();
    // Save, clipboard and undo buttons by the body's state.
    void enableToolbarButtons();
    richtext::Document &m_document;
    std::vector<MergeEntry> m_entries;
    std::shared_ptr<clsTXDOKUMENTE_DATASOURCE> m_rows;
    richtext::RichTextEdit *m_edit = nullptr;
    TextEditorCommands m_commands;
    QToolBar *m_toolbar = nullptr;
    FormatBar *m_formatBar = nullptr;
    QTabWidget *m_pane = nullptr;
    textscreens::bapiTEXTFeldauswahl *m_fields = nullptr;
    bapiTEXTDatenquelle *m_datasource = nullptr;
    QVBoxLayout *m_bodyColumn = nullptr;
    int m_currentRow = -1;
};

} // namespace texts
