// What looks alike but loads nothing its text names.
void build(QWidget *window, const QTextDocument &source, QPlainTextEdit &console, const std::shared_ptr<Item> &item)
{
    auto document = std::make_unique<richtext::SealedDocument>();
    std::unique_ptr<QTextDocument> copy = richtext::SealedDocument::copyOf(source);
    QTextDocument *shown = copy.get();
    auto *trace = new richtext::SealedTextEdit(window);
    console.appendPlainText(QStringLiteral("<img src=\"bild.png\">"));
    // auto *old = new QTextEdit(window); in a comment
    const QString text = QStringLiteral("new QTextDocument in a text");
    const auto other = item->clone();
    QTextCursor cursor(shown);
    QTextDocument::FindFlags flags = QTextDocument::FindCaseSensitively;
}
