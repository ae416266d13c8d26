#pragma once
// The numbering and bullets dialog ("Nummerierung und Aufzählungszeichen"): the paragraphs of the selection become
// a bulleted or numbered list of the chosen kind, or plain paragraphs again.

#include <QDialog>
#include <QTextListFormat>

class QListWidget;

namespace texts {

class ListFormatDialog : public QDialog
{
    Q_OBJECT
public:
    // `current`: the style of the list the input position is in; QTextListFormat::ListStyleUndefined for none.
    explicit ListFormatDialog(QTextListFormat::Style current, QWidget *parent = nullptr);

    // The chosen style; ListStyleUndefined for "Keine".
    QTextListFormat::Style chosen() const;

private:
    QListWidget *m_kinds = nullptr;
};

// Makes the paragraphs of the selection a list of that style, or takes them out of their list.
void applyListStyle(QTextCursor &cursor, QTextListFormat::Style style);

} // namespace texts
