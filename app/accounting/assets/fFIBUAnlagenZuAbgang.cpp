/*
 * Edits a single addition or disposal of a fixed asset. The constructor creates the fields and
 * ties them to the movement's properties through the binding table; setParentObj then puts a
 * movement in, adapts the wording to its kind and decides whether saving writes the record or only
 * changes the object in memory. Saving and cancelling run through the base dialog's form, where
 * setConfirmAmount can hook in a question about the amount.
 */
#include "accounting/assets/fFIBUAnlagenZuAbgang.h"

#include "accounting/masterdata/MasterData.h"
#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/DialogButtons.h"
#include "fibu/posting/clsFIBUANLAGENZUABGAENGEItem.h"
#include "forms/FieldTable.h"
#include "forms/Layout.h"
#include "forms/TypedAmount.h"
#include "tavoro/core/basAllgemein.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

namespace accounting::assets {

namespace {

using Movement = clsFIBUANLAGENZUABGAENGEItem;

// The control names must match the object names the constructor gives the fields; renaming one
// side alone breaks the pairing.
const forms::Binding movementBindings[] = {
    {.control = "txtDATUM", .property = Movement::Prop::DATUM, .format = forms::Format::Date},
    {.control = "txtBETRAG", .property = Movement::Prop::BETRAG, .format = forms::Format::Amount},
    {.control = "txtGRUND", .property = Movement::Prop::GRUND},
};

} // namespace

fFIBUAnlagenZuAbgang::fFIBUAnlagenZuAbgang(QWidget *parent)
    : EditDialog(QStringLiteral("fFIBUAnlagenZuAbgang"), parent), m_binder(*this, objectName())
{
    setWindowTitle(QStringLiteral("Zu- / Abgang"));
    QWidget *page = nullptr;
    m_tabs = masterdata::oneTab(this, QStringLiteral("Zu- / Abgang"), page);
    m_txtDATUM = forms::newField(page, "txtDATUM", {"Zu- / Abgang am", 10, controls::fmtDate});
    m_txtBETRAG = forms::newField(page, "txtBETRAG", {"Betrag", 0, controls::fmtAmount});
    m_txtBETRAG->setCommercialComma(forms::typesCommercialComma(basAllgemein::currentApplication()));
    auto *reason = new QGroupBox(QStringLiteral("Grund"), page);
    m_txtGRUND = new basisMultiline(reason);
    m_txtGRUND->setObjectName(QStringLiteral("txtGRUND"));
    forms::column(reason, {forms::wide(m_txtGRUND)});
    forms::column(page, {m_txtDATUM, m_txtBETRAG, forms::wide(reason)});
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    buttons.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    forms::column(this, {forms::wide(m_tabs), buttons.row});
    resize(420, 300);

    // The table refers to the controls by name, so binding follows their creation.
    m_binder.bind(movementBindings);
    form().addPage(m_binder);
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUAnlagenZuAbgang::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fFIBUAnlagenZuAbgang::XX_Abbrechen);
}

// The snapshot for cancelling is taken during this call, before the user can type, so it holds the
// values from before the edit. It is set only for a movement already entered on an unsaved asset;
// in the other cases the form keeps its own way of discarding.
void fFIBUAnlagenZuAbgang::setParentObj(const std::shared_ptr<clsFIBUANLAGENZUABGAENGEItem> &movement, bool assetSaved,
                                        bool entered)
{
    // Anything other than Zugang, a null movement included, is captioned as Abgang.
    const bool addition = movement && movement->ART() == Movement::Zugang;
    const QString kind = addition ? QStringLiteral("Zugang") : QStringLiteral("Abgang");
    setWindowTitle(kind + QStringLiteral(" ..."));
    m_tabs->setTabText(0, kind);
    m_txtDATUM->setCaption(kind + QStringLiteral(" am"));
    // A movement of an asset without a record yet has no record to be written under.
    form().setCommit(assetSaved ? forms::EditForm::Commit::Apply : forms::EditForm::Commit::InMemory);
    m_binder.setItem(movement);
    form().setItem(movement);
    // A movement of an unsaved asset stays new until the asset's save; cancelling its edit must not drop it.
    if (entered && movement && !assetSaved)
        form().setDiscard([movement, state = movement->saveState()] { movement->restoreState(state); });
}

void fFIBUAnlagenZuAbgang::setConfirmAmount(std::function<bool(money::Amount)> confirm)
{
    // The text is parsed with the field's own comma setting, so confirm judges the amount as the
    // field is set to read it.
    form().setFieldChecks([this, confirm = std::move(confirm)] {
        // A text that is no amount is refused by the field's binding afterwards.
        const auto typed = money::Amount::fromTypedText(m_txtBETRAG->Text().trimmed(), m_txtBETRAG->CommercialComma());
        // An unreadable text passes here so that confirm is never called without an amount; for a
        // readable one its answer decides.
        return !typed || confirm(*typed);
    });
}

} // namespace accounting::assets
