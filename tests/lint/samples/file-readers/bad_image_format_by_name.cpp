// A picture's format read from the path the user picked: Qt opens whatever lies there to read its head.
#include <QImageReader>

bool isPicture(const QString &picked)
{
    return !QImageReader::imageFormat(picked).isEmpty();
}
