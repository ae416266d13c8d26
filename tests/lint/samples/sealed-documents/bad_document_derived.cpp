// A document class of its own that answers a missing picture with nothing, so that Qt opens the file the name gives.
#include <QTextDocument>

class LetterDocument final : public QTextDocument
{
protected:
    QVariant loadResource(int, const QUrl &) override { return {}; }
};
