#pragma once
// A club made only through the program's own roads, as its volunteer makes it: the club's settings with its bank
// account, the department "Fußball" with its dues key of 120,00 a year, and members saved with their membership and
// key as the record window saves them. The runs are started from their lists ("Neue Sollstellung", "Neue
// Lastschrift", "DTAUS erzeugen"), every question and window of the screens answered as the volunteer answers it.
// What the program stored is read back by SQLite's own shell.

#include "StoredRows.h"
#include "UsersClubFixture.h"

#include "controls/fPfadWaehlen.h"
#include "runs/collection/fBeitragseinzuege.h"
#include "runs/debitpositions/fSollstellung.h"
#include "runs/debitpositions/fSollstellungen.h"
#include "tavoro/collection/clsBEITRAGSEINZUG.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/core/clsEINSTELLUNGENItem.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QDir>

class MemberLifeFixture : public UsersClubFixture
{
protected:
    void SetUp() override
    {
        UsersClubFixture::SetUp();
        // The club's volunteer may do everything of the member side, its backups included.
        createUser(QStringLiteral("admin"),
                   {101, 102, 103, 104, 106, 107, 108, 116, 117, 118, 119, 120, 121, 122, 130, 131});
        const auto settings = application->Einstellungen()->Item(1);
        ASSERT_NE(settings, nullptr);
        settings->setVerein(QStringLiteral("SV Grün-Weiß"));
        settings->setBLZ(QStringLiteral("37050198"));
        settings->setKONTO(QStringLiteral("1234567"));
        settings->setBANKNAME(QStringLiteral("Sparkasse"));
        settings->setMAHNSTUFE1ANZTAGE(14);
        settings->setMAHNSTUFE2ANZTAGE(28);
        settings->setMAHNSTUFE3ANZTAGE(42);
        settings->setMAHNGEBUEHR1(2.5);
        settings->setMAHNGEBUEHR2(5);
        settings->setMAHNGEBUEHR3(7.5);
        settings->Apply();
        const auto department = application->Stammdaten()->Abteilungen()->Add(pattern::StatusNew);
        department->setART(QStringLiteral("A"));
        department->setNR(1);
        department->setNAME(QStringLiteral("Fußball"));
        department->Apply();
        const auto key = application->Stammdaten()->Beitragsschluessel()->Add(pattern::StatusNew);
        key->setART(QStringLiteral("B"));
        key->setNR(10);
        key->setNAME(QStringLiteral("Beitrag Fußball"));
        key->setZEICHEN1(QStringLiteral("Beitrag"));
        key->setABTEILUNG_NR(1);
        key->setBERECH_ART(QStringLiteral("1"));
        key->setBEITR_ART(1);
        key->setZW(1);
        key->setJB(120);
        key->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        bankFolder = QDir(folder.path()).filePath(QStringLiteral("bank"));
        ASSERT_TRUE(QDir().mkpath(bankFolder));
        formScript = [this](QDialog &form) {
            if (auto *chooser = dynamic_cast<fPfadWaehlen *>(&form)) {
                chooser->Cancel = false;
                chooser->Directory = bankFolder;
            } else if (auto *run = qobject_cast<runs::debitpositions::fSollstellung *>(&form)) {
                click(*run, "cmdStarten");
            } else if (form.objectName() == QLatin1String("fBeitragseinzug")) {
                click(form, "cmdSpeichern");
            } else if (windowScript) {
                windowScript(form);
            }
        };
    }

    void TearDown() override
    {
        closeRunLists();
        UsersClubFixture::TearDown();
    }

    void closeRunLists()
    {
        collections.reset();
        debitRuns.reset();
    }

    // A member of the club and of "Fußball" since 2020 with its dues key, paying by direct debit ("LS") or by
    // invoice ("RE") for herself, or paid for by `payer` (an address key); saved as the record window saves her. Her
    // address key.
    qint32 member(const QString &vorname, const QString &name1, qint32 payer = 0,
                  const QString &zahlart = QStringLiteral("LS"))
    {
        clsADRESSEN addresses;
        addresses.setParent(application.get());
        const auto address = addresses.Add(pattern::StatusNew);
        address->setANREDE(QStringLiteral("Frau"));
        address->setVORNAME(vorname);
        address->setNAME1(name1);
        address->setSTRASSE(QStringLiteral("Lindenweg 3"));
        address->setLAND(QStringLiteral("D"));
        address->setPLZ(QStringLiteral("34117"));
        address->setOrt(QStringLiteral("Kassel"));
        address->setGEBTAG(day(1980, 5, 24));
        address->setZEITUNG(QStringLiteral("N"));
        address->setZAHLART(zahlart);
        address->setBLZ(QStringLiteral("50010517"));
        address->setKONTO_NR(QStringLiteral("4711"));
        address->setBANKNAME(QStringLiteral("Postbank"));
        // The next free member number, drawn as the save writes her.
        address->setMITGL_NR(-1);
        if (payer > 0)
            address->setZAHL_ADINR(payer);
        for (const qint32 department : {0, 1}) {
            const auto membership = address->Abteilungen(-1, -1)->Add(pattern::StatusNew, 0, department);
            membership->setNR_ABTEILUNG(department);
            membership->setEINTRITT(day(2020, 1, 1));
            membership->setAKTIV(QStringLiteral("A"));
            if (department == 1)
                membership->Beitragsschluessel(-1, -1)->Add(pattern::StatusNew)->setNR_BS(10);
        }
        const ValCollectionPtr refused = address->Validate();
        EXPECT_TRUE(refused->empty()) << texts(*refused).join(u'\n').toStdString();
        address->Apply();
        EXPECT_EQ(errors.Count(), 0) << errorText();
        return address->ADR_INR();
    }

    runs::debitpositions::fSollstellungen &debitRunList()
    {
        if (!debitRuns) {
            debitRuns = std::make_unique<runs::debitpositions::fSollstellungen>();
            debitRuns->setParentObj(application->Sollstellungen());
        }
        return *debitRuns;
    }

    runs::collection::fBeitragseinzuege &collectionList()
    {
        if (!collections) {
            collections = std::make_unique<runs::collection::fBeitragseinzuege>(*application);
            collections->setParentObj(application->Beitragseinzug());
        }
        return *collections;
    }

    // "Neue Sollstellung" › "Ja" from the run list: the year's dues charged.
    void debitRun()
    {
        answers = {platform::vbYes};
        click(debitRunList(), "cmdNeueSollstellung");
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // "Neue Lastschrift" › "Abbuchen" › "Ja", then "DTAUS erzeugen" › "Ja" into the club's bank folder.
    void collectionWithBankFile()
    {
        answers = {platform::vbYes};
        click(collectionList(), "cmdNeu");
        ASSERT_EQ(errors.Count(), 0) << errorText();
        answers = {platform::vbYes};
        click(collectionList(), "cmdDTAUS");
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // What the shell reads of the database file.
    std::string stored(const QString &sql) { return storedRows(databasePath, sql); }
    // The rows that name the address, table by table: "TABLE:count" for each table that holds any.
    std::string rowsNaming(qint32 adrInr)
    {
        QStringList counts;
        for (const auto &[table, column] :
             {std::pair{"ADRESSEN", "ADR_INR"}, std::pair{"ABTEILUNGEN", "ADR_INR"},
              std::pair{"BEITRAGSSCHLUESSEL", "ADR_INR"}, std::pair{"BJOURNAL", "ADR_INR"},
              std::pair{"BEITRAGSEINZUEGE_LOG", "ADRINR"}}) {
            const QString count =
                sqliteshell::value(databasePath, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3")
                                                     .arg(QLatin1String(table), QLatin1String(column))
                                                     .arg(adrInr));
            if (count != QLatin1String("0"))
                counts << QLatin1String(table) + QLatin1Char(':') + count;
        }
        return counts.join(QLatin1Char(' ')).toStdString();
    }

    QString bankFolder;
    // Windows the runs do not open themselves.
    std::function<void(QDialog &)> windowScript;
    std::unique_ptr<runs::debitpositions::fSollstellungen> debitRuns;
    std::unique_ptr<runs::collection::fBeitragseinzuege> collections;
};
