// QFile::copy keeps the source's mode and writes through a link at the name.
bool keep(const QString &from, const QString &to)
{
    return QFile::copy(from, to);
}
