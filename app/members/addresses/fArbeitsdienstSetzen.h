#pragma once
// "Arbeitsdienst": the dialog around the work duty run's panel. It has no save of its own, since each action
// works on the data at once; after a successful action its closing reloads the frame, so that every window shows
// the changed members.

#include <memory>
#include <QDialog>

class clsARBEITSDIENST_SETZEN;

namespace members::addresses {

class bapiArbeitsdienstSetzen;

class fArbeitsdienstSetzen : public QDialog
{
    Q_OBJECT
public:
    explicit fArbeitsdienstSetzen(QWidget *parent = nullptr);

    // Hands the run to the panel; nullptr leaves the panel as it is.
    void setParentObj(const std::shared_ptr<clsARBEITSDIENST_SETZEN> &run);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }

    bapiArbeitsdienstSetzen *Panel() const { return m_panel; }
    void cmdSchliessen_Click();

private:
    bapiArbeitsdienstSetzen *m_panel;
    bool m_readOnly = false;
};

// Opens the dialog on the club's work duty run with the action (and, for the obligation, the flag) the menu entry
// stands for; the program windows follow what its runs store.
void showWorkDutyRun(qint16 action, bool obliged, QWidget *parent);

} // namespace members::addresses
