#pragma once
// The folder list of the backup and restore dialogs: a tree of the folders below a start, in which a click selects
// a folder and a double click (or Enter) opens it. The dialogs work on the opened folder only; a selected folder
// is merely looked at.

#include <QWidget>

class QFileSystemModel;
class QLabel;
class QTreeView;

namespace backupscreens {

class FolderList : public QWidget
{
    Q_OBJECT
public:
    explicit FolderList(QWidget *parent = nullptr);

    // The opened folder, a local path ending in "/"; "" before one was opened.
    QString Path() const { return m_path; }
    // Opens a folder (Windows or local notation); a folder that does not exist leaves the list as it was.
    bool setPath(const QString &folder);
    // Selects a folder below the opened one without opening it, as a click does.
    void select(const QString &folder);

Q_SIGNALS:
    // A folder was clicked (selected), its local path.
    void Clicked(const QString &folder);
    // A folder was opened.
    void Opened(const QString &folder);

private:
    QFileSystemModel *m_model;
    QTreeView *m_tree;
    QLabel *m_opened;
    QString m_path;
};

} // namespace backupscreens
