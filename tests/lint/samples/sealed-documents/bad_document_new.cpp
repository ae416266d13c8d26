// An empty part shown while a letter has none.
#include <QTextDocument>

QTextDocument *emptyPart(QObject *owner)
{
    return new QTextDocument(owner);
}
