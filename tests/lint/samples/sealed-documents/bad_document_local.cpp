// A document on the stack to measure a text.
qreal height(const QString &html)
{
    QTextDocument measure;
    measure.setHtml(html);
    return measure.size().height();
}
