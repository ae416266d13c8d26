#include "spooler/clsTextzeile.h"

QString clsTextzeile::FontName() const
{
    return m_fontName.isEmpty() ? QStringLiteral("Courier New") : m_fontName;
}
