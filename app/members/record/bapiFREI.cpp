/*
 * Builds twelve input boxes from one table and binds them to the free fields of a membership. The
 * constructor walks the table to create, place and bind each box; showMembership hands the binder
 * a new item and walks the table again to replace the captions. A table row therefore decides a
 * field's box, property, format and place on the page.
 */
#include "members/record/bapiFREI.h"

#include "controls/basisTextbox.h"
#include "forms/FieldTable.h"
#include "forms/Layout.h"
#include "members/MemberFields.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/members/clsABTEILUNGENItem.h"

#include <QGridLayout>

namespace members::record {

namespace {

// The free fields by their property, which is also the column of the department's row that names them.
struct bapiFREIField
{
    // A pointer to a member of Fields, so that one loop can fill and reach the boxes without
    // naming them.
    basisTextbox *bapiFREI::Fields::*box;
    const char *control;
    pattern::Property property;
    // Shown until a department with a catalogue row supplies its own name for the field.
    const char *designCaption;
    forms::Format format;
    // Goes together with the format: 0 for the texts, 1 for the integers and 3 for the dates.
    int inputFormat;
    // Texts take 30 characters and dates 10, the length of a date such as 01.02.2024.
    int maxLength;
};

// clang-format off
const bapiFREIField bapiFREIFields[] = {
    {FIELD(bapiFREI, txtZEICHEN1), clsABTEILUNGENItem::Prop::ZEICHEN1, "Zeichen 1", forms::Format::Text, 0, 30},
    {FIELD(bapiFREI, txtZEICHEN2), clsABTEILUNGENItem::Prop::ZEICHEN2, "Zeichen 2", forms::Format::Text, 0, 30},
    {FIELD(bapiFREI, txtZEICHEN3), clsABTEILUNGENItem::Prop::ZEICHEN3, "Zeichen 3", forms::Format::Text, 0, 30},
    {FIELD(bapiFREI, txtZEICHEN4), clsABTEILUNGENItem::Prop::ZEICHEN4, "Zeichen 4", forms::Format::Text, 0, 30},
    {FIELD(bapiFREI, txtZAHL1), clsABTEILUNGENItem::Prop::ZAHL1, "Zahl 1", forms::Format::Integer, 1, 0},
    {FIELD(bapiFREI, txtZAHL2), clsABTEILUNGENItem::Prop::ZAHL2, "Zahl 2", forms::Format::Integer, 1, 0},
    {FIELD(bapiFREI, txtZAHL3), clsABTEILUNGENItem::Prop::ZAHL3, "Zahl 3", forms::Format::Integer, 1, 0},
    {FIELD(bapiFREI, txtZAHL4), clsABTEILUNGENItem::Prop::ZAHL4, "Zahl 4", forms::Format::Integer, 1, 0},
    {FIELD(bapiFREI, txtDATUM1), clsABTEILUNGENItem::Prop::DATUM1, "Datum 1", forms::Format::Date, 3, 10},
    {FIELD(bapiFREI, txtDATUM2), clsABTEILUNGENItem::Prop::DATUM2, "Datum 2", forms::Format::Date, 3, 10},
    {FIELD(bapiFREI, txtDATUM3), clsABTEILUNGENItem::Prop::DATUM3, "Datum 3", forms::Format::Date, 3, 10},
    {FIELD(bapiFREI, txtDATUM4), clsABTEILUNGENItem::Prop::DATUM4, "Datum 4", forms::Format::Date, 3, 10},
};
// clang-format on

} // namespace

bapiFREI::bapiFREI(QWidget *parent) : MembershipPage(parent), m_binder(*this, QStringLiteral("bapiFREI"))
{
    setObjectName(QStringLiteral("bapiFREI"));
    auto *fields = new QGridLayout;
    // Counts through the table in its order, four fields to a column: index 6, txtZAHL3, lands in
    // row 2 of column 1, both counted from 0. Inserting or moving a table row shifts the fields
    // after it.
    int index = 0;
    for (const bapiFREIField &field : bapiFREIFields) {
        basisTextbox *box = m_fields.*field.box = members::newField(this, field.control, field.designCaption,
                                                                    field.inputFormat, field.maxLength);
        // Texts, numbers and dates side by side, one column each.
        fields->addWidget(box, index % 4, index / 4);
        ++index;
        // Only the integers carry ZeroIsEmpty; texts and dates are bound without flags.
        m_binder.bind({.control = field.control,
                       .property = field.property,
                       .format = field.format,
                       .flags = field.format == forms::Format::Integer ? unsigned(forms::ZeroIsEmpty)
                                                                       : unsigned(forms::NoFlags)});
    }
    forms::column(this,
                  {header(), forms::row({lblAbteilung(), forms::stretch, lblAbteilungAnz()}), fields, forms::stretch});
    // The page starts locked until setReadOnly releases it.
    m_binder.setReadOnly(true);
}

void bapiFREI::showMembership(const std::shared_ptr<clsABTEILUNGENItem> &membership)
{
    // Comes before the early return below, so the values change even if the captions do not; a
    // null membership is passed on as well.
    m_binder.setItem(membership);
    const auto department = membership ? membership->STAMM1Abteilung() : nullptr;
    if (!department || department->CountAll() < 1)
        return; // a department without its row keeps the captions shown before
    // Items are counted from 1, and the count tested above guarantees that this one exists.
    const auto names = department->Item(1);
    for (const bapiFREIField &field : bapiFREIFields)
        (m_fields.*field.box)->setCaption(names->valueByName(QLatin1String(field.property.name())).toString());
}

} // namespace members::record
