#pragma once
// The text editor's program window content: opened by another screen, which then hands it one letter, letter
// template or list template (ParentObj). It reads the document's files from the club's text folder, applies the
// template a new letter is written on, shows the merge rows, saves through "Speichern unter" and answers the
// frame's commands of the text menus by name.

#include "platform/RichTextDocument.h"

#include "shell/ContentControl.h"
#include "texts/LetterMerge.h"
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class clsTXDOKUMENTEItem;
class clsTXDOKUMENTE_DATASOURCEItem;

namespace texts {

class BandView;
class TextEditorWindow;

class conTEXT : public shell::ContentControl
{
    Q_OBJECT
public:
    explicit conTEXT(QWidget *parent = nullptr);
    ~conTEXT() override;

    // The document being edited. Setting one shows it (its files read, a new letter's template applied); the
    // caller keeps it alive while the editor shows it, or hands it over with setDocument.
    Q_INVOKABLE QObject *ParentObj() const;
    Q_INVOKABLE void setParentObj(QObject *value);
    void setDocument(std::shared_ptr<clsTXDOKUMENTEItem> document);
    // The editor takes its letter from whoever opens it.
    void SetParentObj() override {}

    bool ReadOnly() const override { return m_readOnly; }
    void setReadOnly(bool value) override;
    // True after any change of the text, its header and footer parts or its page.
    bool IsDirty() const override;
    // Saves through "Speichern unter"; a cancelled dialog keeps the text with its changes.
    void Apply() override;
    // Shows the document again as stored; a text with unsaved changes stays as it is.
    void Reload() override;
    void ApplyStatusbar() override;
    void ApplyMenu(qint16 ProgKey) override;
    void Search(const QString &SearchFor) override;
    // 0 and 1 the editor layout, 2 the band view with header and footer.
    Q_INVOKABLE qint16 View() const { return m_view; }
    Q_INVOKABLE void setView(qint16 value);
    Q_INVOKABLE void Resize() {}
    void Preview() override;
    // Prints through the printer chooser of every printout; a letter to several rows asks whether all are printed.
    void DoPrint() override;
    void MoveFirst() override;
    void MovePrevious() override;
    void MoveNext() override;
    void MoveLast() override;

    // The frame's text menu commands; each runs the editing command of its name.
    // Export and printing (also from the print preview) need the document's permission. A letter to several rows
    // exported as PDF asks, as printing does, whether every row's letter goes into the file.
    void Export(const QString &format) override;
    void Import() override { run(QStringLiteral("Import")); }
    void PageSetup() override { run(QStringLiteral("PageSetup")); }
    void HeaderProperties() override { run(QStringLiteral("HeaderProperties")); }
    void Undo() override { run(QStringLiteral("Undo")); }
    void Redo() override { run(QStringLiteral("Redo")); }
    void ClpCut() override { run(QStringLiteral("ClpCut")); }
    void Cut() override { run(QStringLiteral("Cut")); }
    void Copy() override { run(QStringLiteral("Copy")); }
    void Paste() override { run(QStringLiteral("Paste")); }
    void SwitchBetweenHeaderAndFooter() override { run(QStringLiteral("SwitchBetweenHeaderAndFooter")); }
    void GoToFirstPage() override { run(QStringLiteral("GoToFirstPage")); }
    void GoToDefault() override { run(QStringLiteral("GoToDefault")); }
    void ClpCopy() override { run(QStringLiteral("ClpCopy")); }
    void ClpPaste() override { run(QStringLiteral("ClpPaste")); }
    void ClpDelete() override { run(QStringLiteral("ClpDelete")); }
    void Find() override { run(QStringLiteral("Find")); }
    void Replace() override { run(QStringLiteral("Replace")); }
    void SelectAll() override { run(QStringLiteral("SelectAll")); }
    void ShowHeaderFooter() override { run(QStringLiteral("ShowHeaderFooter")); }
    void InsertText() override { run(QStringLiteral("InsertText")); }
    void InsertImage() override { run(QStringLiteral("InsertImage")); }
    void InsertPageBreak() override { run(QStringLiteral("InsertPageBreak")); }
    void InsertPageNumber(qint16 Typ) override;
    void FontDialog() override { run(QStringLiteral("FontDialog")); }
    void ParagraphDialog() override { run(QStringLiteral("ParagraphDialog")); }
    void ListAttrDialog() override { run(QStringLiteral("ListAttrDialog")); }
    void TabDialog() override { run(QStringLiteral("TabDialog")); }
    void InsertTable() override { run(QStringLiteral("InsertTable")); }
    void InsertTableSpaltelinks() override { run(QStringLiteral("InsertTableSpaltelinks")); }
    void InsertTableSpalterechts() override { run(QStringLiteral("InsertTableSpalterechts")); }
    void InsertTableZeileOberhalb() override { run(QStringLiteral("InsertTableZeileOberhalb")); }
    void InsertTableZeileUnterhalb() override { run(QStringLiteral("InsertTableZeileUnterhalb")); }
    void TableDelTabelle() override { run(QStringLiteral("TableDelTabelle")); }
    void TabelDelSpalten() override { run(QStringLiteral("TabelDelSpalten")); }
    void TableDelZeilen() override { run(QStringLiteral("TableDelZeilen")); }
    void TableMarkTabelle() override { run(QStringLiteral("TableMarkTabelle")); }
    void TableMarkSpalte() override { run(QStringLiteral("TableMarkSpalte")); }
    void TableMarkZeile() override { run(QStringLiteral("TableMarkZeile")); }
    void TableGitternetz() override { run(QStringLiteral("TableGitternetz")); }
    void TableProperties() override { run(QStringLiteral("TableProperties")); }

    // What the frame's menus ask when they open: the undo and redo action codes and their captions, whether the
    // body can copy or paste, and which items of the table menu apply (by the items' names).
    qint16 CanUndo() const override;
    qint16 CanRedo() const override;
    QString UndoActionName(qint16 code) const override;
    QString RedoActionName(qint16 code) const override;
    bool CanCopy() const override;
    bool CanPaste() const override;
    Q_INVOKABLE QVariantMap TableMenuStates() const;

    // What the editor shows: the letter and its window; the header and footer file of a list template.
    richtext::Document &document() { return *m_text; }
    TextEditorWindow *editor() const { return m_editor; }
    BandView *bands() const { return m_bands; }
    const richtext::Document *listHeader() const { return m_listHeader.get(); }
    const richtext::Document *listFooter() const { return m_listFooter.get(); }

private:
    void run(const QString &command, const QString &argument = QString());
    void XX_DataToForm();
    // Reads the files into a new document; false when the body could not be read.
    bool XX_LoadDocument(richtext::Document &text);
    bool XX_SetVorlage(richtext::Document &text, clsTXDOKUMENTEItem &vorlage);
    void showEditor(std::unique_ptr<richtext::Document> text);
    void showBands();
    bool XX_Save();
    void setCaptions();
    void setClean();
    // The document allows the action to the logged-in user; else the user is told why.
    bool allows(int action) const;
    // Prints the letter: every merge row's or only the one shown.
    void printLetter(bool allRows);
    // The name a printout or an export of the letter is proposed under: its title (a letter still titled as every
    // new one goes by its template's), and the member's name when it holds one member's letter only.
    QString printoutTitle(bool allRows) const;
    // Whether every merge row's letter is wanted: asked (`question`, "Bei Nein ...") of a letter to more than one.
    bool everyRowWanted(const QString &question) const;
    // Hands every merge row, with the entries of their fields, to `write`, which merges them into the letter in turn;
    // afterwards the letter shows the row chosen in the address list again, as changed as it was before.
    void withEveryRow(const std::function<void(const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows,
                                               const std::vector<MergeEntry> &entries)> &write);

    std::shared_ptr<clsTXDOKUMENTEItem> m_item;
    std::unique_ptr<richtext::Document> m_text;
    std::unique_ptr<richtext::Document> m_listHeader;
    std::unique_ptr<richtext::Document> m_listFooter;
    TextEditorWindow *m_editor = nullptr;
    BandView *m_bands = nullptr;
    bool m_readOnly = false;
    // The stored body file is there but could not be read (a letter of the previous program generation): the
    // editor shows it empty and never writes over the file.
    bool m_unreadableBody = false;
    qint16 m_view = 0;
};

// Opens the text editor in a program window of the current frame (headed `headerCaption`, empty: the program's
// title; brought forward when `activate` is set) and hands it the document; nullptr without a frame.
conTEXT *openTextEditor(std::shared_ptr<clsTXDOKUMENTEItem> document, const QString &headerCaption = QString(),
                        bool activate = true);

// Registers the editor's program with the frame, and connects the text screens to it: they open documents in it,
// and it asks for a new letter's template with their chooser.
void registerScreens();

} // namespace texts
