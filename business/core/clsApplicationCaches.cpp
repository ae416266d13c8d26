// The root's cached lists follow the tables they were read from: committed work of this connection that wrote one
// of them drops that list once control is back in the event loop, so that the next use reads what is stored. A
// window that shows such a list keeps the one it holds and follows the tables itself.

#include "tavoro/core/clsApplication.h"

#include "pattern/TableWatch.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/collection/clsMANUELLE_LST.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/core/clsPROGRAMME.h"
#include "tavoro/core/sysSYSTEMSTEUERUNG.h"
#include "tavoro/dues/clsBSFORTSCHREIBUNG.h"
#include "tavoro/dues/clsSOLLSTELLUNGEN.h"
#include "tavoro/masterdata/clsVORBELEGUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/selection/clsFELDER.h"
#include "tavoro/selection/clsFREIELISTEN.h"
#include "tavoro/selection/clsSELEKTIONEN.h"
#include "tavoro/texts/clsETIKETTEN.h"
#include "tavoro/texts/clsLISTEN.h"
#include "tavoro/texts/clsTXBAUSTEINE_FUNKTIONEN.h"
#include "tavoro/texts/clsTXORDNER.h"

namespace {

// A list that holds work not saved yet stays: its next save writes the table and drops it then.
template <class List> void dropUnlessUnsaved(std::shared_ptr<List> &list)
{
    if (list && !list->HoldsUnsavedWork())
        list.reset();
}

} // namespace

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
            dropUnlessUnsaved(m_adressen);
    });
    // The programs offered depend on the user's rights.
    follow({QStringLiteral("PROGRAMME"), QStringLiteral("RECHTEZUORDNUNG")},
           [this] { dropUnlessUnsaved(m_programme); });
    follow({QStringLiteral("EINSTELLUNGEN")}, [this] { dropUnlessUnsaved(m_einstellungen); });
    follow({QStringLiteral("SYSTEMSTEUERUNG")}, [this] { dropUnlessUnsaved(m_systemsteuerung); });
    follow({QStringLiteral("STAMM1"), QStringLiteral("STAMM2"), QStringLiteral("BLZ"), QStringLiteral("PLZ")},
           [this] { m_stammdaten.reset(); });
    follow({QStringLiteral("VORBELEGUNGEN")}, [this] { dropUnlessUnsaved(m_vorbelegungen); });
    follow({QStringLiteral("MANUELLE_LST")}, [this] { dropUnlessUnsaved(m_manuelleLST); });
    follow({QStringLiteral("KASSE_EINSTELLUNGEN")}, [this] { dropUnlessUnsaved(m_kasseEinstellungen); });
    follow({QStringLiteral("SOLLSTELLUNGEN")}, [this] { dropUnlessUnsaved(m_sollstellungen); });
    follow({QStringLiteral("BSFORTSCHREIBUNG")}, [this] { dropUnlessUnsaved(m_bsFortschreibung); });
    follow({QStringLiteral("FELDER")}, [this] { dropUnlessUnsaved(m_felder); });
    // A selection holds its levels, criteria and picks once read; a free list the title of its selection.
    follow({QStringLiteral("SELEKTIONEN"), QStringLiteral("SELEKTIONEN_EBENEN"),
            QStringLiteral("SELEKTIONEN_KRITERIEN"), QStringLiteral("SELEKTIONEN_MANUELL"),
            QStringLiteral("SELEKTIONEN_SORT")},
           [this] { dropUnlessUnsaved(m_selektionen); });
    follow({QStringLiteral("FREIELISTEN"), QStringLiteral("FREIELISTEN_SPALTEN"),
            QStringLiteral("FREIELISTEN_SPALTEN_FELDER"), QStringLiteral("SELEKTIONEN")},
           [this] { dropUnlessUnsaved(m_freieListen); });
    follow({QStringLiteral("LISTEN")}, [this] { dropUnlessUnsaved(m_listen); });
    follow({QStringLiteral("ETIKETTEN")}, [this] { dropUnlessUnsaved(m_etiketten); });
    follow({QStringLiteral("TXORDNER")}, [this] {
        dropUnlessUnsaved(m_txOrdner);
        dropUnlessUnsaved(m_txVorlagenOrdner);
    });
    follow({QStringLiteral("TXBAUSTEINE_FUNKTIONEN")}, [this] {
        dropUnlessUnsaved(m_txBausteine);
        dropUnlessUnsaved(m_txFunktionen);
    });
}
