#include "members/catalogues/fSTAMMVorbelegungDetails.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "forms/AddressLookups.h"
#include "forms/Layout.h"
#include "members/MemberFields.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "selection/SelectionFields.h"
#include "tavoro/masterdata/clsVORBELEGUNGENItem.h"
#include "tavoro/selection/clsFELDERItem.h"

#include <QGroupBox>
#include <QPushButton>

namespace members::catalogues {

namespace {

// The preset's field, chosen by its caption; the validation names it so.
constexpr pattern::Property fieldProperty{"Feld"};

const forms::Binding fSTAMMVorbelegungDetailsBindings[] = {
    {.control = "txtUSER", .property = clsVORBELEGUNGENItem::Prop::USER, .flags = forms::ReadOnly},
    {.control = "txtWERT", .property = clsVORBELEGUNGENItem::Prop::Wert, .flags = forms::Required},
};

const forms::PickList fSTAMMVorbelegungDetailsFields = {
    "SELECT CAPTION, SPARTE, ID from FELDER WHERE KZVORBELEGBAR=TRUE ORDER BY CAPTION ASC", "CAPTION", "ID",
    "CAPTION;Name|SPARTE;Bereich", "CAPTION"};

// The date a default shows: today for a new one, else its own (the zero date shows empty).
QDateTime fSTAMMVorbelegungDetailsDate(const clsVORBELEGUNGENItem &entry)
{
    return entry.Status() == pattern::StatusNew ? platform::now() : entry.Datum();
}

} // namespace

fSTAMMVorbelegungDetails::fSTAMMVorbelegungDetails(QWidget *parent)
    : EditDialog(QStringLiteral("fSTAMMVorbelegungDetails"), parent),
      m_binder(*this, QStringLiteral("bapiSTAMMVORBELEGUNGDETAILS"))
{
    setWindowTitle(QStringLiteral("Vorbelegung"));
    basisTextbox *user = members::newField(this, "txtUSER", "Benutzer", 4);
    m_date = members::newField(this, "txtDATUM", "Erstellungsdatum", 4, 10);
    for (basisTextbox *info : {user, m_date}) {
        info->setIndentation(2100);
        info->setReadOnly(true);
    }
    m_field = members::newField(this, "txtFELD", "Feldname", 4);
    m_field->setNotNull(true);
    m_field->setButtonCaption(QStringLiteral("..."));
    m_field->setButtonPicture(2);
    forms::setPickList(*m_field, fSTAMMVorbelegungDetailsFields);
    // The field shows the chosen caption and keeps its number; the value is entered as that field asks.
    connect(m_field, &basisTextbox::ItemSelected, this,
            [this](const QVariant &id, bool &) { chooseField(qint32(id.toLongLong())); });
    m_value = members::newField(this, "txtWERT", "Feldinhalt", 0);
    for (basisTextbox *entryField : {m_field, m_value})
        entryField->setIndentation(2200);

    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    m_save = buttons.ok;
    m_cancel = buttons.cancel;
    m_edit = new QPushButton(QStringLiteral("Bearbeiten"), this);
    m_edit->setObjectName(QStringLiteral("cmdBearbeiten"));
    m_edit->setAutoDefault(false);
    forms::column(this, {forms::group(QStringLiteral("Informationen"), {user, m_date}),
                         QStringLiteral("Um eine Vorbelegung vorzunehmen wählen Sie bitte erst den Feldnamen aus und "
                                        "danach können Sie dem zugehörigen Feldinhalt bestimmen."),
                         m_field, m_value, forms::stretch, buttons.row});
    buttons.row->insertWidget(0, m_edit);
    resize(520, 300);

    m_binder.bind(fSTAMMVorbelegungDetailsBindings);
    // The field is chosen by its caption; its number travels as the field's key.
    m_binder.bind(
        {.control = "txtFELD", .property = fieldProperty, .format = forms::Format::Key, .flags = forms::Required},
        {[this] { return QVariant(m_entry->ID_FELD()); },
         [this](const QVariant &id) { m_entry->setID_FELD(qMax(0, id.toInt())); }});
    m_binder.bind({.control = "txtDATUM", .property = clsVORBELEGUNGENItem::Prop::Datum, .format = forms::Format::Date},
                  {[this] { return QVariant(fSTAMMVorbelegungDetailsDate(*m_entry)); },
                   [this](const QVariant &date) { m_entry->setDatum(date.toDateTime()); }});
    form().addPage(m_binder);
    connect(m_save, &QPushButton::clicked, this, &fSTAMMVorbelegungDetails::XX_Speichern);
    connect(m_cancel, &QPushButton::clicked, this, &fSTAMMVorbelegungDetails::XX_Abbrechen);
    connect(m_edit, &QPushButton::clicked, this, [this] { setReadOnly(false); });
}

void fSTAMMVorbelegungDetails::setParentObj(const std::shared_ptr<clsVORBELEGUNGENItem> &entry)
{
    m_entry = entry;
    if (entry) {
        // The value is entered as its field asks before the stored value is shown in it.
        const auto field = selectionscreens::dictionaryField(entry->ID_FELD());
        selectionscreens::shapeValueField(*m_value, field.get());
    }
    m_binder.setItem(entry);
    form().setItem(entry);
    m_field->setText(entry ? entry->Feldname() : QString());
    // A default without a field shows none, without a number.
    if (entry && entry->ID_FELD() <= 0)
        m_field->setCaption2(QString());
    m_binder.markSaved();
}

void fSTAMMVorbelegungDetails::setReadOnly(bool value)
{
    EditDialog::setReadOnly(value);
    // The creation date is the dialog's to set, never the user's.
    m_date->setReadOnly(true);
    m_save->setVisible(!value);
    m_edit->setVisible(value);
    m_cancel->setText(value ? QStringLiteral("Schließen") : QStringLiteral("Abbrechen"));
}

void fSTAMMVorbelegungDetails::chooseField(qint32 id)
{
    const auto field = selectionscreens::dictionaryField(id);
    if (field)
        selectionscreens::shapeValueField(*m_value, field.get());
}

} // namespace members::catalogues
