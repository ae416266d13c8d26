/*
 * Runs the entry of bookings for one batch: it builds the fields, labels and grid, shows the
 * booking chosen and takes what is typed to the store. setParentObj receives the collection,
 * XX_DataToFormGrid sees to it that a new line stands at its end, and XX_DataToFormForm loads the
 * booking at m_position, counted from 1, into the fields. Buchen and Beenden hand over to m_form,
 * which calls back into DataToBapi, formChecks, writeBooking, afterForm and bookingGone as the
 * constructor wired them. Three flags steer these callbacks: m_filling mutes the reactions to
 * fields the code itself fills, m_saving holds back reading stored rows, and m_closing sends the
 * callbacks to finishClosing.
 */
#include "accounting/entry/bapiFIBUSTAPELBUCHUNGEN.h"

#include "accounting/entry/BookingAmounts.h"
#include "accounting/entry/EntryKeys.h"
#include "accounting/entry/EntryReads.h"
#include "accounts/cashbook/CashAccounting.h"
#include "accounts/cashbook/CashBoxHandOver.h"
#include "accounts/cashbook/CashFields.h"
#include "controls/basisTextbox.h"
#include "controls/basisTextboxRules.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZEItem.h"
#include "fibu/posting/CashBookReturn.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/Layout.h"
#include "forms/NextField.h"
#include "forms/TypedAmount.h"
#include "lists/CollectionSource.h"
#include "pattern/CollectionBase.h"
#include "pattern/DataContext.h"
#include "platform/BasicConversions.h"
#include "platform/clsError.h"
#include "platform/clsErrors.h"
#include "platform/DataGrid.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "shell/ErrorSink.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/members/clsHISTORY.h"

#include <algorithm>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>

namespace accounting::entry {

namespace {

// One name for the widget, the binder and the edit form, so the three cannot drift apart.
const QString entryObject = QStringLiteral("bapiFIBUSTAPELBUCHUNGEN");

// The fields whose values the binder takes; the money and member fields are the form's own (DataToBapi).
const forms::Binding bookingEntryBindings[] = {
    {.control = "txtBELEG_DAT",
     .property = clsFIBUBUCHUNGENItem::Prop::BELEG_DAT,
     .format = forms::Format::Date,
     .flags = forms::Required},
    {.control = "txtBELEG_NR", .property = clsFIBUBUCHUNGENItem::Prop::BELEG_NR, .format = forms::Format::Integer},
    {.control = "txtBUCHTEXT", .property = clsFIBUBUCHUNGENItem::Prop::BUCHTEXT, .flags = forms::Required},
};

// Describes one input field. The table of these rows drives the creation of the fields, the test
// for changes, the tab order and the reset of the dirty flags, so a field added there takes part
// in all four.
struct EntryFieldRow
{
    // A pointer to a member, not to a widget: the table is constant and shared by every entry, and
    // each entry finds its own field through m_fields.*row.box.
    basisTextbox *bapiFIBUSTAPELBUCHUNGEN::Fields::*box;
    const char *name;
    const char *caption;
    int input;
    // Null sets no limit on the characters: buildForm then leaves out the call to setAllowedChars.
    const char *allowed;
};

// Makes the pointer and the name string from the same word, so a field cannot carry another
// field's name. The control names in bookingEntryBindings are spelled the same way and must change
// together with a renamed member.
#define ENTRY_FIELD(member) &bapiFIBUSTAPELBUCHUNGEN::Fields::member, #member
// In the order of the Enter chain.
const EntryFieldRow entryFieldRows[] = {
    {ENTRY_FIELD(txtBELEG_DAT), "Belegdatum", controls::fmtDate, nullptr},
    {ENTRY_FIELD(txtBELEG_NR), "Belegnummer", controls::fmtText, "0123456789+-"},
    {ENTRY_FIELD(txtBUCHTEXT), "Buchungstext", controls::fmtText, nullptr},
    {ENTRY_FIELD(txtBETRAG), "Betrag", controls::fmtText, "0123456789,.+-"},
    {ENTRY_FIELD(txtKONTO), "Konto", controls::fmtInteger, nullptr},
    {ENTRY_FIELD(txtKostenstelle1), "Kostenstelle", controls::fmtInteger, nullptr},
    {ENTRY_FIELD(txtKostentraeger1), "Kostenträger", controls::fmtInteger, nullptr},
    {ENTRY_FIELD(txtGEGENKONTO), "Gegenkonto", controls::fmtInteger, nullptr},
    {ENTRY_FIELD(txtKostenstelle2), "Kostenstelle", controls::fmtInteger, nullptr},
    {ENTRY_FIELD(txtKostentraeger2), "Kostenträger", controls::fmtInteger, nullptr},
    {ENTRY_FIELD(txtID_STEUER), "Steuer", controls::fmtInteger, nullptr},
    {ENTRY_FIELD(txtMitgliedsnummer), "Mitgliedsnummer", controls::fmtInteger, nullptr},
    {ENTRY_FIELD(txtBuchungsart), "Buchungsart", controls::fmtChoice, nullptr},
    {ENTRY_FIELD(txtBJOURNAL), "Beitragsschlüssel", controls::fmtChoice, nullptr},
    {ENTRY_FIELD(txtRECHNUNG), "Rechnung", controls::fmtChoice, nullptr},
    {ENTRY_FIELD(txtSPENDE), "Spendenschlüssel", controls::fmtChoice, nullptr},
};
#undef ENTRY_FIELD

// The parent owns the label, so the pointers kept in m_labels are not deleted by hand.
QLabel *entryLabel(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *label = new platform::PlainLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Right alignment with a common minimum width lets amounts of different length end at the same
// edge, one above the other.
QLabel *amountLabel(QWidget *parent, const char *name)
{
    QLabel *label = entryLabel(parent, name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(110);
    return label;
}

// The labels of an account or the tax in their frame: name, amount, currency, side.
QFrame *labelFrame(QWidget *parent, QLabel *name, QLabel *amount, QLabel *currency, QLabel *side)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    name->setMinimumWidth(180);
    // The labels arrive as children of the entry; setting the layout makes the frame their parent,
    // so they move and hide with it. The margins can be set only afterwards, because the frame has
    // no layout before.
    frame->setLayout(forms::row({forms::wide(name), amount, currency, side}));
    frame->layout()->setContentsMargins(6, 1, 6, 1);
    return frame;
}

// The batch item that owns the bookings, as its list holds it.
pattern::ItemPtr heldBatch(const std::shared_ptr<clsFIBUBUCHUNGEN> &bookings)
{
    // The bookings know their batch only by a plain pointer, which keeps nothing alive. The search
    // through the batch list finds the shared pointer to the same object; the result is null
    // without bookings, without an owner item or when the owner belongs to no list.
    const auto *owner = bookings ? dynamic_cast<const pattern::ItemBase *>(bookings->Parent()) : nullptr;
    const pattern::CollectionBase *list = owner ? owner->ParentCollection() : nullptr;
    if (!list)
        return nullptr;
    const auto &batches = list->items();
    // Compared by address, not by ID: a batch read anew as another object does not match, even
    // when it stands for the same row. setParentObj deals with that case.
    const auto found = std::find_if(batches.begin(), batches.end(),
                                    [owner](const pattern::ItemPtr &batch) { return batch.get() == owner; });
    return found != batches.end() ? *found : nullptr;
}

} // namespace

// The order in the body matters: buildForm creates the widgets that connectFields and the binder
// then refer to. The callbacks given to the form capture this entry, and the form is its member,
// so they do not outlive it.
bapiFIBUSTAPELBUCHUNGEN::bapiFIBUSTAPELBUCHUNGEN(QWidget *parent)
    : QWidget(parent), m_binder(*this, entryObject), m_form(entryObject, this, [this](bool saved) { afterForm(saved); })
{
    setObjectName(entryObject);
    buildForm();
    connectFields();
    m_binder.bind(bookingEntryBindings);
    m_form.addPage(m_binder);
    m_form.addPage([this] { return DataToBapi(); },
                   [this] {
                       // Goes through the whole table, the fields of the binder included, so a
                       // single touched field is enough to make the form count as changed.
                       for (const EntryFieldRow &row : entryFieldRows)
                           if ((m_fields.*row.box)->IsDirty())
                               return true;
                       return false;
                   });
    m_form.setFieldChecks([this] { return formChecks(); });
    m_form.setGoToField([this](const QString &key) { GoToField(key); });
    m_form.setRefusedOverwrite(forms::EditForm::RefusedOverwrite::Closes);
    m_form.setWrite([this] { writeBooking(); });
    m_form.setOnRowGone([this] { bookingGone(); });
    // Starts with no side chosen, the same state XX_DataToFormForm gives a booking whose
    // HABEN_SOLL is neither "H" nor "S".
    XX_ChangeKonten(QStringLiteral("Leer"));
}

// The count is tested first because items are numbered from 1: in an empty collection there is no
// last item to ask for its status.
bapiFIBUSTAPELBUCHUNGEN::~bapiFIBUSTAPELBUCHUNGEN()
{
    // An unsaved new line does not outlive the entry.
    if (m_bookings && m_bookings->CountAll() > 0 &&
        m_bookings->Item(m_bookings->CountAll())->Status() == pattern::StatusNew)
        m_bookings->Remove(m_bookings->CountAll());
}

void bapiFIBUSTAPELBUCHUNGEN::buildForm()
{
    using accounts::cashbook::cashField;
    for (const EntryFieldRow &row : entryFieldRows) {
        // One assignment fills the place in m_fields and the local pointer. Everything below that
        // uses m_fields relies on this loop having gone through the whole table first.
        basisTextbox *field = m_fields.*row.box = cashField(this, row.name, row.caption, row.input);
        if (row.allowed)
            field->setAllowedChars(QLatin1String(row.allowed));
        field->setIndentation(2250);
    }
    Fields &f = m_fields;
    Labels &l = m_labels;
    for (basisTextbox *field : {f.txtBETRAG, f.txtKONTO, f.txtGEGENKONTO})
        field->setAlignment(Qt::AlignRight);
    for (basisTextbox *field : {f.txtBELEG_DAT, f.txtBUCHTEXT, f.txtBETRAG, f.txtKONTO, f.txtGEGENKONTO})
        field->setNotNull(true);
    // Fields without a look-up have no button.
    for (basisTextbox *field : {f.txtBELEG_NR, f.txtBETRAG, f.txtBuchungsart})
        field->setButtonCaption(QString());
    // Four characters limit a typed account number to 9999; the contra account below has the same
    // limit.
    f.txtKONTO->setMaxLength(4);
    f.txtGEGENKONTO->setMaxLength(4);
    f.txtBuchungsart->setTyp(1);
    // The choices come as one string with semicolons between them, so a kind added to
    // memberBookingKinds must not contain a semicolon itself.
    f.txtBuchungsart->setComboBoxItems(memberBookingKinds);
    m_chkBelegnummerAuto = new QCheckBox(QStringLiteral("automatisch hochzählen"), this);
    m_chkBelegnummerAuto->setObjectName(QStringLiteral("chkBelegnummerAuto"));
    const auto fixSwitch = [this](const char *name) {
        auto *box = new QCheckBox(this);
        box->setObjectName(QLatin1String(name));
        box->setToolTip(QStringLiteral("Konto für den ganzen Stapel festhalten"));
        return box;
    };
    // The values follow the order of the struct's fields. The four null places belong to the
    // labels for name, sum, currency and side, which do not exist yet; they are put in below, once
    // the labels are made.
    m_konto = {f.txtKONTO, f.txtKostenstelle1,      f.txtKostentraeger1, nullptr, nullptr, nullptr,
               nullptr,    fixSwitch("chkKontoFix")};
    m_gegenkonto = {f.txtGEGENKONTO, f.txtKostenstelle2,           f.txtKostentraeger2, nullptr, nullptr, nullptr,
                    nullptr,         fixSwitch("chkGegenkontoFix")};

    l.lblZeitraum = entryLabel(this, "lblZeitraum");
    l.lblAbrechnungsnummer = entryLabel(this, "lblAbrechnungsnummer");
    l.lblLFD_NR = entryLabel(this, "lblLFD_NR");
    l.lblBetragWKZ = entryLabel(this, "lblBetragWKZ", QStringLiteral("€"));
    l.lblInformation = entryLabel(this, "lblInformation");
    l.lblKONTOBEZ = entryLabel(this, "lblKONTOBEZ");
    l.lblKONTOSUM = amountLabel(this, "lblKONTOSUM");
    l.lblKONTOWKZ = entryLabel(this, "lblKONTOWKZ");
    l.lblKontoSOLLHABEN = entryLabel(this, "lblKontoSOLLHABEN");
    l.lblGEGENKONTOBEZ = entryLabel(this, "lblGEGENKONTOBEZ");
    l.lblGEGENKONTOSUM = amountLabel(this, "lblGEGENKONTOSUM");
    l.lblGEGENKONTOWKZ = entryLabel(this, "lblGEGENKONTOWKZ");
    l.lblGegenkontoSOLLHABEN = entryLabel(this, "lblGegenkontoSOLLHABEN");
    l.lblSTEUERPROZ = entryLabel(this, "lblSTEUERPROZ");
    l.lblSTEUERBETRAG = amountLabel(this, "lblSTEUERBETRAG");
    l.lblSTEUERWKZ = entryLabel(this, "lblSTEUERWKZ");
    l.lblSteuerSOLLHABEN = entryLabel(this, "lblSteuerSOLLHABEN");
    l.lblMitglied = entryLabel(this, "lblMitglied");
    l.lblIDMITGLIED = entryLabel(this, "lblIDMITGLIED");
    l.lblADR_INR = entryLabel(this, "lblADR_INR");
    l.lblSUMMESOLL = amountLabel(this, "lblSUMMESOLL");
    l.lblSUMMEHABEN = amountLabel(this, "lblSUMMEHABEN");
    l.lblSUMMEBUCHUNGEN = entryLabel(this, "lblSUMMEBUCHUNGEN");
    // These two labels have no place in the layout. Left visible, they would lie in the top left
    // corner of the entry, over the other widgets.
    l.lblIDMITGLIED->hide();
    l.lblADR_INR->hide();
    // Of the member's link fields one shows at a time, the dues key's until a booking kind chooses another: the form
    // never asks for the width of all three beside each other.
    f.txtRECHNUNG->hide();
    f.txtSPENDE->hide();
    m_konto.bez = l.lblKONTOBEZ;
    m_konto.sum = l.lblKONTOSUM;
    m_konto.wkz = l.lblKONTOWKZ;
    m_konto.sollHaben = l.lblKontoSOLLHABEN;
    m_gegenkonto.bez = l.lblGEGENKONTOBEZ;
    m_gegenkonto.sum = l.lblGEGENKONTOSUM;
    m_gegenkonto.wkz = l.lblGEGENKONTOWKZ;
    m_gegenkonto.sollHaben = l.lblGegenkontoSOLLHABEN;

    // The captions are read as UTF-8 because of umlauts as in "Löschen"; the object names are
    // plain ASCII, for which Latin-1 is enough.
    const auto button = [this](const char *name, const char *caption) {
        auto *command = new QPushButton(QString::fromUtf8(caption), this);
        command->setObjectName(QLatin1String(name));
        enterPresses(*command);
        return command;
    };
    m_cmdBuchen = button("cmdBuchen", "Buchen");
    m_cmdLoeschen = button("cmdLoeschen", "Löschen");
    m_cmdBeenden = button("cmdBeenden", "Beenden");
    m_cmdBuchtextErstellen = button("cmdBuchtextErstellen", "Buchungstext erstellen");
    m_grid = new platform::DataGrid(this);
    m_grid->setObjectName(QStringLiteral("GridEX"));
    setUpBookingGrid(*m_grid);
    m_grid->setMinimumHeight(160);
    buildPopup();

    auto *totals = new QFrame(this);
    totals->setObjectName(QStringLiteral("picBack"));
    totals->setFrameShape(QFrame::StyledPanel);
    totals->setLayout(forms::row({l.lblSUMMEBUCHUNGEN, forms::stretch, l.lblSUMMESOLL, l.lblSUMMEHABEN}));

    forms::column(
        this,
        {forms::row({forms::wide(f.txtBELEG_DAT), forms::stretch, "Abrechnungs-Nr.:", l.lblAbrechnungsnummer}),
         forms::row({forms::wide(f.txtBELEG_NR), m_chkBelegnummerAuto, forms::stretch, "Zeitraum:", l.lblZeitraum}),
         forms::row({forms::stretch, "laufende Nummer:", l.lblLFD_NR}), f.txtBUCHTEXT,
         forms::row({forms::wide(f.txtBETRAG), l.lblBetragWKZ, forms::wide(l.lblInformation)}),
         forms::row({forms::wide(f.txtKONTO), m_konto.fix,
                     labelFrame(this, l.lblKONTOBEZ, l.lblKONTOSUM, l.lblKONTOWKZ, l.lblKontoSOLLHABEN)}),
         forms::row({forms::wide(f.txtKostenstelle1), forms::wide(f.txtKostentraeger1)}),
         forms::row(
             {forms::wide(f.txtGEGENKONTO), m_gegenkonto.fix,
              labelFrame(this, l.lblGEGENKONTOBEZ, l.lblGEGENKONTOSUM, l.lblGEGENKONTOWKZ, l.lblGegenkontoSOLLHABEN)}),
         forms::row({forms::wide(f.txtKostenstelle2), forms::wide(f.txtKostentraeger2)}),
         forms::row({forms::wide(f.txtID_STEUER),
                     labelFrame(this, l.lblSTEUERPROZ, l.lblSTEUERBETRAG, l.lblSTEUERWKZ, l.lblSteuerSOLLHABEN)}),
         forms::row({forms::wide(f.txtMitgliedsnummer), forms::wide(l.lblMitglied)}),
         forms::row({forms::wide(f.txtBuchungsart), forms::wide(f.txtBJOURNAL), forms::wide(f.txtRECHNUNG),
                     forms::wide(f.txtSPENDE)}),
         forms::row({m_cmdBuchen, m_cmdLoeschen, m_cmdBeenden, forms::stretch, m_cmdBuchtextErstellen}),
         forms::wide(m_grid), totals});
    // The Enter chain and Tab follow the fields in their order, then the buttons: each field's input (and the line
    // of a combo field); a field's pick button takes no focus (F4 presses it).
    std::vector<QWidget *> chain;
    for (const EntryFieldRow &row : entryFieldRows) {
        basisTextbox *field = m_fields.*row.box;
        chain.push_back(field->input());
        // An editable combo box has an inner line that takes the focus itself, so both go into the
        // chain. A combo box that cannot be edited has no such line and adds one link only.
        if (QComboBox *combo = field->comboBox(); combo && combo->lineEdit())
            chain.push_back(combo->lineEdit());
        if (field == f.txtBELEG_NR)
            chain.push_back(m_chkBelegnummerAuto);
    }
    for (QWidget *command : {static_cast<QWidget *>(m_cmdBuchen), static_cast<QWidget *>(m_cmdLoeschen),
                             static_cast<QWidget *>(m_cmdBeenden), static_cast<QWidget *>(m_grid)})
        chain.push_back(command);
    // Links neighbours pair by pair from the front: for the fields A, B and C it sets A before B,
    // then B before C. Starting at 1 also keeps an empty or single chain from being read out of
    // range.
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // Click focus lets Tab pass over the switches while the mouse still reaches them, so fast
    // typing runs from field to field.
    for (QCheckBox *box : {m_chkBelegnummerAuto, m_konto.fix, m_gegenkonto.fix})
        box->setFocusPolicy(Qt::ClickFocus);
}

clsFIBUApplication *bapiFIBUSTAPELBUCHUNGEN::root() const
{
    return accounts::cashbook::accountingRoot();
}

// Asked for at each call and not kept, so a change of year in the program is seen at once. Callers
// must expect null, both without an accounting root and without a year.
std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> bapiFIBUSTAPELBUCHUNGEN::year() const
{
    clsFIBUApplication *accounting = root();
    return accounting ? accounting->MyBuchungsjahr() : nullptr;
}

std::shared_ptr<clsFIBUMANDANTENItem> bapiFIBUSTAPELBUCHUNGEN::client() const
{
    clsFIBUApplication *accounting = root();
    return accounting ? accounting->MyMandant() : nullptr;
}

// Tells whether leaving a field may be checked. The checks would look up accounts in the client
// and year the program has open now: if the entry was filled for client 1 and the program has
// moved to client 2, the answer is false. An m_ownJahr of 0 means no client and year were noted,
// and nothing is compared.
bool bapiFIBUSTAPELBUCHUNGEN::judgesFieldLeft() const
{
    if (m_filling)
        return false;
    if (m_ownJahr == 0)
        return true;
    const auto current = year();
    const auto owner = client();
    return current && owner && current->JAHR() == m_ownJahr && owner->NR() == m_ownClient;
}

// Null without bookings or when their parent is no batch item, so each caller tests it. The
// pointer does not own the batch; m_batch is what the entry holds it by.
clsFIBUSTAPELItem *bapiFIBUSTAPELBUCHUNGEN::batch() const
{
    return m_bookings ? dynamic_cast<clsFIBUSTAPELItem *>(m_bookings->Parent()) : nullptr;
}

// Positions count from 1, so a position of 0 means that no booking is chosen and gives null.
std::shared_ptr<clsFIBUBUCHUNGENItem> bapiFIBUSTAPELBUCHUNGEN::currentBooking() const
{
    return m_bookings && m_position >= 1 ? m_bookings->Item(m_position) : nullptr;
}

void bapiFIBUSTAPELBUCHUNGEN::setParentObj(std::shared_ptr<clsFIBUBUCHUNGEN> bookings)
{
    // The batch list may have read its batches anew since the entry took its batch: the batch the entry holds
    // already is kept for bookings of that batch, never let go while they still name it.
    pattern::ItemPtr owner = heldBatch(bookings);
    if (!owner && m_batch && bookings && bookings->Parent() == m_batch.get())
        owner = m_batch;
    // The old collection is let go before m_batch is replaced, while the batch it names as its
    // parent is still held. The other order could free the batch under bookings that point to it.
    m_bookings = std::move(bookings);
    m_batch = std::move(owner);
    // Must follow the assignment above: the watch is built on the context of the new collection,
    // and with none the old watch is simply dropped.
    followStoredBookings();
    if (!m_bookings) {
        // Binder and form let go of their booking before the fields are emptied, so the cleared
        // texts belong to no booking.
        m_binder.setItem(nullptr);
        m_form.setItem(nullptr);
        XX_ClearForm();
        return;
    }
    m_commercialComma = forms::typesCommercialComma(basAllgemein::currentApplication());
    const auto ownClient = client();
    // The client's switches (member links, taxes, cost objects) as stored now: another program may have changed
    // them since this one read the client.
    if (const pattern::CollectionBase *clients = ownClient ? ownClient->ParentCollection() : nullptr)
        clients->ReadAgain(*ownClient);
    const auto current = year();
    // Noted together or not at all: if the client or the year is missing, both stay 0, and
    // judgesFieldLeft then has no owner to compare with.
    m_ownClient = ownClient && current ? ownClient->NR() : 0;
    m_ownJahr = ownClient && current ? current->JAHR() : 0;
    if (current)
        m_costNames = costNamesOf(*current);
    m_autoNumber = true;
    XX_DataToFormGrid();
    // The new line is the last item and m_position already points at it. A report of this row from
    // the grid therefore ends in gridRowChosen without effect, and the form has to be loaded here.
    if (m_bookings->CountAll() > 0) {
        m_grid->setRow(m_grid->RowOfItem(m_bookings->CountAll()));
        XX_DataToFormForm();
    }
}

void bapiFIBUSTAPELBUCHUNGEN::setReadOnly(bool value)
{
    // The design keeps only the kind and dues-key fields locked, whatever the flag.
    m_readOnly = value;
    m_fields.txtBuchungsart->setReadOnly(true);
    m_fields.txtBJOURNAL->setReadOnly(true);
}

bool bapiFIBUSTAPELBUCHUNGEN::IsDirty() const
{
    return m_form.IsDirty();
}

qint32 bapiFIBUSTAPELBUCHUNGEN::CurrentColIndex() const
{
    return m_grid->CurrentColIndex();
}

// Turns the key of a refused value into the field that shows it, whatever the case of the key.
// Debit and credit amount share one field, and "id_bjournal" means the dues key or the invoice,
// whichever is shown. The test is isHidden, not isVisible, because before the window opens no
// field counts as visible although none was hidden.
void bapiFIBUSTAPELBUCHUNGEN::GoToField(const QString &name)
{
    const QString key = name.toLower();
    const Fields &f = m_fields;
    basisTextbox *target = nullptr;
    if (key == QStringLiteral("beleg_dat"))
        target = f.txtBELEG_DAT;
    else if (key == QStringLiteral("buchtext"))
        target = f.txtBUCHTEXT;
    else if (key == QStringLiteral("betrag") || key == QStringLiteral("betragsoll") ||
             key == QStringLiteral("betraghaben"))
        target = f.txtBETRAG;
    else if (key == QStringLiteral("konto"))
        target = f.txtKONTO;
    else if (key == QStringLiteral("gegenkonto"))
        target = f.txtGEGENKONTO;
    else if (key == QStringLiteral("steuerkonto"))
        target = f.txtID_STEUER;
    else if (key == QStringLiteral("buchungsart"))
        target = f.txtBuchungsart;
    else if (key == QStringLiteral("id_bjournal"))
        target = !f.txtBJOURNAL->isHidden() ? f.txtBJOURNAL : (!f.txtRECHNUNG->isHidden() ? f.txtRECHNUNG : nullptr);
    else if (key == QStringLiteral("id_spende"))
        target = !f.txtSPENDE->isHidden() ? f.txtSPENDE : nullptr;
    else if (key == QStringLiteral("mitgliedsnummer"))
        target = f.txtMitgliedsnummer;
    // An unknown key, or a link whose field is hidden, leaves the focus where it is.
    if (target)
        target->setFocus();
}

void bapiFIBUSTAPELBUCHUNGEN::XX_DataToFormGrid()
{
    if (!m_bookings)
        return;
    // While the entry fills itself, leaving a field checks nothing.
    const QScopedValueRollback filling(m_filling, true);
    // Three cases keep a new line at the end. An empty collection gets a first line dated at the
    // start of the batch; after a stored booking a new line is added that takes over its values; a
    // new line that is already there stays untouched, with what it holds.
    const qint32 lines = m_bookings->CountAll();
    const auto last = lines > 0 ? m_bookings->Item(lines) : nullptr;
    if (!last) {
        const auto line = m_bookings->Add(pattern::StatusNew);
        if (const clsFIBUSTAPELItem *owner = batch())
            line->setBELEG_DAT(conv::dateTime(owner->VON().date()));
        // Counting up starts at the first voucher; without it the number is typed.
        line->setBELEG_NR(m_autoNumber ? 1 : 0);
        line->setLFD_NR(1);
    } else if (last->Status() != pattern::StatusNew) {
        const auto line = m_bookings->Add(pattern::StatusNew);
        line->setBELEG_DAT(last->BELEG_DAT());
        line->setBUCHTEXT(last->BUCHTEXT());
        line->setKONTO(last->KONTO());
        line->setGEGENKONTO(last->GEGENKONTO());
        // The cost objects stay for the next booking unless the account names its own (shown when it is loaded).
        line->setnr_kostenstelle1(last->nr_kostenstelle1());
        line->setnr_kostentraeger1(last->nr_kostentraeger1());
        line->setnr_kostenstelle2(last->nr_kostenstelle2());
        line->setnr_kostentraeger2(last->nr_kostentraeger2());
        // With counting on, voucher 17 is followed by 18; with it off, 17 is offered again, as for
        // several bookings on one voucher.
        line->setBELEG_NR(last->BELEG_NR() + (m_autoNumber ? 1 : 0));
        const clsFIBUSTAPELItem *owner = batch();
        // The running number is asked for by the ID of the batch; without a batch there is nothing
        // to count in, and it stays 0.
        line->setLFD_NR(owner ? m_bookings->GetlfdBelegnummer(owner->ID()) : 0);
    }
    m_position = m_bookings->CountAll();
    refreshGridAndTotals();
    // Moving the focus makes another field lose it. This still happens under the filling guard, so
    // that field is not judged.
    m_fields.txtBELEG_DAT->setFocus();
}

void bapiFIBUSTAPELBUCHUNGEN::refreshGridAndTotals()
{
    // The guard puts back the value it found, not false: called from a method that is itself
    // filling, it leaves m_filling set when it ends.
    const QScopedValueRollback filling(m_filling, true);
    const auto *shown =
        m_grid->Source() ? dynamic_cast<const lists::CollectionSource *>(m_grid->Source().get()) : nullptr;
    // A grid that already shows this collection only reads its rows again. On the first call and
    // after a change of batch the source is another one, and the grid is set up anew.
    if (shown && shown->collection() == m_bookings)
        m_grid->Refetch();
    else
        showBookings(*m_grid, m_bookings, m_costNames);
    Labels &l = m_labels;
    const clsFIBUSTAPELItem *owner = batch();
    // Without a batch there is no ID to add up for, and the total labels keep their last texts.
    if (!m_bookings || !owner)
        return;
    l.lblSUMMESOLL->setText(m_bookings->Kontostand(0, QStringLiteral("SOLL"), owner->ID()).toText());
    l.lblSUMMEHABEN->setText(m_bookings->Kontostand(0, QStringLiteral("HABEN"), owner->ID()).toText());
    l.lblSUMMEBUCHUNGEN->setText(bookingCountText(m_bookings->CountAll()));
}

// The policy is set on the field and on its inner input, because the input is what takes the
// focus. Changing only one would let Tab still stop in a locked field, or pass over an open one.
void bapiFIBUSTAPELBUCHUNGEN::lockField(basisTextbox *field, bool locked)
{
    field->setReadOnly(locked);
    field->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    if (QWidget *input = field->input())
        input->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
}

void bapiFIBUSTAPELBUCHUNGEN::applyClientSwitches()
{
    const auto current = client();
    // Without a client the three switches read as off, so the member, tax and cost fields are
    // locked, not opened.
    const bool memberLinks = current && current->KZBU_OP();
    const bool taxes = current && current->KZBU_UST();
    const bool costs = current && current->KZBU_KOST();
    const Fields &f = m_fields;
    m_labels.lblBetragWKZ->setText(current && !current->WKZ().isEmpty() ? current->WKZ() : QStringLiteral("€"));
    lockField(f.txtMitgliedsnummer, !memberLinks);
    lockField(f.txtBuchungsart, true);
    lockField(f.txtBJOURNAL, true);
    lockField(f.txtID_STEUER, !taxes);
    for (basisTextbox *cost : {f.txtKostenstelle1, f.txtKostentraeger1, f.txtKostenstelle2, f.txtKostentraeger2})
        lockField(cost, !costs);
}

void bapiFIBUSTAPELBUCHUNGEN::XX_DataToFormForm()
{
    if (!m_bookings)
        return;
    // No position yet means the last item, which is the new line once XX_DataToFormGrid has run.
    if (m_position < 1)
        m_position = m_bookings->CountAll();
    Labels &l = m_labels;
    const Fields &f = m_fields;
    if (const clsFIBUSTAPELItem *owner = batch()) {
        l.lblAbrechnungsnummer->setText(QString::number(owner->NR()));
        l.lblZeitraum->setText(owner->Zeitraum());
    } else {
        l.lblAbrechnungsnummer->setText(QStringLiteral("?"));
    }
    const auto booking = currentBooking();
    // Handed over before the test for null, so that binder and form do not go on holding the
    // booking shown before.
    m_binder.setItem(booking);
    m_form.setItem(booking);
    if (!booking)
        return;
    const QScopedValueRollback filling(m_filling, true);
    m_amountAwaitsSide = false;
    // Emptied first because member links are loaded further down only for a booking that has a
    // member; otherwise those of the booking shown before would remain.
    clearMember();
    applyClientSwitches();
    m_chkBelegnummerAuto->setChecked(m_autoNumber);
    for (Side which : {Side::Konto, Side::Gegenkonto}) {
        SideControls &controls = side(which);
        const clsFIBUSTAPELItem *owner = batch();
        // The batch can switch the lock on here but not off. A lock already set in the entry
        // survives a change of booking, since the batch receives the switches only in
        // finishClosing.
        if (owner && (which == Side::Konto ? owner->KZKONTOFIX() : owner->KZGEGENKONTOFIX()))
            controls.fixed = true;
        controls.fix->setChecked(controls.fixed);
        lockField(controls.konto, controls.fixed);
    }
    showRunningNumber(booking->LFD_NR());
    const auto key = booking->SteuersaetzeItem();
    const bool credit = booking->HABEN_SOLL() == QStringLiteral("H");
    // The booking's own side carries the gross amount and the other side the net. With HABEN_SOLL
    // "H", 119 in BETRAGHABEN and 100 in BETRAGSOLL give gross 119 and net 100; with another value
    // in HABEN_SOLL the two fields change places. typedOfStored then works out the amount to show
    // from both and the tax key.
    const money::Amount gross = money::Amount::fromDouble(credit ? booking->BETRAGHABEN() : booking->BETRAGSOLL());
    const money::Amount net = money::Amount::fromDouble(credit ? booking->BETRAGSOLL() : booking->BETRAGHABEN());
    f.txtBETRAG->setText(typedOfStored(gross, net, key.get()).toText());
    const struct
    {
        Side which;
        qint32 konto, kostenstelle, kostentraeger;
    } sides[] = {{Side::Konto, booking->KONTO(), booking->nr_kostenstelle1(), booking->nr_kostentraeger1()},
                 {Side::Gegenkonto, booking->GEGENKONTO(), booking->nr_kostenstelle2(), booking->nr_kostentraeger2()}};
    for (const auto &entry : sides) {
        SideControls &controls = side(entry.which);
        // Account numbers start at 1. For less, text and labels are emptied, and the cost objects
        // of that side are not loaded either.
        if (entry.konto < 1) {
            controls.konto->setText(QString());
            XX_SetKontoLabels(entry.which, QString());
            continue;
        }
        controls.konto->setText(QString::number(entry.konto));
        // Comes before the cost objects: selecting the account may fill the cost fields, and the
        // booking's own values are shown after that. A cost object of 0 leaves the field as the
        // account left it.
        XX_KontoAuswahlZusatz(entry.which, entry.konto);
        if (entry.kostenstelle > 0)
            showCost(controls.kostenstelle, 1, entry.kostenstelle);
        if (entry.kostentraeger > 0)
            showCost(controls.kostentraeger, 2, entry.kostentraeger);
    }
    if (!key) {
        f.txtID_STEUER->setText(QString());
        XX_SetSteuerLabel(nullptr);
    } else {
        f.txtID_STEUER->setText(QString::number(key->NR()));
        XX_SetSteuerLabel(key);
    }
    if (booking->ID_MITGLIED() > 0)
        loadMemberLinks(*booking);
    // "H" gives "Minus", "S" gives "Plus", and an empty or other value "Leer". The case of the
    // letter does not matter here.
    const QString sideWord = booking->HABEN_SOLL().toLower();
    XX_ChangeKonten(sideWord == QStringLiteral("h")   ? QStringLiteral("Minus")
                    : sideWord == QStringLiteral("s") ? QStringLiteral("Plus")
                                                      : QStringLiteral("Leer"));
    // Has to follow the filling, which can mark fields as changed. Otherwise a booking that was
    // merely looked at would count as edited.
    markFormClean();
    GoToField(QStringLiteral("Beleg_dat"));
}

// Clears both sources the form asks about changes: the flags of the fields and the state of the
// binder. With only one of them reset, the form would still count as changed.
void bapiFIBUSTAPELBUCHUNGEN::markFormClean()
{
    for (const EntryFieldRow &row : entryFieldRows)
        (m_fields.*row.box)->setIsDirty(false);
    m_binder.markSaved();
}

void bapiFIBUSTAPELBUCHUNGEN::showRunningNumber(double number)
{
    // Pads to five digits: 42 is shown as 00042, while 123456 appears in full. Decimal places of
    // the number are cut off.
    m_labels.lblLFD_NR->setText(QStringLiteral("%1").arg(qint64(number), 5, 10, QLatin1Char('0')));
}

// Empties widgets and leaves m_position and the collection as they are. A caller that has a
// booking to show loads it afterwards with XX_DataToFormForm.
void bapiFIBUSTAPELBUCHUNGEN::XX_ClearForm()
{
    const Fields &f = m_fields;
    m_labels.lblLFD_NR->clear();
    for (basisTextbox *field : {f.txtKONTO, f.txtGEGENKONTO, f.txtBETRAG, f.txtBELEG_DAT, f.txtBELEG_NR, f.txtBUCHTEXT,
                                f.txtID_STEUER, f.txtBuchungsart})
        field->setText(QString());
    // The keys go with the texts: an emptied cost or tax field names nothing a later save could store.
    for (basisTextbox *cost : {f.txtKostenstelle1, f.txtKostentraeger1, f.txtKostenstelle2, f.txtKostentraeger2})
        clearCost(cost);
    f.txtID_STEUER->setCaption2(QString());
    const Labels &l = m_labels;
    for (QLabel *label : {l.lblKONTOBEZ, l.lblKONTOSUM, l.lblKONTOWKZ, l.lblGEGENKONTOBEZ, l.lblGEGENKONTOSUM,
                          l.lblGEGENKONTOWKZ, l.lblSTEUERPROZ, l.lblSTEUERBETRAG, l.lblSTEUERWKZ})
        label->clear();
}

void bapiFIBUSTAPELBUCHUNGEN::gridRowChosen()
{
    const qint32 chosen = m_grid->CurrentColIndex();
    // Leaves out rows the code itself selects, rows that hold no booking and the row already
    // shown. Loading that last one again would overwrite what has been typed.
    if (m_filling || chosen < 1 || chosen == m_position)
        return;
    m_position = chosen;
    XX_ClearForm();
    XX_DataToFormForm();
}

bool bapiFIBUSTAPELBUCHUNGEN::Buchen()
{
    if (!currentBooking())
        return false;
    // Read before the save, because afterForm already creates the next line during it, and that
    // line's voucher number depends on this switch.
    m_autoNumber = m_chkBelegnummerAuto->isChecked();
    bool saved = false;
    {
        // The guards end with this block. If m_saving were still set below, showStoredBookings
        // would only put itself off again.
        const QScopedValueRollback saving(m_saving, true);
        const EntryReads step(*this, m_reads, EntryReads::Step::Booking);
        saved = m_form.save();
    }
    // The flag is reset before the rows are read, so a change reported during the reading can set
    // it again and is not lost.
    if (std::exchange(m_storedWaiting, false))
        showStoredBookings();
    return saved;
}

void bapiFIBUSTAPELBUCHUNGEN::writeBooking()
{
    const auto booking = currentBooking();
    if (!booking)
        return;
    // Only a stored booking that was changed needs the question; a new one is written at once.
    // "No" is the default button, brings back the old values and writes nothing.
    if (booking->Status() == pattern::StatusChanged &&
        platform::MsgBox(QStringLiteral("Sind Sie sicher, dass Sie die selektierte Buchung ändern wollen?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes) {
        booking->GetOldValues();
        return;
    }
    clsHISTORY history;
    clsErrors *errors = booking->context().Errors();
    // The error list may hold entries from earlier work. Those of this save start at before + 1:
    // with 2 entries before, Item(3) is the first new one.
    const qint32 before = errors ? errors->Count() : 0;
    // Has to exist before Apply, so that it covers the errors of this write.
    const pattern::ErrorScope storing(booking->context());
    {
        // Held for the write alone and released before the messages below, during which other
        // windows can store rows of their own.
        const auto own = ownWork();
        booking->Apply(&history);
    }
    if (!storing.failed())
        return;
    // A file another user or program holds is told as such: the line waits for a second try.
    if (storing.fileHeldByOthers() && readsFailed())
        return;
    // Another user deleted the booking, or its batch: the notice says so, and the entry lets it go (bookingGone).
    if (booking->RowGone() || !booking->OwnerGoneNotice().isEmpty())
        return;
    // Comes before the general message and replaces it: when it returns true, the user has already
    // been told.
    if (refusedByWhatIsPosted(*booking, storing, before))
        return;
    // The error list keeps the entry; the user, whose line stays as typed, learns here that it was not booked.
    const QString reason = errors && errors->Count() > before ? errors->Item(before + 1)->DescriptionOriginal
                                                              : QStringLiteral("Die Datenbank hat sie abgelehnt.");
    platform::MsgBox(QStringLiteral("Die Buchung wurde nicht gespeichert.\n\n%1\n\nIhre Eingaben bleiben stehen; "
                                    "korrigieren Sie sie und buchen Sie erneut.")
                         .arg(reason),
                     platform::vbCritical, QStringLiteral("Fehler"));
}

bool bapiFIBUSTAPELBUCHUNGEN::refusedByWhatIsPosted(const clsFIBUBUCHUNGENItem &booking,
                                                    const pattern::ErrorScope &storing, qint32 before)
{
    clsErrors *errors = booking.context().Errors();
    if (!errors || errors->Count() <= before)
        return false;
    QStringList reasons;
    // Each new entry must be a notice. With two notices and one real error the answer is false, so
    // the error is not passed off as a closed batch, and writeBooking reports it.
    for (qint32 n = before + 1; n <= errors->Count(); ++n) {
        if (!errors->Item(n)->KZHinweis)
            return false;
        reasons << errors->Item(n)->DescriptionOriginal;
    }
    // The batch posted (or the year closed) by another user meanwhile: no fault, told once as a notice with the way
    // that works; no error window follows it.
    const fibu::LedgerPeriod period = booking.ledgerPeriod();
    if (!period.batchClosed && !period.yearClosed)
        return false;
    // Only now, after the last test that can return false: withdrawn earlier, the entries would be
    // missing when writeBooking reports the failure. The texts for the message have been collected
    // by then.
    storing.withdraw();
    // The same reason given twice is told once. For a closed year the text ends without the advice
    // to use another open batch, which is given when only the batch is closed.
    reasons.removeDuplicates();
    platform::MsgBox(this,
                     QStringLiteral("Die Buchung wurde nicht gespeichert.\n\n%1\n\nIhre Eingaben bleiben stehen%2")
                         .arg(reasons.join(QLatin1Char('\n')),
                              period.yearClosed ? QStringLiteral(".")
                                                : QStringLiteral("; erfassen Sie die Buchung bitte in einem "
                                                                 "anderen, offenen Stapel.")),
                     platform::vbInformation, platform::noticeTitle);
    return true;
}

void bapiFIBUSTAPELBUCHUNGEN::afterForm(bool saved)
{
    // An entry that is closing needs no next line. It ends here, after the question about the
    // typed values has been settled.
    if (m_closing) {
        finishClosing();
        return;
    }
    // The other user's change was kept: the booking shows what is stored.
    const auto booking = currentBooking();
    if (!saved && booking && booking->Status() == pattern::StatusChanged)
        booking->GetOldValues();
    // Adds the next line when the last one has been stored, and moves m_position to the end.
    // Saving a change to an older booking therefore also leads back to the new line.
    XX_DataToFormGrid();
    m_grid->setRow(m_grid->RowOfItem(m_bookings->CountAll()));
    XX_DataToFormForm();
}

void bapiFIBUSTAPELBUCHUNGEN::Loeschen()
{
    const auto booking = currentBooking();
    // A new line is not stored yet, so there is nothing to delete.
    if (!booking || booking->Status() == pattern::StatusNew)
        return;
    if (platform::MsgBox(QStringLiteral("Sind Sie sicher, dass Sie die aktuelle Buchung löschen möchten?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    // Three outcomes: no value means nothing was deleted, an empty list means deleted with nothing
    // given back, and a filled list names what went back to the cash book.
    std::optional<QStringList> givenBack;
    {
        shell::ErrorOperation operation;
        const auto own = ownWork();
        // A booking taken over from the cash book goes back there with its delete.
        givenBack = accounts::cashbook::deleteGivingBack(*booking);
    }
    // Refused (a batch posted meanwhile), or failed: the booking stays as it is stored, and the notice or the error
    // window says why.
    if (!givenBack)
        return;
    // The grid and form are put right before the notice opens, so the deleted booking is not shown
    // behind it.
    dropShownBooking();
    if (!givenBack->isEmpty())
        platform::MsgBox(this, fibu::givenBackNotice(*givenBack), platform::vbInformation, platform::noticeTitle);
}

void bapiFIBUSTAPELBUCHUNGEN::dropShownBooking()
{
    // Removing item 2 of 4 leaves 3, and m_position moves to 3. XX_DataToFormGrid then adds a new
    // line if none is at the end, so the form has a booking to show even when the last stored one
    // is gone.
    m_bookings->Remove(m_position);
    m_bookings->RefreshColIndex();
    m_position = m_bookings->CountAll();
    XX_ClearForm();
    XX_DataToFormGrid();
    m_grid->setRow(m_grid->RowOfItem(m_bookings->CountAll()));
    XX_DataToFormForm();
}

void bapiFIBUSTAPELBUCHUNGEN::bookingGone()
{
    // The user has been told; what was typed into the booking has nowhere to go. An entry whose batch another user
    // deleted ends, storing nothing of the batch; one that was closing closes; any other shows the batch without the
    // booking and the new line in the form.
    if (const clsFIBUSTAPELItem *owner = batch(); owner && owner->RowGone()) {
        // The switches are not stored, because the row they would go to no longer exists.
        finishClosing(false);
        return;
    }
    if (m_closing) {
        finishClosing();
        return;
    }
    // A new line was never stored, so no other user can have deleted it; it keeps its place and
    // its content.
    if (currentBooking() && currentBooking()->Status() != pattern::StatusNew)
        dropShownBooking();
}

bool bapiFIBUSTAPELBUCHUNGEN::Beenden()
{
    // Closed, the program window goes with its entry before control comes back here: the flag is put back only on
    // an entry that is still there.
    const QPointer<bapiFIBUSTAPELBUCHUNGEN> self(this);
    // Set before the form is asked to close: afterForm and bookingGone then end the entry instead
    // of preparing another line, and showStoredBookings reads nothing more.
    m_closing = true;
    bool closed = false;
    m_finished = false;
    {
        // "Ja" to the question saves the line as "Buchen" does.
        const EntryReads step(*this, m_reads, EntryReads::Step::Booking);
        // Without bookings there is nothing to save or ask, so the entry is finished directly and
        // counts as closed. With bookings, the form asks if needed and reaches finishClosing
        // through afterForm.
        closed = m_bookings ? m_form.close() : (finishClosing(), true);
    }
    // A booking another user deleted ends the entry without a save (bookingGone).
    if (!self)
        return true;
    m_closing = false;
    // m_finished covers the end through bookingGone, where the entry is over although the form did
    // not report a normal close. If the user cancels, both are false and the entry goes on.
    return closed || m_finished;
}

void bapiFIBUSTAPELBUCHUNGEN::finishClosing(bool storeSwitches)
{
    // The question about what was typed has been answered: the window that closes next has nothing left to ask.
    markFormClean();
    if (clsFIBUSTAPELItem *owner = batch()) {
        const qint32 lines = m_bookings->CountAll();
        // Goes by the status and not by what was typed: a line that was saved just before has lost
        // StatusNew and stays in the collection.
        if (lines > 0 && m_bookings->Item(lines)->Status() == pattern::StatusNew)
            m_bookings->Remove(lines);
        // The two switches are all the entry stores of its batch, and only where they changed. Another window may
        // have stored the batch since the entry read it (posted it from the batch list): the switches go onto the
        // row as it is stored now, which is no other user's change.
        const bool kontoFix = m_konto.fix->isChecked();
        const bool gegenkontoFix = m_gegenkonto.fix->isChecked();
        if (storeSwitches && (owner->KZKONTOFIX() != kontoFix || owner->KZGEGENKONTOFIX() != gegenkontoFix)) {
            // Must come before the setters, while IsChanged still tells of the stored row and not
            // of the switches set here.
            if (owner->IsChanged())
                owner->ExpectStoredVersion();
            owner->setKZKONTOFIX(kontoFix);
            owner->setKZGEGENKONTOFIX(gegenkontoFix);
            shell::ErrorOperation operation;
            const auto own = ownWork();
            owner->Apply();
        }
    }
    // The last step: the host may close the window and delete the entry with it.
    m_finished = true;
    Q_EMIT CloseRequested();
}

} // namespace accounting::entry
