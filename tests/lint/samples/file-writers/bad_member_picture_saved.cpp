// A picture held by a member, whose type only the class's declaration tells, saved at a path held by a member.
#include <QImage>

class ClubLogo
{
public:
    bool keep() const;

private:
    QImage m_logo;
    QString m_path;
};

bool ClubLogo::keep() const
{
    return m_logo.save(m_path, "PNG");
}
