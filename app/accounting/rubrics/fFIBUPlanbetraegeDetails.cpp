/*
 * Builds the small dialog that edits the year and the amount of one planned amount. Two tables
 * drive it: one binds each field to a property of the item, the other gives the field's look. The
 * constructor makes the fields from the second table, hands the first to the binder and enters the
 * binder as a page of the edit form. setParentObj then gives the item to both, and the inherited
 * save and cancel handlers do the rest.
 */
#include "accounting/rubrics/fFIBUPlanbetraegeDetails.h"

#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/DialogButtons.h"
#include "fibu/masterdata/clsFIBUPLANBETRAEGEItem.h"
#include "forms/FieldTable.h"
#include "forms/Layout.h"
#include "forms/NextField.h"

#include <QPushButton>
#include <QTabWidget>

namespace accounting::rubrics {

namespace {

// The control names repeat the member names of Fields, so a renamed field has to be renamed here
// as well.
const forms::Binding fFIBUPlanbetraegeDetailsBindings[] = {
    {.control = "txtJAHR", .property = clsFIBUPLANBETRAEGEItem::Prop::JAHR, .format = forms::Format::Integer},
    {.control = "txtBETRAG", .property = clsFIBUPLANBETRAEGEItem::Prop::BETRAG, .format = forms::Format::Amount},
};

const forms::FieldRow<fFIBUPlanbetraegeDetails::Fields> fFIBUPlanbetraegeDetailsFields[] = {
    {FIELD(fFIBUPlanbetraegeDetails, txtJAHR), {"Jahreszahl", 4, controls::fmtInteger, 1900}},
    {FIELD(fFIBUPlanbetraegeDetails, txtBETRAG), {"Betrag", 0, controls::fmtAmount, 1900}},
};

} // namespace

fFIBUPlanbetraegeDetails::fFIBUPlanbetraegeDetails(QWidget *parent)
    : EditDialog(QStringLiteral("fFIBUPlanbetraegeDetails"), parent),
      m_binder(*this, QStringLiteral("fFIBUPlanbetraegeDetails"))
{
    setWindowTitle(QStringLiteral("Planbeträge"));
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("TabStrip"));
    auto *details = new QWidget(tabs);
    tabs->addTab(details, QStringLiteral("Details"));
    // The lambda makes each field as a child of the tab page and returns it, and m_fields is
    // filled that way. This has to come before the layout below, which reads the pointers.
    forms::makeFields(m_fields, fFIBUPlanbetraegeDetailsFields,
                      [details](const char *name, const forms::FieldLook &look) {
                          basisTextbox *field = forms::newField(details, name, look);
                          forms::enterMovesOn(*field);
                          return field;
                      });
    forms::column(details, {m_fields.txtJAHR, m_fields.txtBETRAG, forms::stretch});
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    buttons.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    forms::column(this, {forms::wide(tabs), buttons.row});
    resize(380, 200);

    m_binder.bind(fFIBUPlanbetraegeDetailsBindings);
    form().addPage(m_binder);
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUPlanbetraegeDetails::XX_Speichern);
    // The Cancel button takes the same route as reject(), which also calls XX_Abbrechen.
    connect(buttons.cancel, &QPushButton::clicked, this, &fFIBUPlanbetraegeDetails::XX_Abbrechen);
}

// Binder, form and ParentObj() must refer to the same item, so all three are set together.
void fFIBUPlanbetraegeDetails::setParentObj(const std::shared_ptr<clsFIBUPLANBETRAEGEItem> &amount)
{
    m_amount = amount;
    m_binder.setItem(amount);
    form().setItem(amount);
}

} // namespace accounting::rubrics
