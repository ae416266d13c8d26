#pragma once
// The text lines of the member side's plain lists: "Courier New", not italic or underlined, in the page header or
// in the body of a spooler document.

#include "spooler/clsDokument.h"
#include "spooler/clsInhalte.h"

#include <QString>

namespace members {

inline constexpr qint16 alignLinks = 1;
inline constexpr qint16 alignRechts = 3;

inline QString printFont()
{
    return QStringLiteral("Courier New");
}

// A line of the header every page repeats; posX -1 continues where the last line ended.
inline void kopfzeile(clsDokument &dokument, const QString &text, qint16 size, bool bold, bool lineFeed, float posX,
                      qint16 align = alignLinks)
{
    dokument.Header()->Add(prnTextzeile, text, printFont(), size, bold, false, false, lineFeed, posX, -1, align, -1, -1,
                           -1, -1, false);
}

// A line of the body; the spooler breaks the pages.
inline void zeile(clsDokument &dokument, const QString &text, qint16 size, bool lineFeed, float posX,
                  qint16 align = alignLinks)
{
    dokument.AddTextzeile(text, 0, printFont(), size, false, false, false, lineFeed, posX, -1, align);
}

} // namespace members
