#pragma once
// The idle views of the backup family: data export (conDASIEX), restores (conDASIRUECK) and an empty view
// (conDASIOV). A program registry entry that names one opens a well-behaved program that shows no data: its list
// panel is given no runs, "Neu" of the export and restore views only says that the user may not, and menu and
// status bar are those of the member backup program. The panels list import runs when they are given a register.

#include "BackupClub.h"
#include "shell/ContentControl.h"

#include <memory>
#include <QPoint>

class clsDASIIMEX;

namespace platform {
class DataGrid;
}

namespace backupscreens {

// A list of runs with the given flag columns; a double click on a row reports the row's ColIndex.
class bapiDASIRunGrid : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Backup, Export, Restore };
    bapiDASIRunGrid(Kind kind, QWidget *parent = nullptr);

    void setParentObj(const std::shared_ptr<clsDASIIMEX> &runs);
    const std::shared_ptr<clsDASIIMEX> &ParentObj() const { return m_runs; }
    platform::DataGrid *Grid() const { return m_grid; }
    int CurrentColIndex() const;

Q_SIGNALS:
    void DblClick(int ColIndex);

private:
    std::shared_ptr<clsDASIIMEX> m_runs;
    platform::DataGrid *m_grid;
    QPoint m_lastMouseDown;
};

class bapiDASIBackupGrid : public bapiDASIRunGrid
{
public:
    explicit bapiDASIBackupGrid(QWidget *parent = nullptr) : bapiDASIRunGrid(Kind::Backup, parent) {}
};
class bapiDASIExportGrid : public bapiDASIRunGrid
{
public:
    explicit bapiDASIExportGrid(QWidget *parent = nullptr) : bapiDASIRunGrid(Kind::Export, parent) {}
};
class bapiDASIRestoreGrid : public bapiDASIRunGrid
{
public:
    explicit bapiDASIRestoreGrid(QWidget *parent = nullptr) : bapiDASIRunGrid(Kind::Restore, parent) {}
};

class IdleBackupView : public shell::ContentControl
{
    Q_OBJECT
public:
    void SetParentObj() override;
    void setParentObj(const MemberBackupClub &club);
    void Reload() override;
    void ApplyMenu(qint16 ProgKey) override;
    void ApplyStatusbar() override;
    // The export and restore views answer with the missing right; the empty view does nothing.
    void AddNew(bool Buchungsjahr = false) override;

    // The view's panel; none in the empty view.
    bapiDASIRunGrid *Panel() const { return m_panel; }

protected:
    IdleBackupView(const QString &name, bapiDASIRunGrid *panel, QString refusal, QWidget *parent);

private:
    MemberBackupClub m_club;
    bapiDASIRunGrid *m_panel;
    QString m_refusal;
};

class conDASIEX : public IdleBackupView
{
public:
    explicit conDASIEX(QWidget *parent = nullptr);
};
class conDASIRUECK : public IdleBackupView
{
public:
    explicit conDASIRUECK(QWidget *parent = nullptr);
};
class conDASIOV : public IdleBackupView
{
public:
    explicit conDASIOV(QWidget *parent = nullptr);
};

void registerIdleViews();

} // namespace backupscreens
