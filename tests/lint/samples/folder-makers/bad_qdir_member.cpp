// A folder made by a QDir held by a member, whose type only the class's declaration tells.
#include <QDir>

class ExportRun
{
public:
    bool prepare(const QString &year);

private:
    QDir m_club;
};

bool ExportRun::prepare(const QString &year)
{
    return m_club.mkpath(QStringLiteral("EXPORT/") + year);
}
