// A window's picture saved at a path.
bool snapshot(QWidget &window, const QString &path)
{
    return window.grab().save(path);
}
