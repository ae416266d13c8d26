/*
 * Edits the master data of one cash box: number, name, carry-over and its link to the accounting.
 * Tables describe the fields, bindings and switches; the constructor builds the widgets from them
 * and binds them to the item that setParentObj supplies. The link is a chain from client to fiscal
 * year to cash account: clientChosen looks up the client, keeps it in m_client and sets the
 * switches from it, and showCashAccount uses m_client and the year to find the account's name.
 * Whatever changes a number in that chain, typed or picked, has to run the matching method, or
 * labels and switches would belong to the former choice.
 */
#include "fKassenDetails.h"

#include "CashAccounting.h"
#include "CashFields.h"
#include "CashRights.h"
#include "controls/basisTextboxRules.h"
#include "controls/DialogButtons.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/FieldTable.h"
#include "forms/Layout.h"
#include "platform/PlainText.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace accounts::cashbook {

namespace {

// The accounting fields by the names the validation gives them.
constexpr pattern::Property bookingYearProperty{"BUCHUNGSJAHR"};
// Like the year's key above, this is not the name of the item's own property, so both bindings
// need a getter and a setter of their own in the constructor.
constexpr pattern::Property cashAccountProperty{"KASSENKONTO"};

// The order of the rows matters: the constructor binds them by index, with 4 the stock, 7 the
// year, 8 the cash account and 9 onwards the switches that follow the client. A row put in between
// shifts these numbers, and they must be changed with it. ZeroIsEmpty shows a missing link as an
// empty field instead of 0.
const forms::Binding fKassenDetailsBindings[] = {
    {.control = "txtNR",
     .property = clsKASSE_EINSTELLUNGENItem::Prop::NR,
     .format = forms::Format::Integer,
     .flags = forms::Required},
    {.control = "txtNAME", .property = clsKASSE_EINSTELLUNGENItem::Prop::NAME, .flags = forms::Required},
    {.control = "txtKASSENVORTRAG",
     .property = clsKASSE_EINSTELLUNGENItem::Prop::KASSENVORTRAG,
     .format = forms::Format::Date},
    {.control = "txtVORTRAG", .property = clsKASSE_EINSTELLUNGENItem::Prop::VORTRAG, .format = forms::Format::Amount},
    {.control = "txtBESTAND",
     .property = clsKASSE_EINSTELLUNGENItem::Prop::BESTAND,
     .format = forms::Format::Amount,
     .flags = forms::ReadOnly},
    {.control = "chkKZBELEG", .property = clsKASSE_EINSTELLUNGENItem::Prop::KZBELEG, .format = forms::Format::Bool},
    {.control = "txtFIBU_MANDANTNR",
     .property = clsKASSE_EINSTELLUNGENItem::Prop::FIBU_MANDANTNR,
     .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "txtFIBU_BUCHUNGSJAHR",
     .property = bookingYearProperty,
     .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "txtFIBU_KASSENKONTO",
     .property = cashAccountProperty,
     .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "chkKZGEGENKONTO",
     .property = clsKASSE_EINSTELLUNGENItem::Prop::KZGEGENKONTO,
     .format = forms::Format::Bool},
    {.control = "chkKZKOSTENSTELLE",
     .property = clsKASSE_EINSTELLUNGENItem::Prop::KZKOSTENSTELLE,
     .format = forms::Format::Bool},
    {.control = "chkKZKOSTENTRAEGER",
     .property = clsKASSE_EINSTELLUNGENItem::Prop::KZKOSTENTRAEGER,
     .format = forms::Format::Bool},
    {.control = "chkKZSTEUER", .property = clsKASSE_EINSTELLUNGENItem::Prop::KZSTEUER, .format = forms::Format::Bool},
    {.control = "chkKZMITGLIEDSNR",
     .property = clsKASSE_EINSTELLUNGENItem::Prop::KZMITGLIEDSNR,
     .format = forms::Format::Bool},
};

// clang-format off
const forms::FieldRow<fKassenDetails::Fields> fKassenDetailsFields[] = {
    {FIELD(fKassenDetails, txtNR), {"Nummer", 0, controls::fmtInteger}},
    {FIELD(fKassenDetails, txtNAME), {"Name", 0, controls::fmtText}},
    {FIELD(fKassenDetails, txtKASSENVORTRAG), {"Kassenvortrag vom", 0, controls::fmtDate}},
    {FIELD(fKassenDetails, txtVORTRAG), {"Vortrag", 0, controls::fmtAmount}},
    {FIELD(fKassenDetails, txtBESTAND), {"Aktueller Bestand", 0, controls::fmtAmount}},
    {FIELD(fKassenDetails, txtFIBU_MANDANTNR), {"Mandant-Nr. (FIBU)", 0, controls::fmtInteger}},
    {FIELD(fKassenDetails, txtFIBU_BUCHUNGSJAHR), {"Buchungsjahr (FIBU)", 0, controls::fmtInteger}},
    {FIELD(fKassenDetails, txtFIBU_KASSENKONTO), {"Kassenkonto (FIBU)", 0, controls::fmtInteger}},
};
// clang-format on

// The switches with their captions, and the client's flag each of the booking fields' switches follows (Gegenkonto
// always); the voucher count follows none.
struct fKassenDetailsSwitch
{
    // A pointer to a member of Fields and not to a widget, so that one constant table serves each
    // instance of the dialog.
    basisCheckbox *fKassenDetails::Fields::*box;
    const char *name;
    const char *caption;
    // Null marks a switch the user sets; lockSwitches and clientChosen both pass over it.
    bool (*fromClient)(const clsFIBUMANDANTENItem &) = nullptr;
};

// Cost centre and cost unit share one flag of the client. A client with KZBU_KOST set and KZBU_UST
// not set therefore turns on contra account, cost centre and cost unit, and leaves tax off.
const fKassenDetailsSwitch fKassenDetailsSwitches[] = {
    {FIELD(fKassenDetails, chkKZBELEG), "Beleg-Nr. hochzählen"},
    {FIELD(fKassenDetails, chkKZGEGENKONTO), "Gegenkonto erfassen", [](const clsFIBUMANDANTENItem &) { return true; }},
    {FIELD(fKassenDetails, chkKZKOSTENSTELLE), "Kostenstelle erfassen",
     [](const clsFIBUMANDANTENItem &client) { return client.KZBU_KOST(); }},
    {FIELD(fKassenDetails, chkKZKOSTENTRAEGER), "Kostenträger erfassen",
     [](const clsFIBUMANDANTENItem &client) { return client.KZBU_KOST(); }},
    {FIELD(fKassenDetails, chkKZSTEUER), "Steuer erfassen",
     [](const clsFIBUMANDANTENItem &client) { return client.KZBU_UST(); }},
    {FIELD(fKassenDetails, chkKZMITGLIEDSNR), "Mitglied-Nr. erfassen",
     [](const clsFIBUMANDANTENItem &client) { return client.KZBU_OP(); }},
};

// The minimum width keeps room beside the number while no name is shown.
QLabel *fKassenDetailsLabel(QWidget *parent, const char *name)
{
    auto *label = new platform::PlainLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(160);
    return label;
}

} // namespace

// The order counts: the fields are created first, then laid out and connected, and bound last,
// since the pointers taken from m_fields are null until makeFields has run.
fKassenDetails::fKassenDetails(QWidget *parent)
    : EditDialog(QStringLiteral("fKassenDetails"), parent), m_binder(*this, objectName())
{
    setWindowTitle(QStringLiteral("Kassendetails ..."));
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    buttons.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    forms::makeFields(m_fields, fKassenDetailsFields, [this](const char *name, const forms::FieldLook &look) {
        return cashField(this, name, look.caption, look.input);
    });
    // Makes the checkboxes from the same table that later locks and sets them, so a new switch
    // needs its row there besides its member, its binding and its place in the layout.
    for (const fKassenDetailsSwitch &entry : fKassenDetailsSwitches)
        m_fields.*entry.box = cashSwitch(this, entry.name, entry.caption);
    const Fields &f = m_fields;
    basisTextbox *client = f.txtFIBU_MANDANTNR;
    basisTextbox *jahr = f.txtFIBU_BUCHUNGSJAHR;
    basisTextbox *konto = f.txtFIBU_KASSENKONTO;
    m_lblMandant = fKassenDetailsLabel(this, "lblFIBU_MANDANTNR");
    m_lblKassenkonto = fKassenDetailsLabel(this, "lblFIBU_KASSENKONTO");
    for (basisTextbox *numbered : {client, konto})
        numbered->setMinimumWidth(300);
    // Hidden but still bound: clientChosen goes on setting it from the client, and its value is
    // saved with the box.
    f.chkKZMITGLIEDSNR->setVisible(false);
    forms::column(this, {f.txtNR, f.txtNAME, f.txtKASSENVORTRAG, f.txtVORTRAG, f.txtBESTAND, f.chkKZBELEG,
                         forms::group("Verbindung zur Finanzbuchhaltung",
                                      {forms::row({forms::wide(client), m_lblMandant}), jahr,
                                       forms::row({forms::wide(konto), m_lblKassenkonto}), f.chkKZGEGENKONTO,
                                       f.chkKZKOSTENSTELLE, f.chkKZKOSTENTRAEGER, f.chkKZSTEUER, f.chkKZMITGLIEDSNR}),
                         forms::stretch, buttons.row});
    resize(620, 600);

    // The clients come from the accounting's master database, the years of the chosen client likewise, and the
    // accounts from the chosen year's database; each list is refused while what it depends on is missing.
    client->setButtonCaption(QStringLiteral("wählen"));
    // The shipped standard chart (a sample client that each update writes anew) is no client to book into.
    client->setAuswahlSQL(QStringLiteral(
        "SELECT NR, KURZNAME FROM MANDANTEN WHERE KZREADONLY = False OR KZREADONLY IS NULL ORDER BY NR ASC"));
    client->setAuswahlReturnField(QStringLiteral("NR"));
    client->setAuswahlReturnKeyField(QStringLiteral("NR"));
    client->setAuswahlDisplayFields(QStringLiteral("NR;Mandant-Nr.|KURZNAME;Name"));
    // Without the accounting there is no database to choose from, and the pick list does not open.
    connect(client, &basisTextbox::BeforeButtonClick, this, [](clsDbLayer *&layer, bool &cancel) {
        clsFIBUApplication *root = accountingRoot();
        layer = root ? root->FIBU_DBLayer() : nullptr;
        cancel = layer == nullptr;
    });
    // The handler enters the number itself and turns the default off, because a picked client
    // needs the same follow-up as a typed one.
    connect(client, &basisTextbox::ItemSelected, this, [client, this](const QVariant &key, bool &useDefault) {
        useDefault = false;
        client->setText(key.toString());
        clientChosen();
    });
    // The flag is left alone, so an unknown client number does not keep the cursor in the field.
    connect(client, &basisTextbox::MyValidate, this, [client, this](bool &) {
        clientChosen();
        // Without a client the year and account cannot be chosen; what they hold stays and is saved.
        for (basisTextbox *linked : {m_fields.txtFIBU_BUCHUNGSJAHR, m_fields.txtFIBU_KASSENKONTO})
            linked->setReadOnly(ReadOnly() || client->Text().trimmed().isEmpty());
    });
    jahr->setButtonCaption(QStringLiteral("wählen"));
    jahr->setAuswahlSQL(QStringLiteral("SELECT JAHR FROM BUCHUNGSJAHR WHERE ID_MANDANT = ? ORDER BY JAHR ASC"));
    jahr->setAuswahlReturnField(QStringLiteral("JAHR"));
    jahr->setAuswahlReturnKeyField(QStringLiteral("JAHR"));
    jahr->setAuswahlDisplayFields(QStringLiteral("JAHR;Buchungsjahr"));
    // The placeholder in the query takes the client's ID, not the number shown in the field. It is
    // set on each click because another client may have been chosen since the last one.
    connect(jahr, &basisTextbox::BeforeButtonClick, this, [jahr, this](clsDbLayer *&layer, bool &cancel) {
        clsFIBUApplication *root = accountingRoot();
        layer = root && m_client ? root->FIBU_DBLayer() : nullptr;
        cancel = layer == nullptr;
        if (m_client)
            jahr->setAuswahlValues({m_client->ID()});
    });
    // Another year means another database of accounts, so the name beside the account number has
    // to be looked up again.
    connect(jahr, &basisTextbox::MyValidate, this, [this](bool &) { showCashAccount(); });
    // As with the client, the handler writes the text itself and then refreshes what depends on
    // it.
    connect(jahr, &basisTextbox::ItemSelected, this, [jahr, this](const QVariant &key, bool &useDefault) {
        useDefault = false;
        jahr->setText(key.toString());
        showCashAccount();
    });
    setYearPickList(*konto, YearEntry::Account);
    konto->setAuswahlDisplayFields(QStringLiteral("NR;Konto-Nr.|NAME;Name"));
    konto->setButtonCaption(QStringLiteral("wählen"));
    // The year is looked up at the moment of the click from the chosen client and the text in the
    // year field. An empty or unknown year gives no database, and the list stays closed.
    connect(konto, &basisTextbox::BeforeButtonClick, this, [jahr, this](clsDbLayer *&layer, bool &cancel) {
        const auto year = m_client ? linkedYear(m_client->NR(), jahr->Text().toInt()) : nullptr;
        layer = year ? year->myDbLayer() : nullptr;
        cancel = layer == nullptr;
    });
    connect(konto, &basisTextbox::ItemSelected, this, [konto, this](const QVariant &key, bool &useDefault) {
        useDefault = false;
        konto->setText(key.toString());
        showCashAccount();
    });
    // A typed account number is only looked up for its name; this handler does not refuse one that
    // is unknown.
    connect(konto, &basisTextbox::MyValidate, this, [this](bool &) { showCashAccount(); });

    // The validation names the accounting fields by their own keys.
    m_binder.bind(std::span(fKassenDetailsBindings).first(4));
    // The current stock is shown as it stands now and saved with the cash box as the stock last shown.
    m_binder.bind(fKassenDetailsBindings[4],
                  {[this] { return QVariant(box()->AktuellerBestand().toDouble()); }, [](const QVariant &) {}});
    m_binder.bind(fKassenDetailsBindings[5]);
    // The binding of the stock writes nothing back, so this is the place where BESTAND gets its
    // value, before the checks run and the box is saved.
    form().setBeforeValidate([this] { box()->setBESTAND(box()->AktuellerBestand().toDouble()); });
    m_binder.bind(fKassenDetailsBindings[6]);
    // An emptied field arrives as 0, which stands for no year and is shown as empty again.
    m_binder.bind(fKassenDetailsBindings[7], {[this] { return QVariant(box()->FIBU_BUCHUNGSJAHR()); },
                                              [this](const QVariant &v) { box()->setFIBU_BUCHUNGSJAHR(v.toInt()); }});
    m_binder.bind(fKassenDetailsBindings[8], {[this] { return QVariant(box()->FIBU_KASSENKONTO()); },
                                              [this](const QVariant &v) { box()->setFIBU_KASSENKONTO(v.toInt()); }});
    // The remaining five rows, 9 to 13. Together with the calls above, each row of the table is
    // bound exactly once.
    m_binder.bind(std::span(fKassenDetailsBindings).subspan(9));
    form().addPage(m_binder);
    // Ties the form to the same right the booking grid checks.
    form().setRight(RechtKassenbuch);
    connect(buttons.ok, &QPushButton::clicked, this, &fKassenDetails::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fKassenDetails::XX_Abbrechen);
}

// The item has to be set first: clientChosen reads the client number from the text field, not from
// the box, and would otherwise work with the number of the box shown before. A null box skips that
// step.
void fKassenDetails::setParentObj(const std::shared_ptr<clsKASSE_EINSTELLUNGENItem> &box)
{
    m_binder.setItem(box);
    form().setItem(box);
    lockSwitches();
    // What the switches show, and so what is saved, follows the client as it is now.
    if (box)
        clientChosen();
}

// The lock has to come after the base call, so that making the dialog editable does not open the
// switches that follow the client.
void fKassenDetails::setReadOnly(bool value)
{
    EditDialog::setReadOnly(value);
    lockSwitches();
}

// Only ever locks, whatever the state of the dialog. The voucher switch has no client flag and is
// left as the dialog set it.
void fKassenDetails::lockSwitches()
{
    for (const fKassenDetailsSwitch &entry : fKassenDetailsSwitches)
        if (entry.fromClient)
            (m_fields.*entry.box)->setReadOnly(true);
}

// Null while no item is set. The getters and setters given to the binder, and the step before
// validation, use it unchecked and so rely on setParentObj having supplied a box.
std::shared_ptr<clsKASSE_EINSTELLUNGENItem> fKassenDetails::box() const
{
    return m_binder.itemAs<clsKASSE_EINSTELLUNGENItem>();
}

// Distinguishes three cases: a known client sets the switches from its flags, an empty number
// turns them off, and a number that is not found leaves them alone.
void fKassenDetails::clientChosen()
{
    // Empty text, or text that is not a number, gives 0 and so counts as no client.
    const qint32 nr = m_fields.txtFIBU_MANDANTNR->Text().trimmed().toInt();
    // Replaced on each call, also by null, so that the lists of years and accounts never go on
    // working with the client chosen before.
    m_client = linkedClient(nr);
    m_lblMandant->setText(m_client ? m_client->KURZNAME() : QString());
    // A number the accounting does not know (or no accounting) leaves the switches as the cash box holds them.
    if (nr > 0 && !m_client) {
        // The label still has to be refreshed on this way out; with m_client null it is emptied
        // instead of keeping an account name of the former client.
        showCashAccount();
        return;
    }
    // Without a client the condition is false for each row, so all switches that follow one go to
    // "0", including the contra account, whose function would answer true for any client.
    for (const fKassenDetailsSwitch &entry : fKassenDetailsSwitches) {
        if (entry.fromClient)
            (m_fields.*entry.box)
                ->setValue(m_client && entry.fromClient(*m_client) ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // Year and account must be filled in once there is a client to book into; without one both may
    // stay empty.
    for (basisTextbox *linked : {m_fields.txtFIBU_BUCHUNGSJAHR, m_fields.txtFIBU_KASSENKONTO})
        linked->setNotNull(m_client != nullptr);
    // Comes last because it works with the m_client set above.
    showCashAccount();
}

// Shows the name of the cash account and changes nothing else; the number typed stays even if no
// name is found.
void fKassenDetails::showCashAccount()
{
    // Without a client the year is not looked up at all. The year is taken from the field and not
    // from the box, so the name fits what is on screen before anything is saved.
    const auto year = m_client ? linkedYear(m_client->NR(), m_fields.txtFIBU_BUCHUNGSJAHR->Text().toInt()) : nullptr;
    const qint32 nr = m_fields.txtFIBU_KASSENKONTO->Text().trimmed().toInt();
    const std::optional<QString> name = year ? entryLabel(*year, YearEntry::Account, nr) : std::nullopt;
    // No year, or no name for the number, both end in an empty label, which also removes the name
    // shown before.
    m_lblKassenkonto->setText(name.value_or(QString()));
}

} // namespace accounts::cashbook
