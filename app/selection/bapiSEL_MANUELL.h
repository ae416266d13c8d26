#pragma once
// The page of members picked by hand into a selection: a search by surname or member number with a pick list, the
// list of picks, and their removal. Picks go into the collection at once; the editor's save writes them.

#include "forms/RecordPage.h"

class basisTextbox;
class clsSELEKTIONEN_MANUELL;
class QListWidget;
class QPushButton;

namespace selectionscreens {

class bapiSEL_MANUELL : public forms::RecordPage
{
    Q_OBJECT
public:
    explicit bapiSEL_MANUELL(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<QObject> &object) override;
    void setReadOnly(bool value) override;
    // A member chosen in the pick list joins the selection.
    void addPick(qint32 adrInr);
    void cmdMitgliedLoeschen();

private:
    void XX_DataToForm();
    // Shapes the pick list after the search text; false (with the message) when there is none.
    bool prepareSearch();

    std::shared_ptr<clsSELEKTIONEN_MANUELL> m_picks;
    QListWidget *m_list;
    basisTextbox *m_search;
    QPushButton *m_cmdRemove;
};

} // namespace selectionscreens
