// Processes that make and remove nothing: the letter joiner, a converter given its program's path by a variable.
#include <QProcess>

bool joinLetters(QProcess &process, const QStringList &letters)
{
    process.start(QStringLiteral("pdfunite"), letters);
    return process.waitForFinished(60000);
}

bool convert(const QString &converter, const QString &file)
{
    return QProcess::execute(converter, {QStringLiteral("--headless"), file}) == 0;
}
