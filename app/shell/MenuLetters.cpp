#include "shell/MenuLetters.h"

#include <QAction>
#include <QMenu>
#include <set>

namespace shell {

namespace {

// The position of the letter a caption names ("&Datei": 1), or -1; "&&" is an ampersand shown.
qsizetype namedLetter(const QString &caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return i + 1;
        ++i;
    }
    return -1;
}

bool startsWord(const QString &caption, qsizetype at)
{
    return at == 0 || !caption.at(at - 1).isLetterOrNumber();
}

} // namespace

QStringList withAltLetters(const QStringList &captions)
{
    std::set<QChar> taken;
    for (const QString &caption : captions)
        if (const qsizetype at = namedLetter(caption); at >= 0)
            taken.insert(caption.at(at).toLower());
    QStringList lettered;
    for (const QString &caption : captions) {
        if (caption.isEmpty() || caption == QLatin1String("-") || namedLetter(caption) >= 0) {
            lettered << caption;
            continue;
        }
        // The first letters of the words first, then the letters within them.
        qsizetype chosen = -1;
        for (const bool wordStart : {true, false}) {
            for (qsizetype at = 0; at < caption.size() && chosen < 0; ++at) {
                const QChar letter = caption.at(at);
                if (letter.isLetterOrNumber() && startsWord(caption, at) == wordStart && !taken.count(letter.toLower()))
                    chosen = at;
            }
        }
        if (chosen < 0) {
            lettered << caption;
            continue;
        }
        taken.insert(caption.at(chosen).toLower());
        lettered << QString(caption).insert(chosen, QLatin1Char('&'));
    }
    return lettered;
}

void giveAltLetters(QMenu &menu)
{
    const QList<QAction *> entries = menu.actions();
    QStringList captions;
    for (const QAction *entry : entries)
        captions << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    const QStringList lettered = withAltLetters(captions);
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (!entries.at(i)->isSeparator() && entries.at(i)->text() != lettered.at(i))
            entries.at(i)->setText(lettered.at(i));
}

void answerLetterWhileShown(QAction &menu)
{
    const QString caption = menu.text();
    QString plain = caption;
    if (const qsizetype at = namedLetter(caption); at > 0)
        plain.remove(at - 1, 1);
    const auto follow = [&menu, caption, plain] { menu.setText(menu.isVisible() ? caption : plain); };
    QObject::connect(&menu, &QAction::visibleChanged, &menu, follow);
    follow();
}

} // namespace shell
