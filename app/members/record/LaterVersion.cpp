#include "members/record/LaterVersion.h"

#include "controls/basisTextbox.h"

#include <QAbstractButton>
#include <QToolButton>

namespace members::record {

QString laterVersionText()
{
    return QStringLiteral("Diese Funktion steht mit einer späteren Version zur Verfügung.");
}

void disableForLaterVersion(QAbstractButton *button)
{
    button->setEnabled(false);
    button->setToolTip(laterVersionText());
}

void connectCatalogueButton(basisTextbox *field, Catalogue catalogue)
{
    Q_UNUSED(catalogue);
    field->setButtonCaption(QStringLiteral("Bearbeiten"));
    // The catalogue window is not there yet: the button stays locked in edit state too.
    field->setButtonAutoEnable(false);
    if (QToolButton *button = field->button())
        disableForLaterVersion(button);
}

} // namespace members::record
