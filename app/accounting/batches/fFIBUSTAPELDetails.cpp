/*
 * Lets the user edit one batch's master data or, in read-only mode, just look at it. The bindings
 * tie the text fields to the batch's properties, while the form runs the period checks and calls
 * back after a save. setParentObj has to hand over batch and year first, because the locks, the
 * checks and the number message all depend on them and do nothing useful without them. Whether the
 * batch is still new decides most of the behaviour: only then is a number proposed, the period
 * open and the period checked.
 */
#include "accounting/batches/fFIBUSTAPELDetails.h"

#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "controls/DialogButtons.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/FieldTable.h"
#include "forms/Layout.h"
#include "forms/NextField.h"
#include "platform/BasicConversions.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace accounting::batches {

namespace {

// NR and Buchungsjahr are read-only for good, since the program supplies both. VON and BIS carry
// no ReadOnly flag here because their lock depends on the batch's status; applyLocks sets it each
// time.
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

// txtNOTIZ has a binding but no row here: it is a multi-line control, not a basisTextbox, and the
// constructor builds it by hand.
const forms::FieldRow<fFIBUSTAPELDetails::Fields> fFIBUSTAPELDetailsFields[] = {
    {FIELD(fFIBUSTAPELDetails, txtNR), {"Nummer:", 0, controls::fmtInteger, 1600}},
    {FIELD(fFIBUSTAPELDetails, txtNAME), {"Name:", 0, controls::fmtText, 1600}},
    {FIELD(fFIBUSTAPELDetails, txtVON), {"von:", 10, controls::fmtDate, 1600}},
    {FIELD(fFIBUSTAPELDetails, txtBIS), {"bis:", 10, controls::fmtDate, 1600}},
    {FIELD(fFIBUSTAPELDetails, txtBUCHUNGSJAHR), {"Buchungsjahr", 0, controls::fmtText, 1600}},
};

void hint(const QString &text)
{
    platform::MsgBox(text, platform::vbInformation, QStringLiteral("Hinweis"));
}

} // namespace

// The note control is created without a parent in the initializer list and gets its owner, the
// group box, further down. The controls are made and named before the bindings that refer to them
// by name are handed to the binder.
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
    // The year is filled in by setParentObj and cannot be typed, so the field takes no focus and
    // the Tab key passes it by.
    m_fields.txtBUCHUNGSJAHR->setFocusPolicy(Qt::NoFocus);
    auto *note = new QGroupBox(QStringLiteral("Notiz"), details);
    m_notiz->setParent(note);
    // This name has to stay equal to the one in the bindings table, as the field is not made from
    // the field table.
    m_notiz->setObjectName(QStringLiteral("txtNOTIZ"));
    forms::column(note, {forms::wide(m_notiz)});
    auto *help = new platform::PlainLabel(
        QStringLiteral("Mit dieser Maske können Sie den einzelnen Stapel verwalten, bitte denken "
                       "Sie daran, dass die FETT gedruckten Felder Pflichtfelder sind und somit "
                       "eingetragen werden müssen."),
        details);
    help->setObjectName(QStringLiteral("lblBeschriftung"));
    help->setWordWrap(true);
    forms::column(details, {help, m_fields.txtNR, m_fields.txtNAME, m_fields.txtVON, m_fields.txtBIS,
                            m_fields.txtBUCHUNGSJAHR, forms::wide(note)});
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    // Both buttons are kept because setReadOnly changes them later: it hides the one and renames
    // the other.
    m_save = buttons.ok;
    m_cancel = buttons.cancel;
    forms::column(this, {forms::wide(tabs), buttons.row});
    resize(460, 420);

    m_binder.bind(fFIBUSTAPELDetailsBindings);
    form().addPage(m_binder);
    form().setFieldChecks([this] { return periodChecks(); });
    form().setAfterSave([this] { tellNumberTaken(); });
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUSTAPELDetails::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fFIBUSTAPELDetails::XX_Abbrechen);
}

// Prepares a new batch before the binder sees it, so that the proposed number and the year text
// are already in the item when the fields are filled. A saved batch passes through unchanged.
void fFIBUSTAPELDetails::setParentObj(const std::shared_ptr<clsFIBUSTAPELItem> &batch,
                                      const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &year)
{
    m_batch = batch;
    m_year = year;
    // Reset for every batch; otherwise a number shown for an earlier one could trigger the message
    // in tellNumberTaken for this one.
    m_shownNumber = 0;
    if (batch && year && batch->Status() == pattern::StatusNew) {
        // When no number can be proposed, m_shownNumber stays 0 and the comparison after the save
        // is skipped.
        if (batch->ProposeNumber())
            m_shownNumber = batch->NR();
        batch->setBuchungsjahr(year->YearText());
    }
    m_binder.setItem(batch);
    form().setItem(batch);
    // Comes last because the lock is worked out from m_batch and its status.
    applyLocks();
}

// Runs after a save and compares the number shown with the one the batch now has. With 12 shown
// and 13 stored the user reads both; with 12 and 12, or with 0 for a batch that was not new,
// nothing appears.
void fFIBUSTAPELDetails::tellNumberTaken() const
{
    // The number is drawn as the batch is written: another user's batch may have taken the one shown.
    if (m_shownNumber > 0 && m_batch && m_batch->NR() != m_shownNumber)
        hint(QStringLiteral("Die Stapelnummer %1 wurde inzwischen von einem anderen Benutzer vergeben. Der Stapel "
                            "wurde unter der Nummer %2 gespeichert.")
                 .arg(m_shownNumber)
                 .arg(m_batch->NR()));
}

void fFIBUSTAPELDetails::setReadOnly(bool value)
{
    // The base class takes the value first, since applyLocks asks ReadOnly() for it.
    EditDialog::setReadOnly(value);
    m_save->setVisible(!value);
    m_cancel->setText(value ? QStringLiteral("Schließen") : QStringLiteral("Abbrechen"));
    applyLocks();
}

// Called both when the batch changes and when the read-only mode changes, so the two setters may
// come in either order. Without a batch the period is locked.
void fFIBUSTAPELDetails::applyLocks()
{
    // The period is the new batch's alone: once bookings may stand in it, it stays.
    const bool periodOpen = !ReadOnly() && m_batch && m_batch->Status() == pattern::StatusNew;
    for (basisTextbox *date : {m_fields.txtVON, m_fields.txtBIS}) {
        date->setReadOnly(!periodOpen);
        // A locked date also gives up the focus, so that Tab does not stop in a field that takes
        // no input.
        date->setFocusPolicy(periodOpen ? Qt::StrongFocus : Qt::NoFocus);
    }
}

// Checks what stands in the fields, not what the batch holds. At the first violation it tells the
// user, puts the cursor in the field concerned and returns false. In a year from 01.01. to 31.12.,
// a period from 01.03. to 28.02. passes the year check for both dates and then fails on the order;
// a period of a single day passes.
bool fFIBUSTAPELDetails::periodChecks()
{
    // The period of a saved batch is locked, so there is nothing the user could correct.
    if (!m_year || !m_batch || m_batch->Status() != pattern::StatusNew)
        return true;
    const QDate yearVon = m_year->VON().date();
    const QDate yearBis = m_year->BIS().date();
    QDate von;
    // VON must come before BIS: the order check on BIS uses the start date that the first pass
    // stored.
    for (basisTextbox *field : {m_fields.txtVON, m_fields.txtBIS}) {
        // Text that is no date is passed over here. If that is VON, `von` stays invalid and BIS is
        // checked against the year alone.
        if (!conv::IsDate(field->Text()))
            continue;
        const QDate date = conv::CDate(field->Text()).date();
        // Both ends belong to the year: its first and its last day are accepted.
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
