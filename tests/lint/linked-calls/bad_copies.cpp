// finds: QFile::copy; std::filesystem::copy_file
#include <QFile>

#include <filesystem>
#include <string>

// Copies one pair through Qt, then the other through std::filesystem if that succeeded.
bool copyTwice(const QString &from, const QString &to, const std::string &a, const std::string &b)
{
    return QFile::copy(from, to) && std::filesystem::copy_file(a, b);
}
