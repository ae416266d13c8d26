/*
 * Opens the text lists that hang on the application root. Layouts, label formats, folders, text
 * blocks and functions are loaded on the first call and then shared through a member of the root,
 * while the two template lists are read afresh for each caller.
 */
#include "tavoro/core/clsApplication.h"

#include "tavoro/texts/clsETIKETTEN.h"
#include "tavoro/texts/clsLISTEN.h"
#include "tavoro/texts/clsTXBAUSTEINE_FUNKTIONEN.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXORDNER.h"

namespace {

// Once `held` is filled, `sql` is no longer looked at: each member must be used with one query
// only, and rows that reach the table later by another way do not appear in the list through this
// call.
template <class List>
std::shared_ptr<List> heldList(std::shared_ptr<List> &held, clsApplication *root, const QString &sql)
{
    if (!held) {
        held = std::make_shared<List>();
        held->setParent(root);
        held->OpenCollection(sql);
    }
    return held;
}

// A new list of the templates of one kind on every call.
std::shared_ptr<clsTXDOKUMENTE> templatesOfKind(clsApplication *root, qint32 art)
{
    auto templates = std::make_shared<clsTXDOKUMENTE>();
    templates->setParent(root);
    templates->OpenCollection(QStringLiteral("SELECT * FROM TXDOKUMENTE WHERE ART = ? ORDER BY ID ASC"),
                              QVariantList{art});
    return templates;
}

} // namespace

std::shared_ptr<clsLISTEN> clsApplication::Listen()
{
    return heldList(m_listen, this, QStringLiteral("SELECT * FROM LISTEN"));
}

std::shared_ptr<clsETIKETTEN> clsApplication::Etiketten()
{
    return heldList(m_etiketten, this, QStringLiteral("SELECT * FROM ETIKETTEN"));
}

// The folders flagged KZSTANDARD are split by KZVORLAGENORDNER between this list and
// TXVorlagenOrdner; a folder without KZSTANDARD is in neither.
std::shared_ptr<clsTXORDNER> clsApplication::TXOrdner()
{
    return heldList(m_txOrdner, this,
                    QStringLiteral("SELECT * FROM TXORDNER WHERE KZSTANDARD=TRUE AND KZVORLAGENORDNER = FALSE ORDER BY "
                                   "ID ASC"));
}

std::shared_ptr<clsTXORDNER> clsApplication::TXVorlagenOrdner()
{
    return heldList(m_txVorlagenOrdner, this,
                    QStringLiteral("SELECT * FROM TXORDNER WHERE KZSTANDARD=TRUE AND KZVORLAGENORDNER = TRUE ORDER BY "
                                   "ID ASC"));
}

// Shares its table and class with TXFunktionen; TYP 1 comes here and TYP 2 there, each held in its
// own member.
std::shared_ptr<clsTXBAUSTEINE_FUNKTIONEN> clsApplication::TXBausteine()
{
    return heldList(m_txBausteine, this,
                    QStringLiteral("SELECT * FROM TXBAUSTEINE_FUNKTIONEN WHERE TYP = 1 ORDER BY CAPTION ASC"));
}

std::shared_ptr<clsTXBAUSTEINE_FUNKTIONEN> clsApplication::TXFunktionen()
{
    return heldList(m_txFunktionen, this,
                    QStringLiteral("SELECT * FROM TXBAUSTEINE_FUNKTIONEN WHERE TYP = 2 ORDER BY CAPTION ASC"));
}

std::shared_ptr<clsTXDOKUMENTE> clsApplication::TXVorlagenBriefe()
{
    return templatesOfKind(this, txBriefvorlage);
}

std::shared_ptr<clsTXDOKUMENTE> clsApplication::TXVorlagenListen()
{
    return templatesOfKind(this, txListenvorlage);
}
