// An empty part shown while a letter has none.
QTextDocument *emptyPart(QObject *owner)
{
    return new QTextDocument(owner);
}
