#pragma once
// The modal "Bitte Pfad auswählen" dialog: the user chooses a folder on a drive for the files a run writes.

#include <QDialog>
#include <QString>

class QComboBox;
class QFileSystemModel;
class QPushButton;
class QTreeView;

class fPfadWaehlen : public QDialog
{
    Q_OBJECT
public:
    explicit fPfadWaehlen(QWidget *parent = nullptr);
    ~fPfadWaehlen() override;

    // True after "Abbrechen" or closing the window.
    bool Cancel = true;
    // The chosen folder after "OK" (native separators, no trailing one); empty otherwise.
    QString Directory;

    // The drive list: choosing a drive moves the folder list to its root; a drive that cannot be read moves both
    // lists to the first drive of the machine instead.
    QString CurrentDrive() const;
    void setDrive(const QString &drive);
    // The folder list's path; a folder that does not exist is reported and leaves the list where it was.
    QString Path() const { return m_path; }
    void setPath(const QString &path);

    QComboBox *Drive() const { return m_drive; }
    QTreeView *Dir() const { return m_dir; }

public Q_SLOTS:
    void cmdOK_Click();
    void cmdAbbrechen_Click();

protected:
    void reject() override;

private:
    void showPath(const QString &path);

    QComboBox *m_drive;
    QTreeView *m_dir;
    QFileSystemModel *m_folders;
    QPushButton *m_cmdOK;
    QPushButton *m_cmdAbbrechen;
    QString m_path;
};
