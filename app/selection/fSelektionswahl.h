#pragma once
// "Datenauswahl" before a member printout (statistics, dues preview): all members, or the members of one stored
// selection, optionally restricted to one of their departments.

#include "selection/SelectionPick.h"

#include <QDialog>

class basisTextbox;
class QRadioButton;

namespace selectionscreens {

class fSelektionswahl : public QDialog
{
public:
    explicit fSelektionswahl(QWidget *parent = nullptr);
    // True after "Schließen", false after "Drucken".
    bool Cancel = true;
    // "" or the number of the department chosen in the department question.
    QString Abteilungen;
    // The picked selection while "Selektion" is chosen; else nullptr.
    std::shared_ptr<clsSELEKTIONENItem> Selektion();
    // Its members' keys joined by ","; "" without a selection.
    QString ADR_INRs();
    qint32 ID_Selektion() const;

    void cmdOK();
    void pickSelection();

private:
    void chooseAll();
    QRadioButton *m_all;
    QRadioButton *m_selection;
    basisTextbox *m_field;
    PickedSelection m_picked;
};

} // namespace selectionscreens
