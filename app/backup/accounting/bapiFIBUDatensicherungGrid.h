#pragma once
// The two lists of the accounting backup program: the current client's backups (upper) and restores (lower),
// newest first, each with the buttons new, print and delete. A deletion removes the catalogue row only; the
// backup files stay where they are.

#include "AccountingBackupClub.h"

#include <memory>
#include <QWidget>

class clsFIBUDATENSICHERUNG;
class clsFIBUMANDANTENItem;

namespace platform {
class DataGrid;
}

namespace backupscreens::accounting {

class bapiFIBUDatensicherungGrid : public QWidget
{
    Q_OBJECT
public:
    explicit bapiFIBUDatensicherungGrid(QWidget *parent = nullptr);

    // The club whose accounting is worked on, and the client whose lists are shown (none empties both lists).
    void setClub(const AccountingBackupClub &club) { m_club = club; }
    void setParentObj(const std::shared_ptr<clsFIBUMANDANTENItem> &client);
    const std::shared_ptr<clsFIBUMANDANTENItem> &ParentObj() const { return m_client; }
    platform::DataGrid *GridBackup() const { return m_backups; }
    platform::DataGrid *GridRestore() const { return m_restores; }
    int CurrentColIndexBackup() const;
    int CurrentColIndexRestore() const;

    void NewBackup();
    void NewRestore();
    void PrintBackups();
    void PrintRestores();
    void DeleteBackup();
    void DeleteRestore();

private:
    void XX_DataToForm();
    void deleteRow(platform::DataGrid &grid, const std::shared_ptr<clsFIBUDATENSICHERUNG> &rows);

    AccountingBackupClub m_club;
    std::shared_ptr<clsFIBUMANDANTENItem> m_client;
    platform::DataGrid *m_backups;
    platform::DataGrid *m_restores;
};

} // namespace backupscreens::accounting
