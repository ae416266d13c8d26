#pragma once
// The pictures of the programs (the registry's ICONLARGE and ICONSMALL numbers point into this list), taken from the
// icon theme the program installs with itself; the small lettered pictures of the toolbar buttons that neither the
// theme nor the style has a picture for, and the product logo, painted here.

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPixmap>

class clsPROGRAMMEItem;

namespace shell {

// One picture per program picture number, in number order: index 0 is picture number 1. A picture the theme lacks
// is a null icon.
QList<QIcon> ProgramPictures();

// The picture of a program: the one its button-bar entry carries, else its ICONLARGE number's (programs that
// only other windows open have no entry), else the product logo. Never empty: a window without a picture would
// show the toolkit's own.
QIcon PictureOf(const clsPROGRAMMEItem &program);

// A rounded square in the colour with one to three letters on it, in 16 and 32 pixels.
QIcon LetterPicture(const QString &letters, const QColor &colour);

// The product logo, a dark blue disc with a light ring and the initial, size pixels wide and high.
QPixmap ProductLogo(int size);

} // namespace shell
