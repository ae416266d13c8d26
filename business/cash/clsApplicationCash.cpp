// The root's cash boxes.

#include "tavoro/core/clsApplication.h"

#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"

// Hands out the cash boxes either as one collection, opened on first request and then shared by
// later callers, or as a separate one per query.
std::shared_ptr<clsKASSE_EINSTELLUNGEN> clsApplication::Kasse_Einstellungen()
{
    if (!m_kasseEinstellungen) {
        m_kasseEinstellungen = std::make_shared<clsKASSE_EINSTELLUNGEN>();
        m_kasseEinstellungen->setParent(this);
        m_kasseEinstellungen->OpenCollection();
    }
    return m_kasseEinstellungen;
}

// Runs anew on each call: the result is not kept in m_kasseEinstellungen and gets no parent here.
std::shared_ptr<clsKASSE_EINSTELLUNGEN> clsApplication::Kasse_Einstellungen_Direkt(const QString &SQL,
                                                                                   const QVariantList &values)
{
    auto boxes = std::make_shared<clsKASSE_EINSTELLUNGEN>();
    boxes->OpenCollection(SQL, values);
    return boxes;
}
