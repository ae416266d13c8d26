#pragma once
// The table commands beyond inserting and deleting rows and columns: selecting the table, the row or the cell at
// the input position, which of the table menu's items apply there, and the grid lines shown on the tables of the
// body while editing (never printed).

#include "platform/WholeWidget.h"

#include <QTextCursor>
#include <QWidget>

class QTextEdit;

namespace texts {

enum class TablePart { Table, Row, Cell };

// Selects that part of the table at the input position; false outside a table.
bool selectTablePart(QTextEdit &edit, TablePart part);

// Which of the table menu's items apply at the cursor.
struct TableMenuStates
{
    bool insertTable = false;   // "Einfügen" > "Tabelle..."
    bool insertColumns = false; // "Spalte nach links", "Spalte nach rechts"
    bool insertRows = false;    // "Zeile oberhalb", "Zeile unterhalb"
    bool inTable = false;       // "Löschen", "Markieren" and their items, grid lines, "Tabelleneigenschaft..."
    bool deleteRows = false;    // "Löschen" > "Tabelle", "Zeilen"
    bool deleteColumns = false; // "Löschen" > "Spalten"
    bool operator==(const TableMenuStates &) const = default;
};
TableMenuStates tableMenuStates(const QTextCursor &cursor, bool inField);

// Dotted lines along the cells of every table of the edit's text, drawn over the text while shown.
class TableGridLines : public QWidget
{
public:
    explicit TableGridLines(QTextEdit &edit);

    void toggle() { setShown(!m_shown); }
    void setShown(bool shown);
    bool shown() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    platform::WholeWidget<QTextEdit> m_edit;
    bool m_shown = true;
};

} // namespace texts
