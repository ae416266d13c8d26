#include "platform/TextFiles.h"

#include "platform/Clock.h"
#include "platform/WinPath.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringEncoder>

namespace platform {

QByteArray encode(const QString &text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return text.toUtf8();
    QStringEncoder encoder("windows-1252");
    if (!encoder.isValid())
        return text.toLatin1();
    return encoder.encode(text);
}

bool writeTextFile(const QString &path, const QString &content, TextEncoding encoding, QString *failure)
{
    QSaveFile file(fromWindowsPath(path));
    if (!file.open(QIODevice::WriteOnly)) {
        if (failure)
            *failure = QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(path, file.errorString());
        return false;
    }
    file.write(encode(content, encoding));
    if (!file.commit()) {
        if (failure)
            *failure = QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool appendTextLine(const QString &path, const QString &line, QString *failure)
{
    QFile file(fromWindowsPath(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        if (failure)
            *failure = QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = line.toUtf8() + "\r\n";
    if (file.write(bytes) != bytes.size()) {
        if (failure)
            *failure = QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool appendTimingLine(const QString &clubFolder, const QString &objekt, const QString &procedure, const QString &text,
                      QString *failure)
{
    const QString line = QLatin1Char('"') + now().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) +
                         QStringLiteral(" - ") + objekt + QStringLiteral(": ") + procedure + QStringLiteral(" - ") +
                         text + QLatin1Char('"');
    return appendTextLine(QDir(fromWindowsPath(clubFolder)).filePath(QStringLiteral("tavoro.log")), line, failure);
}

} // namespace platform
