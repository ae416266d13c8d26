/*
 * Turns one row of a field table into a configured control; a length or indentation of 0 and a
 * missing list leave the control's own settings alone.
 */
#include "forms/FieldTable.h"

#include "controls/basisTextbox.h"

namespace forms {

basisTextbox *newField(QWidget *parent, const char *name, const FieldLook &look)
{
    auto *box = new basisTextbox(parent);
    box->setObjectName(QLatin1String(name));
    box->setCaption(QString::fromUtf8(look.caption));
    // Reads the first character, so a caption may be empty but not null.
    box->setShowLabel(look.caption[0] != '\0');
    box->setButtonCaption(QString());
    box->setInputFormat(look.input);
    if (look.maxLength > 0)
        box->setMaxLength(look.maxLength);
    if (look.indentation > 0)
        box->setIndentation(look.indentation);
    if (look.list) {
        box->setTyp(1);
        box->setComboBoxItems(QString::fromUtf8(look.list));
        box->LoadDataForCombo();
    }
    return box;
}

} // namespace forms
