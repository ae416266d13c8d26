#include "platform/TextFiles.h"

#include "platform/Clock.h"
#include "platform/PrivateFiles.h"
#include "platform/WinPath.h"

#include <QDir>
#include <QStringEncoder>

namespace platform {

namespace {

// The characters of Windows-1252's bytes 0x80 to 0x9F that are no control characters.
constexpr char16_t windows1252Upper[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030,
                                         0x0160, 0x2039, 0x0152, 0x017D, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                         0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};

bool inWindows1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return true;
    for (const char16_t upper : windows1252Upper)
        if (c == upper)
            return true;
    return false;
}

// What a peer that reads Windows-1252 gets for a character outside it: its letter without the accent where it has
// one there ("ć" c, "ﬁ" fi), else "?", as Windows writes it; never the control character SUB that the encoder
// would put in its place, which a peer reads as the end of the file.
QString withinWindows1252(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (inWindows1252(c)) {
            out += QString::fromUcs4(&c, 1);
            continue;
        }
        QString nearest;
        bool fits = true;
        for (const char32_t part : QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD).toUcs4()) {
            if (QChar::category(part) == QChar::Mark_NonSpacing)
                continue; // the accent
            fits = fits && inWindows1252(part) && part >= 0x20;
            nearest += QString::fromUcs4(&part, 1);
        }
        out += fits && !nearest.isEmpty() ? nearest : QStringLiteral("?");
    }
    return out;
}

} // namespace

QByteArray encode(const QString &text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return text.toUtf8();
    QStringEncoder encoder("windows-1252");
    const QString fitting = withinWindows1252(text);
    if (!encoder.isValid())
        return fitting.toLatin1();
    return encoder.encode(fitting);
}

bool writeTextFile(const QString &path, const QString &content, TextEncoding encoding, QString *failure)
{
    return writeWholeFile(fromWindowsPath(path), encode(content, encoding), failure);
}

bool appendTextLine(const QString &path, const QString &line, QString *failure)
{
    return appendToFile(fromWindowsPath(path), line.toUtf8() + "\r\n", failure);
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
