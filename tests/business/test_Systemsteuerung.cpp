// The applets of the system control window, as the club database brings them and the root hands them out.

#include "ClubFixture.h"

#include "tavoro/core/sysSYSTEMSTEUERUNG.h"

#include <QSignalSpy>

namespace {

using Systemsteuerung = ClubFixture;

TEST_F(Systemsteuerung, TheAppletsOfTheClubDatabaseLoad)
{
    // The second call below has to return the very same object, since windows share the one
    // collection until Reload drops it.
    auto applets = application->Systemsteuerung();
    ASSERT_TRUE(applets);
    EXPECT_EQ(applets->Parent(), application.get());
    EXPECT_EQ(application->Systemsteuerung(), applets) << "held until Reload";

    // Every dialog of the window has its applet, in the table's own order.
    const QStringList expected = {QStringLiteral("RECHTE"), QStringLiteral("GRUNDEINSTELLUNGEN"),
                                  QStringLiteral("MEINEEINSTELLUNGEN"), QStringLiteral("PROTOKOLL"),
                                  QStringLiteral("MASSENDATENPFLEGE")};
    ASSERT_EQ(applets->CountAll(), qint32(expected.size()));
    // Item counts from 1, the expected list from 0: i = 1 compares the first applet with
    // expected.at(0), "RECHTE", and wants 1 as its LARGEICON.
    for (qint32 i = 1; i <= applets->CountAll(); ++i) {
        auto applet = applets->Item(i);
        EXPECT_EQ(applet->PROGID(), expected.at(i - 1));
        EXPECT_FALSE(applet->TITEL().isEmpty());
        EXPECT_FALSE(applet->Beschreibung().isEmpty());
        EXPECT_EQ(applet->LARGEICON(), i);
        EXPECT_EQ(applet->Status(), pattern::StatusUnchanged);
        // A string argument is looked up as a key and a number as a position, so the ID has to be
        // passed as text here.
        EXPECT_EQ(applets->Item(QString::number(applet->ID())), applet) << "keyed by ID";
    }
    auto rights = applets->Item(1);
    EXPECT_EQ(rights->TITEL(), QStringLiteral("Benutzer und Rechte"));
    EXPECT_TRUE(rights->KZMODAL());
    EXPECT_FALSE(applets->Item(4)->KZMODAL()) << "the event log opens without blocking";
    // The search value is in lower case while the row holds "PROTOKOLL": the comparison disregards
    // case and returns a position counted from 1.
    EXPECT_EQ(applets->GetPosByValue(QStringLiteral("protokoll"), QStringLiteral("PROGID")), 4);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(Systemsteuerung, ModalFlagIsNeverWrittenAndARowSavesTwice)
{
    auto applet = application->Systemsteuerung()->Item(1);
    QSignalSpy changed(applet.get(), &pattern::ItemBase::Changed);
    // The setter marks the item as changed although the column is left out of the save. Apply must
    // still succeed, and the row keeps its true.
    applet->setKZMODAL(false);
    EXPECT_EQ(applet->Status(), pattern::StatusChanged);
    applet->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT KZMODAL FROM SYSTEMSTEUERUNG WHERE ID = ?"), {applet->ID()}).toBool(),
              true);

    applet->setBeschreibung(QStringLiteral("Benutzer und ihre Rechte"));
    applet->Apply();
    // A further save of the same object, without reading it again: it has to go through on the
    // state the save before left in the item.
    applet->setKZRESTART(true);
    applet->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT BESCHREIBUNG FROM SYSTEMSTEUERUNG WHERE ID = ?"), {applet->ID()}).toString(),
        QStringLiteral("Benutzer und ihre Rechte"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT KZRESTART FROM SYSTEMSTEUERUNG WHERE ID = ?"), {applet->ID()}).toBool(),
              true);
    EXPECT_EQ(scalar(QStringLiteral("SELECT LUSER FROM SYSTEMSTEUERUNG WHERE ID = ?"), {applet->ID()}).toString(),
              QStringLiteral("admin"));

    // The first argument of each Changed signal is the name of the field it reports.
    QStringList names;
    for (const QList<QVariant> &signal : changed)
        names << signal.at(0).toString();
    EXPECT_TRUE(names.contains(QStringLiteral("BESCHREIBUNG")));

    // The old applet is still held here, so the new object cannot take over its address and the
    // comparison of pointers is reliable.
    application->Reload();
    auto reloaded = application->Systemsteuerung();
    EXPECT_NE(reloaded->Item(1), applet);
    EXPECT_TRUE(reloaded->Item(1)->KZRESTART());
}

} // namespace
