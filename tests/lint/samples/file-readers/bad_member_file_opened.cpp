// A file held by a member opened for reading, whose type only the class's declaration tells.
#include <QFile>

class Import
{
public:
    QByteArray header();

private:
    QFile m_source;
};

QByteArray Import::header()
{
    if (!m_source.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return m_source.read(128);
}
