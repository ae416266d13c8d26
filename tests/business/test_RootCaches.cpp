// The root's cached lists follow the tables they were read from: committed work that wrote one of them drops that
// list once control is back in the event loop, so that its next use shows what is stored; a list of another table
// stays as it is, and the address list stays while a screen holds it.

#include "ClubFixture.h"

#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/masterdata/clsSTAMM2.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"
#include "tavoro/members/clsADRESSEN.h"

#include <functional>
#include <map>
#include <QCoreApplication>
#include <set>

namespace {

class RootCaches : public ClubFixture
{
protected:
    // Every cached list by name, each read now.
    std::map<std::string, std::shared_ptr<void>> cached()
    {
        clsApplication &root = *application;
        return {{"Stammdaten", root.Stammdaten()},
                {"Selektionen", root.Selektionen()},
                {"FreieListen", root.FreieListen()},
                {"Felder", root.Felder()},
                {"Kasse", root.Kasse_Einstellungen()},
                {"Sollstellungen", root.Sollstellungen()},
                {"Einstellungen", root.Einstellungen()},
                {"ManuelleLST", root.ManuelleLST()},
                {"BSFortschreibung", root.BSFortschreibung()},
                {"Vorbelegungen", root.Vorbelegungen()}};
    }
};

TEST_F(RootCaches, AWriteDropsTheListsOfItsTableOnlyOnceControlIsBack)
{
    const struct
    {
        const char *write;
        std::set<std::string> dropped;
    } cases[] = {
        {"INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (9001, 'EH', 66, 'Silberne Nadel')", {"Stammdaten"}},
        {"INSERT INTO KASSE_EINSTELLUNGEN (ID, NR, NAME, VORTRAG) VALUES (9002, 7, 'Vereinsheim', 0)", {"Kasse"}},
        // The journal is no cached list.
        {"INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, SOLL, HABEN, BS_NR, BUCH_DAT, WKZ, KZSTORNIERT, "
         "KZKEINESPENDE, BJOKZVERARBEITET) VALUES (9003, 1, 0, '1', 10, 0, 0, '2026-12-01', '1', FALSE, FALSE, FALSE)",
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.write);
        const auto before = cached();
        execute(QString::fromUtf8(c.write));
        EXPECT_EQ(cached(), before) << "not while the writer still runs";
        QCoreApplication::processEvents();
        const auto after = cached();
        for (const auto &[name, list] : before)
            EXPECT_EQ(after.at(name) != list, c.dropped.count(name) > 0) << name;
    }
    // Read anew, the catalogue holds the entry written.
    const auto honours = application->Stammdaten()->Ehrungen();
    EXPECT_GT(honours->GetPosByValue(QStringLiteral("Silberne Nadel"), QStringLiteral("NAME")), 0);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(RootCaches, AListHoldingWorkNotSavedYetStays)
{
    const auto settings = application->Einstellungen();
    settings->Item(1)->setVEREINORT(QStringLiteral("Altdorf"));
    execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREINPLZ = '12345'"));
    QCoreApplication::processEvents();
    EXPECT_EQ(application->Einstellungen(), settings);
    EXPECT_EQ(application->Einstellungen()->Item(1)->VEREINORT(), QStringLiteral("Altdorf"));
}

TEST_F(RootCaches, TheAddressListStaysWhileAScreenHoldsIt)
{
    const auto addAddress = [this](qint32 id) {
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, ORT, ZAHLART, "
                               "WKZ, KZEHEMALIG) VALUES (?, ?, ?, 0, 'Anna', 'Becker', 'Kassel', 'RE', 1, FALSE)"),
                {id, id, id});
    };
    auto shown = application->ADRESSEN();
    addAddress(9101);
    QCoreApplication::processEvents();
    EXPECT_EQ(application->ADRESSEN(), shown) << "the screen follows the list it holds";

    const std::weak_ptr<clsADRESSEN> held = shown;
    shown.reset();
    addAddress(9102);
    QCoreApplication::processEvents();
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(application->ADRESSEN()->CountAll(), scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")).toInt());
}

} // namespace
