#include "fKassenBuchungenDetails.h"

#include "CashFields.h"
#include "CashRights.h"
#include "controls/DialogButtons.h"
#include "controls/basisTextboxRules.h"
#include "forms/Layout.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/cash/clsKASSE_BUCHUNGENItem.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGENItem.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

namespace accounts::cashbook {

namespace {

const forms::Binding fKassenBuchungenDetailsBindings[] = {
    {.control = "txtEINNAHMEN", .property = "EINNAHMEN", .format = forms::Format::Amount},
    {.control = "txtAUSGABEN", .property = "AUSGABEN", .format = forms::Format::Amount},
    {.control = "txtBELEGNR", .property = "BELEGNR", .format = forms::Format::Integer, .flags = forms::ZeroIsEmpty},
    {.control = "txtBELEGDATUM", .property = "BELEGDATUM", .format = forms::Format::Date},
    {.control = "txtBUCHUNGSTEXT", .property = "BUCHUNGSTEXT"},
    {.control = "txtMITGLIEDSNUMMER", .property = "Mitgliedsnummer", .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "txtGEGENKONTO", .property = "GEGENKONTO", .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "txtNR_STEUER", .property = "NR_STEUER", .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "txtNR_KOSTENSTELLE", .property = "NR_KOSTENSTELLE", .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
    {.control = "txtNR_KOSTENTRAEGER", .property = "NR_KOSTENTRAEGER", .format = forms::Format::Integer,
     .flags = forms::ZeroIsEmpty},
};

} // namespace

fKassenBuchungenDetails::fKassenBuchungenDetails(QWidget *parent)
    : EditDialog(QStringLiteral("fKassenBuchungenDetails"), parent), m_binder(*this, objectName())
{
    setWindowTitle(QStringLiteral("Buchung ..."));
    auto *tabs = new QTabWidget(this);
    auto *details = new QWidget(tabs);
    tabs->addTab(details, QStringLiteral("Details"));
    const auto amount = [details](const char *name, const char *caption) {
        basisTextbox *box = cashField(details, name, caption, controls::fmtAmount);
        box->setAllowedChars(QStringLiteral("0123456789,"));
        return box;
    };
    forms::column(details, {amount("txtEINNAHMEN", "Einnahmen"), amount("txtAUSGABEN", "Ausgaben"),
                            cashField(details, "txtBELEGNR", "Beleg-Nr.", controls::fmtInteger),
                            cashField(details, "txtBELEGDATUM", "Beleg-Datum", controls::fmtDate),
                            cashField(details, "txtBUCHUNGSTEXT", "Buchungstext", controls::fmtText),
                            cashField(details, "txtMITGLIEDSNUMMER", "Mitgliedsnummer", controls::fmtInteger),
                            cashField(details, "txtGEGENKONTO", "Gegenkonto (FIBU)", controls::fmtInteger),
                            cashField(details, "txtNR_STEUER", "Steuer", controls::fmtInteger),
                            cashField(details, "txtNR_KOSTENSTELLE", "Kostenstelle", controls::fmtInteger),
                            cashField(details, "txtNR_KOSTENTRAEGER", "Kostenträger", controls::fmtInteger),
                            forms::stretch});
    const DialogButtons buttons = okCancelRow(this, false, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    buttons.cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    forms::column(this, {tabs, buttons.row});
    m_binder.bind(fKassenBuchungenDetailsBindings);
    form().addPage(m_binder);
    form().setRight(RechtKassenbuch);
    connect(buttons.ok, &QPushButton::clicked, this, &fKassenBuchungenDetails::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fKassenBuchungenDetails::XX_Abbrechen);
}

void fKassenBuchungenDetails::setKasse(const std::shared_ptr<clsKASSE_EINSTELLUNGENItem> &box)
{
    m_box = box;
}

void fKassenBuchungenDetails::setParentObj(const std::shared_ptr<clsKASSE_BUCHUNGENItem> &booking)
{
    // A new booking without a date proposes today.
    if (booking && booking->Status() == pattern::StatusNew && conv::isZeroDate(booking->BELEGDATUM()))
        booking->setBELEGDATUM(conv::dateTime(platform::now().date()));
    m_binder.setItem(booking);
    form().setItem(booking);
    lockFields();
}

void fKassenBuchungenDetails::setReadOnly(bool value)
{
    // The design's ReadOnly locks the amounts of a booking already in the accounting; the other fields stay open.
    m_amountsLocked = value;
    lockFields();
}

void fKassenBuchungenDetails::lockFields()
{
    const auto lock = [this](const char *name, bool locked) {
        if (auto *box = findChild<basisTextbox *>(QLatin1String(name)))
            box->setReadOnly(locked);
    };
    lock("txtEINNAHMEN", m_amountsLocked);
    lock("txtAUSGABEN", m_amountsLocked);
    lock("txtMITGLIEDSNUMMER", !m_box || !m_box->KZMITGLIEDSNR());
    lock("txtGEGENKONTO", !m_box || !m_box->KZGEGENKONTO());
    lock("txtNR_STEUER", !m_box || !m_box->KZSTEUER());
    lock("txtNR_KOSTENSTELLE", !m_box || !m_box->KZKOSTENSTELLE());
    lock("txtNR_KOSTENTRAEGER", !m_box || !m_box->KZKOSTENTRAEGER());
}

} // namespace accounts::cashbook
