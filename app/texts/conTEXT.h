#pragma once
// The text editor's program window content: opened by another screen, which then hands it one letter, letter
// template or list template (ParentObj). It reads the document's files from the club's text folder, applies the
// template a new letter is written on, shows the merge rows, saves through "Speichern unter" and answers the
// frame's commands of the text menus by name.

#include "platform/RichTextDocument.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class clsTXDOKUMENTEItem;

namespace texts {

class BandView;
class TextEditorWindow;

class conTEXT : public QWidget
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
    Q_INVOKABLE void SetParentObj() {}

    Q_INVOKABLE bool ReadOnly() const { return m_readOnly; }
    Q_INVOKABLE void setReadOnly(bool value);
    // True after any change of the text, its header and footer parts or its page.
    Q_INVOKABLE bool IsDirty() const;
    // Saves through "Speichern unter"; a cancelled dialog keeps the text with its changes.
    Q_INVOKABLE void Apply();
    // Shows the document again as stored; a text with unsaved changes stays as it is.
    Q_INVOKABLE void Reload();
    Q_INVOKABLE void Init() {}
    Q_INVOKABLE void ApplyStatusbar();
    Q_INVOKABLE void ApplyMenu(qint16 ProgKey);
    Q_INVOKABLE void Search(const QString &SearchFor = QString());
    // 0 and 1 the editor layout, 2 the band view with header and footer.
    Q_INVOKABLE qint16 View() const { return m_view; }
    Q_INVOKABLE void setView(qint16 value);
    Q_INVOKABLE void Resize() {}
    Q_INVOKABLE void Preview();
    // Prints through the printer chooser of every printout; a letter to several rows asks whether all are printed.
    Q_INVOKABLE void DoPrint();
    Q_INVOKABLE void MoveFirst();
    Q_INVOKABLE void MovePrevious();
    Q_INVOKABLE void MoveNext();
    Q_INVOKABLE void MoveLast();
    Q_INVOKABLE void AddNew() {}
    Q_INVOKABLE void ShowProperties() {}
    Q_INVOKABLE void Delete() {}
    Q_INVOKABLE void UnloadCON(bool & /*Cancel*/) {}
    Q_INVOKABLE void LoadRes() {}
    Q_INVOKABLE void RefreshContent() {}
    Q_INVOKABLE void ShowAll() {}
    Q_INVOKABLE void ExtendedSearch() {}

    // The frame's text menu commands; each runs the editing command of its name.
    // Export and printing (also from the print preview) need the document's permission.
    Q_INVOKABLE void Export(const QString &format);
    Q_INVOKABLE void Import() { run(QStringLiteral("Import")); }
    Q_INVOKABLE void PageSetup() { run(QStringLiteral("PageSetup")); }
    Q_INVOKABLE void HeaderProperties() { run(QStringLiteral("HeaderProperties")); }
    Q_INVOKABLE void Undo() { run(QStringLiteral("Undo")); }
    Q_INVOKABLE void Redo() { run(QStringLiteral("Redo")); }
    Q_INVOKABLE void ClpCut() { run(QStringLiteral("ClpCut")); }
    Q_INVOKABLE void Cut() { run(QStringLiteral("Cut")); }
    Q_INVOKABLE void Copy() { run(QStringLiteral("Copy")); }
    Q_INVOKABLE void Paste() { run(QStringLiteral("Paste")); }
    Q_INVOKABLE void SwitchBetweenHeaderAndFooter() { run(QStringLiteral("SwitchBetweenHeaderAndFooter")); }
    Q_INVOKABLE void GoToFirstPage() { run(QStringLiteral("GoToFirstPage")); }
    Q_INVOKABLE void GoToDefault() { run(QStringLiteral("GoToDefault")); }
    Q_INVOKABLE void ClpCopy() { run(QStringLiteral("ClpCopy")); }
    Q_INVOKABLE void ClpPaste() { run(QStringLiteral("ClpPaste")); }
    Q_INVOKABLE void ClpDelete() { run(QStringLiteral("ClpDelete")); }
    Q_INVOKABLE void Find() { run(QStringLiteral("Find")); }
    Q_INVOKABLE void Replace() { run(QStringLiteral("Replace")); }
    Q_INVOKABLE void SelectAll() { run(QStringLiteral("SelectAll")); }
    Q_INVOKABLE void ShowHeaderFooter() { run(QStringLiteral("ShowHeaderFooter")); }
    Q_INVOKABLE void InsertText() { run(QStringLiteral("InsertText")); }
    Q_INVOKABLE void InsertImage() { run(QStringLiteral("InsertImage")); }
    Q_INVOKABLE void InsertPageBreak() { run(QStringLiteral("InsertPageBreak")); }
    Q_INVOKABLE void InsertPageNumber() { run(QStringLiteral("InsertPageNumber")); }
    Q_INVOKABLE void FontDialog() { run(QStringLiteral("FontDialog")); }
    Q_INVOKABLE void ParagraphDialog() { run(QStringLiteral("ParagraphDialog")); }
    Q_INVOKABLE void ListAttrDialog() { run(QStringLiteral("ListAttrDialog")); }
    Q_INVOKABLE void TabDialog() { run(QStringLiteral("TabDialog")); }
    Q_INVOKABLE void InsertTable() { run(QStringLiteral("InsertTable")); }
    Q_INVOKABLE void InsertTableSpaltelinks() { run(QStringLiteral("InsertTableSpaltelinks")); }
    Q_INVOKABLE void InsertTableSpalterechts() { run(QStringLiteral("InsertTableSpalterechts")); }
    Q_INVOKABLE void InsertTableZeileOberhalb() { run(QStringLiteral("InsertTableZeileOberhalb")); }
    Q_INVOKABLE void InsertTableZeileUnterhalb() { run(QStringLiteral("InsertTableZeileUnterhalb")); }
    Q_INVOKABLE void TableDelTabelle() { run(QStringLiteral("TableDelTabelle")); }
    Q_INVOKABLE void TabelDelSpalten() { run(QStringLiteral("TabelDelSpalten")); }
    Q_INVOKABLE void TableDelZeilen() { run(QStringLiteral("TableDelZeilen")); }
    Q_INVOKABLE void TableMarkTabelle() { run(QStringLiteral("TableMarkTabelle")); }
    Q_INVOKABLE void TableMarkSpalte() { run(QStringLiteral("TableMarkSpalte")); }
    Q_INVOKABLE void TableMarkZeile() { run(QStringLiteral("TableMarkZeile")); }
    Q_INVOKABLE void TableGitternetz() { run(QStringLiteral("TableGitternetz")); }
    Q_INVOKABLE void TableProperties() { run(QStringLiteral("TableProperties")); }

    // What the frame's menus ask when they open: the undo and redo action codes and their captions, whether the
    // body can copy or paste, and which items of the table menu apply (by the items' names).
    Q_INVOKABLE qint16 CanUndo() const;
    Q_INVOKABLE qint16 CanRedo() const;
    Q_INVOKABLE QString UndoActionName(qint16 code) const;
    Q_INVOKABLE QString RedoActionName(qint16 code) const;
    Q_INVOKABLE bool CanCopy() const;
    Q_INVOKABLE bool CanPaste() const;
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
