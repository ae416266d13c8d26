/*
 * Builds one captioned text box owned by its parent, with an empty button caption for any format
 * but the date format.
 */
#include "members/MemberFields.h"

#include "controls/basisTextbox.h"

namespace members {

namespace {
constexpr int dateFormat = 3;
}

basisTextbox *newField(QWidget *parent, const char *name, const char *caption, int inputFormat, int maxLength)
{
    auto *box = new basisTextbox(parent);
    box->setObjectName(QLatin1String(name));
    box->setCaption(QString::fromUtf8(caption));
    box->setInputFormat(inputFormat);
    if (inputFormat != dateFormat)
        box->setButtonCaption(QString());
    // The default of 0 leaves the control's own length limit in place.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

} // namespace members
