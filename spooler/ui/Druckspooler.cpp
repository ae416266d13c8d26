/*
 * Shows the printer pictogram in a label that goes back to the picture's size whenever it is
 * resized.
 */
#include "spooler/ui/Druckspooler.h"

#include "Bilder.h"

Druckspooler::Druckspooler(QWidget *parent) : PlainLabel(parent)
{
    setObjectName(QStringLiteral("Druckspooler"));
    setPixmap(spooler::druckerBild(32));
    resize(pixmap().size());
}

Druckspooler::~Druckspooler() = default;

void Druckspooler::resizeEvent(QResizeEvent *event)
{
    PlainLabel::resizeEvent(event);
    // This calls resizeEvent again, but then with the right size, so the comparison ends the
    // recursion.
    if (size() != pixmap().size())
        resize(pixmap().size());
}
