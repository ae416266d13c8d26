#pragma once
// The member backup program: the content of its program window, a hint that the accounting is backed up elsewhere
// and the lists of the club's backups and restores.

#include "BackupClub.h"

#include "shell/ContentControl.h"

namespace backupscreens {

class bapiDatensicherungGrid;

class conDASI : public shell::ContentControl
{
    Q_OBJECT
public:
    explicit conDASI(QWidget *parent = nullptr);

    void SetParentObj() override;
    void setParentObj(const MemberBackupClub &club);
    void Reload() override;
    void AddNew(bool /*Buchungsjahr*/) override { Reload(); }
    void ApplyMenu(qint16 ProgKey) override;
    void ApplyStatusbar() override;

    bapiDatensicherungGrid *Lists() const { return m_lists; }

private:
    MemberBackupClub m_club;
    bapiDatensicherungGrid *m_lists;
};

// Registers the member backup and import run programs and the menu command "Daten importieren" with the frame.
void registerScreens();

} // namespace backupscreens
