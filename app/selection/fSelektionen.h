#pragma once
// The selection chooser: the list of stored selections from which the user takes one. Other screens call
// chooseSelection; the dialog itself only answers which row was taken.

#include <memory>
#include <QDialog>

class clsSELEKTIONEN;
class clsSELEKTIONENItem;

namespace selectionscreens {

class bapiSEL_GRID;

class fSelektionen : public QDialog
{
public:
    explicit fSelektionen(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<clsSELEKTIONEN> &selections);
    std::shared_ptr<clsSELEKTIONEN> ParentObj() const;
    bapiSEL_GRID *list() const { return m_list; }
    // True after "Schließen", false after "Übernehmen", a double click or Esc.
    bool Cancel = true;

protected:
    void reject() override;

private:
    void take();
    bapiSEL_GRID *m_list;
};

// Shows the club's selections and gives the one the user took; nullptr when the user closed the chooser or took
// no row.
std::shared_ptr<clsSELEKTIONENItem> chooseSelection(QWidget *parent = nullptr);

} // namespace selectionscreens
