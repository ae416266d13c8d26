// A document held by a member by value, whose type only the class's declaration tells.
#include <QTextDocument>

class Preview
{
public:
    void show(const QString &html) { m_page.setHtml(html); }

private:
    QTextDocument m_page;
};
