#pragma once
// A small sports club for the pages of the member record: departments with named free fields, dues keys of every
// calculation kind, the simple catalogues, and a stored member (Anna Becker, ADR_INR 42) in the main club and the
// tennis department. The login holds the rights to change addresses (102) and to maintain catalogues (104).

#include "UsersClubFixture.h"

#include "platform/Dialogs.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QPushButton>

class MemberPagesFixture : public UsersClubFixture
{
protected:
    void SetUp() override
    {
        UsersClubFixture::SetUp();
        createUser(QStringLiteral("admin"), {102, 104});
        const QString department =
            QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, ZEICHEN1, ZAHL1, DATUM1, JB, JB2, JB3, JB4, JB5) "
                           "VALUES (?, 'A', ?, ?, ?, ?, ?, 0, 0, 0, 0, 0)");
        execute(department, {9101, 1, QStringLiteral("Fußball"), QStringLiteral("Trikotnummer"),
                             QStringLiteral("Spielerpass-Nr."), QStringLiteral("Pass gültig bis")});
        execute(department, {9102, 2, QStringLiteral("Tennis"), QStringLiteral("Schlägermarke"),
                             QStringLiteral("LK-Wertung"), QStringLiteral("Platzreife seit")});
        execute(department, {9103, 3, QStringLiteral("Turnen"), QStringLiteral("Riege"), QStringLiteral("Abzeichen"),
                             QStringLiteral("Übungsleiter seit")});
        const QString key = QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, ME, ZW, ABTEILUNG_NR, "
                                           "JB, JB2, JB3, JB4, JB5) VALUES (?, 'B', ?, ?, ?, ?, 1, ?, ?, 0, 0, 0, 0)");
        execute(key, {9201, 10, QStringLiteral("Grundbeitrag Erwachsene"), QStringLiteral("1"), QString(), 0, 120.0});
        execute(key, {9202, 20, QStringLiteral("Tennis Jahresbeitrag"), QStringLiteral("1"), QString(), 2, 180.0});
        execute(key, {9203, 21, QStringLiteral("Hallenstunden"), QStringLiteral("2"), QStringLiteral("Std."), 2, 12.5});
        execute(key,
                {9204, 22, QStringLiteral("Bewässerung Platz"), QStringLiteral("3"), QStringLiteral("m³"), 2, 2.4});
        const QString entry =
            QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME, KZSTANDARD) VALUES (?, ?, ?, ?, 0)");
        execute(entry, {9301, QStringLiteral("EH"), QStringLiteral("1"), QStringLiteral("Ehrennadel in Silber")});
        execute(entry, {9302, QStringLiteral("EH"), QStringLiteral("2"), QStringLiteral("Ehrennadel in Gold")});
        execute(entry, {9303, QStringLiteral("FU"), QStringLiteral("1"), QStringLiteral("Abteilungsleiter")});
        execute(entry, {9304, QStringLiteral("FU"), QStringLiteral("2"), QStringLiteral("Übungsleiter")});
        execute(entry, {9305, QStringLiteral("ME"), QStringLiteral("1"), QStringLiteral("Ehrenamtlich aktiv")});
        execute(entry, {9306, QStringLiteral("ME"), QStringLiteral("2"), QStringLiteral("Lastschrift erteilt")});

        execute(
            QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, ORT, GEBTAG, "
                           "ZAHLART, WKZ, LAENDERUNG) VALUES (1, 42, 42, 7, 'Anna', 'Becker', 'Kassel', ?, 'RE', 1, "
                           "?)"),
            {day(1980, 5, 24), day(2026, 1, 2)});
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, EINTRITT) "
                               "VALUES (1, 42, 0, 'A', ?)"),
                {day(2015, 4, 1)});
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, EINTRITT, ZEICHEN1) "
                               "VALUES (2, 42, 2, 'P', ?, 'Wilson')"),
                {day(2018, 3, 1)});
    }

    std::shared_ptr<clsADRESSENItem> storedMember()
    {
        // Each call reads the member anew, as the record window does when it shows him again.
        stored.push_back(std::make_shared<clsADRESSEN>());
        stored.back()->OpenCollection(QString(), 1);
        return stored.back()->Item(1);
    }

    // A member not saved yet: he has no key, so nothing of his may be written before his own save.
    std::shared_ptr<clsADRESSENItem> newMember()
    {
        const auto member = fresh.Add(pattern::StatusNew);
        member->setVORNAME(QStringLiteral("Jonas"));
        member->setNAME1(QStringLiteral("Schmidt"));
        member->setGEBTAG(day(2001, 9, 14));
        member->setZAHLART(QStringLiteral("RE"));
        member->setMITGL_NR(-1);
        return member;
    }

    qint32 count(const QString &table, const QString &condition = QStringLiteral("1=1"),
                 const QVariantList &values = {})
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, condition), values).toInt();
    }

    static void press(QWidget &form, const char *button)
    {
        form.findChild<QPushButton *>(QLatin1String(button))->click();
    }

    std::vector<std::shared_ptr<clsADRESSEN>> stored;
    clsADRESSEN fresh; // addresses not saved yet
};
