// A picture made from a path.
QSize sizeOf(const QString &file)
{
    const QImage picture(file);
    return picture.size();
}
