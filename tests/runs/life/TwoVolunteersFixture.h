#pragma once
// Two volunteers of one club, each with a program of their own, on a club made only through the program's own runs
// (debit-position runs, collections and their bank files, invoice and dunning runs, payments, the record window and
// the catalogues). The other program is told what to do one command at a time and answers with what it was shown;
// after each road the club is checked sound: the open amounts equal the journal, no dues stand for a member who is
// gone, the lines of a collection add up to its bank file, no receipt number is given twice in a year, and no row is
// left that names a row that is gone.

#include "DtausReader.h"
#include "MemberLifeFixture.h"
#include "OpenAmountsCheck.h"
#include "WithOtherUser.h"

#include "accounts/cashbook/bapiKASSE.h"
#include "accounts/cashbook/conKASSE.h"
#include "members/catalogues/bapiSTAMM_ABT.h"
#include "members/catalogues/CataloguePages.h"
#include "members/catalogues/CatalogueWindow.h"
#include "members/catalogues/fStammdaten.h"
#include "members/catalogues/ListCataloguePage.h"
#include "members/record/bapiADR1.h"
#include "members/record/bapiMITGL1.h"
#include "members/record/bapiTABSTRIP_ABT.h"
#include "runs/debitpositions/bapiSOLLSTELLUNGGRID.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

class TwoVolunteers : public WithOtherUser<MemberLifeFixture>
{
protected:
    void SetUp() override
    {
        WithOtherUser::SetUp();
        previousAsker = platform::setMessageBoxHandler([this](const QString &text, int style, const QString &title) {
            if (duringQuestion && text.startsWith(askedQuestion)) {
                const std::function<void()> meanwhile = std::move(duringQuestion);
                duringQuestion = nullptr;
                meanwhile();
            }
            return previousAsker(text, style, title);
        });
        members::catalogues::registerCataloguePages();
        useTextFolder();
        // Started before the club's state is made, which both programs then read from its file.
        ASSERT_NO_FATAL_FAILURE(startOtherProgram());
    }

    // The club's text folder, where its letters lie.
    void useTextFolder()
    {
        const QString texts = folder.filePath(QStringLiteral("TEXTE")) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(texts));
        application->setPfadTEXTE(texts);
    }

    void TearDown() override
    {
        catalogue.reset();
        departments.reset();
        cashBook.reset();
        platform::setMessageBoxHandler(previousAsker);
        WithOtherUser::TearDown();
    }

    // The other volunteer's program, which opens the club on its first command and then does what it is told
    // (otherVolunteer).
    void startOtherProgram()
    {
        closeRunLists();
        ASSERT_NO_FATAL_FAILURE(startOtherUser([this](const QString &command) {
            basAllgemein::setCurrentApplication(application.get());
            useTextFolder();
            messages.clear();
            return otherVolunteer(command);
        }));
        basAllgemein::setCurrentApplication(application.get());
        useTextFolder();
    }

    // The other program's commands, each done through the screens as its volunteer does it; the answer is what the
    // program showed (said()). "… offen" leaves the window open with what was typed and answers "offen"; the
    // next line ("weiter") saves it.
    QString otherVolunteer(const QString &dated)
    {
        platform::setFixedNow(QDateTime::fromString(dated.section(u' ', 0, 0), Qt::ISODate));
        const QString command = dated.section(u' ', 1);
        const QStringList words = command.split(u' ');
        const QString &what = words.value(0);
        const qint32 adrInr = words.value(1).toInt();
        // Each command opens its windows anew, on the club as it is stored now.
        if (!what.startsWith(QStringLiteral("abteilung-wählen"))) {
            closeRunLists();
            application->Reload();
        }
        const auto holdOpen = [this] {
            other.tell(QStringLiteral("offen"));
            EXPECT_EQ(other.nextLine(), QStringLiteral("weiter"));
        };
        if (what == QLatin1String("barzahlung"))
            typeCashPayment(adrInr, words.value(2));
        else if (what == QLatin1String("barzahlung-offen"))
            typeCashPayment(adrInr, words.value(2), holdOpen);
        else if (what == QStringLiteral("rechnung-löschen"))
            deleteTheInvoice(adrInr);
        else if (what == QLatin1String("zahlungseingang"))
            payTheInvoice(adrInr, words.value(2));
        else if (what == QLatin1String("zahler"))
            save(adrInr, [payer = words.value(2).toInt()](clsADRESSENItem &row) { row.setZAHL_ADINR(payer); });
        else if (what == QLatin1String("sollstellung"))
            debitRun();
        else if (what == QStringLiteral("sollstellung-rückgängig"))
            undoDebitRun();
        else if (what == QLatin1String("lastschrift") || what == QLatin1String("dtaus")) {
            answers = {platform::vbYes};
            click(collectionList(), what == QLatin1String("dtaus") ? "cmdDTAUS" : "cmdNeu");
        } else if (what == QStringLiteral("lastschrift-rückgängig"))
            undoCollection();
        else if (what == QLatin1String("abteilungen-zeigen"))
            showDepartmentsTab(adrInr);
        else if (what == QStringLiteral("abteilung-wählen"))
            departments->departmentMenu()->findChild<QAction *>(QStringLiteral("A") + words.value(1))->trigger();
        else if (what == QLatin1String("spendenbescheinigung"))
            return QString::number(receiptFor(adrInr));
        else if (what == QLatin1String("kassenbuchung"))
            typeCashBooking(adrInr);
        else if (what == QLatin1String("kassenbuchung-offen"))
            typeCashBooking(adrInr, holdOpen);
        else if (what == QStringLiteral("löschen"))
            deleteFromTheRecord(adrInr);
        else if (what == QStringLiteral("abteilung-löschen") || what == QStringLiteral("beitragsschlüssel-löschen")) {
            catalogue.reset();
            deleteFromCatalogue(what == QStringLiteral("abteilung-löschen")
                                    ? members::catalogues::TypAbteilungen
                                    : members::catalogues::TypBeitragsschluessel,
                                words.value(1).toInt());
        } else if (what == QStringLiteral("beitragsschlüssel-neu"))
            addDuesKey(words.value(1).toInt(), words.value(2), words.value(3).toInt());
        else if (what == QLatin1String("mitgliedsnummer"))
            return QString::fromStdString(
                savedOnTheRecord(adrInr, [&] { typeMemberNumber(command.section(u' ', 2)); }));
        else
            return QStringLiteral("unbekannt: ") + command;
        return QString::fromStdString(said());
    }

    // Tells the other program what to do and keeps its window open: "offen" once it is.
    void otherHoldsOpen(const QString &command)
    {
        other.tell(onToday(command));
        ASSERT_EQ(other.nextLine(), QStringLiteral("offen"));
    }
    // The other program saves what it holds open; what it was shown.
    std::string otherSaves() { return other.ask(QStringLiteral("weiter")).toStdString(); }
    std::string otherDoes(const QString &command) { return other.ask(onToday(command)).toStdString(); }
    // A command done on this program's day: each program keeps a clock of its own.
    static QString onToday(const QString &command)
    {
        return platform::now().toString(Qt::ISODate) + QLatin1Char(' ') + command;
    }

    // The member's invoices › the first › "Details": `inWindow` runs in the invoice's window, `opened` on every
    // window opened from there.
    void inTheInvoice(qint32 adrInr, const std::function<void(QDialog &)> &inWindow,
                      const std::function<void(QDialog &)> &opened = {})
    {
        windowScript = [&](QDialog &form) {
            if (form.objectName() == QLatin1String("fRechnungen")) {
                form.findChild<platform::DataGrid *>()->setRow(1);
                click(form, "cmdDetails");
                form.reject();
            } else if (form.objectName() == QLatin1String("fRechnung")) {
                inWindow(form);
                form.reject();
            } else if (opened) {
                opened(form);
            }
        };
        runs::invoices::showInvoices(address(adrInr), nullptr);
        windowScript = nullptr;
    }

    // The invoice's details › "Neuer Zahlungseingang": the amount typed as the credit on the dues key, "Speichern".
    void payTheInvoice(qint32 adrInr, const QString &amount,
                       const std::function<void(QDialog &form)> &beforeSaving = {})
    {
        inTheInvoice(
            adrInr, [](QDialog &form) { click(form, "cmdNeuerZahlungseingang"); },
            [&](QDialog &form) {
                if (form.objectName() != QLatin1String("fManuelleBuchung"))
                    return;
                userinput::open(form);
                if (!amount.isEmpty())
                    EXPECT_TRUE(
                        userinput::typeAndLeave(*form.findChild<basisTextbox *>(QStringLiteral("txtHABEN")), amount));
                EXPECT_TRUE(userinput::typeAndLeave(*form.findChild<basisTextbox *>(QStringLiteral("txtBS")),
                                                    QStringLiteral("10")));
                if (beforeSaving)
                    beforeSaving(form);
                EXPECT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
            });
    }

    // The member record's department tab on that member, kept open with its "Hinzufügen" menu.
    void showDepartmentsTab(qint32 adrInr)
    {
        departments = std::make_unique<members::record::bapiTABSTRIP_ABT>();
        departments->setParentObj(address(adrInr)->Abteilungen());
        departments->setReadOnly(false);
    }

    // A page of the catalogue window (departments, dues keys), as the volunteer opens it: the window and each page
    // read once and kept open.
    members::catalogues::ListCataloguePage &cataloguePage(qint32 typ)
    {
        if (!catalogue) {
            application->Reload();
            catalogue = std::make_unique<members::catalogues::fStammdaten>();
            catalogue->setParentObj(application->Stammdaten());
        }
        if (!catalogue->isLoaded(typ))
            catalogue->setTyp(typ);
        return *static_cast<members::catalogues::ListCataloguePage *>(catalogue->page(typ));
    }
    members::catalogues::bapiSTAMM_ABT &departmentCatalogue()
    {
        return static_cast<members::catalogues::bapiSTAMM_ABT &>(cataloguePage(members::catalogues::TypAbteilungen));
    }

    // "Löschen" on the entry of that number of the catalogue page, asked "Ja".
    void deleteFromCatalogue(qint32 typ, qint32 nr)
    {
        members::catalogues::ListCataloguePage &page = cataloguePage(typ);
        for (int row = 1; row <= page.Grid()->RowCount(); ++row)
            if (page.Grid()->CellText(row, QStringLiteral("NR")) == QString::number(nr))
                page.Grid()->setRow(row);
        answers = {platform::vbYes};
        page.XX_Loeschen();
    }

    // A department as the catalogue's dialog saves it.
    void addDepartment(qint32 nr, const QString &name)
    {
        const auto department = application->Stammdaten()->Abteilungen()->Add(pattern::StatusNew);
        department->setART(QStringLiteral("A"));
        department->setNR(nr);
        department->setNAME(name);
        department->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // The department page's "Löschen" on that department, asked "Ja".
    void deleteDepartment(qint32 nr) { deleteFromCatalogue(members::catalogues::TypAbteilungen, nr); }

    // A dues key of 60,00 a year in that department, as the dues-key catalogue's dialog saves it.
    void addDuesKey(qint32 nr, const QString &name, qint32 department)
    {
        const auto key = application->Stammdaten()->Beitragsschluessel()->Add(pattern::StatusNew);
        key->setART(QStringLiteral("B"));
        key->setNR(nr);
        key->setNAME(name);
        key->setZEICHEN1(QStringLiteral("Beitrag"));
        key->setABTEILUNG_NR(department);
        key->setBERECH_ART(QStringLiteral("1"));
        key->setBEITR_ART(1);
        key->setZW(1);
        key->setJB(60);
        key->Apply();
    }

    // The record window on that address after "Ändern", as the volunteer edits it.
    void editRecord(qint32 adrInr)
    {
        showRecord(adrInr);
        click(*window, "cmdAendern");
    }
    void showTab(int tab)
    {
        window->tabs()->setCurrentIndex(tab);
        QApplication::processEvents();
    }
    // On the record being edited: "3: Mit" › "Beitragszahler" › "Wählen", that address chosen in the pick list.
    void choosePayer(qint32 payer)
    {
        showTab(fPerson::TabMitgl);
        static_cast<bapiMITGL1 *>(window->page(fPerson::TabMitgl))->choosePayer(payer);
    }
    // On the record being edited: "1: Adr" › "Mitglieds-Nr", the text typed ("60", "Nächst freie Nummer").
    void typeMemberNumber(const QString &text)
    {
        userinput::open(*window);
        showTab(fPerson::TabAdr1);
        EXPECT_TRUE(userinput::typeAndLeave(
            *static_cast<bapiADR1 *>(window->page(fPerson::TabAdr1))->fields().txtMITGL_NR, text));
    }
    // "Speichern" on the record being edited; what the window said.
    std::string saveRecord()
    {
        click(*window, "cmdSpeichern");
        return said();
    }
    // "Ändern", the steps, "Speichern" on that address's record; what the window said.
    std::string savedOnTheRecord(qint32 adrInr, const std::function<void()> &steps)
    {
        editRecord(adrInr);
        steps();
        return saveRecord();
    }

    // What another program does while this one asks a question: `meanwhile` runs once, when the next question that
    // begins with `question` is shown, before the user answers it.
    void whileAsked(const QString &question, std::function<void()> meanwhile)
    {
        askedQuestion = question;
        duringQuestion = std::move(meanwhile);
    }

    // A donation of the member typed on the account sheet's donations: "Manuelle Spende hinzufügen", the amount as
    // credit of donation kind 1.
    void donate(qint32 adrInr, const QString &amount)
    {
        typeOnTheSheet(adrInr, true, {amount, QStringLiteral("Spende"), QStringLiteral("1")});
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // The receipt number the printing of the member's last donation issues with it; 0 when none was issued.
    qint32 receiptFor(qint32 adrInr)
    {
        clsBJOURNAL donations;
        donations.setParent(application.get());
        donations.OpenCollection(QStringLiteral("SELECT * FROM BJOURNAL WHERE ADR_INR = ? AND ART = '2' ORDER BY ID "
                                                "DESC"),
                                 QVariantList{adrInr});
        return donations.CountAll() > 0 ? donations.Item(1)->SpendennummerVergeben() : 0;
    }

    // The cash book's list of cash boxes, as the volunteer opens the program; read once and kept open.
    accounts::cashbook::bapiKASSE &cashBoxList()
    {
        if (!cashBook) {
            application->Reload();
            cashBook = std::make_unique<accounts::cashbook::conKASSE>();
            cashBook->SetParentObj();
        }
        return *cashBook->List();
    }
    // The list's row of the cash box of that number made current; false when the list shows none.
    bool chooseCashBox(qint32 nr)
    {
        platform::DataGrid &grid = *cashBoxList().Grid();
        for (int row = 1; row <= grid.RowCount(); ++row)
            if (grid.CellText(row, QStringLiteral("NR")) == QString::number(nr)) {
                grid.setRow(row);
                return true;
            }
        return false;
    }

    // "Neu" in the cash box list: the box's number and name typed in its dialog, "Speichern".
    void newCashBox(qint32 nr, const QString &name)
    {
        windowScript = [&](QDialog &form) {
            userinput::open(form);
            form.findChild<basisTextbox *>(QStringLiteral("txtNR"))->setText(QString::number(nr));
            form.findChild<basisTextbox *>(QStringLiteral("txtNAME"))->setText(name);
            EXPECT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
        };
        click(cashBoxList(), "cmdNeu");
        windowScript = nullptr;
        ASSERT_TRUE(chooseCashBox(nr)) << said();
    }

    // "Übersicht" on the cash box › "Neu": a takings of 12,50 for drinks typed, "Speichern".
    void typeCashBooking(qint32 nr, const std::function<void()> &beforeSaving = {})
    {
        windowScript = [&](QDialog &form) {
            if (form.objectName() == QLatin1String("fKassenBuchungenGrid")) {
                click(form, "cmdNeu");
                form.reject();
            } else if (form.objectName() == QLatin1String("fKassenBuchungenDetails")) {
                userinput::open(form);
                EXPECT_TRUE(userinput::typeAndLeave(*form.findChild<basisTextbox *>(QStringLiteral("txtEINNAHMEN")),
                                                    QStringLiteral("12,50")));
                EXPECT_TRUE(userinput::typeAndLeave(*form.findChild<basisTextbox *>(QStringLiteral("txtBELEGNR")),
                                                    QStringLiteral("1")));
                EXPECT_TRUE(userinput::typeAndLeave(*form.findChild<basisTextbox *>(QStringLiteral("txtBUCHUNGSTEXT")),
                                                    QStringLiteral("Getränke")));
                if (beforeSaving)
                    beforeSaving();
                EXPECT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
            }
        };
        if (chooseCashBox(nr))
            click(cashBoxList(), "cmdUebersicht");
        windowScript = nullptr;
        cashBook.reset();
    }

    // "Löschen" on the cash box in the list as it was read, asked "Ja".
    void deleteCashBox(qint32 nr)
    {
        ASSERT_TRUE(chooseCashBox(nr));
        answers = {platform::vbYes};
        click(cashBoxList(), "cmdLoeschen");
    }

    // What every road leaves: the amounts the addresses carry are the journal's, no dues stand for a member who is
    // gone, every collection's lines add up to its bank file, no receipt number stands twice in a year, and no row
    // names a row that is gone ("TABLE.COLUMN:count" of each that does).
    void expectSoundClub(const std::string &after)
    {
        SCOPED_TRACE(after);
        EXPECT_EQ(openamounts::disagreeing(databasePath), QStringList());
        const QStringList files = sqliteshell::rows(
            databasePath,
            QStringLiteral("SELECT R.DTADATEI || '|' || CAST(ROUND(TOTAL(L.BETRAG) * 100) AS INTEGER) FROM "
                           "BEITRAGSEINZUEGE AS R LEFT JOIN BEITRAGSEINZUEGE_LOG AS L ON L.ID_BEITRAGSEINZUG = R.ID "
                           "AND IFNULL(L.KZFEHLER, 0) = 0 WHERE IFNULL(R.DTADATEI, '') <> '' GROUP BY R.ID"));
        for (const QString &file : files) {
            const DtausContent content = dtausRead(dtausFileBytes(file.section(u'|', 0, 0)));
            qint64 cents = 0;
            for (const DtausDebit &debit : content.debits)
                cents += debit.cents;
            EXPECT_EQ(file.section(u'|', 1).toLongLong(), cents) << "lines and bank file " << file.toStdString();
        }
        // Each check in one statement for the shell: its name and the rows it finds, where it finds any.
        const struct
        {
            const char *name;
            const char *found; // a count of the rows that are wrong
        } checks[] = {
            {"dues of a member who is gone",
             "SELECT COUNT(*) FROM (SELECT MITGL_NR FROM BJOURNAL AS J WHERE ART COLLATE BINARY IN ('1', '3', '4') AND "
             "MITGL_NR > 0 AND NOT EXISTS (SELECT 1 FROM ADRESSEN AS A WHERE A.MITGL_NR = J.MITGL_NR) GROUP BY "
             "MITGL_NR HAVING ROUND(TOTAL(SOLL) - TOTAL(HABEN), 2) <> 0)"},
            {"a receipt number twice in a year",
             "SELECT COUNT(*) FROM (SELECT 1 FROM BJOURNAL WHERE SPENDENNUMMER > 0 GROUP BY SPENDENJAHR, SPENDENNUMMER "
             "HAVING COUNT(*) > 1)"},
            {"BJOURNAL.ADR_INR", "SELECT COUNT(*) FROM BJOURNAL WHERE ADR_INR NOT IN (SELECT ADR_INR FROM ADRESSEN)"},
            {"ADRESSEN.ZAHL_ADINR", "SELECT COUNT(*) FROM ADRESSEN WHERE ZAHL_ADINR > 0 AND ZAHL_ADINR NOT IN (SELECT "
                                    "ADR_INR FROM ADRESSEN)"},
            {"a payer who is paid for", "SELECT COUNT(*) FROM ADRESSEN AS A JOIN ADRESSEN AS P ON P.ADR_INR = "
                                        "A.ZAHL_ADINR WHERE A.ZAHL_ADINR <> A.ADR_INR AND P.ZAHL_ADINR <> P.ADR_INR"},
            {"STAMM1.ABTEILUNG_NR",
             "SELECT COUNT(*) FROM STAMM1 WHERE ART COLLATE BINARY = 'B' AND ABTEILUNG_NR > 0 AND "
             "ABTEILUNG_NR NOT IN (SELECT NR FROM STAMM1 WHERE ART COLLATE BINARY = 'A')"},
            {"BEITRAGSSCHLUESSEL.NR_BS", "SELECT COUNT(*) FROM BEITRAGSSCHLUESSEL WHERE NR_BS NOT IN (SELECT NR FROM "
                                         "STAMM1 WHERE ART COLLATE BINARY = 'B')"},
            {"ABTEILUNGEN.ADR_INR",
             "SELECT COUNT(*) FROM ABTEILUNGEN WHERE ADR_INR NOT IN (SELECT ADR_INR FROM ADRESSEN)"},
            {"ABTEILUNGEN.NR_ABTEILUNG", "SELECT COUNT(*) FROM ABTEILUNGEN WHERE NR_ABTEILUNG NOT IN (SELECT NR FROM "
                                         "STAMM1 WHERE ART COLLATE BINARY = 'A')"},
            {"BEITRAGSSCHLUESSEL.ADR_INR",
             "SELECT COUNT(*) FROM BEITRAGSSCHLUESSEL WHERE ADR_INR NOT IN (SELECT ADR_INR FROM ADRESSEN)"},
            {"RECHNUNGEN.ADR_INR",
             "SELECT COUNT(*) FROM RECHNUNGEN WHERE ADR_INR NOT IN (SELECT ADR_INR FROM ADRESSEN)"},
            {"RECHNUNGEN_POS.ID_RECHNUNG",
             "SELECT COUNT(*) FROM RECHNUNGEN_POS WHERE ID_RECHNUNG NOT IN (SELECT ID FROM RECHNUNGEN)"},
            {"RECHNUNGEN_MAHNUNGEN.ID_RECHNUNG",
             "SELECT COUNT(*) FROM RECHNUNGEN_MAHNUNGEN WHERE ID_RECHNUNG NOT IN (SELECT ID FROM RECHNUNGEN)"},
            {"RECHNUNGEN_ZAHLUNGEN.ID_BJOURNAL", "SELECT COUNT(*) FROM RECHNUNGEN_ZAHLUNGEN WHERE ID_BJOURNAL > 0 AND "
                                                 "ID_BJOURNAL NOT IN (SELECT ID FROM BJOURNAL)"},
            {"RECHNUNGEN_ZAHLUNGEN.ID_RECHNUNG",
             "SELECT COUNT(*) FROM RECHNUNGEN_ZAHLUNGEN WHERE ID_RECHNUNG NOT IN (SELECT ID FROM RECHNUNGEN)"},
            {"BEITRAGSEINZUEGE_LOG.ID_BEITRAGSEINZUG", "SELECT COUNT(*) FROM BEITRAGSEINZUEGE_LOG WHERE "
                                                       "ID_BEITRAGSEINZUG NOT IN (SELECT ID FROM BEITRAGSEINZUEGE)"},
            {"a dunning run without a line", "SELECT COUNT(*) FROM BEITRAGSEINZUEGE WHERE ART = 3 AND ID NOT IN "
                                             "(SELECT ID_BEITRAGSEINZUG FROM BEITRAGSEINZUEGE_LOG)"},
            {"SOLLSTELLUNG_LOG.ID_SOLLSTELLUNG",
             "SELECT COUNT(*) FROM SOLLSTELLUNG_LOG WHERE ID_SOLLSTELLUNG NOT IN (SELECT ID FROM SOLLSTELLUNGEN)"},
            {"TXDOKUMENTE.ADR_INR", "SELECT COUNT(*) FROM TXDOKUMENTE WHERE ADR_INR > 0 AND ADR_INR NOT IN (SELECT "
                                    "ADR_INR FROM ADRESSEN)"},
            {"TXDOKUMENTE_DATASOURCE.ADR_INR", "SELECT COUNT(*) FROM TXDOKUMENTE_DATASOURCE WHERE ADR_INR > 0 AND "
                                               "ADR_INR NOT IN (SELECT ADR_INR FROM ADRESSEN)"},
            {"TXDOKUMENTE_DATASOURCE.ID_DOKUMENT", "SELECT COUNT(*) FROM TXDOKUMENTE_DATASOURCE WHERE ID_DOKUMENT NOT "
                                                   "IN (SELECT ID FROM TXDOKUMENTE)"},
            {"KASSE_BUCHUNGEN.ID_KASSE",
             "SELECT COUNT(*) FROM KASSE_BUCHUNGEN WHERE ID_KASSE NOT IN (SELECT ID FROM KASSE_EINSTELLUNGEN)"},
        };
        QStringList statements;
        for (const auto &check : checks)
            statements
                << QStringLiteral("SELECT '%1:' || (%2)").arg(QLatin1String(check.name), QLatin1String(check.found));
        QStringList orphans;
        for (const QString &found : sqliteshell::rows(databasePath, statements.join(QStringLiteral(" UNION ALL "))))
            if (!found.endsWith(QLatin1String(":0")))
                orphans << found;
        // A letter's file in the text folder that no letter names.
        const QStringList named = sqliteshell::rows(databasePath, QStringLiteral("SELECT DATEINAME FROM TXDOKUMENTE"));
        for (const QString &file : QDir(application->PfadTEXTE()).entryList({QStringLiteral("*.txd")}, QDir::Files))
            if (!named.contains(file))
                orphans << QStringLiteral("TEXTE/") + file;
        EXPECT_EQ(orphans.join(QStringLiteral(", ")).toStdString(), "");
    }

    // The letters that name the address, and the files of its letters: "letters|merge rows|files".
    std::string lettersOf(qint32 adrInr)
    {
        const QStringList files = sqliteshell::rows(
            databasePath, QStringLiteral("SELECT DATEINAME FROM TXDOKUMENTE WHERE ADR_INR = %1").arg(adrInr));
        qint32 onDisk = 0;
        for (const QString &file : files)
            onDisk += QFileInfo::exists(QDir(application->PfadTEXTE()).filePath(file)) ? 1 : 0;
        return stored(QStringLiteral("SELECT (SELECT COUNT(*) FROM TXDOKUMENTE WHERE ADR_INR = %1) || '|' || (SELECT "
                                     "COUNT(*) FROM TXDOKUMENTE_DATASOURCE WHERE ADR_INR = %1)")
                          .arg(adrInr)) +
               '|' + std::to_string(onDisk);
    }

    std::unique_ptr<members::catalogues::fStammdaten> catalogue;
    std::unique_ptr<members::record::bapiTABSTRIP_ABT> departments;
    std::unique_ptr<accounts::cashbook::conKASSE> cashBook;
    platform::MessageBoxHandler previousAsker;
    QString askedQuestion;
    std::function<void()> duringQuestion;

    // What the screens ask and say on the roads the tests take.
    static inline const std::string deleteQuestion = "Adreß-/Mitglieds- und Zahlerdaten löschen?";
    static inline const std::string debitRunQuestion =
        "Achtung! Sie belasten nun Mitgliederkonten. Sind Sie sicher, dass Sie fortfahren möchten?";
    static inline const std::string collectionQuestion =
        "Achtung: Nach einem Beitragseinzug kann keine Sollstellung mehr rückgängig "
        "gemacht werden. Möchten Sie fortfahren?";
    static inline const std::string bankFileQuestion =
        "Möchten Sie nun die DTAUS erstellen und gleichzeitig die entsprechenden "
        "Beitragskonten entlasten? Nach Erstellen der DTAUS kann der Beitragseinzug nicht "
        "mehr rückgängig gemacht werden, bitte machen Sie vorher eine Datensicherung.";
    static inline const std::string memberGoneNotice =
        "Die Adresse, zu der diese Angaben gehören, wurde mittlerweile von einem anderen "
        "Benutzer gelöscht. Die Änderungen wurden nicht gespeichert.";
};
