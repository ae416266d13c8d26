/*
 * Edits one dues-key assignment through inputs that a binder pairs with the item's properties by
 * control name. The key number field stands outside that binding: setParentObj fills it from the
 * assignment, and chosenKey looks up the catalogue entry from its text. The calculation kind of
 * that entry then decides which extra inputs are visible. setParentObj has to follow construction
 * to supply the assignment; both it and setReadOnly end by renewing the lock on the reduction
 * field.
 */
#include "members/record/fBSDetail.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "forms/Layout.h"
#include "members/CatalogueChoice.h"
#include "members/catalogues/CatalogueWindow.h"
#include "members/MemberFields.h"
#include "members/MemberRights.h"
#include "platform/BasicConversions.h"
#include "platform/MessageBoxes.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSELItem.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"

#include <QGroupBox>
#include <QLabel>

namespace members::record {

namespace {

// Each control name matches a name given to newField in the constructor, so renaming an input
// means changing both places. txtNR has no row here; NR_BS is bound through the combo box.
const forms::Binding fBSDetailBindings[] = {
    {.control = "txtBeitragsschluessel",
     .property = clsBEITRAGSSCHLUESSELItem::Prop::NR_BS,
     .format = forms::Format::Key,
     .flags = forms::Required},
    {.control = "txtDATUM1", .property = clsBEITRAGSSCHLUESSELItem::Prop::DATUM1, .format = forms::Format::Date},
    {.control = "txtDATUM2", .property = clsBEITRAGSSCHLUESSELItem::Prop::DATUM2, .format = forms::Format::Date},
    {.control = "txtDATUM3", .property = clsBEITRAGSSCHLUESSELItem::Prop::DATUM3, .format = forms::Format::Date},
    {.control = "txtBEI_KUE_1J",
     .property = clsBEITRAGSSCHLUESSELItem::Prop::BEI_KUE_1J,
     .format = forms::Format::Amount},
    {.control = "txtZAHL2", .property = clsBEITRAGSSCHLUESSELItem::Prop::ZAHL2, .format = forms::Format::Amount},
    {.control = "txtZAHL3", .property = clsBEITRAGSSCHLUESSELItem::Prop::ZAHL3, .format = forms::Format::Amount},
    {.control = "txtDATUM4", .property = clsBEITRAGSSCHLUESSELItem::Prop::DATUM4, .format = forms::Format::Date},
};

// The calculation kinds that ask for values of their own.
const QString fBSDetailQuantity = QStringLiteral("2");
const QString fBSDetailMeter = QStringLiteral("3");

} // namespace

fBSDetail::fBSDetail(QWidget *parent)
    : EditDialog(QStringLiteral("fBSDetail"), parent), m_binder(*this, QStringLiteral("bapiBSDETAIL"))
{
    setWindowTitle(QStringLiteral("Beitragsschlüssel"));
    m_txtNR = members::newField(this, "txtNR", "BS-Nummer", 1);
    m_txtNR->setNotNull(true);
    m_combo = members::newField(this, "txtBeitragsschluessel", "Beitragsschlüssel", 4);
    m_combo->setTyp(1);
    m_combo->setNotNull(true);
    m_combo->setButtonCaption(QStringLiteral("Bearbeiten"));
    m_combo->setAuswahlDisplayFields(QStringLiteral("NR;Nr|NAME;Name"));
    m_combo->setAuswahlReturnField(QStringLiteral("NAME"));
    m_combo->setAuswahlReturnKeyField(QStringLiteral("NR"));
    m_combo->setAuswahlShowKeyFieldAtCombo(true);
    m_txtBEI_KUE_1J = members::newField(this, "txtBEI_KUE_1J", "Kürz. Beitr. bei 1. Einzug um:", 2);
    m_txtZAHL2 = members::newField(this, "txtZAHL2", "Wert", 5);
    m_txtZAHL3 = members::newField(this, "txtZAHL3", "Wert", 5);
    m_txtDATUM4 = members::newField(this, "txtDATUM4", "abgelesen", 3, 10);
    m_lblMEE = new QLabel(QStringLiteral("MEE"), this);
    m_lblMEE->setObjectName(QStringLiteral("lblMEE"));
    m_lblMEE2 = new QLabel(QStringLiteral("MEE"), this);
    m_lblMEE2->setObjectName(QStringLiteral("lblMEE2"));
    m_fraZusatz =
        forms::group(QStringLiteral("Zusatzeingaben"), {forms::row({forms::wide(m_txtZAHL2), m_lblMEE}),
                                                        forms::row({forms::wide(m_txtZAHL3), m_lblMEE2}), m_txtDATUM4});
    m_fraZusatz->setObjectName(QStringLiteral("fraZusatz"));
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    m_cmdSpeichern = buttons.ok;
    m_cmdAbbrechen = buttons.cancel;
    basisTextbox *from = members::newField(this, "txtDATUM1", "Erhebung vom", 3, 10);
    basisTextbox *to = members::newField(this, "txtDATUM2", "bis", 3, 10);
    basisTextbox *last = members::newField(this, "txtDATUM3", "Letzte Sollstellung", 3, 10);
    // The inputs stand behind the longest caption, "Kürz. Beitr. bei 1. Einzug um:".
    for (basisTextbox *field : {m_txtNR, m_combo, from, to, last, m_txtBEI_KUE_1J})
        field->setIndentation(2800);
    forms::column(this, {m_txtNR, m_combo, from, to, last, m_txtBEI_KUE_1J, m_fraZusatz, forms::stretch, buttons.row});
    resize(480, 400);

    // The table refers to inputs by name, so it is bound after the fields above exist.
    m_binder.bind(fBSDetailBindings);
    form().addPage(m_binder);
    connect(m_cmdSpeichern, &QPushButton::clicked, this, &fBSDetail::XX_Speichern);
    // "Abbrechen" never asks: what was typed is given back and the dialog closes.
    connect(m_cmdAbbrechen, &QPushButton::clicked, this, &fBSDetail::XX_Abbrechen);
    // The number goes into m_txtNR first, because the refresh finds the key through that field and
    // not through the combo box. In the other order the extra inputs would follow the previous
    // key.
    connect(m_combo, &basisTextbox::ItemSelected, this, [this](const QVariant &, bool &) {
        members::showChosenNumber(*m_txtNR, *m_combo);
        XX_DataToFormBeitragsschluessel();
    });
    connect(m_combo, &basisTextbox::ButtonClick, this, &fBSDetail::txtBeitragsschluessel_ButtonClick);
    connect(m_txtNR, &basisTextbox::MyValidate, this, [this](bool &) { txtNR_LostFocus(); });
    connect(m_txtBEI_KUE_1J, &basisTextbox::MyValidate, this, [this](bool &) { txtBEI_KUE_1J_LostFocus(); });
}

void fBSDetail::setParentObj(const std::shared_ptr<clsBEITRAGSSCHLUESSELItem> &assignment, bool writesAtOnce)
{
    m_assignment = assignment;
    // Only the keys of the membership's department are offered.
    if (assignment)
        m_combo->setAuswahlSQL(QStringLiteral("SELECT NR, NAME FROM STAMM1 WHERE ART='B' AND (ABTEILUNG_NR = %1) "
                                              "ORDER BY NR ASC")
                                   .arg(assignment->NR_ABTEILUNG()));
    m_binder.setItem(assignment);
    form().setItem(assignment);
    // Written at once, the assignment is a change of the member: it needs the right to change addresses.
    form().setCommit(writesAtOnce ? forms::EditForm::Commit::Apply : forms::EditForm::Commit::InMemory);
    form().setRight(writesAtOnce ? members::RechtAdresseAendern : 0);
    // A number of 0 or less is shown as an empty field, which chosenKey treats as no key. The text
    // has to be set before the next call, which reads it back from the field.
    m_txtNR->setText(assignment && assignment->NR_BS() > 0 ? QString::number(assignment->NR_BS()) : QString());
    XX_DataToFormBeitragsschluessel();
    lockReduction();
}

void fBSDetail::setReadOnly(bool value)
{
    // The base class goes first: lockReduction asks ReadOnly() and has to put its lock on top of
    // the general state.
    EditDialog::setReadOnly(value);
    m_txtNR->setReadOnly(value);
    m_cmdSpeichern->setVisible(!value);
    m_cmdAbbrechen->setText(value ? QStringLiteral("Schließen") : QStringLiteral("Abbrechen"));
    lockReduction();
}

// Sets the lock but does not lift it, and needs both the assignment and the read-only state. It
// therefore runs at the end of setParentObj and of setReadOnly, as either can change the answer.
void fBSDetail::lockReduction()
{
    // Once a debit run has charged the assignment, its first debit is past: the reduction stays as it was.
    if (m_assignment && !ReadOnly() && !conv::isZeroDate(m_assignment->DATUM3()))
        m_txtBEI_KUE_1J->setReadOnly(true);
}

// Walks the catalogue's dues keys for the number in m_txtNR. toInt gives 0 for empty or
// non-numeric text, so such input returns null at the check below 1; a number that is not in the
// list returns null too, and callers have to test for it.
std::shared_ptr<clsSTAMM1Item> fBSDetail::chosenKey() const
{
    const qint32 number = m_txtNR->Text().trimmed().toInt();
    clsApplication *application = basAllgemein::currentApplication();
    if (number < 1 || !application)
        return nullptr;
    const auto keys = application->Stammdaten()->Beitragsschluessel();
    for (const auto &entry : keys->items())
        if (qint32(entry->valueByName(clsSTAMM1Item::Prop::NR).toDouble()) == number)
            return std::static_pointer_cast<clsSTAMM1Item>(entry);
    return nullptr;
}

// Kind "2" leaves a single input, captioned "Wert", with its unit; kind "3" shows the old and new
// readings and the reading date. Only the display changes: values in inputs that become hidden are
// not cleared here.
void fBSDetail::XX_DataToFormBeitragsschluessel()
{
    const auto key = chosenKey();
    const QString kind = key ? key->BERECH_ART().trimmed() : QString();
    const QString unit = key ? key->MEE() : QString();
    if (!key || (kind != fBSDetailQuantity && kind != fBSDetailMeter)) {
        // Without a key, and for a fixed amount or a household tier, there is nothing more to enter.
        m_fraZusatz->setVisible(false);
        return;
    }
    const bool meter = kind == fBSDetailMeter;
    m_fraZusatz->setVisible(true);
    m_txtZAHL2->setCaption(meter ? QStringLiteral("Zählerstand alt") : QStringLiteral("Wert"));
    m_txtZAHL3->setCaption(QStringLiteral("Zählerstand neu"));
    m_txtZAHL3->setVisible(meter);
    m_txtDATUM4->setVisible(meter);
    m_lblMEE->setText(unit);
    m_lblMEE2->setText(unit);
    m_lblMEE2->setVisible(meter);
}

// A choice in the combo box refreshes the extra inputs through the ItemSelected handler; when
// chooseByNumber returns false, the refresh is made here.
void fBSDetail::txtNR_LostFocus()
{
    if (!members::chooseByNumber(*m_txtNR, *m_combo))
        XX_DataToFormBeitragsschluessel();
}

void fBSDetail::txtBEI_KUE_1J_LostFocus()
{
    bool ok = false;
    // CDbl has to stand left of the ||, since it sets ok before ok is tested. "-5" converts to a
    // value below 0 and goes on to the message; "5" returns here, as does text that does not
    // convert.
    if (conv::CDbl(m_txtBEI_KUE_1J->Text().trimmed(), &ok) >= 0 || !ok)
        return;
    platform::MsgBox(
        QStringLiteral("Negative Kürzungen beim ersten Einzug sind nicht zulässig. Das Feld wird geleert."),
        platform::vbInformation, platform::noticeTitle);
    m_txtBEI_KUE_1J->setText(QString());
}

void fBSDetail::txtBeitragsschluessel_ButtonClick()
{
    members::editCatalogue(*m_combo, members::catalogues::TypBeitragsschluessel, this);
    // The catalogue window may have changed the key's calculation kind or unit, so the key is
    // looked up again.
    XX_DataToFormBeitragsschluessel();
}

} // namespace members::record
