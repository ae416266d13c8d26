// A model that gives its rows' texts as tool tips.
#include <QAbstractListModel>
#include <QStringList>

class NameModel : public QAbstractListModel
{
public:
    int rowCount(const QModelIndex &) const override { return int(m_names.size()); }
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QStringList m_names;
};

QVariant NameModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::ToolTipRole)
        return m_names.value(index.row());
    return {};
}
