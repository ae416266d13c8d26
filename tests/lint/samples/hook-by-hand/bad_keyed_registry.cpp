// Entries kept by name in a namespace-scope hash of functions: a registry of its own beside the one registry.
#include <QHash>
#include <QString>

#include <functional>

namespace {
QHash<QString, std::function<void(QWidget *)>> openers;
} // namespace

void registerOpener(const QString &name, std::function<void(QWidget *)> opener)
{
    openers.insert(name, std::move(opener));
}
