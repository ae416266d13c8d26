#include "spooler/clsDokumente.h"

#include "basAllgemein.h"
#include "spooler/clsDokument.h"
#include "spooler/SpoolerWindows.h"
#include "SpoolerContext.h"

clsDokumente::clsDokumente(std::shared_ptr<spooler::SpoolerContext> context) : m_context(std::move(context)) {}

clsDokumente::~clsDokumente() = default;

std::shared_ptr<clsDokument> clsDokumente::Item(qint16 Index, spooler::SpoolerError *error) const
{
    if (Index < 1 || Index > Count()) {
        spooler::raise(m_context.get(), error, spooler::DokumentNichtGefunden, QStringLiteral("clsDokumente"),
                       QStringLiteral("Item"));
        return nullptr;
    }
    return m_items[size_t(Index - 1)];
}

qint16 clsDokumente::Add(prnSeitenformat Seitenformat)
{
    if (!m_druckerGewaehlt)
        XX_DruckerWaehlen();
    auto dokument = std::make_shared<clsDokument>(m_context, Seitenformat);
    m_items.push_back(dokument);
    dokument->setColIndex(Count());
    dokument->setParent(shared_from_this());
    return qint16(Count());
}

void clsDokumente::XX_DruckerWaehlen()
{
    const bool sanduhr = spooler::sanduhrSichtbar();
    Q_EMIT Druckdialog(true);
    m_abgebrochen = !spooler::choosePrinter(m_context->printer);
    m_druckerGewaehlt = true;
    if (sanduhr)
        spooler::zeigeSanduhr();
}
