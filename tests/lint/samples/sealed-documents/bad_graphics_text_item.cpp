// A letter's text shown on a page of the preview by a graphics item, whose document is Qt's own.
#include <QGraphicsScene>
#include <QGraphicsTextItem>

void showLetter(QGraphicsScene &page, const QString &html)
{
    auto *text = new QGraphicsTextItem;
    text->setHtml(html);
    page.addItem(text);
}
