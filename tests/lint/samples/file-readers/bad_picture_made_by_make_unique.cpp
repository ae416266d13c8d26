// A picture loaded from a path by std::make_unique, where the constructor is called inside the standard library.
#include <QImage>

#include <memory>

std::unique_ptr<QImage> logo(const QString &path)
{
    return std::make_unique<QImage>(path);
}
