/*
 * Fills the test database in SetUp and gives the tests helpers to build a selection in memory. The
 * addresses go in first under fixed numbers, then two department names, then the memberships that
 * refer to both by number; after that an empty selection collection is made. A selection is built
 * from the outside in: newSelection, then addLevel on it, then addCriterion on the level, with
 * pick for addresses chosen by hand. The helpers neither save nor run what they build. Results are
 * compared as sets of address numbers, which keys reads from a text and text writes back for
 * messages.
 */
#pragma once
// A small club for the selection engine: ten addresses (two of them former members) with names, towns, birthdays,
// member numbers, work hours and flags chosen so that every comparison has members on both sides, NULLs and
// empty texts among them, and their memberships in the main club (department 0) and two departments. The fields
// are those of the field dictionary as every club has it. Today is 13.12.2026.

#include "ClubFixture.h"

#include "platform/BasicConversions.h"

#include "tavoro/selection/clsSELEKTIONEN.h"
#include "tavoro/selection/clsSELEKTIONEN_EBENEN.h"
#include "tavoro/selection/clsSELEKTIONEN_KRITERIEN.h"
#include "tavoro/selection/clsSELEKTIONEN_MANUELL.h"

#include <QDate>
#include <set>

// Entries of the dictionary's FELDER rows the tests select on.
namespace felder {
constexpr int MITGL_NR = 2;
constexpr int NAME1 = 3;
constexpr int ORT = 10;
constexpr int GEBTAG = 14;
constexpr int ALTER = 15;
constexpr int KZEHEMALIG = 26;
constexpr int KZMAHNSPERRE = 27;
constexpr int ARBD_SOLL = 40;
constexpr int ABTEILUNG = 50;
constexpr int ABT_EINTRITT = 52;
constexpr int IN_ABTEILUNG = 57;
constexpr int MITGL_INJAHREN = 58;
constexpr int MITGL_LEBEND = 61;
constexpr int JAHRESBEITRAG = 80;
} // namespace felder

using Keys = std::set<int>;

class SelectionFixture : public ClubFixture
{
public:
    // One row of ADRESSEN. Columns that may have no value are QVariants: an invalid one means no
    // value, while QString("") is an empty text, as addresses 6 and 5 show for ort.
    struct Address
    {
        int id;
        const char *name;
        const char *vorname;
        QVariant ort;
        QVariant gebtag;
        int mitglNr;
        QVariant arbdSoll;
        bool mahnsperre;
        bool ehemalig;
    };
    struct Membership
    {
        int adrInr;
        int abteilung;
        QDate eintritt;
        QVariant austritt;
        // Left out in most rows of the list; the membership of address 10 in department 1 sets
        // 5.0.
        double arbdSoll = 0;
    };

protected:
    static const std::vector<Address> &addresses()
    {
        // Some rows sit on an edge of today's date: address 3 turns 16 today, address 10 turns 27
        // tomorrow and is still 26, and address 7 was born on a 29 February. Address 10 also has
        // "berlin", which differs from "Berlin" in case alone, and address 5 has member number 0.
        // Changing such a value moves the address to the other side of a comparison.
        static const std::vector<Address> list = {
            {1, "Müller", "Anna", QStringLiteral("Berlin"), QDate(1980, 5, 10), 101, 2.5, true, false},
            {2, "Meier", "Bernd", QStringLiteral("Hamburg"), QDate(1975, 12, 24), 102, 0.0, false, false},
            {3, "Schmidt", "Clara", QStringLiteral("Berlin"), QDate(2010, 12, 13), 103, 4.0, false, false},
            {4, "Schulz", "Dieter", QStringLiteral("München"), QVariant(), 104, QVariant(), false, false},
            {5, "Becker", "Eva", QString(""), QDate(1990, 1, 1), 0, 1.0, false, false},
            {6, "Hoffmann", "Frank", QVariant(), QDate(1960, 6, 30), 106, 2.5, true, false},
            {7, "Koch", "Gisela", QStringLiteral("Köln"), QDate(2000, 2, 29), 107, 0.0, false, false},
            {8, "Wagner", "Hans", QStringLiteral("Berlin"), QDate(1950, 3, 3), 108, 3.0, false, true},
            {9, "Klein", "Ina", QStringLiteral("Hamburg"), QDate(1985, 7, 7), 109, 1.0, false, true},
            {10, "Wolf", "Jan", QStringLiteral("berlin"), QDate(1999, 12, 14), 110, 0.0, false, false},
        };
        return list;
    }

    static const std::vector<Membership> &memberships()
    {
        // Address 5 has no membership, 7 and 9 are in a department but not in department 0.
        // Address 2 left department 0 and stayed in department 2, address 4 enters one day after
        // today, and address 6 has the number 0.0 as its exit instead of a date or no value.
        static const std::vector<Membership> list = {
            {1, 0, QDate(2000, 1, 1), QVariant()},
            {1, 1, QDate(2015, 6, 1), QVariant()},
            {2, 0, QDate(1990, 1, 1), QDate(2020, 1, 1)},
            {2, 2, QDate(2010, 1, 1), QVariant()},
            {3, 0, QDate(2020, 1, 1), QVariant()},
            {3, 1, QDate(2020, 1, 1), QVariant()},
            {3, 2, QDate(2021, 3, 1), QVariant()},
            {4, 0, QDate(2026, 12, 14), QVariant()},
            {6, 0, QDate(1985, 1, 1), 0.0},
            {7, 2, QDate(2019, 5, 5), QVariant()},
            {8, 0, QDate(1970, 1, 1), QDate(2000, 12, 31)},
            {8, 1, QDate(1970, 1, 1), QVariant()},
            {9, 1, QDate(2000, 1, 1), QVariant()},
            {10, 0, QDate(2026, 1, 1), QVariant()},
            {10, 1, QDate(2026, 1, 1), QVariant(), 5.0},
        };
        return list;
    }

    void SetUp() override
    {
        ClubFixture::SetUp();
        // ID, ADR_INR and ZAHL_ADINR get the same number, so an expected key can be read straight
        // from the list above. The names are UTF-8 literals, so fromUtf8 is needed; read as
        // Latin-1, "Müller" would become seven characters.
        for (const Address &a : addresses())
            execute(
                QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, ORT, GEBTAG, "
                               "ARBD_SOLL, KZMAHNSPERRE, KZEHEMALIG) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {a.id, a.id, a.id, a.mitglNr, QString::fromUtf8(a.name), QString::fromUtf8(a.vorname), a.ort, a.gebtag,
                 a.arbdSoll, a.mahnsperre, a.ehemalig});
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME) VALUES (9001, 'A', 1, 'Fußball')"));
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME) VALUES (9002, 'A', 2, 'Tennis')"));
        // Memberships are numbered 1 to 15 in list order, so a row put in the middle shifts the
        // IDs of those after it.
        int id = 1;
        for (const Membership &m : memberships())
            execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, EINTRITT, AUSTRITT, ARBD_SOLL) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {id++, m.adrInr, m.abteilung, m.eintritt, m.austritt, m.arbdSoll});
        selections = std::make_shared<clsSELEKTIONEN>();
        selections->setParent(application.get());
    }

    // A new selection of the kind, not saved.
    std::shared_ptr<clsSELEKTIONENItem> newSelection(qint32 filter = 1)
    {
        // The selection stays in the collection, so several calls in one test add up.
        const auto selection = selections->Add(pattern::StatusNew);
        selection->setTITEL(QStringLiteral("Test"));
        selection->setFILTER(filter);
        return selection;
    }

    std::shared_ptr<clsSELEKTIONEN_EBENENItem> addLevel(clsSELEKTIONENItem &selection,
                                                        const QString &operandNachher = QStringLiteral("AND"))
    {
        const auto level = selection.Ebenen()->Add(pattern::StatusNew);
        // Counted after Add, so the captions number the levels in the order they were added.
        level->setCAPTION(QStringLiteral("Ebene %1").arg(selection.Ebenen()->CountAll()));
        level->setOPERANDNACHHER(operandNachher);
        return level;
    }

    std::shared_ptr<clsSELEKTIONEN_KRITERIENItem> addCriterion(clsSELEKTIONEN_EBENENItem &level, int feld,
                                                               const QString &operand, const QString &wert,
                                                               const QString &connector = QStringLiteral("AND"),
                                                               bool oderLeer = false)
    {
        const auto criterion = level.Kriterien()->Add(pattern::StatusNew);
        // The field number is stored as text, so ORT becomes "10".
        criterion->setFELD1(QString::number(feld));
        criterion->setOPERAND1(operand);
        criterion->setWERT1(wert);
        // The connector goes into OPERAND2, the comparison itself into OPERAND1; swapping the two
        // arguments still compiles, since both are texts.
        criterion->setOPERAND2(connector);
        criterion->setKZODERLEER(oderLeer);
        // Counted after Add, so the criteria are ordered as the test adds them, starting at 1.
        criterion->setREIHENFOLGE(level.Kriterien()->CountAll());
        return criterion;
    }

    void pick(clsSELEKTIONENItem &selection, int adrInr)
    {
        selection.Manuell()->Add(pattern::StatusNew)->setID_ADRESSE(adrInr);
    }

    // Turns "3,1,,8" into {1, 3, 8}. Skipping empty parts makes an empty text the empty set
    // instead of {0}; a part that is no number counts as 0.
    static Keys keys(const QString &list)
    {
        Keys result;
        for (const QString &key : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
            result.insert(key.toInt());
        return result;
    }

    // Writes the set in ascending order, so keys("10,2") comes out as {2,10} and the empty set as
    // {}.
    static QString text(const Keys &keys)
    {
        QStringList texts;
        for (int key : keys)
            texts << QString::number(key);
        return QLatin1Char('{') + texts.join(QLatin1Char(',')) + QLatin1Char('}');
    }

    std::shared_ptr<clsSELEKTIONEN> selections;
};
