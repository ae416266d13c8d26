// A method of the program named rename, pictures and documents written into a device, and a printer printing to
// paper are no files written at a path.
class clsSTAMM2Item
{
public:
    bool rename(const QString &name);
};

bool clsSTAMM2Item::rename(const QString &name)
{
    return setNAME(name);
}

bool renameCatalogue(clsSTAMM2Item &item, clsSTAMM2Item *other, const QString &name)
{
    return item.rename(name) && other->rename(name);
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
    m_form.save();
    m_line.save(*m_entry, name);
    m_item.save(QStringLiteral("XX_Speichern"));
    return bytes;
}
