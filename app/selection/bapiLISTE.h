#pragma once
// The layout page of the free-list editor: title, heading, margins, column gap, separator, numbering, printed
// criteria, orientation and font size, the selection the list runs on, its view and its two sort fields.

#include "forms/Binder.h"

#include <memory>
#include <QWidget>

class basisTextbox;
class clsFREIELISTENItem;
class QComboBox;
class QRadioButton;

namespace selectionscreens {

class bapiLISTE : public QWidget
{
public:
    explicit bapiLISTE(QWidget *parent = nullptr);
    forms::Binder &binder() { return m_binder; }
    void setParentObj(const std::shared_ptr<clsFREIELISTENItem> &list);
    // The selection field's button: the chooser.
    void cmdSelektion();

private:
    // "Daten gefiltert" hides hand-picked members: the user is told when the selection has some.
    void warnAboutPicks();

    forms::Binder m_binder;
    std::shared_ptr<clsFREIELISTENItem> m_list;
    basisTextbox *m_selektion;
    basisTextbox *m_sort1;
    basisTextbox *m_sort2;
    QComboBox *m_trennlinie;
    QRadioButton *m_gefiltert;
    QRadioButton *m_alleDaten;
};

} // namespace selectionscreens
