// Entries of alias types named for what they are, each in a static of its own, one with braces.
#include "platform/Dialogs.h"

#include <QWidget>

#include <functional>
#include <vector>

using ResultsOpener = std::function<void(QWidget *)>;

// A class whose name says it is an entry, kept as a list.
class AssetPrinter
{
public:
    virtual ~AssetPrinter() = default;
    virtual bool print() = 0;
};
using AssetPrinters = std::vector<AssetPrinter *>;

namespace {
ResultsOpener &resultsOpener()
{
    static ResultsOpener opener;
    return opener;
}

platform::InputBoxHandler &inputBoxHandler()
{
    static platform::InputBoxHandler installed{};
    return installed;
}

AssetPrinters &printers()
{
    static AssetPrinters installed;
    return installed;
}
} // namespace
