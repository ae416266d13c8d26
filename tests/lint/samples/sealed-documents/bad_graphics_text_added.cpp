// A text item made by the scene, then given HTML.
void showLetter(QGraphicsScene *page, const QString &html)
{
    page->addText(QString())->setHtml(html);
}
