#pragma once
// The folder a letter or template is filed in, chosen from a tree: a caption node at the top (the club's letters,
// one address's letters or the templates) and below it the standard folders with their sub-folders.

#include <QTreeWidget>

#include <memory>

class clsTXORDNER;

namespace texts {

class FolderChoice : public QTreeWidget
{
    Q_OBJECT
public:
    explicit FolderChoice(QWidget *parent = nullptr);

    // Shows the folders of the list under a caption node; nothing for no list.
    void fill(const QString &caption, const std::shared_ptr<clsTXORDNER> &folders);
    // Selects the folder with that ID, or the caption node when the tree does not show it.
    void selectFolder(qint32 id);
    // The selected folder's ID; 0 when nothing or the caption node is selected.
    qint32 selectedFolder() const;

private:
    void addFolders(QTreeWidgetItem *parent, const std::shared_ptr<clsTXORDNER> &folders, int depth);
};

} // namespace texts
