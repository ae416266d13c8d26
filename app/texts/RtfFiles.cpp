#include "texts/RtfFiles.h"

#include "texts/ConverterProcess.h"

#include <QRegularExpression>

namespace texts {

namespace {

constexpr int ConverterTimeoutMs = 60000;

// Runs pandoc with `arguments` on `input`; its output, or none with the reason in *error. "--sandbox" keeps it from
// reading any file or address a document names.
std::optional<QByteArray> runPandoc(const QStringList &arguments, const QByteArray &input, QString *error)
{
    const auto fail = [&](const QString &reason) -> std::optional<QByteArray> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    const ConverterRun run = runConverter(
        QStringLiteral("pandoc"), QStringList{QStringLiteral("--sandbox")} + arguments, input, ConverterTimeoutMs);
    switch (run.end) {
    case ConverterEnd::Missing:
        return fail(QStringLiteral("Für Dateien im Rich Text Format braucht die Textverarbeitung das Programm "
                                   "\"pandoc\", das auf diesem Rechner nicht installiert ist."));
    case ConverterEnd::NotStarted:
        return fail(QStringLiteral("Das Programm \"pandoc\" konnte nicht gestartet werden."));
    case ConverterEnd::TooLate:
        return fail(QStringLiteral("Das Programm \"pandoc\" hat die Datei nicht rechtzeitig umgewandelt."));
    case ConverterEnd::Failed:
        return fail(
            QStringLiteral("Das Programm \"pandoc\" konnte die Datei nicht umwandeln: %1").arg(run.errorOutput));
    case ConverterEnd::Done:
        break;
    }
    return run.output;
}

} // namespace

std::optional<QByteArray> rtfOfDocument(const richtext::Document &document, QString *error)
{
    std::optional<QByteArray> rtf =
        runPandoc({QStringLiteral("--from=html"), QStringLiteral("--to=rtf"), QStringLiteral("--standalone")},
                  document.body().toHtml().toUtf8(), error);
    if (!rtf)
        return rtf;
    // pandoc writes a character beyond ASCII as "\u252?", which its own reader takes for "\u252" and two skipped
    // characters, losing the letter after it; "\u252 ?" means the same to every reader.
    static const QRegularExpression unicodeEscape(QStringLiteral(R"((?<!\\)\\u(-?\d+)\?)"));
    return QString::fromLatin1(*rtf).replace(unicodeEscape, QStringLiteral(R"(\u\1 ?)")).toLatin1();
}

std::optional<QString> htmlOfRtf(const QByteArray &rtf, QString *error)
{
    const std::optional<QByteArray> html =
        runPandoc({QStringLiteral("--from=rtf"), QStringLiteral("--to=html")}, rtf, error);
    if (!html)
        return std::nullopt;
    return QString::fromUtf8(*html);
}

} // namespace texts
