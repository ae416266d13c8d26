// A document on the stack to measure a text.
#include <QTextDocument>

qreal height(const QString &html)
{
    QTextDocument measure;
    measure.setHtml(html);
    return measure.size().height();
}
