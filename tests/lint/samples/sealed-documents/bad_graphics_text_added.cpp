// A text item made by the scene, then given HTML.
#include <QGraphicsScene>
#include <QGraphicsTextItem>

void showLetter(QGraphicsScene *page, const QString &html)
{
    page->addText(QString())->setHtml(html);
}
