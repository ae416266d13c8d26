/*
 * Creates, reads and empties the look-up fields for the bounds of a range. The name in the text
 * and the number in Caption2 belong together and are reset together.
 */
#include "members/addresses/RangeFields.h"

#include "controls/basisTextbox.h"
#include "controls/InputField.h"
#include "forms/AddressLookups.h"

namespace members::addresses {

namespace {

// A choice shows the entry's name and keeps its number.
const forms::PickList rangeDepartments = {"Select NR, NAME from STAMM1 WHERE ART='A' ORDER BY NAME ASC", "NAME", "NR",
                                          "NR;NR|NAME;NAME", "NAME"};
const forms::PickList rangeDuesKeys = {"Select NR, NAME from STAMM1 WHERE ART='B' ORDER BY NAME ASC", "NAME", "NR",
                                       "NR;NR|NAME;NAME", "NAME"};

} // namespace

basisTextbox *rangeField(QWidget *parent, const char *name, const char *caption, RangeCatalogue catalogue)
{
    basisTextbox *field =
        controls::inputField(parent, QLatin1String(name), QString::fromUtf8(caption), controls::fmtChoice);
    // Every value other than Abteilungen gets the dues keys, so a further catalogue needs a case
    // of its own here.
    forms::setPickList(*field, catalogue == RangeCatalogue::Abteilungen ? rangeDepartments : rangeDuesKeys);
    field->setButtonCaption(QString::fromUtf8("Wählen"));
    field->setCaption2(QStringLiteral("-1"));
    return field;
}

qint32 rangeBound(const basisTextbox &field)
{
    // The text decides first: if it is empty, the bound is -1 even while Caption2 still holds 12.
    return field.Text().isEmpty() ? -1 : field.Caption2().toInt();
}

void emptyRange(basisTextbox &field)
{
    field.setText(QString());
    field.setCaption2(QStringLiteral("-1"));
}

} // namespace members::addresses
