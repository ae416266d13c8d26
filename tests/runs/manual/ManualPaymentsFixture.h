#pragma once
// A small club for the manual debits and transfers: the club's account, three payees with their bank details, a
// logged-in user who may write bank files, a spooler that notes its preview and a folder the bank files go to.

#include "UsersClubFixture.h"

#include "controls/fPfadWaehlen.h"
#include "reports/ReportFrame.h"
#include "runs/manual/fManuelleLastschriften.h"
#include "runs/manual/fManuelleLastschriftenDetails.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/SpoolerWindows.h"
#include "tavoro/collection/clsMANUELLE_LST.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"

#include <QDir>
#include <QTemporaryDir>

class ManualPaymentsFixture : public UsersClubFixture
{
protected:
    void SetUp() override
    {
        UsersClubFixture::SetUp();
        createUser(QStringLiteral("admin"), {116});
        execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREIN = 'SV Gruen-Weiss', BLZ = '37050198', KONTO = "
                               "'1234567', BANKNAME = 'Sparkasse'"));
        const auto settings = application->Einstellungen()->Item(1);
        settings->setVerein(QStringLiteral("SV Gruen-Weiss"));
        settings->setBLZ(QStringLiteral("37050198"));
        settings->setKONTO(QStringLiteral("1234567"));
        settings->setBANKNAME(QStringLiteral("Sparkasse"));
        payee(1, 101, QStringLiteral("Berg"), QStringLiteral("Dora"), QStringLiteral("50010517"),
              QStringLiteral("98765"));
        payee(2, 102, QStringLiteral("Adam"), QStringLiteral("Carl"), QStringLiteral("50010517"),
              QStringLiteral("4711"));
        payee(3, 103, QStringLiteral("Kurz"), QStringLiteral("Eva"), QStringLiteral("37050198"), QStringLiteral("55"));
        drucker.setErrors(&errors);
        drucker.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
        previousChoice = spooler::setPrinterChoiceHandler([](const std::shared_ptr<spooler::PrinterProvider> &) {});
        previousPreview = spooler::setPreviewHandler([this](const std::shared_ptr<clsDokumente> &) { ++previews; });
        formScript = [this](QDialog &form) {
            if (auto *folderChoice = qobject_cast<fPfadWaehlen *>(&form)) {
                ++folderChoices;
                if (chooseFolder) {
                    folderChoice->Cancel = false;
                    folderChoice->Directory = folder.path();
                }
            } else if (auto *details = qobject_cast<runs::manual::fManuelleLastschriftenDetails *>(&form)) {
                detailsCaption = details->windowTitle();
                if (detailsScript)
                    detailsScript(*details);
            }
        };
    }

    void TearDown() override
    {
        screen.reset();
        spooler::setPrinterChoiceHandler(std::move(previousChoice));
        spooler::setPreviewHandler(std::move(previousPreview));
        UsersClubFixture::TearDown();
    }

    void payee(qint32 adrInr, double mitglNr, const QString &name1, const QString &vorname, const QString &blz,
               const QString &konto)
    {
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, KZEHEMALIG, "
                               "ZAHLART, BLZ, KONTO_NR, BANKNAME, WKZ, OFFEN, OFFEN_ZAHLER) VALUES (?, ?, ?, ?, ?, ?, "
                               "False, 'RE', ?, ?, ?, 1, 0, 0)"),
                {adrInr, adrInr, adrInr, mitglNr, vorname, name1, blz, konto, QString(QStringLiteral("Bank ") + blz)});
    }

    // A stored entry of that kind; `paid` marks it as taken by an earlier bank file.
    void storeEntry(qint32 id, qint32 art, qint32 adrInr, const QString &blz, const QString &konto, double betrag,
                    double skonto, const QStringList &purposes, bool paid = false)
    {
        execute(QStringLiteral("INSERT INTO MANUELLE_LST (ID, ART, ADR_INR, KONTO_NR, BLZ, BANKNAME, RECHNUNGS_NR, "
                               "RECHNUNGS_DATUM, RECHNUNGS_BETRAG, SKONTO_PROZENT, RECH_FAELLIG_TAGE, "
                               "SKONTO_FAELLIG_TAGE, VZ1, VZ2, VZ3, VZ4, VZ5, VZ6, BEZAHLT_DATUM, BEZAHLT_DURCH) "
                               "VALUES (?, ?, ?, ?, ?, 'Bank', ?, ?, ?, ?, 14, 0, ?, ?, ?, '', '', '', ?, ?)"),
                {id, art, adrInr, konto, blz, QString::number(id), QDateTime(QDate(2026, 12, 1), QTime()), betrag,
                 skonto, purposes.value(0), purposes.value(1), purposes.value(2),
                 paid ? QVariant(QDateTime(QDate(2026, 11, 30), QTime())) : QVariant(0),
                 paid ? QStringLiteral("Bank") : QString()});
    }

    std::shared_ptr<clsMANUELLE_LST> listOf(qint32 art) const
    {
        return art == clsMANUELLE_LSTItem::Ueberweisung ? application->ManuelleUEB() : application->ManuelleLST();
    }

    runs::manual::fManuelleLastschriften &openList(qint32 art)
    {
        screen = std::make_unique<runs::manual::fManuelleLastschriften>(reports::ReportClub{drucker, *application}, art,
                                                                        folder.path());
        screen->setParentObj(listOf(art));
        return *screen;
    }

    // The bank files below the chosen folder.
    QStringList bankFiles() const
    {
        QStringList files;
        for (const QString &sub : QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString &file : QDir(folder.filePath(sub)).entryList(QDir::Files))
                files << sub + QLatin1Char('/') + file;
        return files;
    }

    QString paidOn(qint32 id)
    {
        const QVariant value = scalar(QStringLiteral("SELECT BEZAHLT_DATUM FROM MANUELLE_LST WHERE ID = ?"), {id});
        const QDateTime date = value.toDateTime();
        return date.isValid() && date.date().year() > 1900 ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }

    clsDruckspooler drucker;
    spooler::PrinterChoiceHandler previousChoice;
    spooler::PreviewHandler previousPreview;
    int previews = 0;
    int folderChoices = 0;
    bool chooseFolder = true;
    QTemporaryDir folder;
    QString detailsCaption;
    std::function<void(runs::manual::fManuelleLastschriftenDetails &)> detailsScript;
    std::unique_ptr<runs::manual::fManuelleLastschriften> screen;
};
