/*
 * Prepares the rows and loaded objects that the dues key tests start from, and gives them helpers
 * that bypass the business objects. SetUp stores the rows first and then opens the address
 * collection, from which the member and the membership are taken. The helpers write straight to
 * the tables, so a list loaded earlier does not show their rows. A recorder shared by all saves
 * collects the history.
 */
#pragma once
// A member (address key 42, member number 7) with a membership of department 5 (the club has departments 5 and 6),
// and helpers that put dues keys into the catalogue and assignments into the table, for the tests of the dues key
// assignments.

#include "ClubFixture.h"

#include "pattern/HistoryWriter.h"
#include "platform/BasicConversions.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"

#include <vector>

namespace dueskeys {

// A dues key of the catalogue.
struct Key
{
    // The number has no default, so each key must name it; the other fields can be left out.
    int nr;
    const char *name = "";
    const char *berechArt = "1";
    double zw = 1;
    double jb = 0;
    const char *me = "";
    double jb2 = 0, jb3 = 0, jb4 = 0, jb5 = 0;
    double pers1 = 0, pers2 = 0, pers3 = 0, pers4 = 0, pers5 = 0;
};

class DuesKeysFixture : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        history = std::make_shared<RecordingHistory>();
        // The factory returns the same recorder each time, so changes add up over several saves
        // until a test clears them.
        basAllgemein::setHistoryFactory([this] { return history; });
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, GEBTAG, "
                               "ZAHLART, KZEHEMALIG) VALUES (1, 42, 42, 7, 'Anna', 'Berger', ?, 'RE', FALSE)"),
                {day(1980, 5, 24)});
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME) VALUES (905, 'A', 5, 'Tennis'), (906, 'A', 6, "
                               "'Fußball')"));
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV) VALUES (9, 42, 5, 'A')"));
        addresses.OpenCollection(QString(), 1);
        member = addresses.Item(1);
        membership = member->Abteilungen()->Item("5");
    }

    void addKey(const Key &key)
    {
        // The ID is 1000 plus the number, for example 1012 for key 12, which keeps it clear of the
        // department rows 905 and 906 in the same table.
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, ZW, JB, JB2, JB3, JB4, JB5, "
                               "ANZ_PERS1, ANZ_PERS2, ANZ_PERS3, ANZ_PERS4, ANZ_PERS5, ME) VALUES (?, 'B', ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {1000 + key.nr, key.nr, QString::fromUtf8(key.name), QString::fromUtf8(key.berechArt), key.zw, key.jb,
                 key.jb2, key.jb3, key.jb4, key.jb5, key.pers1, key.pers2, key.pers3, key.pers4, key.pers5,
                 QString::fromUtf8(key.me)});
    }

    void addAssignment(int id, int nrBs, int department = 5, int adrInr = 42)
    {
        execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES (?, 'B', "
                               "?, ?, ?)"),
                {id, adrInr, department, nrBs});
    }

    QVariant stored(const QString &column, int id)
    {
        // A column name cannot be bound as a parameter, so it is put into the text; the ID is
        // bound.
        return scalar(QStringLiteral("SELECT %1 FROM BEITRAGSSCHLUESSEL WHERE ID=?").arg(column), {id});
    }

    std::shared_ptr<RecordingHistory> history;
    clsADRESSEN addresses;
    std::shared_ptr<clsADRESSENItem> member;
    std::shared_ptr<clsABTEILUNGENItem> membership;
};

} // namespace dueskeys
