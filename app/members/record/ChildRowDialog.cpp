/*
 * Builds an entry dialog from the data of a ChildRowKind, which decides what fields there are,
 * which properties they are bound to and what runs after the entry is accepted. A kind with a
 * numberProperty also gets a number box and a catalogue list that follow each other, but only the
 * list is bound to the entry. setParentObj then hands the entry to the binder and the form and
 * fills the number box itself. The dialog keeps a reference to the kind, so the kind must outlive
 * it.
 */
#include "members/record/ChildRowDialog.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "forms/Layout.h"
#include "members/CatalogueChoice.h"
#include "members/MemberFields.h"
#include "members/record/ChildRowKind.h"
#include "pattern/ItemBase.h"

#include <QLabel>
#include <QVBoxLayout>

namespace members::record {

namespace {} // namespace

ChildRowDialog::ChildRowDialog(const ChildRowKind &kind, QWidget *parent)
    : EditDialog(QString::fromLatin1(kind.dialogName), parent), m_kind(kind),
      m_binder(*this, QString::fromLatin1(kind.dialogName))
{
    setWindowTitle(QString::fromUtf8(kind.dialogCaption));
    auto *fields = new QVBoxLayout;
    fields->addWidget(new QLabel(QString::fromUtf8(kind.note), this));
    if (kind.numberProperty) {
        m_txtNR = members::newField(this, "txtNR", "Nummer", 1);
        m_txtNR->setNotNull(true);
        m_combo = members::newField(this, kind.comboControl, kind.comboCaption);
        m_combo->setTyp(1);
        m_combo->setNotNull(true);
        m_combo->setInputFormat(4);
        m_combo->setButtonCaption(QStringLiteral("Bearbeiten"));
        m_combo->setAuswahlDisplayFields(QStringLiteral("NR;Nr|NAME;Name"));
        m_combo->setAuswahlReturnField(QStringLiteral("NAME"));
        m_combo->setAuswahlReturnKeyField(QStringLiteral("NR"));
        m_combo->setAuswahlShowKeyFieldAtCombo(true);
        m_combo->setAuswahlSQL(
            QStringLiteral("SELECT NR, NAME FROM STAMM2 WHERE ART='%1' ORDER BY NR ASC").arg(QLatin1String(kind.art)));
        fields->addWidget(m_txtNR);
        fields->addWidget(m_combo);
        // The choice is the entry's number; the number field only helps to choose by typing.
        m_binder.bind({.control = kind.comboControl,
                       .property = *kind.numberProperty,
                       .format = forms::Format::Key,
                       .flags = forms::Required});
        connect(m_combo, &basisTextbox::ItemSelected, this,
                [this](const QVariant &, bool &) { members::showChosenNumber(*m_txtNR, *m_combo); });
        connect(m_combo, &basisTextbox::ButtonClick, this, &ChildRowDialog::combo_ButtonClick);
        connect(m_txtNR, &basisTextbox::MyValidate, this, [this](bool &) { txtNR_LostFocus(); });
    }
    // The control name ties a field to its binding, so both calls have to take it from the same
    // row.
    for (const ChildRowField &field : kind.fields) {
        fields->addWidget(members::newField(this, field.control, field.caption, field.inputFormat, field.maxLength));
        m_binder.bind(
            {.control = field.control, .property = field.property, .format = field.format, .flags = field.flags});
    }
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    m_cmdSpeichern = buttons.ok;
    forms::column(this, {fields, forms::stretch, buttons.row});
    // The height grows by 40 for each field, the number box and the list counting as two: an
    // honour with one date gives 120 + 40 * 3 = 240, a characteristic without other fields 120 +
    // 40 * 2 = 200.
    resize(460, 120 + 40 * int(kind.fields.size() + (kind.numberProperty ? 2 : 0)));

    form().addPage(m_binder);
    form().setCommit(forms::EditForm::Commit::InMemory);
    if (kind.afterAccept)
        form().setAfterSave([this] {
            // The entry is looked up when the hook runs, since none is set yet while the dialog is
            // being built.
            if (form().item())
                m_kind.afterAccept(*form().item());
        });
    connect(buttons.ok, &QPushButton::clicked, this, &ChildRowDialog::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &ChildRowDialog::XX_Schliessen);
}

void ChildRowDialog::setParentObj(const std::shared_ptr<pattern::ItemBase> &entry)
{
    m_binder.setItem(entry);
    form().setItem(entry);
    if (m_txtNR) {
        // The binder does not know the number box, so it is filled here. A stored 7 shows as "7";
        // 0, as in an entry without a choice, and a missing entry leave the box empty rather than
        // showing "0".
        const qint32 number = entry ? entry->valueByName(*m_kind.numberProperty).toInt() : 0;
        m_txtNR->setText(number > 0 ? QString::number(number) : QString());
    }
}

void ChildRowDialog::setReadOnly(bool value)
{
    EditDialog::setReadOnly(value);
    // Shown only: nothing to keep.
    m_cmdSpeichern->setVisible(!value);
    m_cmdSpeichern->setEnabled(!value);
    // Not part of the binder, so it has to be locked here. It is null for a kind without a
    // numberProperty.
    if (m_txtNR)
        m_txtNR->setReadOnly(value);
}

// Needs a kind with a numberProperty, because both boxes are null otherwise; the constructor
// connects it only in that case.
void ChildRowDialog::txtNR_LostFocus()
{
    members::chooseByNumber(*m_txtNR, *m_combo);
}

void ChildRowDialog::combo_ButtonClick()
{
    members::editCatalogue(*m_combo, m_kind.catalogueTyp, this);
}

} // namespace members::record
