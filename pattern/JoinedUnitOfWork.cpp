#include "pattern/JoinedUnitOfWork.h"

namespace pattern {

JoinedUnitOfWork::JoinedUnitOfWork(DataContext &context, clsDbLayer &host, clsDbLayer &partner, const QString &Objekt,
                                   const QString &Routine)
    : m_joined(host, partner, Objekt, Routine),
      // Not joined, the unit does not begin: the host's own file alone would be written.
      m_work(context, m_joined.attached() ? &host : nullptr, Objekt, Routine)
{}

} // namespace pattern
