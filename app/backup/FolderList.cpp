#include "FolderList.h"

#include "forms/Layout.h"
#include "platform/ClubFolder.h"
#include "platform/PlainText.h"
#include "platform/WinPath.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeView>

namespace backupscreens {

FolderList::FolderList(QWidget *parent)
    : QWidget(parent), m_model(new QFileSystemModel(this)), m_tree(new QTreeView(this)),
      m_opened(new platform::PlainLabel(this))
{
    setObjectName(QStringLiteral("MyDir"));
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_model->setRootPath(QDir::rootPath());
    m_tree->setObjectName(QStringLiteral("MyDirTree"));
    m_tree->setModel(m_model);
    for (int column = 1; column < m_model->columnCount(); ++column)
        m_tree->hideColumn(column);
    m_tree->header()->hide();
    m_opened->setObjectName(QStringLiteral("lblPfad"));
    m_opened->setWordWrap(true);
    // A folder is selected by a click as by the keys; the list says so whichever way the selection moved.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &index) {
        if (index.isValid())
            Q_EMIT Clicked(m_model->filePath(index));
    });
    connect(m_tree, &QTreeView::activated, this,
            [this](const QModelIndex &index) { setPath(m_model->filePath(index)); });
    m_tree->installEventFilter(this);
    // The model reads folders in the background: the opened folder is shown again once its folders are known.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this](const QString &loaded) {
        // Compared as spelt: comparing the folders themselves would look at both by their paths.
        if (!m_path.isEmpty() &&
            QDir::cleanPath(QDir(loaded).absolutePath()) == QDir::cleanPath(QDir(m_path).absolutePath()))
            showOpened();
    });
    forms::column(this, {m_opened, m_tree});
}

bool FolderList::eventFilter(QObject *watched, QEvent *event)
{
    // The tree opens the folder on Enter but passes the key on, and the dialog would take it for its default button
    // and start the backup or restore at once.
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_tree->currentIndex().isValid()) {
            setPath(m_model->filePath(m_tree->currentIndex()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FolderList::showOpened()
{
    const QModelIndex opened = m_model->index(QDir(m_path).absolutePath());
    if (!opened.isValid())
        return;
    // Every folder above it open, so that the tree shows it where it lies, with its own folders below it.
    for (QModelIndex above = opened.parent(); above.isValid(); above = above.parent())
        m_tree->expand(above);
    m_tree->expand(opened);
    m_tree->scrollTo(opened, QAbstractItemView::PositionAtTop);
}

bool FolderList::setPath(const QString &folder)
{
    const QString local = platform::findPath(folder);
    if (local.isEmpty() || platform::entryAt(local) != platform::HeldFolder::Entry::Folder)
        return false;
    m_path = QDir(local).absolutePath();
    if (!m_path.endsWith(QLatin1Char('/')))
        m_path += QLatin1Char('/');
    m_opened->setText(QStringLiteral("Geöffnet: ") + QDir::toNativeSeparators(m_path));
    // The model reads the folder's own folders now; they show once they are read.
    m_model->setRootPath(QDir(local).absolutePath());
    m_tree->setCurrentIndex(m_model->index(QDir(local).absolutePath()));
    showOpened();
    Q_EMIT Opened(m_path);
    return true;
}

void FolderList::select(const QString &folder)
{
    m_tree->setCurrentIndex(m_model->index(platform::findPath(folder)));
}

} // namespace backupscreens
