#pragma once
// The member backup program: the content of its program window, a hint that the accounting is backed up elsewhere
// and the lists of the club's backups and restores.

#include "BackupClub.h"

#include <QWidget>

namespace backupscreens {

class bapiDatensicherungGrid;

class conDASI : public QWidget
{
    Q_OBJECT
public:
    explicit conDASI(QWidget *parent = nullptr);

    Q_INVOKABLE void SetParentObj();
    void setParentObj(const MemberBackupClub &club);
    Q_INVOKABLE bool ReadOnly() const { return m_readOnly; }
    Q_INVOKABLE void setReadOnly(bool value) { m_readOnly = value; }
    Q_INVOKABLE bool IsDirty() const { return false; }
    Q_INVOKABLE void Reload();
    Q_INVOKABLE void AddNew() { Reload(); }
    Q_INVOKABLE void ApplyMenu(qint16 ProgKey);
    Q_INVOKABLE void ApplyStatusbar();
    Q_INVOKABLE void Init() {}
    Q_INVOKABLE void Apply() {}
    Q_INVOKABLE void DoPrint() {}
    Q_INVOKABLE void ShowProperties() {}
    Q_INVOKABLE void Delete() {}
    Q_INVOKABLE void UnloadCON(bool & /*Cancel*/) {}
    Q_INVOKABLE void ExtendedSearch() {}
    Q_INVOKABLE void LoadRes() {}
    Q_INVOKABLE void RefreshContent() {}
    Q_INVOKABLE void MoveNext() {}
    Q_INVOKABLE void MoveLast() {}
    Q_INVOKABLE void MovePrevious() {}
    Q_INVOKABLE void MoveFirst() {}

    bapiDatensicherungGrid *Lists() const { return m_lists; }

private:
    MemberBackupClub m_club;
    bool m_readOnly = false;
    bapiDatensicherungGrid *m_lists;
};

// Registers the member backup and import run programs and the menu command "Daten importieren" with the frame.
void registerScreens();

} // namespace backupscreens
