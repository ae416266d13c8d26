// A label held by value in a window's class, whose text the window sets from the club's data.
#include <QLabel>

class MemberHead : public QWidget
{
public:
    void show(const QString &name) { m_name.setText(name); }

private:
    QLabel m_name;
};
