// Pages by their kind, a map in a static member of a class.
#include <QWidget>

#include <map>

class CataloguePage;
using CataloguePageFactory = CataloguePage *(*)(QWidget *parent);

struct CataloguePages
{
    static inline std::map<qint32, CataloguePageFactory> factories{};
};
