#pragma once
// The modal list of a club's users with "Neu", "Bearbeiten" and "Löschen". Each way to create, edit or delete a
// user, by button or by double-click, tests its right for the login under which the club was opened first.

#include <memory>
#include <QDialog>

class clsApplication;
class clsUSER;
class QObject;
class QPushButton;
class QTabWidget;

namespace platform {
class DataGrid;
}

class fBenutzerRechteGrid : public QDialog
{
    Q_OBJECT
public:
    explicit fBenutzerRechteGrid(QWidget *parent = nullptr);

    std::shared_ptr<clsUSER> ParentObj() const { return m_users; }
    // Fills the list from the users, or empties it for nullptr.
    void setParentObj(const std::shared_ptr<clsUSER> &users);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }
    void Apply() {}
    void DoPrint() {}

    platform::DataGrid *lstBenutzer() const { return m_lstBenutzer; }
    QPushButton *cmdNeu() const { return m_cmdNeu; }
    QPushButton *cmdBearbeiten() const { return m_cmdBearbeiten; }
    QPushButton *cmdLoeschen() const { return m_cmdLoeschen; }
    QPushButton *cmdAbbrechen() const { return m_cmdAbbrechen; }

    // The actions; each tests its right and shows the right's message when it is missing.
    void XX_AddNew();
    void XX_ShowProperties();
    void XX_Loeschen();

private:
    // The user position of the selected entry; 0 without one.
    int selectedPosition() const;
    void selectPosition(int position);
    // Shows the user's details modally with the right their changes need.
    void showDetails(int position, qint16 guardRight);
    clsApplication *application() const;

    std::shared_ptr<clsUSER> m_users;
    bool m_readOnly = false;
    QObject *m_storedRows = nullptr;
    platform::DataGrid *m_lstBenutzer;
    QTabWidget *m_tab;
    QPushButton *m_cmdNeu;
    QPushButton *m_cmdBearbeiten;
    QPushButton *m_cmdLoeschen;
    QPushButton *m_cmdAbbrechen;
};
