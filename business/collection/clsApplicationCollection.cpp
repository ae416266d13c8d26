// The root's collection runs.

#include "tavoro/core/clsApplication.h"

#include "tavoro/collection/clsBEITRAGSEINZUG.h"

// Made on the first call and then kept, so later callers share the same object.
std::shared_ptr<clsBEITRAGSEINZUG> clsApplication::Beitragseinzug()
{
    if (!m_beitragseinzug)
        m_beitragseinzug = std::make_shared<clsBEITRAGSEINZUG>();
    return m_beitragseinzug;
}
