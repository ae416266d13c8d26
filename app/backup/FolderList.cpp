#include "FolderList.h"

#include "forms/Layout.h"
#include "platform/WinPath.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>

namespace backupscreens {

FolderList::FolderList(QWidget *parent)
    : QWidget(parent), m_model(new QFileSystemModel(this)), m_tree(new QTreeView(this)), m_opened(new QLabel(this))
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
    connect(m_tree, &QTreeView::clicked, this,
            [this](const QModelIndex &index) { Q_EMIT Clicked(m_model->filePath(index)); });
    connect(m_tree, &QTreeView::activated, this,
            [this](const QModelIndex &index) { setPath(m_model->filePath(index)); });
    forms::column(this, {m_opened, m_tree});
}

bool FolderList::setPath(const QString &folder)
{
    const QString local = platform::findPath(folder);
    if (local.isEmpty() || !QFileInfo(local).isDir())
        return false;
    m_path = QDir(local).absolutePath();
    if (!m_path.endsWith(QLatin1Char('/')))
        m_path += QLatin1Char('/');
    const QModelIndex index = m_model->index(QDir(local).absolutePath());
    m_tree->setCurrentIndex(index);
    m_tree->expand(index);
    m_tree->scrollTo(index);
    m_opened->setText(QStringLiteral("Geöffnet: ") + QDir::toNativeSeparators(m_path));
    Q_EMIT Opened(m_path);
    return true;
}

void FolderList::select(const QString &folder)
{
    const QString local = platform::findPath(folder);
    m_tree->setCurrentIndex(m_model->index(local));
    Q_EMIT Clicked(local);
}

} // namespace backupscreens
