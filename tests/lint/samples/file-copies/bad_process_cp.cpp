// A letter copied into the club by a process running cp, and one moved by the system's command line.
#include <QProcess>

#include <cstdlib>

bool copyLetter(const QString &from, const QString &to)
{
    return QProcess::execute(QStringLiteral("cp"), {from, to}) == 0;
}

bool moveLetter()
{
    return std::system("/bin/mv Briefe/alt.odt Briefe/Ablage/") == 0;
}
