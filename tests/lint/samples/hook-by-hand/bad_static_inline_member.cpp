// A hook kept in a static inline member of a class.
#include <QString>

#include <functional>

struct Printing
{
    static inline std::function<bool(const QString &)> printer;
};

void setPrinter(std::function<bool(const QString &)> printer)
{
    Printing::printer = std::move(printer);
}
