#include "fKassenDetails.h"

#include "CashAccounting.h"
#include "CashFields.h"
#include "CashRights.h"
#include "controls/DialogButtons.h"
#include "controls/basisTextboxRules.h"
#include "forms/Layout.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace accounts::cashbook {

namespace {

// The accounting fields by the names the validation gives them.
constexpr pattern::Property bookingYearProperty{"BUCHUNGSJAHR"};
constexpr pattern::Property cashAccountProperty{"KASSENKONTO"};

const forms::Binding fKassenDetailsBindings[] = {
    {.control = "txtNR", .property = clsKASSE_EINSTELLUNGENItem::Prop::NR, .format = forms::Format::Integer, .flags = forms::Required},
    {.control = "txtNAME", .property = clsKASSE_EINSTELLUNGENItem::Prop::NAME, .flags = forms::Required},
    {.control = "txtKASSENVORTRAG", .property = clsKASSE_EINSTELLUNGENItem::Prop::KASSENVORTRAG, .format = forms::Format::Date},
    {.control = "txtVORTRAG", .property = clsKASSE_EINSTELLUNGENItem::Prop::VORTRAG, .format = forms::Format::Amount},
    {.control = "txtBESTAND", .property = clsKASSE_EINSTELLUNGENItem::Prop::BESTAND, .format = forms::Format::Amount, .flags = forms::ReadOnly},
    {.control = "chkKZBELEG", .property = clsKASSE_EINSTELLUNGENItem::Prop::KZBELEG, .format = forms::Format::Bool},
    {.control = "txtFIBU_MANDANTNR", .property = clsKASSE_EINSTELLUNGENItem::Prop::FIBU_MANDANTNR, .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "txtFIBU_BUCHUNGSJAHR", .property = bookingYearProperty, .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "txtFIBU_KASSENKONTO", .property = cashAccountProperty, .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "chkKZGEGENKONTO", .property = clsKASSE_EINSTELLUNGENItem::Prop::KZGEGENKONTO, .format = forms::Format::Bool},
    {.control = "chkKZKOSTENSTELLE", .property = clsKASSE_EINSTELLUNGENItem::Prop::KZKOSTENSTELLE, .format = forms::Format::Bool},
    {.control = "chkKZKOSTENTRAEGER", .property = clsKASSE_EINSTELLUNGENItem::Prop::KZKOSTENTRAEGER, .format = forms::Format::Bool},
    {.control = "chkKZSTEUER", .property = clsKASSE_EINSTELLUNGENItem::Prop::KZSTEUER, .format = forms::Format::Bool},
    {.control = "chkKZMITGLIEDSNR", .property = clsKASSE_EINSTELLUNGENItem::Prop::KZMITGLIEDSNR, .format = forms::Format::Bool},
};

// The switches and the client's flag each follows; Gegenkonto always.
struct fKassenDetailsSwitch
{
    const char *control;
    bool (*fromClient)(const clsFIBUMANDANTENItem &);
};

const fKassenDetailsSwitch fKassenDetailsSwitches[] = {
    {"chkKZGEGENKONTO", [](const clsFIBUMANDANTENItem &) { return true; }},
    {"chkKZKOSTENSTELLE", [](const clsFIBUMANDANTENItem &client) { return client.KZBU_KOST(); }},
    {"chkKZKOSTENTRAEGER", [](const clsFIBUMANDANTENItem &client) { return client.KZBU_KOST(); }},
    {"chkKZSTEUER", [](const clsFIBUMANDANTENItem &client) { return client.KZBU_UST(); }},
    {"chkKZMITGLIEDSNR", [](const clsFIBUMANDANTENItem &client) { return client.KZBU_OP(); }},
};

QLabel *fKassenDetailsLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(160);
    return label;
}

} // namespace

fKassenDetails::fKassenDetails(QWidget *parent)
    : EditDialog(QStringLiteral("fKassenDetails"), parent), m_binder(*this, objectName())
{
    setWindowTitle(QStringLiteral("Kassendetails ..."));
    const DialogButtons buttons = okCancelRow(this, false, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    buttons.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    basisTextbox *client = cashField(this, "txtFIBU_MANDANTNR", "Mandant-Nr. (FIBU)", controls::fmtInteger);
    basisTextbox *jahr = cashField(this, "txtFIBU_BUCHUNGSJAHR", "Buchungsjahr (FIBU)", controls::fmtInteger);
    basisTextbox *konto = cashField(this, "txtFIBU_KASSENKONTO", "Kassenkonto (FIBU)", controls::fmtInteger);
    m_lblMandant = fKassenDetailsLabel(this, "lblFIBU_MANDANTNR");
    m_lblKassenkonto = fKassenDetailsLabel(this, "lblFIBU_KASSENKONTO");
    for (basisTextbox *numbered : {client, konto})
        numbered->setMinimumWidth(300);
    basisCheckbox *member = cashSwitch(this, "chkKZMITGLIEDSNR", "Mitglied-Nr. erfassen");
    member->setVisible(false);
    forms::column(this, {cashField(this, "txtNR", "Nummer", controls::fmtInteger),
                         cashField(this, "txtNAME", "Name", controls::fmtText),
                         cashField(this, "txtKASSENVORTRAG", "Kassenvortrag vom", controls::fmtDate),
                         cashField(this, "txtVORTRAG", "Vortrag", controls::fmtAmount),
                         cashField(this, "txtBESTAND", "Aktueller Bestand", controls::fmtAmount),
                         cashSwitch(this, "chkKZBELEG", "Beleg-Nr. hochzählen"),
                         forms::group("Verbindung zur Finanzbuchhaltung",
                                      {forms::row({forms::wide(client), m_lblMandant}), jahr,
                                       forms::row({forms::wide(konto), m_lblKassenkonto}),
                                       cashSwitch(this, "chkKZGEGENKONTO", "Gegenkonto erfassen"),
                                       cashSwitch(this, "chkKZKOSTENSTELLE", "Kostenstelle erfassen"),
                                       cashSwitch(this, "chkKZKOSTENTRAEGER", "Kostenträger erfassen"),
                                       cashSwitch(this, "chkKZSTEUER", "Steuer erfassen"), member}),
                         forms::stretch, buttons.row});
    resize(620, 600);

    // The clients come from the accounting's master database, the years of the chosen client likewise, and the
    // accounts from the chosen year's database; each list is refused while what it depends on is missing.
    client->setButtonCaption(QStringLiteral("wählen"));
    client->setAuswahlSQL(QStringLiteral("SELECT NR, KURZNAME FROM MANDANTEN ORDER BY NR ASC"));
    client->setAuswahlReturnField(QStringLiteral("NR"));
    client->setAuswahlReturnKeyField(QStringLiteral("NR"));
    client->setAuswahlDisplayFields(QStringLiteral("NR;NR|KURZNAME;Name"));
    connect(client, &basisTextbox::BeforeButtonClick, this, [](clsDbLayer *&layer, bool &cancel) {
        clsFIBUApplication *root = accountingRoot();
        layer = root ? root->FIBU_DBLayer() : nullptr;
        cancel = layer == nullptr;
    });
    connect(client, &basisTextbox::ItemSelected, this, [client, this](const QVariant &key, bool &useDefault) {
        useDefault = false;
        client->setText(key.toString());
        clientChosen();
    });
    connect(client, &basisTextbox::MyValidate, this, [client, this](bool &) {
        clientChosen();
        // Without a client the year and account cannot be chosen; what they hold stays and is saved.
        for (const char *name : {"txtFIBU_BUCHUNGSJAHR", "txtFIBU_KASSENKONTO"})
            field(name)->setReadOnly(ReadOnly() || client->Text().trimmed().isEmpty());
    });
    jahr->setButtonCaption(QStringLiteral("wählen"));
    jahr->setAuswahlSQL(QStringLiteral("SELECT JAHR FROM BUCHUNGSJAHR WHERE ID_MANDANT = ? ORDER BY JAHR ASC"));
    jahr->setAuswahlReturnField(QStringLiteral("JAHR"));
    jahr->setAuswahlReturnKeyField(QStringLiteral("JAHR"));
    jahr->setAuswahlDisplayFields(QStringLiteral("JAHR;JAHR"));
    connect(jahr, &basisTextbox::BeforeButtonClick, this, [jahr, this](clsDbLayer *&layer, bool &cancel) {
        clsFIBUApplication *root = accountingRoot();
        layer = root && m_client ? root->FIBU_DBLayer() : nullptr;
        cancel = layer == nullptr;
        if (m_client)
            jahr->setAuswahlValues({m_client->ID()});
    });
    connect(jahr, &basisTextbox::MyValidate, this, [this](bool &) { showCashAccount(); });
    connect(jahr, &basisTextbox::ItemSelected, this, [jahr, this](const QVariant &key, bool &useDefault) {
        useDefault = false;
        jahr->setText(key.toString());
        showCashAccount();
    });
    setYearPickList(*konto, YearEntry::Account);
    konto->setAuswahlDisplayFields(QStringLiteral("NR;NR|NAME;Name"));
    konto->setButtonCaption(QStringLiteral("wählen"));
    connect(konto, &basisTextbox::BeforeButtonClick, this, [this](clsDbLayer *&layer, bool &cancel) {
        const auto year = m_client ? linkedYear(m_client->NR(), field("txtFIBU_BUCHUNGSJAHR")->Text().toInt())
                                   : nullptr;
        layer = year ? year->myDbLayer() : nullptr;
        cancel = layer == nullptr;
    });
    connect(konto, &basisTextbox::ItemSelected, this, [konto, this](const QVariant &key, bool &useDefault) {
        useDefault = false;
        konto->setText(key.toString());
        showCashAccount();
    });
    connect(konto, &basisTextbox::MyValidate, this, [this](bool &) { showCashAccount(); });

    // The validation names the accounting fields by their own keys.
    m_binder.bind(std::span(fKassenDetailsBindings).first(4));
    // The current stock is shown as it stands now and saved with the cash box as the stock last shown.
    m_binder.bind(fKassenDetailsBindings[4],
                  {[this] { return QVariant(box()->AktuellerBestand().toDouble()); }, [](const QVariant &) {}});
    m_binder.bind(fKassenDetailsBindings[5]);
    form().setBeforeValidate([this] { box()->setBESTAND(box()->AktuellerBestand().toDouble()); });
    m_binder.bind(fKassenDetailsBindings[6]);
    m_binder.bind(fKassenDetailsBindings[7],
                  {[this] { return QVariant(box()->FIBU_BUCHUNGSJAHR()); },
                   [this](const QVariant &v) { box()->setFIBU_BUCHUNGSJAHR(v.toInt()); }});
    m_binder.bind(fKassenDetailsBindings[8],
                  {[this] { return QVariant(box()->FIBU_KASSENKONTO()); },
                   [this](const QVariant &v) { box()->setFIBU_KASSENKONTO(v.toInt()); }});
    m_binder.bind(std::span(fKassenDetailsBindings).subspan(9));
    form().addPage(m_binder);
    form().setRight(RechtKassenbuch);
    connect(buttons.ok, &QPushButton::clicked, this, &fKassenDetails::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fKassenDetails::XX_Abbrechen);
}

void fKassenDetails::setParentObj(const std::shared_ptr<clsKASSE_EINSTELLUNGENItem> &box)
{
    m_binder.setItem(box);
    form().setItem(box);
    lockSwitches();
    // What the switches show, and so what is saved, follows the client as it is now.
    if (box)
        clientChosen();
}

void fKassenDetails::setReadOnly(bool value)
{
    EditDialog::setReadOnly(value);
    lockSwitches();
}

void fKassenDetails::lockSwitches()
{
    for (const fKassenDetailsSwitch &entry : fKassenDetailsSwitches)
        findChild<basisCheckbox *>(QLatin1String(entry.control))->setReadOnly(true);
}

std::shared_ptr<clsKASSE_EINSTELLUNGENItem> fKassenDetails::box() const
{
    return m_binder.itemAs<clsKASSE_EINSTELLUNGENItem>();
}

basisTextbox *fKassenDetails::field(const char *name) const
{
    return findChild<basisTextbox *>(QLatin1String(name));
}

void fKassenDetails::clientChosen()
{
    const qint32 nr = field("txtFIBU_MANDANTNR")->Text().trimmed().toInt();
    m_client = linkedClient(nr);
    m_lblMandant->setText(m_client ? m_client->KURZNAME() : QString());
    // A number the accounting does not know (or no accounting) leaves the switches as the cash box holds them.
    if (nr > 0 && !m_client) {
        showCashAccount();
        return;
    }
    for (const fKassenDetailsSwitch &entry : fKassenDetailsSwitches) {
        findChild<basisCheckbox *>(QLatin1String(entry.control))
            ->setValue(m_client && entry.fromClient(*m_client) ? QStringLiteral("1") : QStringLiteral("0"));
    }
    for (const char *name : {"txtFIBU_BUCHUNGSJAHR", "txtFIBU_KASSENKONTO"})
        field(name)->setNotNull(m_client != nullptr);
    showCashAccount();
}

void fKassenDetails::showCashAccount()
{
    const auto year = m_client ? linkedYear(m_client->NR(), field("txtFIBU_BUCHUNGSJAHR")->Text().toInt()) : nullptr;
    const qint32 nr = field("txtFIBU_KASSENKONTO")->Text().trimmed().toInt();
    const std::optional<QString> name = year ? entryLabel(*year, YearEntry::Account, nr) : std::nullopt;
    m_lblKassenkonto->setText(name.value_or(QString()));
}

} // namespace accounts::cashbook
