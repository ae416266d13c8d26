// A rename of the C library or of std::filesystem beside the one writer.
#include <cstdio>
#include <filesystem>
#include <QString>
#include <system_error>

bool move(const QString &from, const QString &to)
{
    std::error_code failed;
    std::filesystem::rename(from.toStdString(), to.toStdString(), failed);
    return std::rename(from.toLocal8Bit().constData(), to.toLocal8Bit().constData()) == 0 && !failed;
}
