#pragma once
// The command set every program window's content answers by name: the frame, the window's wrapper, the container
// and the search bar pass their commands on by member name, and a content that has nothing to do for a command
// answers it with the empty body here, so that no frame command ever ends in the error window. A content overrides
// what it does itself; the three members every content does itself are pure. The business object a content shows
// (ParentObj) has the content's own type, so each content that takes one from its caller declares it itself.

#include <QString>
#include <QWidget>

namespace shell {

class ContentControl : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // What each content does itself.
    Q_INVOKABLE virtual void SetParentObj() = 0;
    Q_INVOKABLE virtual void Reload() = 0;
    Q_INVOKABLE virtual void ApplyMenu(qint16 ProgKey) = 0;

    // The life cycle the shell drives.
    Q_INVOKABLE virtual void Init() {}
    Q_INVOKABLE virtual void LoadRes() {}
    Q_INVOKABLE virtual void ApplyStatusbar() {}
    Q_INVOKABLE virtual void RefreshContent() {}
    Q_INVOKABLE virtual void UnloadCON(bool & /*Cancel*/) {}
    Q_INVOKABLE virtual bool IsDirty() const { return false; }
    Q_INVOKABLE virtual bool ReadOnly() const { return m_readOnly; }
    Q_INVOKABLE virtual void setReadOnly(bool value) { m_readOnly = value; }
    Q_INVOKABLE virtual qint16 CurrentColIndex() const { return 0; }

    // The frame's record commands. The accounting window takes AddNew's flag false as a new client and true as a
    // new fiscal year; every other content creates its one kind of record.
    Q_INVOKABLE virtual void AddNew(bool /*Buchungsjahr*/ = false) {}
    Q_INVOKABLE virtual void Apply() {}
    Q_INVOKABLE virtual void Delete() {}
    Q_INVOKABLE virtual void DoPrint() {}
    Q_INVOKABLE virtual void Preview() {}
    Q_INVOKABLE virtual void ShowProperties() {}
    Q_INVOKABLE virtual void Export(const QString & /*Format*/) {}
    Q_INVOKABLE virtual void Import() {}
    Q_INVOKABLE virtual void PrintBeitragsvorschau() {}
    Q_INVOKABLE virtual void PrintMitgliederStatistik() {}

    // The search bar's commands; the frame's search carries no text.
    Q_INVOKABLE virtual void Search(const QString & /*SearchFor*/ = QString()) {}
    Q_INVOKABLE virtual void ShowAll() {}
    Q_INVOKABLE virtual void ExtendedSearch() {}

    // Record navigation.
    Q_INVOKABLE virtual void MoveFirst() {}
    Q_INVOKABLE virtual void MovePrevious() {}
    Q_INVOKABLE virtual void MoveNext() {}
    Q_INVOKABLE virtual void MoveLast() {}

    // The text editing commands of the frame's menus and toolbar.
    Q_INVOKABLE virtual void Copy() {}
    Q_INVOKABLE virtual void Cut() {}
    Q_INVOKABLE virtual void Paste() {}
    Q_INVOKABLE virtual void Undo() {}
    Q_INVOKABLE virtual void Redo() {}
    Q_INVOKABLE virtual qint16 CanUndo() const { return 0; }
    Q_INVOKABLE virtual qint16 CanRedo() const { return 0; }
    Q_INVOKABLE virtual QString UndoActionName(qint16 /*code*/) const { return QString(); }
    Q_INVOKABLE virtual QString RedoActionName(qint16 /*code*/) const { return QString(); }
    Q_INVOKABLE virtual bool CanCopy() const { return false; }
    Q_INVOKABLE virtual bool CanPaste() const { return false; }
    Q_INVOKABLE virtual void SelectAll() {}
    Q_INVOKABLE virtual void ClpCut() {}
    Q_INVOKABLE virtual void ClpCopy() {}
    Q_INVOKABLE virtual void ClpPaste() {}
    Q_INVOKABLE virtual void ClpDelete() {}
    Q_INVOKABLE virtual void Find() {}
    Q_INVOKABLE virtual void Replace() {}
    Q_INVOKABLE virtual void FontDialog() {}
    Q_INVOKABLE virtual void ParagraphDialog() {}
    Q_INVOKABLE virtual void ListAttrDialog() {}
    Q_INVOKABLE virtual void TabDialog() {}
    Q_INVOKABLE virtual void InsertText() {}
    Q_INVOKABLE virtual void InsertImage() {}
    Q_INVOKABLE virtual void InsertPageBreak() {}
    Q_INVOKABLE virtual void InsertPageNumber(qint16 /*Typ*/ = 1) {}
    Q_INVOKABLE virtual void PageSetup() {}
    Q_INVOKABLE virtual void GoToFirstPage() {}
    Q_INVOKABLE virtual void GoToDefault() {}
    Q_INVOKABLE virtual void SwitchBetweenHeaderAndFooter() {}
    Q_INVOKABLE virtual void HeaderProperties() {}
    Q_INVOKABLE virtual void ShowHeaderFooter() {}
    Q_INVOKABLE virtual void InsertTable() {}
    Q_INVOKABLE virtual void InsertTableSpaltelinks() {}
    Q_INVOKABLE virtual void InsertTableSpalterechts() {}
    Q_INVOKABLE virtual void InsertTableZeileOberhalb() {}
    Q_INVOKABLE virtual void InsertTableZeileUnterhalb() {}
    Q_INVOKABLE virtual void TableDelTabelle() {}
    Q_INVOKABLE virtual void TabelDelSpalten() {}
    Q_INVOKABLE virtual void TableDelZeilen() {}
    Q_INVOKABLE virtual void TableMarkTabelle() {}
    Q_INVOKABLE virtual void TableMarkSpalte() {}
    Q_INVOKABLE virtual void TableMarkZeile() {}
    Q_INVOKABLE virtual void TableGitternetz() {}
    Q_INVOKABLE virtual void TableProperties() {}

private:
    bool m_readOnly = true;
};

} // namespace shell
