#pragma once
// The modal "Abteilung" dialog: the user chooses one department of a list the caller opened; "Abbrechen" (or
// closing the window) stands for no particular department.

#include <memory>
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class clsSTAMM1;

class fAbtWaehlen : public QDialog
{
    Q_OBJECT
public:
    explicit fAbtWaehlen(QWidget *parent = nullptr);
    ~fAbtWaehlen() override;

    // The department rows to offer; nullptr empties the list.
    std::shared_ptr<clsSTAMM1> ParentObj() const { return m_parentObj; }
    void setParentObj(std::shared_ptr<clsSTAMM1> value);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }
    Q_INVOKABLE void Apply();
    Q_INVOKABLE void DoPrint() {}
    Q_INVOKABLE void GoToField(const QString &) {}

    // The chosen department's number; -1 after "Abbrechen".
    qint16 AbteilungsNr = -1;

    QListWidget *lstAbteilung() const { return m_lstAbteilung; }
    QLabel *lblBeschriftung() const { return m_lblBeschriftung; }

public Q_SLOTS:
    void cmdOK_Click();
    void cmdAbbrechen_Click();

protected:
    void reject() override;

private:
    QLabel *m_lblBeschriftung;
    QListWidget *m_lstAbteilung;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdAbbrechen;
    std::shared_ptr<clsSTAMM1> m_parentObj;
    bool m_readOnly = false;
};
