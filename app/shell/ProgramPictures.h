#pragma once
// The pictures of the programs (the registry's ICONLARGE and ICONSMALL numbers point into this list) and the
// small lettered pictures of the toolbar buttons that the style has no picture for, and the product logo. All are
// painted here, so the program needs no picture files.

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPixmap>

namespace shell {

// One picture per program picture number, in number order: index 0 is picture number 1.
QList<QIcon> ProgramPictures();

// A rounded square in the colour with one to three letters on it, in 16 and 32 pixels.
QIcon LetterPicture(const QString &letters, const QColor &colour);

// The product logo, a dark blue disc with a light ring and the initial, size pixels wide and high.
QPixmap ProductLogo(int size);

} // namespace shell
