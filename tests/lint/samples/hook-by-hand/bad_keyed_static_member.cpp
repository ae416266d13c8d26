// Pages by their kind, a map in a static member of a class.
#include <map>

struct CataloguePages
{
    static inline std::map<qint32, CataloguePageFactory> factories{};
};
