#include "fKassenDetails.h"

#include "CashFields.h"
#include "CashRights.h"
#include "controls/DialogButtons.h"
#include "controls/basisTextboxRules.h"
#include "forms/Layout.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>

namespace accounts::cashbook {

namespace {

const forms::Binding fKassenDetailsBindings[] = {
    {.control = "txtNR", .property = "NR", .format = forms::Format::Integer, .flags = forms::Required},
    {.control = "txtNAME", .property = "NAME", .flags = forms::Required},
    {.control = "txtKASSENVORTRAG", .property = "KASSENVORTRAG", .format = forms::Format::Date},
    {.control = "txtVORTRAG", .property = "VORTRAG", .format = forms::Format::Amount},
    {.control = "txtBESTAND", .property = "BESTAND", .format = forms::Format::Amount, .flags = forms::ReadOnly},
    {.control = "chkKZBELEG", .property = "KZBELEG", .format = forms::Format::Bool},
    {.control = "txtFIBU_MANDANTNR", .property = "FIBU_MANDANTNR", .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "txtFIBU_BUCHUNGSJAHR", .property = "BUCHUNGSJAHR", .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "txtFIBU_KASSENKONTO", .property = "KASSENKONTO", .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "chkKZGEGENKONTO", .property = "KZGEGENKONTO", .format = forms::Format::Bool},
    {.control = "chkKZKOSTENSTELLE", .property = "KZKOSTENSTELLE", .format = forms::Format::Bool},
    {.control = "chkKZKOSTENTRAEGER", .property = "KZKOSTENTRAEGER", .format = forms::Format::Bool},
    {.control = "chkKZSTEUER", .property = "KZSTEUER", .format = forms::Format::Bool},
};

} // namespace

fKassenDetails::fKassenDetails(QWidget *parent)
    : EditDialog(QStringLiteral("fKassenDetails"), parent), m_binder(*this, objectName())
{
    setWindowTitle(QStringLiteral("Kassendetails ..."));
    const DialogButtons buttons = okCancelRow(this, false, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    buttons.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    forms::column(this, {cashField(this, "txtNR", "Nummer", controls::fmtInteger),
                         cashField(this, "txtNAME", "Name", controls::fmtText),
                         cashField(this, "txtKASSENVORTRAG", "Kassenvortrag vom", controls::fmtDate),
                         cashField(this, "txtVORTRAG", "Vortrag", controls::fmtAmount),
                         cashField(this, "txtBESTAND", "Aktueller Bestand", controls::fmtAmount),
                         cashSwitch(this, "chkKZBELEG", "Beleg-Nr. hochzählen"),
                         forms::group("Verbindung zur Finanzbuchhaltung",
                                      {cashField(this, "txtFIBU_MANDANTNR", "Mandant-Nr. (FIBU)", controls::fmtInteger),
                                       cashField(this, "txtFIBU_BUCHUNGSJAHR", "Buchungsjahr (FIBU)",
                                                 controls::fmtInteger),
                                       cashField(this, "txtFIBU_KASSENKONTO", "Kassenkonto (FIBU)",
                                                 controls::fmtInteger),
                                       cashSwitch(this, "chkKZGEGENKONTO", "Gegenkonto erfassen"),
                                       cashSwitch(this, "chkKZKOSTENSTELLE", "Kostenstelle erfassen"),
                                       cashSwitch(this, "chkKZKOSTENTRAEGER", "Kostenträger erfassen"),
                                       cashSwitch(this, "chkKZSTEUER", "Steuer erfassen")}),
                         forms::stretch, buttons.row});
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
}

std::shared_ptr<clsKASSE_EINSTELLUNGENItem> fKassenDetails::box() const
{
    return m_binder.itemAs<clsKASSE_EINSTELLUNGENItem>();
}

} // namespace accounts::cashbook
