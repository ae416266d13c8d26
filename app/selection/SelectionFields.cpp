/*
 * Offers the selectable dictionary fields in a combo and shapes value inputs after the field
 * chosen there. The usual path is from the combo to an ID with chosenField, from the ID to its
 * entry with dictionaryField, and from the entry to the input with shapeValueInput or
 * shapeValueField. An ID of 0 stands for no field all along this path, and a null entry then gives
 * a plain text input.
 */
#include "selection/SelectionFields.h"

#include "controls/basisTextbox.h"
#include "controls/InputField.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/selection/clsFELDER.h"

#include <QComboBox>

namespace selectionscreens {

namespace {

// The dictionary's data types 0 to 3 are the input formats of the same number; memo and yes/no values are typed
// as text, and type 6 (which has no format of its own) takes whole numbers.
int inputFormatOf(qint32 datentyp)
{
    switch (datentyp) {
    case 1:
    case 6:
        return controls::fmtInteger;
    case 2:
        return controls::fmtDecimal;
    case 3:
        return controls::fmtDate;
    default:
        return controls::fmtText;
    }
}

} // namespace

basisTextbox *fieldChoice(QWidget *parent, const QString &name, const QString &caption)
{
    basisTextbox *choice = controls::inputField(parent, name, caption);
    choice->setTyp(1);
    choice->setAuswahlSQL(
        QStringLiteral("SELECT CAPTION, SPARTE, ID FROM FELDER WHERE KZSELEKTIERBAR=TRUE ORDER BY CAPTION ASC"));
    choice->setAuswahlReturnField(QStringLiteral("CAPTION"));
    choice->setAuswahlReturnKeyField(QStringLiteral("ID"));
    // Filled last, after the query and the return fields that describe its entries are set.
    choice->LoadDataForCombo();
    return choice;
}

// The combo's current data holds the entry's key. No combo, no current entry, or a key that is not
// a positive number all come back as 0, so callers need only one test.
qint32 chosenField(const basisTextbox &choice)
{
    const QComboBox *combo = choice.comboBox();
    if (!combo || combo->currentIndex() < 0)
        return 0;
    const qint32 id = combo->currentData().toInt();
    return id > 0 ? id : 0;
}

void chooseField(basisTextbox &choice, qint32 id)
{
    // An ID that is not in the list, such as a field that is not marked selectable, ends at index
    // 0 just as ID 0 does.
    if (id <= 0 || !choice.GoToValue(id))
        choice.MoveToColindex(0);
}

std::shared_ptr<clsFELDERItem> dictionaryField(qint32 id)
{
    clsApplication *application = basAllgemein::currentApplication();
    if (id <= 0 || !application)
        return nullptr;
    // The collection is local and opened anew on each call; the shared pointer keeps the entry
    // alive after the collection is gone. Item counts from 1.
    clsFELDER fields;
    fields.setParent(application);
    fields.OpenCollection(QStringLiteral("SELECT * FROM FELDER WHERE ID = %1").arg(id));
    return fields.CountAll() > 0 ? fields.Item(1) : nullptr;
}

void shapeValueInput(basisTextbox &value, const clsFELDERItem *field)
{
    // Text and key are both emptied first, because a key left from the former field would
    // otherwise still be taken as the value of the new one.
    value.setText(QString());
    value.setCaption2(QString());
    if (!field) {
        value.setInputFormat(controls::fmtText);
        value.setAllowedChars(QString());
        value.setAuswahlSQL(QString());
        value.setButtonCaption(QString());
        return;
    }
    value.setInputFormat(inputFormatOf(field->DATENTYP()));
    value.setAllowedChars(field->ALLOWEDCHARS());
    value.setAuswahlSQL(field->AUSWAHLSQL());
    value.setAuswahlReturnField(field->AUSWAHLRETURNFIELD());
    value.setAuswahlReturnKeyField(field->AUSWAHLRETURNKEYFIELD());
    value.setAuswahlDisplayFields(field->AUSWAHLDISPLAYFIELDS());
    // The button belongs to the look-up: without a look-up statement its caption stays empty, even
    // if the entry has one.
    value.setButtonCaption(field->AUSWAHLSQL().isEmpty() ? QString() : field->BUTTONCAPTION());
    if (field->BUTTONPICTURE() > 0)
        value.setButtonPicture(field->BUTTONPICTURE());
}

// The order matters: the control type is settled first, then the look-up is set by
// shapeValueInput, and only then is the combo filled from it. The type is set only when it really
// changes.
void shapeValueField(basisTextbox &value, const clsFELDERItem *field)
{
    const bool combo = field && field->CONTROLTYP() == 1;
    if (value.Typ() != (combo ? 1 : 0))
        value.setTyp(combo ? 1 : 0);
    shapeValueInput(value, field);
    if (combo)
        value.LoadDataForCombo();
}

} // namespace selectionscreens
