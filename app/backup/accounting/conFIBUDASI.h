#pragma once
// The accounting backup program ("Datensicherung" of the accounting): the current client's backups and restores
// in two lists, from which backups are made, put back, printed and deleted.

#include "AccountingBackupClub.h"
#include "shell/ContentControl.h"

namespace backupscreens::accounting {

class bapiFIBUDatensicherungGrid;

class conFIBUDASI : public shell::ContentControl
{
    Q_OBJECT
public:
    explicit conFIBUDASI(QWidget *parent = nullptr);

    void SetParentObj() override;
    // The club's accounting; shows its current client, asking for one when there is none.
    void setParentObj(const AccountingBackupClub &club);
    void Reload() override;
    void ApplyMenu(qint16 ProgKey) override;
    void ApplyStatusbar() override;

    bapiFIBUDatensicherungGrid *Lists() const { return m_lists; }

private:
    void XX_DataToFormMandant();

    AccountingBackupClub m_club;
    bapiFIBUDatensicherungGrid *m_lists;
};

void registerScreens();

} // namespace backupscreens::accounting
