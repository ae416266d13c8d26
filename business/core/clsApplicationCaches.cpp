// The root's cached lists follow the tables they were read from: committed work of this connection that wrote one
// of them drops that list once control is back in the event loop, so that the next use reads what is stored. A
// window that shows such a list keeps the one it holds and follows the tables itself.

#include "tavoro/core/clsApplication.h"

#include "pattern/TableWatch.h"

void clsApplication::followCachedTables()
{
    delete m_cacheWatches;
    m_cacheWatches = new QObject(this);
    const auto follow = [this](const QStringList &tables, std::function<void()> drop) {
        new pattern::TableWatch(context(), tables, std::move(drop), m_cacheWatches);
    };
    // The address list is shown by the screens, which follow it themselves; held by the root alone, it goes.
    follow({QStringLiteral("ADRESSEN")}, [this] {
        if (m_adressen.use_count() == 1)
            m_adressen.reset();
    });
    // The programs offered depend on the user's rights.
    follow({QStringLiteral("PROGRAMME"), QStringLiteral("RECHTEZUORDNUNG")}, [this] { m_programme.reset(); });
    follow({QStringLiteral("EINSTELLUNGEN")}, [this] { m_einstellungen.reset(); });
    follow({QStringLiteral("SYSTEMSTEUERUNG")}, [this] { m_systemsteuerung.reset(); });
    follow({QStringLiteral("STAMM1"), QStringLiteral("STAMM2"), QStringLiteral("BLZ"), QStringLiteral("PLZ")},
           [this] { m_stammdaten.reset(); });
    follow({QStringLiteral("VORBELEGUNGEN")}, [this] { m_vorbelegungen.reset(); });
    follow({QStringLiteral("MANUELLE_LST")}, [this] { m_manuelleLST.reset(); });
    follow({QStringLiteral("KASSE_EINSTELLUNGEN")}, [this] { m_kasseEinstellungen.reset(); });
    follow({QStringLiteral("SOLLSTELLUNGEN")}, [this] { m_sollstellungen.reset(); });
    follow({QStringLiteral("BSFORTSCHREIBUNG")}, [this] { m_bsFortschreibung.reset(); });
    follow({QStringLiteral("FELDER")}, [this] { m_felder.reset(); });
    // A selection holds its levels, criteria and picks once read; a free list the title of its selection.
    follow({QStringLiteral("SELEKTIONEN"), QStringLiteral("SELEKTIONEN_EBENEN"), QStringLiteral("SELEKTIONEN_KRITERIEN"),
            QStringLiteral("SELEKTIONEN_MANUELL"), QStringLiteral("SELEKTIONEN_SORT")},
           [this] { m_selektionen.reset(); });
    follow({QStringLiteral("FREIELISTEN"), QStringLiteral("FREIELISTEN_SPALTEN"), QStringLiteral("FREIELISTEN_SPALTEN_FELDER"),
            QStringLiteral("SELEKTIONEN")},
           [this] { m_freieListen.reset(); });
    follow({QStringLiteral("LISTEN")}, [this] { m_listen.reset(); });
    follow({QStringLiteral("ETIKETTEN")}, [this] { m_etiketten.reset(); });
}
