#pragma once
// Sets one field of the field dictionary to a new value for all members, or for those of a saved selection (and one
// of their departments), at once, optionally only where its present value lies in a range. The update is one
// statement of the member library in one transaction; changing a postal address field then rewrites the derived
// address columns.

#include "selection/SelectionPick.h"

#include <QDialog>
#include <QString>

class QRadioButton;
class basisTextbox;
class clsApplication;

namespace members::addresses {

class fMassendatenpflege : public QDialog
{
    Q_OBJECT
public:
    explicit fMassendatenpflege(clsApplication *application, QWidget *parent = nullptr);

    // True after "Abbrechen", false after a run.
    bool Cancel() const { return m_cancel; }
    // The rows the last run changed.
    qint32 ChangedRows() const { return m_changed; }

    void cmdAusfuehren_Click();
    void cmdAbbrechen_Click();
    // The selection field's button: the chooser, the selection's questions and the department question.
    void txtSelektion_ButtonClick();

private:
    // A field of the dictionary was chosen in the pick list: the value fields are entered as it asks.
    void chooseField(qint32 id);
    void lockValues(bool locked);

    clsApplication *m_application;
    basisTextbox *m_txtFELD;
    basisTextbox *m_txtWERTVON;
    basisTextbox *m_txtWERTBIS;
    basisTextbox *m_txtNEUERWERT;
    QRadioButton *m_optAlleMitglieder;
    QRadioButton *m_optSelektion;
    basisTextbox *m_txtSelektion;
    selectionscreens::PickedSelection m_picked;
    QString m_abteilung; // the department chosen for the selection; empty for all
    bool m_cancel = true;
    qint32 m_changed = 0;
};

} // namespace members::addresses
