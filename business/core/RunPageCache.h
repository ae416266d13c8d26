#pragma once
// The page cache a large run needs for its one transaction.

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"

#include <optional>

namespace tavoro {

// A run writes more pages in its one transaction than SQLite's default page cache holds (about 2 MB); spilt
// pages are written and read again, which took most of a large run's time. The cache grows for the run and is
// given back afterwards.
class RunPageCache
{
public:
    explicit RunPageCache(clsDbLayer &layer) : m_layer(layer)
    {
        const DBRecordsetPtr size =
            layer.OpenNative(QStringLiteral("PRAGMA cache_size"), {}, QStringLiteral("RunPageCache"), QString());
        if (!size || size->RecordCount() == 0)
            return;
        m_before = size->Value(0).toLongLong();
        // Negative: the size in KiB.
        layer.ExecuteNative(QStringLiteral("PRAGMA cache_size = -262144"), {}, QStringLiteral("RunPageCache"),
                            QString());
    }
    ~RunPageCache()
    {
        if (m_before)
            m_layer.ExecuteNative(QStringLiteral("PRAGMA cache_size = %1").arg(*m_before), {},
                                  QStringLiteral("RunPageCache"), QString());
    }
    RunPageCache(const RunPageCache &) = delete;
    RunPageCache &operator=(const RunPageCache &) = delete;

private:
    clsDbLayer &m_layer;
    std::optional<qint64> m_before;
};

} // namespace tavoro
