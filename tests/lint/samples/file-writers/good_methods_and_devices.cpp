// A method of the program named rename or save, pictures and documents written into a device, and a printer printing
// to paper are no files written at a path.
#include "platform/PrivateFiles.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextDocumentWriter>

class clsSTAMM2Item
{
public:
    bool rename(const QString &name);
    bool save(const QString &routine);

private:
    QString m_name;
};

bool clsSTAMM2Item::rename(const QString &name)
{
    m_name = name;
    return true;
}

bool renameCatalogue(clsSTAMM2Item &item, clsSTAMM2Item *other, const QString &name)
{
    return item.rename(name) && other->rename(name) && item.save(QStringLiteral("XX_Speichern"));
}

QByteArray encode(const QImage &picture, const QTextDocument &letter, QPrinter &printer, const QString &path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    QImageWriter writer(&buffer, "PNG");
    writer.write(picture);
    QTextDocumentWriter odf(&buffer, "odf");
    odf.write(&letter);
    platform::ReplacingFile file(path);
    if (file.open())
        picture.save(file.device(), "PNG");
    printer.setOutputFileName(QString());
    printer.setOutputFileName({});
    return bytes;
}
