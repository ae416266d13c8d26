// A picture held by a smart pointer saved at a path.
#include <QPixmap>

#include <memory>

bool keep(const std::unique_ptr<QPixmap> &signature, const QString &path)
{
    return signature->save(path);
}
