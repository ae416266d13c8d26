#include "accounting/batches/fFIBUSTAPELDetails.h"

#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/DialogButtons.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/FieldTable.h"
#include "forms/Layout.h"
#include "forms/NextField.h"
#include "platform/BasicConversions.h"
#include "platform/MessageBoxes.h"

#include <optional>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace accounting::batches {

namespace {

const forms::Binding fFIBUSTAPELDetailsBindings[] = {
    {.control = "txtNR",
     .property = clsFIBUSTAPELItem::Prop::NR,
     .format = forms::Format::Integer,
     .flags = forms::ReadOnly | forms::Required},
    {.control = "txtNAME", .property = clsFIBUSTAPELItem::Prop::NAME, .flags = forms::Required},
    {.control = "txtVON",
     .property = clsFIBUSTAPELItem::Prop::VON,
     .format = forms::Format::Date,
     .flags = forms::Required},
    {.control = "txtBIS",
     .property = clsFIBUSTAPELItem::Prop::BIS,
     .format = forms::Format::Date,
     .flags = forms::Required},
    {.control = "txtBUCHUNGSJAHR",
     .property = clsFIBUSTAPELItem::Prop::Buchungsjahr,
     .flags = forms::ReadOnly | forms::Required},
    {.control = "txtNOTIZ", .property = clsFIBUSTAPELItem::Prop::NOTIZ},
};

const forms::FieldRow<fFIBUSTAPELDetails::Fields> fFIBUSTAPELDetailsFields[] = {
    {FIELD(fFIBUSTAPELDetails, txtNR), {"Nummer:", 0, controls::fmtInteger, 1600}},
    {FIELD(fFIBUSTAPELDetails, txtNAME), {"Name:", 0, controls::fmtText, 1600}},
    {FIELD(fFIBUSTAPELDetails, txtVON), {"von:", 10, controls::fmtDate, 1600}},
    {FIELD(fFIBUSTAPELDetails, txtBIS), {"bis:", 10, controls::fmtDate, 1600}},
    {FIELD(fFIBUSTAPELDetails, txtBUCHUNGSJAHR), {"Buchungsjahr", 0, controls::fmtText, 1600}},
};

// One above the highest number of the year's batches; the batch's unique number refuses a number another user
// took in the meantime. None when the year's batches could not be read (reported): no number is made up.
std::optional<qint32> nextNumber(clsFIBUBUCHUNGSJAHRItem &year)
{
    clsDbLayer *layer = year.myDbLayer();
    if (!layer)
        return 1;
    const DBRecordsetPtr highest =
        layer->OpenRecordset(QStringLiteral("SELECT MAX(NR) FROM STAPEL"), {}, QStringLiteral("fFIBUSTAPELDetails"),
                             QStringLiteral("XX_DataToForm"));
    if (!highest || highest->RecordCount() == 0)
        return std::nullopt;
    return highest->Value(0).toInt() + 1;
}

void hint(const QString &text)
{
    platform::MsgBox(text, platform::vbInformation, QStringLiteral("Hinweis"));
}

} // namespace

fFIBUSTAPELDetails::fFIBUSTAPELDetails(QWidget *parent)
    : EditDialog(QStringLiteral("fFIBUSTAPELDetails"), parent),
      m_binder(*this, QStringLiteral("bapiFIBUSTAPELDETAILS")), m_notiz(new basisMultiline)
{
    setWindowTitle(QStringLiteral("Stapel"));
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("C1Tab"));
    auto *details = new QWidget(tabs);
    tabs->addTab(details, QStringLiteral("Stapel"));
    forms::makeFields(m_fields, fFIBUSTAPELDetailsFields, [details](const char *name, const forms::FieldLook &look) {
        basisTextbox *field = forms::newField(details, name, look);
        forms::enterMovesOn(*field);
        return field;
    });
    for (basisTextbox *date : {m_fields.txtVON, m_fields.txtBIS})
        date->setButtonCaption(QStringLiteral("wählen"));
    m_fields.txtBUCHUNGSJAHR->setFocusPolicy(Qt::NoFocus);
    auto *note = new QGroupBox(QStringLiteral("Notiz"), details);
    m_notiz->setParent(note);
    m_notiz->setObjectName(QStringLiteral("txtNOTIZ"));
    forms::column(note, {forms::wide(m_notiz)});
    auto *help = new QLabel(QStringLiteral("Mit dieser Maske können Sie den einzelnen Stapel verwalten, bitte denken "
                                           "Sie daran, dass die FETT gedruckten Felder Pflichtfelder sind und somit "
                                           "eingetragen werden müssen."),
                            details);
    help->setObjectName(QStringLiteral("lblBeschriftung"));
    help->setWordWrap(true);
    forms::column(details, {help, m_fields.txtNR, m_fields.txtNAME, m_fields.txtVON, m_fields.txtBIS,
                            m_fields.txtBUCHUNGSJAHR, forms::wide(note)});
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    m_save = buttons.ok;
    m_cancel = buttons.cancel;
    forms::column(this, {forms::wide(tabs), buttons.row});
    resize(460, 420);

    m_binder.bind(fFIBUSTAPELDetailsBindings);
    form().addPage(m_binder);
    form().setFieldChecks([this] { return periodChecks(); });
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUSTAPELDetails::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fFIBUSTAPELDetails::XX_Abbrechen);
}

void fFIBUSTAPELDetails::setParentObj(const std::shared_ptr<clsFIBUSTAPELItem> &batch,
                                      const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &year)
{
    m_batch = batch;
    m_year = year;
    if (batch && year && batch->Status() == pattern::StatusNew) {
        if (const std::optional<qint32> number = nextNumber(*year))
            batch->setNR(*number);
        batch->setBuchungsjahr(year->KZABWEICHEND() ? year->NAME() : QString::number(year->JAHR()));
    }
    m_binder.setItem(batch);
    form().setItem(batch);
    applyLocks();
}

void fFIBUSTAPELDetails::setReadOnly(bool value)
{
    EditDialog::setReadOnly(value);
    m_save->setVisible(!value);
    m_cancel->setText(value ? QStringLiteral("Schließen") : QStringLiteral("Abbrechen"));
    applyLocks();
}

void fFIBUSTAPELDetails::applyLocks()
{
    // The period is the new batch's alone: once bookings may stand in it, it stays.
    const bool periodOpen = !ReadOnly() && m_batch && m_batch->Status() == pattern::StatusNew;
    for (basisTextbox *date : {m_fields.txtVON, m_fields.txtBIS}) {
        date->setReadOnly(!periodOpen);
        date->setFocusPolicy(periodOpen ? Qt::StrongFocus : Qt::NoFocus);
    }
}

bool fFIBUSTAPELDetails::periodChecks()
{
    if (!m_year || !m_batch || m_batch->Status() != pattern::StatusNew)
        return true;
    const QDate yearVon = m_year->VON().date();
    const QDate yearBis = m_year->BIS().date();
    QDate von;
    for (basisTextbox *field : {m_fields.txtVON, m_fields.txtBIS}) {
        if (!conv::IsDate(field->Text()))
            continue;
        const QDate date = conv::CDate(field->Text()).date();
        if (date < yearVon || date > yearBis) {
            hint(QStringLiteral("Das Datum liegt ausserhalb des Buchungsjahres, bitte korrigieren Sie Ihre Eingabe"));
            field->setFocus();
            return false;
        }
        if (field == m_fields.txtVON)
            von = date;
        else if (von.isValid() && date < von) {
            hint(QStringLiteral("Das BIS Datum liegt vor dem VON Datum, bitte korrigieren Sie Ihre Eingabe"));
            field->setFocus();
            return false;
        }
    }
    return true;
}

} // namespace accounting::batches
