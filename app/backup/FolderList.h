#pragma once
// The folder list of the backup and restore dialogs: a tree of the folders of the file system, in which a click or
// the arrow keys select a folder and a double click (or Enter) opens it. The opened folder is shown selected and
// unfolded, with its own folders below it. The dialogs work on the opened folder only; a selected folder is merely
// looked at.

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
    // Selects a folder without opening it, as a click does.
    void select(const QString &folder);
    QTreeView *Tree() const { return m_tree; }

Q_SIGNALS:
    // A folder was clicked (selected), its local path.
    void Clicked(const QString &folder);
    // A folder was opened.
    void Opened(const QString &folder);

protected:
    // Enter opens the selected folder, and only that: the dialog's default button ("Starten") is not pressed too.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // "Geöffnet:" and the opened folder on one line, shortened in its middle where the line is too short for it (the
    // whole folder in its tool tip): a long folder never takes a second line and moves the fields below.
    void showOpenedName();
    // Unfolds the tree down to the opened folder and scrolls it into view.
    void showOpened();

    QFileSystemModel *m_model;
    QTreeView *m_tree;
    QLabel *m_opened;
    QString m_path;
};

} // namespace backupscreens
