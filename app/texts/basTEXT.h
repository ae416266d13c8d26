#pragma once
// The page dialogs' lengths: twips as the document keeps them, centimetres with two decimals as the dialogs show
// them (567 twips to the centimetre), read and written with the German decimal comma.

#include <QString>

#include <optional>

namespace texts {

inline constexpr double TwipsPerCentimetre = 567.0;
inline constexpr double TwipsPerMillimetre = 56.7;

// The text's centimetres in whole twips (halves to the even neighbour); 0 for an empty text, none for a text that
// is no number.
std::optional<qint32> DlgString2Twips(const QString &text);
// Twips as centimetres with two decimals ("21,00").
QString Twips2DlgString(double twips);

} // namespace texts
