// A model that gives its rows' texts as tool tips.
QVariant NameModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::ToolTipRole)
        return m_names.value(index.row());
    return {};
}
