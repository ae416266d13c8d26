#pragma once
// What undo and redo would act on, for the captions of the undo and redo menu items: each step of the body's undo
// history keeps the code of the action that made it, told by the command that runs it or, for typing, by whether
// the text grew or shrank.

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

#include <QTextDocument>

namespace texts {

// Action codes of the menu texts.
enum UndoAction {
    NoAction = 0,
    InsertAction = 1,
    DeleteAction = 2,
    FontAction = 3,
    ImageInsertAction = 19,
    TableFormatAction = 22,
    TableInsertAction = 23,
    TableColumnDeleteAction = 24,
    TableColumnInsertAction = 25,
    TableRowDeleteAction = 26,
    TableRowInsertAction = 27,
    FormatAction = 29,
    ListAction = 30,
    FieldInsertAction = 32,
    FieldDeleteAction = 33,
    ReplaceAction = 34,
};

// The menu texts for an action code; any other code gives an empty text.
QString undoActionName(int code);
QString redoActionName(int code);

class UndoKinds : public QObject
{
public:
    // Kept by `owner`; a document that goes first leaves nothing to undo.
    UndoKinds(QTextDocument &document, QObject *owner);

    // The steps made until the next call count as `code` (NoAction: as the change itself tells).
    void setNext(int code) { m_next = code; }

    // The code of the action undo or redo would act on; 0 when there is none.
    int canUndo() const;
    int canRedo() const;

private:
    QPointer<QTextDocument> m_document;
    std::vector<int> m_codes; // one per single change of the undo history, the oldest first
    int m_next = NoAction;
    int m_lastLength = 0;
    int m_lastSteps = 0;
};

} // namespace texts
