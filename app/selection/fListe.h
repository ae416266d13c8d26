#pragma once
// The free-list editor: the layout page and the columns page of one free list, saved together; "Drucken" builds
// the list's document in the club's spooler and opens its preview, "Exportieren" writes the list file or the merge
// control file (right 117).

#include "forms/EditDialog.h"

class clsFREIELISTENItem;
class QPushButton;
class QTabWidget;

namespace selectionscreens {

class bapiLISTE;
class bapiLISTEN_SPALTEN;

class fListe : public forms::EditDialog
{
public:
    explicit fListe(QWidget *parent = nullptr);
    std::shared_ptr<clsFREIELISTENItem> ParentObj() const { return m_list; }
    void setParentObj(const std::shared_ptr<clsFREIELISTENItem> &list);
    QTabWidget *tabs() const { return m_tabs; }

    void cmdDrucken();
    void cmdAnzeigen();

private:
    // Both pages into the list, the columns first.
    void writePages();
    void exportAs(bool mergeControl);

    std::shared_ptr<clsFREIELISTENItem> m_list;
    QTabWidget *m_tabs;
    bapiLISTE *m_layout;
    bapiLISTEN_SPALTEN *m_columns;
    QPushButton *m_cmdAnzeigen;
};

// Opens the editor on the list modally.
void editFreeList(const std::shared_ptr<clsFREIELISTENItem> &list, QWidget *parent);

} // namespace selectionscreens
