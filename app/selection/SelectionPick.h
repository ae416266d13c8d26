#pragma once
// A stored selection picked into a field of a run or printout dialog: the field shows its title and keeps its ID
// as key; the selection is loaded once after the pick and kept, so that the answers to its variables stay with it
// until the next pick.

#include <memory>
#include <QString>

class basisTextbox;
class clsSELEKTIONEN;
class clsSELEKTIONENItem;
class QWidget;

namespace selectionscreens {

class PickedSelection
{
public:
    // The selection whose ID the field keeps, loaded on the first call after a pick; nullptr when there is none.
    std::shared_ptr<clsSELEKTIONENItem> Selektion(const basisTextbox &field);
    void drop() { m_cache.reset(); }

    // The chooser, then the questions for the key date and the variables, then (when askDepartment) the department
    // question. False when the user took no selection; the field and `abteilungen` then stay as they were.
    bool pick(basisTextbox &field, QString &abteilungen, bool askDepartment, QWidget *parent);

private:
    std::shared_ptr<clsSELEKTIONEN> m_cache;
};

} // namespace selectionscreens
