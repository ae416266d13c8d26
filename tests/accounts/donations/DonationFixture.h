/*
 * Prepares a club database with two donors and hands the tests short ways to write and read
 * bookings. The helpers go straight to ADRESSEN and BJOURNAL by SQL, so a check sees what was
 * stored and not what a screen still holds. The current application and the preview handler live
 * outside the fixture; SetUp remembers the former ones and TearDown puts them back.
 */
#pragma once
// A club with a few donors and their donations, opened under "admin" with the rights of the donations program; the
// club's spooler prints on the PDF printer, and each preview is counted instead of shown.

#include "UsersClubFixture.h"

#include "accounts/donations/DonationRights.h"
#include "platform/BasicConversions.h"
#include "reports/ReportFrame.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/SpoolerWindows.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/dues/clsBJOURNALItem.h"

class DonationFixture : public UsersClubFixture
{
protected:
    void SetUp() override
    {
        UsersClubFixture::SetUp();
        // Without an application nothing below is installed. TearDown tests the same pointer, so
        // it never restores values that were not saved.
        if (!application)
            return;
        previousApplication = basAllgemein::currentApplication();
        basAllgemein::setCurrentApplication(application.get());
        spooler.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
        spooler.setErrors(&errors);
        // The handler captures this fixture, so it must be replaced before the fixture is
        // destroyed.
        previousPreview = spooler::setPreviewHandler([this](const std::shared_ptr<clsDokumente> &) { ++previews; });
        createUser(QStringLiteral("admin"),
                   {accounts::donations::RechtSpendenAnsehen, accounts::donations::RechtSpendenBescheinigen});
        donor(10, 1, QStringLiteral("Anna"), QStringLiteral("Berger"));
        donor(20, 2, QStringLiteral("Bernd"), QStringLiteral("Clausen"));
    }

    void TearDown() override
    {
        if (application) {
            spooler::setPreviewHandler(std::move(previousPreview));
            basAllgemein::setCurrentApplication(previousApplication);
        }
        // The base goes last, once the application is no longer the current one.
        UsersClubFixture::TearDown();
    }

    void donor(double adrInr, double mitglNr, const QString &vorname, const QString &name1)
    {
        // One number serves as ID, ADR_INR and ZAHL_ADINR: donor(10, 1, ...) stores 10 in all
        // three and 1 as MITGL_NR.
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, MITGLIED, VORNAME, NAME1, "
                               "STRASSE, PLZ, ORT, KZEHEMALIG, OFFEN, OFFEN_ZAHLER) VALUES (?, ?, ?, ?, -1, ?, ?, "
                               "'Lindenweg 3', '12345', 'Musterstadt', False, 0, 0)"),
                {qint32(adrInr), adrInr, adrInr, mitglNr, vorname, name1});
    }

    // A booking of the journal: kind, donation kind, debit and credit, date and the two flags.
    struct Donation
    {
        // Tests fill the fields by position, so their order matters: {3, 20, date, 100, "2", 1, 0,
        // true} is a cancelled donation of 100, and keineSpende keeps its default.
        qint32 id;
        double adrInr;
        QDate date;
        double haben = 50;
        QString art = QStringLiteral("2");
        qint32 bsNr = 1;
        double soll = 0;
        bool storniert = false;
        bool keineSpende = false;
    };
    void add(const Donation &d)
    {
        execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, BUCH_DAT, SOLL, HABEN, BS_NR, KZSTORNIERT, "
                               "KZKEINESPENDE, BUCH_TEXT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'Spende')"),
                {d.id, d.adrInr, d.art, conv::dateTime(d.date), d.soll, d.haben, d.bsNr, d.storniert, d.keineSpende});
    }

    std::shared_ptr<clsBJOURNALItem> booking(qint32 id)
    {
        auto list = std::make_shared<clsBJOURNAL>();
        list->setParent(application.get());
        // Keeps the list alive beyond this call, as long as the fixture itself.
        journals.push_back(list);
        list->OpenCollection(QStringLiteral("SELECT * FROM BJOURNAL WHERE ID = ?"), QVariantList{id});
        // Items count from 1; an unknown ID gives null.
        return list->CountAll() > 0 ? list->Item(1) : nullptr;
    }

    // A booking without a receipt number gives 0.
    qint32 number(qint32 id)
    {
        return scalar(QStringLiteral("SELECT SPENDENNUMMER FROM BJOURNAL WHERE ID = ?"), {id}).toInt();
    }
    bool printed(qint32 id)
    {
        return !conv::isZeroDate(
            conv::CDate(scalar(QStringLiteral("SELECT SPENDENDRUCK FROM BJOURNAL WHERE ID = ?"), {id})));
    }

    // Needs the application, so it may only be called after a successful SetUp.
    reports::ReportClub club() { return reports::ReportClub{spooler, *application}; }
    // The names of the spooler's documents.
    QStringList documents()
    {
        QStringList names;
        for (qint16 i = 1; i <= spooler.Dokumente()->Count(); ++i)
            names << spooler.Dokumente()->Item(i)->Name();
        return names;
    }

    clsDruckspooler spooler;
    int previews = 0;
    std::vector<std::shared_ptr<clsBJOURNAL>> journals;

private:
    clsApplication *previousApplication = nullptr;
    spooler::PreviewHandler previousPreview;
};
