// Reading, devices that are no files, and a lock file taken without following a link are allowed.
QByteArray read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const int lock = ::open("club.lock", O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0660);
    report.open(settings);
    return file.readAll();
}
