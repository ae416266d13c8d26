// Constants, tables and counters at namespace scope or in static members are no registered entries.
#include <QString>

#include <cmath>
#include <functional>
#include <map>

namespace {
const QString layerObject = QStringLiteral("clsDbLayer");
const std::function<double(double)> rounded = [](double value) { return std::round(value * 100) / 100; };
constexpr int busyTimeoutMs = 15000;
const std::map<QString, std::function<void()>> commands = {};
} // namespace

struct Counters
{
    static inline int opened = 0;
    static inline const QString name = QStringLiteral("Zähler");
    std::function<void()> onChange;
};

void count(std::function<void(int)> progress = {});
std::function<void()> makeCommand(const QString &name);
