/*
 * Holds the documents of one print job and prints them as one batch. The first Add has the printer
 * chosen; if that is cancelled, documents can still be added, but DoPrint does nothing.
 */
#include "spooler/clsDokumente.h"

#include "basAllgemein.h"
#include "platform/WaitIndicator.h"
#include "spooler/clsDokument.h"
#include "spooler/PrinterProvider.h"
#include "spooler/SpoolerWindows.h"
#include "SpoolerContext.h"

#include <QStringList>

clsDokumente::clsDokumente(std::shared_ptr<spooler::SpoolerContext> context) : m_context(std::move(context)) {}

clsDokumente::~clsDokumente() = default;

std::shared_ptr<clsDokument> clsDokumente::Item(qint16 Index, spooler::SpoolerError *error) const
{
    // Index counts from 1, so 1 is m_items[0]. Outside the range the error goes to `error` or, if
    // that is null, into the collection.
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
    // Set after the push, so that the first document gets 1.
    dokument->setColIndex(Count());
    dokument->setParent(shared_from_this());
    return qint16(Count());
}

void clsDokumente::XX_DruckerWaehlen()
{
    // Noted before the dialog, so that a wait indicator showing now is shown again afterwards.
    const bool sanduhr = platform::SanduhrSichtbar();
    Q_EMIT Druckdialog(true);
    m_abgebrochen = !spooler::choosePrinter(m_context->printer);
    // Set after a cancel too, so the question comes once per job.
    m_druckerGewaehlt = true;
    if (sanduhr)
        platform::ShowSanduhr();
}

QString clsDokumente::Titel() const
{
    if (m_items.empty())
        return QString();
    // Keeps the leading words that the names share: "Liste Kunden Nord" and "Liste Kunden West"
    // give "Liste Kunden". With no common first word the first document's name serves.
    QStringList common = m_items.front()->Name().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const auto &dokument : m_items) {
        const QStringList words = dokument->Name().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        qsizetype alike = 0;
        while (alike < common.size() && alike < words.size() && common[alike] == words[alike])
            ++alike;
        common = common.mid(0, alike);
    }
    return common.isEmpty() ? m_items.front()->Name() : common.join(QLatin1Char(' '));
}

void clsDokumente::DoPrint(qint32 Kopien, const QString &routine)
{
    if (m_abgebrochen || m_items.empty())
        return;
    spooler::PrintBatch batch(m_context->printer, Titel());
    // Copies come out as whole sets: two copies of A and B print A, B, A, B.
    for (qint32 kopie = 1; kopie <= Kopien; ++kopie)
        for (const auto &dokument : m_items)
            dokument->DoPrint();
    // Ended here rather than in the destructor, which would lose the result.
    if (!batch.end())
        spooler::ErrorHandling(m_context.get(), 482, QStringLiteral("Der Druckauftrag konnte nicht beendet werden."),
                               QStringLiteral("clsDokumente"), routine);
}
