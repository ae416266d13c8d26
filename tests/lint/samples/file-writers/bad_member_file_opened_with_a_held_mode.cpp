// A file held by a member opened with the mode another member holds, which may be a writing one.
#include <QFile>

class Journal
{
public:
    bool begin();

private:
    QFile m_file;
    QIODevice::OpenMode m_mode = QIODevice::ReadOnly;
};

bool Journal::begin()
{
    return m_file.open(m_mode);
}
