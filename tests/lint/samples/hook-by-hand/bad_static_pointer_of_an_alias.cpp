// An opener kept in a namespace-scope static of an alias of a function's pointer, set to nothing at first.
#include <QWidget>

using Opener = QWidget *(*)(QWidget *parent);

static Opener resultsOpener = nullptr;

void setResultsOpener(Opener opener)
{
    resultsOpener = opener;
}
