// A picture's reader given the path, which it opens itself.
QImage picked(const QString &file)
{
    QImageReader reader(file);
    return reader.read();
}
