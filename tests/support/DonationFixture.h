#pragma once
// A club with a few donors and their donations, opened under "admin" with the rights of the donations program; the
// club's receipt templates (one letter template for every kind of receipt, with the fields of the dictionary a new
// club ships) and its tax office in the basic settings, and a text editor that notes the letters it is given instead
// of showing them.

#include "UsersClubFixture.h"

#include "EditorPrintout.h"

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
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "texts/screens/TextScreenServices.h"

#include "platform/RichTextDocument.h"

#include <QTextCursor>

class DonationFixture : public UsersClubFixture
{
protected:
    void SetUp() override
    {
        UsersClubFixture::SetUp();
        if (!application)
            return;
        previousApplication = basAllgemein::currentApplication();
        basAllgemein::setCurrentApplication(application.get());
        spooler.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
        spooler.setErrors(&errors);
        previousPreview = spooler::setPreviewHandler([this](const std::shared_ptr<clsDokumente> &) { ++previews; });
        previousChoice = spooler::setPrinterChoiceHandler([](const std::shared_ptr<spooler::PrinterProvider> &) {});
        createUser(QStringLiteral("admin"),
                   {accounts::donations::RechtSpendenAnsehen, accounts::donations::RechtSpendenBescheinigen});
        donor(10, 1, QStringLiteral("Anna"), QStringLiteral("Berger"));
        donor(20, 2, QStringLiteral("Bernd"), QStringLiteral("Clausen"));
        textFolder = folder.filePath(QStringLiteral("TEXTE")) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(textFolder));
        application->setPfadTEXTE(textFolder);
        settleReceipts();
        previousOpener = textscreens::setEditorOpener(
            [this](const std::shared_ptr<clsTXDOKUMENTEItem> &document, const QString &, bool) {
                opened.push_back(document);
                editorWindows.push_back(std::make_unique<QWidget>());
                return editorWindows.back().get();
            });
    }

    void TearDown() override
    {
        if (application) {
            textscreens::setEditorOpener(previousOpener);
            editorWindows.clear();
            opened.clear();
            spooler::setPreviewHandler(std::move(previousPreview));
            spooler::setPrinterChoiceHandler(std::move(previousChoice));
            basAllgemein::setCurrentApplication(previousApplication);
        }
        UsersClubFixture::TearDown();
    }

    void donor(double adrInr, double mitglNr, const QString &vorname, const QString &name1)
    {
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, MITGLIED, VORNAME, NAME1, "
                               "STRASSE, PLZ, ORT, KZEHEMALIG, OFFEN, OFFEN_ZAHLER) VALUES (?, ?, ?, ?, -1, ?, ?, "
                               "'Lindenweg 3', '12345', 'Musterstadt', False, 0, 0)"),
                {qint32(adrInr), adrInr, adrInr, mitglNr, vorname, name1});
    }

    // A booking of the journal: kind, donation kind, debit and credit, date and the two flags.
    struct Donation
    {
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
        journals.push_back(list);
        list->OpenCollection(QStringLiteral("SELECT * FROM BJOURNAL WHERE ID = ?"), QVariantList{id});
        return list->CountAll() > 0 ? list->Item(1) : nullptr;
    }

    qint32 number(qint32 id)
    {
        return scalar(QStringLiteral("SELECT SPENDENNUMMER FROM BJOURNAL WHERE ID = ?"), {id}).toInt();
    }
    bool printed(qint32 id)
    {
        return !conv::isZeroDate(
            conv::CDate(scalar(QStringLiteral("SELECT SPENDENDRUCK FROM BJOURNAL WHERE ID = ?"), {id})));
    }

    reports::ReportClub club() { return reports::ReportClub{spooler, *application}; }
    // The names of the spooler's documents.
    QStringList documents()
    {
        QStringList names;
        for (qint16 i = 1; i <= spooler.Dokumente()->Count(); ++i)
            names << spooler.Dokumente()->Item(i)->Name();
        return names;
    }

    // The letters handed to the editor, each as its title and the receipt numbers of its merge rows:
    // "Neues Dokument: 1/2026".
    QStringList letters()
    {
        QStringList result;
        for (const auto &document : opened) {
            QStringList numbers;
            const auto rows = document->TXDatasource();
            for (qint32 i = 1; rows && i <= rows->CountAll(); ++i)
                numbers << rows->Item(int(i))->LAUFENDE_NUMMER();
            result << document->TITEL() + QStringLiteral(": ") + numbers.join(QStringLiteral(", "));
        }
        return result;
    }

    // The letter template every kind of receipt is made from, with the fields of the dictionary a new club ships:
    // the club's tax data, the donor, the amount and its words, the number and (collective receipts) the list of
    // donations.
    qint32 storeReceiptTemplate()
    {
        richtext::Document body;
        QTextCursor cursor(&body.body());
        const auto line = [&](const QString &label, const char *caption) {
            cursor.insertText(label);
            editorprintout::insertDictionaryField(body, cursor, QString::fromUtf8(caption));
            cursor.insertText(QStringLiteral("\n"));
        };
        cursor.insertText(QStringLiteral("Bestätigung über Zuwendungen\n"));
        line(QStringLiteral("Finanzamt: "), "Finanzamt");
        line(QStringLiteral("Steuernummer: "), "Steuernummer");
        line(QStringLiteral("Freistellungsbescheid vom "), "Freistellungsbescheid vom");
        line(QStringLiteral("Freigestellt seit "), "Vorläufig freigestellt ab");
        line(QStringLiteral("Zuwender: "), "Zuwender");
        line(QStringLiteral("Betrag: "), "Betrag der Zuwendung");
        line(QStringLiteral("in Worten: "), "Betrag in Worten");
        line(QStringLiteral("Nummer: "), "Laufende Nummer");
        cursor.insertText(QStringLiteral("Zuwendungen: "));
        editorprintout::insertDictionaryField(body, cursor, QStringLiteral("Spendenliste"));
        const auto templates = application->TXVorlagenBriefe();
        const auto item = templates->Add(pattern::StatusNew);
        item->setART(txBriefvorlage);
        item->setTITEL(QStringLiteral("Zuwendungsbestätigung"));
        item->setBENUTZER(QStringLiteral("admin"));
        item->setKZERLAUBEDRUCK(true);
        EXPECT_TRUE(item->ApplyWithBody(body.pageRecord() + body.serialized())) << errorText();
        return item->ID();
    }

    // Every receipt kind's template and the tax office, number and exemption dates in the basic settings.
    void settleReceipts()
    {
        receiptTemplate = storeReceiptTemplate();
        QStringList assignments;
        for (const char *column :
             {"VORLAGESPENDENART1", "VORLAGESPENDENART2", "VORLAGESPENDENART3", "VORLAGESPENDENART4",
              "VORLAGESPENDENART5", "VORLAGESPENDENART6", "VORLAGESPENDENART7", "VORLAGESPENDENART8",
              "VORLAGESPENDENART_SAMMEL_VEREIN", "VORLAGESPENDENART_SAMMEL_POLITIK"})
            assignments << QString::fromLatin1(column) + QStringLiteral(" = ") + QString::number(receiptTemplate);
        execute(QStringLiteral("UPDATE EINSTELLUNGEN SET %1, FINANZAMT = 'Musterstadt-Nord', STEUERNUMMER = "
                               "'12/345/67890', FREISTELLUNGSBESCHEIDVOM = ?, VORLAEUFIGEFREISTELLUNGAB = ?")
                    .arg(assignments.join(QStringLiteral(", "))),
                {conv::dateTime(QDate(2024, 5, 17)), conv::dateTime(QDate(2023, 1, 1))});
        application->Reload();
    }

    clsDruckspooler spooler;
    int previews = 0;
    std::vector<std::shared_ptr<clsBJOURNAL>> journals;
    QString textFolder;
    qint32 receiptTemplate = 0;
    std::vector<std::shared_ptr<clsTXDOKUMENTEItem>> opened;
    std::vector<std::unique_ptr<QWidget>> editorWindows;

private:
    clsApplication *previousApplication = nullptr;
    spooler::PreviewHandler previousPreview;
    spooler::PrinterChoiceHandler previousChoice;
    textscreens::EditorOpener previousOpener;
};
