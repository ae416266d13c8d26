#pragma once
// A club made only through the program's own roads, as its volunteer makes it: the club's settings with its bank
// account, the department "Fußball" with its dues key of 120,00 a year, and members saved with their membership and
// key as the record window saves them. The runs are started from their lists ("Neue Sollstellung", "Neue
// Lastschrift", "DTAUS erzeugen"), every question and window of the screens answered as the volunteer answers it.
// What the program stored is read back by SQLite's own shell. The roads that delete or take back are taken as the
// volunteer takes them, each question answered "Ja".

#include "StoredRows.h"
#include "UserInput.h"
#include "UsersClubFixture.h"

#include "accounts/sheet/fKontoblatt.h"
#include "controls/bapiADRGrid.h"
#include "controls/basisTextbox.h"
#include "controls/fAuswahl.h"
#include "controls/fPfadWaehlen.h"
#include "members/addresses/AddressScreens.h"
#include "members/addresses/conADR.h"
#include "members/addresses/fAustritteLoeschen.h"
#include "members/record/fPerson.h"
#include "platform/Clock.h"
#include "platform/clsError.h"
#include "platform/DataGrid.h"
#include "runs/collection/fBeitragseinzuege.h"
#include "runs/debitpositions/fSollstellung.h"
#include "runs/debitpositions/fSollstellungen.h"
#include "runs/dunning/fMahnlaeufe.h"
#include "runs/dunning/fMahnlauf.h"
#include "runs/invoices/fRechnungen.h"
#include "tavoro/collection/clsBEITRAGSEINZUG.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/core/clsEINSTELLUNGENItem.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QTabWidget>

class MemberLifeFixture : public UsersClubFixture
{
protected:
    void SetUp() override
    {
        // The program's current club before this one opened (it may open anew, with another user's program).
        previousApplication = basAllgemein::currentApplication();
        UsersClubFixture::SetUp();
        members::addresses::registerScreens();
        basAllgemein::setCurrentApplication(application.get());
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
                if (beforeStarting)
                    beforeStarting();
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
        module.reset();
        window.reset();
        addresses.reset();
        closeRunLists();
        basAllgemein::setCurrentApplication(previousApplication);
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
              std::pair{"BEITRAGSEINZUEGE_LOG", "ADRINR"}})
            counts << QStringLiteral("SELECT '%1:' || COUNT(*) FROM %1 WHERE %2 = %3")
                          .arg(QLatin1String(table), QLatin1String(column))
                          .arg(adrInr);
        // One statement for the shell.
        QStringList found;
        for (const QString &count : sqliteshell::rows(databasePath, counts.join(QStringLiteral(" UNION ALL "))))
            if (!count.endsWith(QLatin1String(":0")))
                found << count;
        return found.join(QLatin1Char(' ')).toStdString();
    }

    // The day the next step is taken, at half past ten.
    static void on(int y, int m, int d) { platform::setFixedNow(QDateTime(QDate(y, m, d), QTime(10, 30))); }

    // The club's addresses as the address list reads them, by surname.
    std::shared_ptr<clsADRESSEN> readAddresses()
    {
        addresses = std::make_shared<clsADRESSEN>();
        addresses->setParent(application.get());
        addresses->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1 ASC"));
        return addresses;
    }

    // The address as a member screen holds it.
    std::shared_ptr<clsADRESSENItem> address(qint32 adrInr)
    {
        for (const auto &item : readAddresses()->items()) {
            if (static_cast<clsADRESSENItem &>(*item).ADR_INR() == adrInr)
                return std::static_pointer_cast<clsADRESSENItem>(item);
        }
        return nullptr;
    }

    // Saved from the record window: the payer moved, or every membership ended on that day.
    void save(qint32 adrInr, const std::function<void(clsADRESSENItem &)> &change)
    {
        const auto held = address(adrInr);
        ASSERT_NE(held, nullptr);
        change(*held);
        held->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // "Neuer Rechnungslauf" › "Ja" on the invoices tab of the collection list.
    void invoiceRun()
    {
        auto *tabs = collectionList().findChild<QTabWidget *>(QStringLiteral("C1Tab"));
        tabs->setCurrentIndex(1);
        answers = {platform::vbYes};
        click(collectionList(), "cmdNeu");
        tabs->setCurrentIndex(0);
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // "Mahnläufe" › "Neuer Mahnlauf" › "Mahnen".
    void dunningRun()
    {
        runs::dunning::fMahnlaeufe list;
        list.setParentObj(application->Beitragseinzug()->Mahnlaeufe());
        windowScript = [](QDialog &form) {
            if (auto *dialog = qobject_cast<runs::dunning::fMahnlauf *>(&form))
                click(*dialog, "cmdSpeichern");
        };
        click(list, "cmdNeuerBeitragseinzug");
        windowScript = nullptr;
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // A payment in cash typed on the member's account sheet: "Manuelle Buchung hinzufügen" › "Normaler Beitrag",
    // the amount as credit on the dues key.
    void payInCash(qint32 adrInr, const QString &amount)
    {
        typeCashPayment(adrInr, amount);
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // The same; `beforeSaving` runs once the amount is typed, before "Speichern". What the save refused stays in the
    // messages and the errors.
    void typeCashPayment(qint32 adrInr, const QString &amount, const std::function<void()> &beforeSaving = {})
    {
        typeOnTheSheet(adrInr, false, {amount, QStringLiteral("Barzahlung"), QStringLiteral("10")}, beforeSaving);
    }

    // A credit typed on the member's account sheet: on its bookings "Manuelle Buchung hinzufügen" › "Normaler
    // Beitrag" with the dues key, or on its donations "Manuelle Spende hinzufügen" with the kind of donation;
    // `beforeSaving` runs before "Speichern".
    struct TypedCredit
    {
        QString amount;
        QString text;
        QString key;
    };
    void typeOnTheSheet(qint32 adrInr, bool donation, const TypedCredit &typed,
                        const std::function<void()> &beforeSaving = {})
    {
        accounts::sheet::fKontoblatt sheet;
        sheet.setParentObj(address(adrInr));
        windowScript = [&typed, &beforeSaving](QDialog &form) {
            if (auto *choice = qobject_cast<fAuswahl *>(&form)) {
                choice->lstWerte()->setCurrentRow(0);
                choice->cmdOK_Click();
            } else if (form.objectName() == QLatin1String("fManuelleBuchung")) {
                userinput::open(form);
                for (const auto &[field, text] : {std::pair{"txtHABEN", typed.amount},
                                                  std::pair{"txtBUCH_TEXT", typed.text}, std::pair{"txtBS", typed.key}})
                    EXPECT_TRUE(userinput::typeAndLeave(*form.findChild<basisTextbox *>(QLatin1String(field)), text))
                        << field;
                if (beforeSaving)
                    beforeSaving();
                EXPECT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
            }
        };
        userinput::open(sheet);
        sheet.findChild<QTabWidget *>()->setCurrentIndex(donation ? 1 : 0);
        EXPECT_TRUE(userinput::clickButton(sheet, "cmdManuelleBuchung"));
        windowScript = nullptr;
    }

    // The address list's "Löschen" (the red X) on the row of that address.
    void deleteFromTheList(qint32 adrInr)
    {
        module = std::make_unique<members::addresses::conADR>();
        module->resize(1000, 600);
        module->setParentObj(readAddresses());
        platform::DataGrid &grid = *module->Grid()->Grid();
        for (int row = 1; row <= grid.RowCount(); ++row)
            if (grid.CellText(row, QStringLiteral("perADR_INR")) == QString::number(adrInr))
                grid.setRow(row);
        answers = {platform::vbYes};
        module->Delete();
    }

    // The record window on that address, opened on the address list as it is stored now, in browse state.
    void showRecord(qint32 adrInr)
    {
        const auto list = readAddresses();
        window = std::make_unique<fPerson>();
        window->setParentObj(list);
        window->setButtonsDisabled(true);
        for (qint32 position = 1; position <= list->CountAll(); ++position)
            if (list->Item(position)->ADR_INR() == adrInr)
                window->setPos(position);
    }

    // The record window's "Löschen" on that address.
    void deleteFromTheRecord(qint32 adrInr, const std::function<void()> &meanwhile = {})
    {
        showRecord(adrInr);
        // What happens while the window shows her, before "Löschen".
        if (meanwhile)
            meanwhile();
        answers = {platform::vbYes};
        window->findChild<QPushButton *>(QStringLiteral("cmdLoeschen"))->click();
    }

    // "Rückgängig machen" of the last debit-position run.
    void undoDebitRun()
    {
        answers = {platform::vbYes};
        click(debitRunList(), "cmdRueckgaengig");
    }

    // "Rückgängig" of the collection the list stands on.
    void undoCollection()
    {
        answers = {platform::vbYes};
        click(collectionList(), "cmdRueckgaengig");
    }

    // The account sheet's "Löschen" on its first booking.
    void deleteABooking(qint32 adrInr)
    {
        accounts::sheet::fKontoblatt sheet;
        sheet.setParentObj(address(adrInr));
        userinput::open(sheet);
        answers = {platform::vbYes};
        click(sheet, "cmdLoeschen");
    }

    // The member's invoice list: "Markierte Rechnung löschen" on the first invoice.
    void deleteTheInvoice(qint32 adrInr, const std::function<void()> &meanwhile = {})
    {
        windowScript = [this, &meanwhile](QDialog &form) {
            if (form.objectName() != QLatin1String("fRechnungen"))
                return;
            // What happens while the list shows the invoice, before "Löschen".
            if (meanwhile)
                meanwhile();
            form.findChild<platform::DataGrid *>()->setRow(1);
            answers = {platform::vbYes};
            click(form, "cmdRecLoeschen");
            form.reject();
        };
        runs::invoices::showInvoices(address(adrInr), nullptr);
        windowScript = nullptr;
    }

    // "Austritte löschen" up to the key date: into the archive of former members, or deleted.
    void removeLeavers(const QString &keyDate, bool intoTheArchive)
    {
        members::addresses::fAustritteLoeschen dialog(application.get());
        dialog.findChild<basisTextbox *>(QStringLiteral("txtAustrittsdatum"))->setText(keyDate);
        dialog.findChild<QCheckBox *>(QStringLiteral("chkEhemalige"))->setChecked(intoTheArchive);
        answers = {platform::vbYes};
        dialog.cmdOK_Click();
    }

    // What a road said, and the errors it raised; both forgotten for the next road.
    std::string said()
    {
        QStringList lines = shownTexts();
        // A notice is what the user is shown of a save or delete refused for a reason of the user's own work.
        bool onlyNotices = true;
        for (qint32 index = 1; index <= errors.Count(); ++index)
            onlyNotices = onlyNotices && errors.Item(index)->KZHinweis;
        for (qint32 index = 1; onlyNotices && index <= errors.Count(); ++index)
            lines << errors.Item(index)->DescriptionFrontend;
        if (!onlyNotices)
            lines << QStringLiteral("Fehler: ") + errorText();
        messages.clear();
        errors.Clear();
        return lines.join(QStringLiteral(" | ")).toStdString();
    }

    // The journal of an address: "debit|credit|processed|on invoice|collected|text" by booking.
    std::string journalOf(qint32 adrInr)
    {
        return stored(QStringLiteral("SELECT SOLL, HABEN, BJOKZVERARBEITET <> 0, IFNULL(ID_RECHNUNGENPOS, 0) > 0, "
                                     "IFNULL(ID_LASTSCHRIFTENPOS, 0), BUCH_TEXT FROM BJOURNAL WHERE ADR_INR = %1 ORDER "
                                     "BY ID")
                          .arg(adrInr));
    }

    QString bankFolder;
    // What happens while a new debit-position run's window is open, before "Starten".
    std::function<void()> beforeStarting;
    // Windows the runs do not open themselves.
    std::function<void(QDialog &)> windowScript;
    std::unique_ptr<runs::debitpositions::fSollstellungen> debitRuns;
    std::unique_ptr<runs::collection::fBeitragseinzuege> collections;
    std::shared_ptr<clsADRESSEN> addresses;
    std::unique_ptr<members::addresses::conADR> module;
    std::unique_ptr<fPerson> window;
    clsApplication *previousApplication = nullptr;
};
