// A letter written as an ODF file by Qt's document writer on a path.
#include <QTextDocument>
#include <QTextDocumentWriter>

bool exportLetter(const QTextDocument &letter, const QString &path)
{
    QTextDocumentWriter writer(path, "odf");
    return writer.write(&letter);
}
