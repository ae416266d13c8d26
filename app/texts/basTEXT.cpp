/*
 * Converts between the dialogs' centimetre text and twips through one German locale, so both
 * directions agree on the decimal comma.
 */
#include "texts/basTEXT.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace texts {

namespace {

QLocale dialogLocale()
{
    QLocale german(QLocale::German, QLocale::Germany);
    german.setNumberOptions(QLocale::OmitGroupSeparator);
    return german;
}

} // namespace

std::optional<qint32> DlgString2Twips(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    const double centimetres = dialogLocale().toDouble(trimmed, &ok);
    const double twips = centimetres * TwipsPerCentimetre;
    // Checked before the cast, since converting a double outside the qint32 range is undefined.
    // "1,5" passes as 850.5 and ends as 850 twips.
    if (!ok || !std::isfinite(twips) || std::abs(twips) > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(std::nearbyint(twips)); // the default rounding mode takes halves to the even neighbour
}

QString Twips2DlgString(double twips)
{
    return dialogLocale().toString((twips + 0.0005) / TwipsPerCentimetre, 'f', 2);
}

} // namespace texts
