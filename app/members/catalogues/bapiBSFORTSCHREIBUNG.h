#pragma once
// The dues-key progression rules as an editable list: each rule names the key a member leaves and the key the
// member gets. The list ends in a row for a new rule; the two key fields below the list edit the current row (a
// rule takes a chosen key at once, the new row keeps it until the row is taken). Only a user with right 119 adds,
// edits, deletes and prints; a deletion is written at once, everything else waits for the dialog's save.

#include <memory>
#include <QWidget>

class QPushButton;
class QToolBar;
class basisTextbox;
class clsBSFORTSCHREIBUNG;
class clsBSFORTSCHREIBUNGItem;

namespace platform {
class DataGrid;
} // namespace platform

namespace members::catalogues {

class bapiBSFORTSCHREIBUNG : public QWidget
{
    Q_OBJECT
public:
    explicit bapiBSFORTSCHREIBUNG(QWidget *parent = nullptr);

    std::shared_ptr<clsBSFORTSCHREIBUNG> ParentObj() const { return m_rules; }
    void setParentObj(const std::shared_ptr<clsBSFORTSCHREIBUNG> &rules);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value);
    // Takes a new row the user has begun into the rules; false (after saying so) when one of its keys is missing.
    bool DataToBapi();
    // A rule added or changed and not saved, or a new row begun.
    bool IsDirty() const;
    // The position of the current row's rule; the new row is the one after the last rule.
    int CurrentColIndex() const;
    bool onNewRow() const;

    platform::DataGrid *Grid() const { return m_grid; }
    QToolBar *toolbar() const { return m_toolbar; }
    // Reads the rules and the keys to choose from again, and the user's right to edit them.
    void XX_DataToForm();
    void XX_Loeschen();
    void XX_Drucken();

private:
    bool pendingBegun() const;
    void showCurrentRow();
    void keyChosen(bool from);

    std::shared_ptr<clsBSFORTSCHREIBUNG> m_rules;
    // The new row's values until it is taken; never part of the rules.
    std::shared_ptr<clsBSFORTSCHREIBUNGItem> m_pending;
    QToolBar *m_toolbar = nullptr;
    platform::DataGrid *m_grid = nullptr;
    basisTextbox *m_from = nullptr;
    basisTextbox *m_to = nullptr;
    QPushButton *m_take = nullptr;
    bool m_readOnly = false;
    bool m_editable = false;
    bool m_showing = false;
};

} // namespace members::catalogues
