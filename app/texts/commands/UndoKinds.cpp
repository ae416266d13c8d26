/*
 * Records an action code for each place in a document's undo history and turns codes into German
 * menu captions. Two document signals drive the recording: one announces a new undo step and
 * writes its codes, the other follows every change and notes the length and the history depth for
 * the next comparison. The queries then only read the codes on either side of the current depth,
 * so undoing and redoing move along the list without altering it.
 */
#include "texts/commands/UndoKinds.h"

#include <QTextDocument>

#include <algorithm>
#include <map>

namespace texts {

namespace {

// Typing, deleting and font changes have the codes 1 to 3 here but 10 to 12 in the redo table;
// from 15 on both tables use the same codes.
const std::map<int, const char *> &undoNames()
{
    static const std::map<int, const char *> names = {
        {0, "Rückgängig: Nicht möglich"},
        {1, "Rückgängig: Einfügen"},
        {2, "Rückgängig: Löschen"},
        {3, "Rückgängig: Schriftartformatierung"},
        {15, "Rückgängig: Style einfügen"},
        {16, "Rückgängig: Style löschen"},
        {17, "Rückgängig: Style Attribute"},
        {18, "Rückgängig: Style"},
        {19, "Rückgängig: Bild einfügen"},
        {20, "Rückgängig: Bild löschen"},
        {21, "Rückgängig: Bildformatierung"},
        {22, "Rückgängig: Tabellenformatierung"},
        {23, "Rückgängig: Tabelle einfügen"},
        {24, "Rückgängig: Tabellenspalte löschen"},
        {25, "Rückgängig: Tabellenspalte einfügen"},
        {26, "Rückgängig: Tabellenzeile löschen"},
        {27, "Rückgängig: Tabellenzeile einfügen"},
        {28, "Rückgängig: Schriftartenformatierung"},
        {29, "Rückgängig: Formatierung"},
        {30, "Rückgängig: Standardaufzählung"},
        {31, "Rückgängig: Textfeld Attribute"},
        {32, "Rückgängig: Textfeld einfügen"},
        {33, "Rückgängig: Textfeld löschen"},
        {34, "Rückgängig: Ersetzen"},
    };
    return names;
}

const std::map<int, const char *> &redoNames()
{
    static const std::map<int, const char *> names = {
        {0, "Wiederholen: Nicht möglich"},
        {10, "Wiederholen: Text einfügen"},
        {11, "Wiederholen: Text löschen"},
        {12, "Wiederholen: Schriftartenformatierung"},
        {15, "Wiederholen: Style einfügen"},
        {16, "Wiederholen: Style löschen"},
        {17, "Wiederholen: Style Attribute"},
        {18, "Wiederholen: Style"},
        {19, "Wiederholen: Bild einfügen"},
        {20, "Wiederholen: Bild löschen"},
        {21, "Wiederholen: Bildformatierung"},
        {22, "Wiederholen: Tabellenformatierung"},
        {23, "Wiederholen: Tabelle einfügen"},
        {24, "Wiederholen: Tabellenspalte löschen"},
        {25, "Wiederholen: Tabellenspalte einfügen"},
        {26, "Wiederholen: Tabellenzeile löschen"},
        {27, "Wiederholen: Tabellenzeile einfügen"},
        {28, "Wiederholen: Schriftartenformatierung"},
        {29, "Wiederholen: Formatierung"},
        {30, "Wiederholung: Standardaufzählung"},
        {31, "Wiederholen: Textfeld  Attribute"},
        {32, "Wiederholen: Textfeld einfügen"},
        {33, "Wiederholen: Textfeld löschen"},
        {34, "Wiederholen: Ersetzen"},
    };
    return names;
}

// An unknown code gives an empty text instead of failing. The literals hold umlauts, hence the
// conversion from UTF-8.
QString nameIn(const std::map<int, const char *> &names, int code)
{
    const auto it = names.find(code);
    return it == names.end() ? QString() : QString::fromUtf8(it->second);
}

} // namespace

QString undoActionName(int code)
{
    return nameIn(undoNames(), code);
}

// Expects codes as canRedo() returns them: 10 names inserted text, while 1 is not in the redo
// table and gives an empty text.
QString redoActionName(int code)
{
    return nameIn(redoNames(), code);
}

UndoKinds::UndoKinds(QTextDocument &document, QObject *owner) : QObject(owner), m_document(&document)
{
    // A step is told by how the length of the text changed since the last change; the step is announced before the
    // change itself is. The undo history counts the single changes of a step, so a step fills every place from
    // where the history stood before it.
    m_lastLength = document.characterCount();
    // Undo and redo change the contents too, so the noted depth follows them down and up. The
    // codes are not shortened here, because canRedo() still needs those above the depth.
    connect(&document, &QTextDocument::contentsChanged, this, [this] {
        m_lastLength = m_document->characterCount();
        m_lastSteps = m_document->availableUndoSteps();
    });
    connect(&document, &QTextDocument::undoCommandAdded, this, [this] {
        const int length = m_document->characterCount();
        // An unchanged length counts as formatting.
        const int change = length > m_lastLength ? InsertAction : length < m_lastLength ? DeleteAction : FormatAction;
        m_lastLength = length;
        // With codes for 3 places and one undone, the noted depth is 2; a new step brings the
        // history to 3, so the list is cut to 2 and its third place written anew. The upper bound
        // of steps - 1 makes sure that at least the newest place is rewritten. Places never
        // recorded below it are filled as insertions.
        const int steps = m_document->availableUndoSteps();
        // A new step drops the steps that could have been redone.
        m_codes.resize(size_t(std::clamp(m_lastSteps, 0, std::max(0, steps - 1))), InsertAction);
        // A code set by a command wins over the guess from the length. If the depth went from 2 to
        // 5, the places 3 to 5 all get the same code.
        m_codes.resize(size_t(steps), m_next != NoAction ? m_next : change);
        m_lastSteps = steps;
    });
}

int UndoKinds::canUndo() const
{
    const int steps = m_document ? m_document->availableUndoSteps() : 0;
    if (steps <= 0)
        return NoAction;
    // The step to undo is the last one below the depth: with the codes 1, 29, 23 and one step
    // undone, the depth is 2 and the answer 29. A place without a code counts as an insertion.
    return size_t(steps) <= m_codes.size() ? m_codes[size_t(steps) - 1] : InsertAction;
}

int UndoKinds::canRedo() const
{
    if (!m_document || m_document->availableRedoSteps() <= 0)
        return NoAction;
    // The depth is also the index of the first undone step: in the same example index 2, giving
    // 23.
    const size_t next = size_t(m_document->availableUndoSteps());
    const int code = next < m_codes.size() ? m_codes[next] : InsertAction;
    // Redoing typed text has codes of its own.
    switch (code) {
    case InsertAction:
        return 10;
    case DeleteAction:
        return 11;
    case FontAction:
        return 12;
    default:
        return code;
    }
}

} // namespace texts
