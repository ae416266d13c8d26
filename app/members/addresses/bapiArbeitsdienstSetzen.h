#pragma once
// The work duty run's panel: which members it covers ("Datenauswahl") and its three actions on three tabs —
// obliging or exempting members, setting the hours owed and the amount per hour of their current memberships,
// and charging the hours not worked. Each action works on the data at once through the run object of the member
// library (clsARBEITSDIENST_SETZEN), after its right and, where it overwrites or books, a question.

#include <memory>
#include <QWidget>

class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class basisTextbox;
class clsARBEITSDIENST_SETZEN;

namespace selectionscreens {
class bapiSELEKTION;
}

namespace members::addresses {

class bapiArbeitsdienstSetzen : public QWidget
{
    Q_OBJECT
public:
    enum Tab { TabArbeitspflicht = 0, TabKonditionen = 1, TabBelasten = 2 };

    explicit bapiArbeitsdienstSetzen(QWidget *parent = nullptr);

    std::shared_ptr<clsARBEITSDIENST_SETZEN> ParentObj() const { return m_run; }
    // Shows the run's scope, values and action; nullptr clears the scope.
    void setParentObj(const std::shared_ptr<clsARBEITSDIENST_SETZEN> &run);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }
    void GoToField(const QString &) {}
    // The controls into the run object.
    void DataToBapi();

    // True once an action finished without errors.
    bool ActionDone = false;
    // The rows the last action changed.
    qint32 ChangedRows() const { return m_changed; }

    void cmdArbeitspflicht_Click();
    void cmdKonditionen_Click();
    void cmdBelasten_Click();

    QTabWidget *Tabs() const { return m_tabs; }
    selectionscreens::bapiSELEKTION *Auswahl() const { return m_auswahl; }

private:
    void runAction(qint16 action);

    std::shared_ptr<clsARBEITSDIENST_SETZEN> m_run;
    bool m_readOnly = true;
    qint32 m_changed = 0;
    QTabWidget *m_tabs;
    QRadioButton *m_optSetzen;
    QRadioButton *m_optBefreien;
    basisTextbox *m_txtAnzahlStunden;
    basisTextbox *m_txtErsatzleistung;
    QProgressBar *m_progress;
    selectionscreens::bapiSELEKTION *m_auswahl;
};

} // namespace members::addresses
