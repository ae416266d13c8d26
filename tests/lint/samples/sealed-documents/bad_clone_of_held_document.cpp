// Qt's copy of a document held in a name of its own.
QTextDocument *pageCopy(richtext::SealedTextEdit *edit, QObject *owner)
{
    auto *shown = edit->document();
    return shown->clone(owner);
}
