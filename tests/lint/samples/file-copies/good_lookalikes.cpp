// The one copier, and copies that are no file copies: an editor's selection, a range, a list.
bool takeBack(const QString &backup, const QString &club, QTextEdit &editor)
{
    editor.copy();
    std::copy(rows.begin(), rows.end(), std::back_inserter(kept));
    const QStringList copied = names; // QFile::copy is named in a comment only
    const QString text = QStringLiteral("QFile::copy(a, b)");
    return platform::copyFile(backup, club, platform::databaseCopy, platform::CopyTarget::NewName) &&
           platform::copyFolder(backup, club, club, platform::textsCopy);
}
