/*
 * Supplies a default font name for lines without one, and escapes plain text so that printing does
 * not take its braces for markup: "a{b" becomes "a{{b".
 */
#include "spooler/clsTextzeile.h"

QString clsTextzeile::FontName() const
{
    return m_fontName.isEmpty() ? QStringLiteral("Courier New") : m_fontName;
}

namespace spooler {

QString markupOf(const QString &text)
{
    QString markup = text;
    return markup.replace(QLatin1Char('{'), QStringLiteral("{{"));
}

} // namespace spooler
