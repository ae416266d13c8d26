// finds: QFileSystemModel::remove; QFileSystemModel::rmdir; QFileSystemModel::mkdir
#include <QFileSystemModel>

// The making comes first and its outcome is kept, so a failed mkdir does not stop the removals.
bool tidyThroughTheModel(QFileSystemModel &model, const QModelIndex &file, const QModelIndex &folder)
{
    const bool made = model.mkdir(folder, QStringLiteral("neu")).isValid();
    return model.remove(file) && model.rmdir(folder) && made;
}
