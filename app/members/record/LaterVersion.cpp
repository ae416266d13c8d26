/*
 * Sets up buttons of the record's pages, either greyed out with an explanation or opening a
 * catalogue.
 */
#include "members/record/LaterVersion.h"

#include "controls/basisTextbox.h"
#include "members/CatalogueChoice.h"
#include "platform/PlainText.h"

#include <QAbstractButton>

namespace members::record {

QString laterVersionText()
{
    return QStringLiteral("Diese Funktion steht mit einer späteren Version zur Verfügung.");
}

void disableForLaterVersion(QAbstractButton *button)
{
    button->setEnabled(false);
    button->setToolTip(platform::plainToolTip(laterVersionText()));
}

void connectCatalogueButton(basisTextbox *field, Catalogue catalogue)
{
    field->setButtonCaption(QStringLiteral("Bearbeiten"));
    // The field is also the connection's context, so the lambda cannot outlive the pointer it
    // captures. The window is looked up at the click, when the field sits in its final place.
    QObject::connect(field, &basisTextbox::ButtonClick, field,
                     [field, catalogue] { members::editCatalogue(*field, catalogue, field->window()); });
}

} // namespace members::record
