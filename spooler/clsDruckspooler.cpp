/*
 * Owns the context that its documents share, makes their collection on first use, and passes
 * preview and printing on to it. As the context is shared, a new error collection or printer also
 * applies to documents already made.
 */
#include "spooler/clsDruckspooler.h"

#include "basAllgemein.h"
#include "platform/clsErrors.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/PrinterProvider.h"
#include "SpoolerContext.h"

#include <dlfcn.h>
#include <QFileInfo>

// The default printer is taken once, here; a default set later does not reach this spooler.
clsDruckspooler::clsDruckspooler(QObject *parent)
    : QObject(parent), m_context(spooler::makeContext(spooler::defaultPrinterProvider()))
{}

clsDruckspooler::~clsDruckspooler()
{
    m_dokumente.reset();
    // Only this spooler's collection goes; other spoolers keep recording into theirs.
    m_context->release();
    m_datenbank = nullptr;
}

std::shared_ptr<clsDokumente> clsDruckspooler::Dokumente()
{
    if (!m_dokumente) {
        m_dokumente = std::make_shared<clsDokumente>(m_context);
        m_dokumente->setParent(this);
        // Connected before the first Add can emit the signal.
        connect(m_dokumente.get(), &clsDokumente::Druckdialog, this, &clsDruckspooler::Druckdialog);
    }
    return m_dokumente;
}

void clsDruckspooler::Preview()
{
    platform::ShowStandardZeiger();
    if (!m_dokumente || m_dokumente->Count() == 0)
        return;
    // The first document is enough: its Preview hands the whole job to the preview handler.
    if (auto dokument = m_dokumente->Item(1))
        dokument->Preview();
}

void clsDruckspooler::DoPrint(bool PrintDialog)
{
    // The printer was already chosen when the first document was added.
    Q_UNUSED(PrintDialog)
    if (m_dokumente)
        m_dokumente->DoPrint(1, QStringLiteral("DoPrint"));
}

void clsDruckspooler::Clear()
{
    // Others may still hold the old collection, and its signals must no longer arrive here. The
    // next Dokumente call makes a new one, which has the printer chosen again.
    if (m_dokumente)
        disconnect(m_dokumente.get(), nullptr, this, nullptr);
    m_dokumente.reset();
}

void clsDruckspooler::About()
{
    platform::MsgBox(QStringLiteral("Kalvera Druckspooler\nVersion ") + Version() +
                         QStringLiteral("\n\nDruckvorschau und Ausdruck aller Listen und Auswertungen."),
                     platform::vbOKOnly | platform::vbInformation, QStringLiteral("Druckspooler"));
}

QString clsDruckspooler::Version() const
{
    return QStringLiteral(KALVERA_SPOOLER_VERSION);
}

QString clsDruckspooler::AppPath() const
{
    Dl_info info{};
    // The address of a function in this code leads to the binary that contains it, which may be a
    // shared library outside the program's folder.
    if (dladdr(reinterpret_cast<const void *>(&spooler::produktName), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

clsErrors *clsDruckspooler::Errors() const
{
    // Only this spooler's own collection, without the fallback to others that recorder has.
    return m_context->errors;
}

void clsDruckspooler::setErrors(clsErrors *value)
{
    m_context->setErrors(value);
}

std::shared_ptr<spooler::PrinterProvider> clsDruckspooler::printerProvider() const
{
    return m_context->printer;
}

void clsDruckspooler::setPrinterProvider(std::shared_ptr<spooler::PrinterProvider> provider)
{
    // With a null provider, documents print nothing and their page limit is 0.
    m_context->printer = std::move(provider);
}
