/*
 * Holds a document's pages in order, numbered from 1, and appends new ones. Add also passes on the
 * start page and makes the new page the document's current one.
 */
#include "spooler/clsSeiten.h"

#include "basAllgemein.h"
#include "spooler/clsDokument.h"
#include "spooler/clsSeite.h"

clsSeiten::~clsSeiten() = default;

std::shared_ptr<clsSeite> clsSeiten::Item(qint32 Index, spooler::SpoolerError *error) const
{
    if (Index < 1 || Index > Count()) {
        auto dokument = m_parent.lock();
        spooler::raise(dokument ? dokument->context().get() : nullptr, error, spooler::SeiteNichtGefunden,
                       QStringLiteral("clsSeiten"), QStringLiteral("Item"));
        return nullptr;
    }
    return m_items[size_t(Index - 1)];
}

qint16 clsSeiten::Add()
{
    auto seite = std::make_shared<clsSeite>();
    seite->setStartseite(m_startseite);
    m_items.push_back(seite);
    // The page is already in the list, so Count() is its own number, 1 for the first.
    seite->setColIndex(Count());
    seite->setParent(shared_from_this());
    if (auto dokument = m_parent.lock()) {
        dokument->setCurrentPage(Count());
        dokument->InitializeKoordinaten();
    }
    return qint16(Count());
}
