// QFile::rename copies through a link to nothing at the new name.
bool move(const QString &from, const QString &to)
{
    return QFile::rename(from, to);
}
