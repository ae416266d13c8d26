#pragma once
// The few pictures of the spooler's windows, drawn here so that the library carries no image files.

#include <QIcon>
#include <QPixmap>

namespace spooler {

// A printer pictogram of the given edge length in pixels.
QPixmap druckerBild(int kante);
// The icon of a document in the preview's document list.
QIcon dokumentSymbol();

} // namespace spooler
