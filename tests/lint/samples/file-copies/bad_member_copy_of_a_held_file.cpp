// The copy of a file held by a member, whose type only the class's declaration tells.
#include <QFile>

class Restore
{
public:
    bool takeBack(const QString &club);

private:
    QFile m_backup;
};

bool Restore::takeBack(const QString &club)
{
    return m_backup.copy(club);
}
