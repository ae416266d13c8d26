/*
 * Creates a named and captioned basisTextbox under the given parent and blanks its button caption
 * in every input format except fmtDate.
 */
#include "controls/InputField.h"

#include "controls/basisTextbox.h"

namespace controls {

basisTextbox *inputField(QWidget *parent, const QString &name, const QString &caption, int inputFormat)
{
    auto *box = new basisTextbox(parent);
    box->setObjectName(name);
    box->setCaption(caption);
    box->setInputFormat(inputFormat);
    if (inputFormat != fmtDate)
        box->setButtonCaption(QString());
    return box;
}

} // namespace controls
