// Pages by their kind, a map of function types at namespace scope.
#include <QHash>
#include <QWidget>

#include <functional>

class CataloguePage;

namespace {
QHash<qint32, std::function<CataloguePage *(QWidget *)>> pageFactories;
} // namespace

void registerCataloguePage(qint32 typ, std::function<CataloguePage *(QWidget *)> factory)
{
    pageFactories[typ] = std::move(factory);
}
