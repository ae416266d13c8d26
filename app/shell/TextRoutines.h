#pragma once
// Small text and number routines that screens of every subsystem share.

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace shell {

// Splits Item at every occurrence of the one-character separator Find, after trimming blanks and dropping one
// trailing separator. An empty Item gives one empty part. Item holds the last part afterwards. A longer Find
// separates at its whole text but skips only its first character, so the rest starts the following part; an
// empty Find separates nothing.
QStringList ParseString(QString &Item, const QString &Find);

// Text repeated Count times; empty for a Count below 1.
QString RepeatString(const QString &Text, qint32 Count);

// How many times the delimiter occurs in the text, without regard to case (the upper bound of the split parts);
// -1 for an empty text, 0 for an empty delimiter.
qint32 SplitUBound(const QString &Text, const QString &Delimiter);

// Every character other than A-Z, a-z and 0-9 replaced by Ersatz, the result trimmed of blanks. With an empty
// Ersatz a name becomes a folder name of plain ASCII letters and digits.
QString Convert2Zeichenkette(const QString &Text, const QString &Ersatz);

// A whole random number from Von to Bis.
qint32 Zufallszahl(qint32 Von, qint32 Bis);

// Sorts ascending in place by a shell sort, comparing numbers (and dates) by value, texts by their character
// codes, and a number as less than a text.
void Sort_Shell(QVariantList &values);

} // namespace shell
