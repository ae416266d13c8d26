/*
 * Loads master data collections on first request and keeps them in members, so that later gets
 * return the same objects with whatever edits they hold. Most getters only supply the kind, while
 * catalogue and stamm1 do the loading; banks and postcodes load in their own getters. Apply saves
 * the loaded collections in one unit of work, and SetOldValues and GetOldValues run over the same
 * list in forEachSaved. The dues keys of one department and the usage count are read afresh on
 * each call and stay outside that list.
 */
#include "tavoro/masterdata/clsSTAMMDATEN.h"

#include "dblayer/clsDbLayer.h"
#include "pattern/DataContext.h"
#include "pattern/UnitOfWork.h"
#include "platform/clsErrors.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/masterdata/clsBLZ.h"
#include "tavoro/masterdata/clsPLZ.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMM2.h"

clsSTAMMDATEN::clsSTAMMDATEN() = default;

clsSTAMMDATEN::~clsSTAMMDATEN() = default;

// The kind is put into the SQL text with arg instead of being bound, so pass fixed literals only,
// as the getters here do. Ehrungen, for example, passes EH and gets the STAMM2 rows with ART='EH'
// in order of NR.
std::shared_ptr<clsSTAMM2> clsSTAMMDATEN::catalogue(std::shared_ptr<clsSTAMM2> &cache, const QString &art,
                                                    const QString &name)
{
    // A collection whose load failed stays too: its load has reported why, and later gets return it unchanged.
    if (!cache) {
        cache = std::make_shared<clsSTAMM2>();
        cache->setParent(this);
        cache->OpenCollection(QStringLiteral("SELECT * FROM STAMM2 WHERE ART='%1' ORDER BY NR ASC").arg(art));
        cache->setNAME(name);
    }
    return cache;
}

// Works like catalogue but on STAMM1 and without setting a name; the kinds used here are A for
// departments and B for dues keys.
std::shared_ptr<clsSTAMM1> clsSTAMMDATEN::stamm1(std::shared_ptr<clsSTAMM1> &cache, const QString &art)
{
    if (!cache) {
        cache = std::make_shared<clsSTAMM1>();
        cache->setParent(this);
        cache->OpenCollection(QStringLiteral("SELECT * FROM STAMM1 WHERE ART='%1' ORDER BY NR ASC").arg(art));
    }
    return cache;
}

std::shared_ptr<clsSTAMM2> clsSTAMMDATEN::Spendenschluessel()
{
    return catalogue(m_spendenschluessel, QStringLiteral("SPENDE"), QStringLiteral("Spendenschlüssel"));
}

std::shared_ptr<clsSTAMM2> clsSTAMMDATEN::Ehrungen()
{
    return catalogue(m_ehrungen, QStringLiteral("EH"), QStringLiteral("Ehrungen"));
}

std::shared_ptr<clsSTAMM2> clsSTAMMDATEN::Beitragsarten()
{
    return catalogue(m_beitragsarten, QStringLiteral("BA"), QStringLiteral("Beitragsarten"));
}

// Cached like the others but absent from the list in forEachSaved, so Apply does not write edits
// made to this collection.
std::shared_ptr<clsSTAMM1> clsSTAMMDATEN::Abteilungen()
{
    return stamm1(m_abteilungen, QStringLiteral("A"));
}

std::shared_ptr<clsSTAMM2> clsSTAMMDATEN::Funktionen()
{
    return catalogue(m_funktionen, QStringLiteral("FU"), QStringLiteral("Funktionen"));
}

std::shared_ptr<clsSTAMM2> clsSTAMMDATEN::Wohngebiete()
{
    return catalogue(m_wohngebiete, QStringLiteral("WO"), QStringLiteral("Wohngebiete"));
}

std::shared_ptr<clsSTAMM2> clsSTAMMDATEN::Kommunikationen()
{
    return catalogue(m_kommunikationen, QStringLiteral("KM"), QStringLiteral("Kommunikationen"));
}

std::shared_ptr<clsSTAMM2> clsSTAMMDATEN::Merkmale()
{
    return catalogue(m_merkmale, QStringLiteral("ME"), QStringLiteral("Merkmale"));
}

std::shared_ptr<clsSTAMM1> clsSTAMMDATEN::Beitragsschluessel()
{
    return stamm1(m_beitragsschluessel, QStringLiteral("B"));
}

std::shared_ptr<clsSTAMM2> clsSTAMMDATEN::ANREDE()
{
    return catalogue(m_anrede, QStringLiteral("ANREDE"), QStringLiteral("Anreden"));
}

std::shared_ptr<clsSTAMM2> clsSTAMMDATEN::TITEL()
{
    return catalogue(m_titel, QStringLiteral("TITEL"), QStringLiteral("Titel"));
}

std::shared_ptr<clsBLZ> clsSTAMMDATEN::Banken()
{
    if (!m_banken) {
        m_banken = std::make_shared<clsBLZ>();
        m_banken->setParent(this);
        m_banken->OpenCollection(QStringLiteral("SELECT * FROM BLZ ORDER BY BLZ ASC"));
    }
    return m_banken;
}

std::shared_ptr<clsPLZ> clsSTAMMDATEN::PLZ()
{
    if (!m_plz) {
        m_plz = std::make_shared<clsPLZ>();
        m_plz->setParent(this);
        m_plz->OpenCollection(QStringLiteral("SELECT * FROM PLZ ORDER BY PLZ ASC"));
    }
    return m_plz;
}

// Each call builds a new collection that is not cached here, so Apply does not reach edits made in
// it; a caller that changes keys has to save them itself.
std::shared_ptr<clsSTAMM1> clsSTAMMDATEN::BeitragsschluesselAbteilung(qint16 AbtNr)
{
    auto keys = std::make_shared<clsSTAMM1>();
    keys->setParent(this);
    keys->OpenCollection(QStringLiteral("SELECT * FROM STAMM1 WHERE ART='B' AND ABTEILUNG_NR = ? ORDER BY NR ASC"),
                         QVariantList{AbtNr});
    return keys;
}

// An end date that is null, 0 or in the current year counts as current, so a membership that ended
// in March still counts until the year is over. Three such key assignments and four such
// memberships give 12; either side without a row gives 0. A missing database layer or a failed
// query gives 0 as well, so 0 alone does not prove the department unused.
qint32 clsSTAMMDATEN::UsedCount(qint16 AbtNr)
{
    clsDbLayer *layer = basAllgemein::DBLayer();
    if (!layer)
        return 0;
    // Joined on the department alone: the count is the number of pairs of a current key assignment and a
    // current membership, which the dues-key printout only tests for being above 0.
    const DBRecordsetPtr rows = layer->OpenRecordset(
        QStringLiteral("SELECT COUNT(Beitragsschluessel.ID) AS ANZAHL FROM Beitragsschluessel, Abteilungen "
                       "WHERE BEITRAGSSCHLUESSEL.NR_ABTEILUNG=ABTEILUNGEN.NR_ABTEILUNG AND "
                       "ABTEILUNGEN.NR_ABTEILUNG = ? AND (Beitragsschluessel.DATUM2 IS NULL OR "
                       "Beitragsschluessel.DATUM2=0 OR YEAR(Beitragsschluessel.DATUM2) = YEAR(NOW())) AND "
                       "(ABTEILUNGEN.AUSTRITT IS NULL OR ABTEILUNGEN.AUSTRITT=0 OR "
                       "YEAR(ABTEILUNGEN.AUSTRITT) = YEAR(NOW()))"),
        {AbtNr}, QStringLiteral("clsSTAMMDATEN"), QStringLiteral("UsedCount (Get)"));
    if (!rows || rows->RecordCount() == 0)
        return 0;
    return rows->FieldValue(QStringLiteral("ANZAHL")).toInt();
}

// Passes over collections that were never opened, as they hold no edits to save or restore. A new
// cached collection must be entered in this list too if Apply is to save it.
template <class Action> void clsSTAMMDATEN::forEachSaved(Action action)
{
    pattern::CollectionBase *const saved[] = {m_beitragsarten.get(),
                                              m_ehrungen.get(),
                                              m_funktionen.get(),
                                              m_wohngebiete.get(),
                                              m_kommunikationen.get(),
                                              m_merkmale.get(),
                                              m_beitragsschluessel.get(),
                                              m_banken.get(),
                                              m_plz.get(),
                                              m_anrede.get(),
                                              m_titel.get()};
    for (pattern::CollectionBase *collection : saved) {
        if (collection)
            action(*collection);
    }
}

void clsSTAMMDATEN::Apply()
{
    // Once the operation this save belongs to has failed, the unit does not begin and nothing is saved. Items
    // saved before a later failure were rolled back with it; they must not look saved afterwards.
    pattern::UnitOfWork save(basAllgemein::memberContext());
    forEachSaved([&save](pattern::CollectionBase &collection) { save.keep(collection); });
    if (!save.begun())
        return;
    // After a failure the loop still runs to its end, but the remaining collections are no longer
    // saved.
    forEachSaved([&save](pattern::CollectionBase &collection) {
        if (!save.failed())
            collection.Apply(nullptr);
    });
    // The old values are replaced only once the commit has succeeded; before that a rollback could
    // still undo the rows.
    if (save.commit())
        SetOldValues();
}

void clsSTAMMDATEN::SetOldValues()
{
    forEachSaved([](pattern::CollectionBase &collection) { collection.SetOldValues(); });
}

void clsSTAMMDATEN::GetOldValues()
{
    forEachSaved([](pattern::CollectionBase &collection) { collection.GetOldValues(); });
}
