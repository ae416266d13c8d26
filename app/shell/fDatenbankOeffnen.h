#pragma once
// The club chooser: the clubs of the club list whose folders exist, by name. "OK" takes the selected club.

#include <QDialog>

class QListWidget;
class clsDatenbank;
class clsDatenbanken;

class fDatenbankOeffnen : public QDialog
{
    Q_OBJECT
public:
    explicit fDatenbankOeffnen(QWidget *parent = nullptr);
    ~fDatenbankOeffnen() override;

    // Lists the clubs of the list; nullptr changes nothing.
    void setParentObj(clsDatenbanken *clubs);
    // The selected club, or nullptr.
    clsDatenbank *Datenbank() const;
    // True after "Abbrechen"; false after "OK" and when the window was closed otherwise.
    bool Cancel() const { return m_cancel; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }

    QListWidget *MyListView() const { return m_list; }

public Q_SLOTS:
    void cmdOK_Click();
    void cmdAbbrechen_Click();

private:
    QListWidget *m_list;
    bool m_cancel = false;
    bool m_readOnly = false;
};
