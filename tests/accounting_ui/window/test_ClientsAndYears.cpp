// Creating clients and fiscal years through their dialogs, the carry-over into a new year, switching and deleting,
// a year another program made, and the rights every path that changes data tests first.

#include "SqliteShell.h"
#include "WindowFixture.h"

#include "accounting/window/conFIBU.h"
#include "accounting/window/fFIBUMandant.h"
#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"

#include "platform/DataGrid.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

using namespace accounting::window;

namespace {

void type(QWidget &dialog, const char *field, const QString &text)
{
    auto *box = dialog.findChild<basisTextbox *>(QLatin1String(field));
    ASSERT_NE(box, nullptr) << field;
    box->setText(text);
}

} // namespace

class AccountingWindowClients : public WindowFixture
{
};

TEST_F(AccountingWindowClients, NewClientGetsItsFirstYearAndTheChartOfAnotherClient)
{
    const auto source = clientWithYears(3001, QStringLiteral("TSV Quelle"), {2026});
    const auto sourceYear = source->Buchungsjahre()->Item(1);
    yearRows(*sourceYear, QStringLiteral("INSERT INTO KONTEN (ID, NR, NAME) VALUES (?, ?, ?)"),
             {{11, 1000, QStringLiteral("Kasse")}, {12, 8400, QStringLiteral("Erlöse")}});
    const int accounts = yearScalar(*sourceYear, QStringLiteral("SELECT COUNT(*) FROM KONTEN")).toInt();
    sourceYear->Terminate();
    makeCurrent(source);

    formScript = [](QDialog &form) {
        if (form.objectName() == QLatin1String("fFIBUMandant")) {
            // A new client shows the defaults of a new client.
            EXPECT_EQ(form.findChild<basisTextbox *>(QStringLiteral("txtWirtschaftsjahrVom"))->Text(),
                      QStringLiteral("01.01"));
            EXPECT_EQ(form.findChild<basisTextbox *>(QStringLiteral("txtErstesBuchungsjahr"))->Text(),
                      QStringLiteral("01.01.2026"));
            EXPECT_EQ(form.findChild<basisTextbox *>(QStringLiteral("txtDATEV_KONTROLLZAHL"))->Text(),
                      QStringLiteral("0"));
            type(form, "txtMandant", QStringLiteral("Förderverein d'Orsay"));
            click(form, "cmdOK");
        } else if (form.objectName() == QLatin1String("fFIBUKontenrahmenAuswahl")) {
            // The new client, whose name holds an apostrophe, is not offered as its own base.
            auto *clients = form.findChild<basisTextbox *>(QStringLiteral("txtMandant"))->comboBox();
            EXPECT_EQ(clients->count(), 1);
            form.findChild<QRadioButton *>(QStringLiteral("optMandant"))->setChecked(true);
            choose(form, "txtMandant", QStringLiteral("TSV Quelle"));
            click(form, "cmdOK");
        }
    };
    const auto created = newClient(nullptr);
    ASSERT_TRUE(created) << errorText();
    EXPECT_EQ(formsShown, (QStringList{QStringLiteral("fFIBUMandant"), QStringLiteral("fFIBUKontenrahmenAuswahl")}));
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(masterScalar(QStringLiteral("SELECT COUNT(*) FROM MANDANTEN WHERE KURZNAME = ?"),
                           {QStringLiteral("Förderverein d'Orsay")})
                  .toInt(),
              1);
    // The new client is current with its first year, which holds the other client's accounts.
    ASSERT_EQ(accounting->MyMandant(), created);
    const auto year = accounting->MyBuchungsjahr();
    ASSERT_TRUE(year);
    EXPECT_EQ(year->JAHR(), 2026);
    EXPECT_EQ(year->NAME(), QStringLiteral("2026"));
    EXPECT_EQ(yearScalar(*year, QStringLiteral("SELECT COUNT(*) FROM KONTEN")).toInt(), accounts);
    EXPECT_EQ(yearScalar(*year, QStringLiteral("SELECT NAME FROM KONTEN WHERE NR = 8400")).toString(),
              QStringLiteral("Erlöse"));
    // The previous client's year was closed before the switch.
    EXPECT_TRUE(databaseFree(sourceYear->DBName()));
    QApplication::processEvents();
    EXPECT_EQ(restarts, 1);
}

TEST_F(AccountingWindowClients, FirstClientOfTheClubIsOfferedTheStandardChart)
{
    // No other client yet: the standard chart the program ships is the one base offered, and chosen.
    formScript = [](QDialog &form) {
        if (form.objectName() == QLatin1String("fFIBUMandant")) {
            type(form, "txtMandant", QStringLiteral("Erster"));
            click(form, "cmdOK");
        } else if (form.objectName() == QLatin1String("fFIBUKontenrahmenAuswahl")) {
            auto *charts = form.findChild<basisTextbox *>(QStringLiteral("txtStandard"))->comboBox();
            ASSERT_EQ(charts->count(), 1);
            EXPECT_EQ(charts->itemText(0), QStringLiteral("Standardkontenrahmen Sportverein"));
            EXPECT_EQ(form.findChild<basisTextbox *>(QStringLiteral("txtMandant"))->comboBox()->count(), 0);
            EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblBeschriftung"))->text(),
                      QStringLiteral("Sie können zwischen 2 Grundlagen für Ihren neuen Kontenrahmen wählen, entweder "
                                     "aus den Standardkontenrahmen oder vorhandenen Mandanten."));
            choose(form, "txtStandard", QStringLiteral("Standardkontenrahmen Sportverein"));
            click(form, "cmdOK");
        }
    };
    EXPECT_TRUE(MandantWaehlen(nullptr));
    EXPECT_EQ(formsShown, (QStringList{QStringLiteral("fFIBUMandant"), QStringLiteral("fFIBUKontenrahmenAuswahl")}));
    ASSERT_TRUE(accounting->MyMandant());
    EXPECT_EQ(accounting->MyMandant()->KURZNAME(), QStringLiteral("Erster"));
    const auto year = accounting->MyBuchungsjahr();
    ASSERT_TRUE(year);
    EXPECT_EQ(yearScalar(*year, QStringLiteral("SELECT NAME FROM KONTEN WHERE NR = 2000")).toString(),
              QStringLiteral("Mitgliedsbeiträge"));
    // The sample client stands beside the new one; nobody works in it, so its database is free.
    const auto clients = accounting->MANDANTEN();
    const qint32 sample = clients->GetPosByValue(QStringLiteral("1000"), clsFIBUMANDANTENItem::Prop::NR, true);
    ASSERT_GT(sample, 0);
    EXPECT_TRUE(clients->Item(sample)->KZREADONLY());
    EXPECT_TRUE(databaseFree(clients->Item(sample)->Buchungsjahre()->Item(1)->DBName()));
}

TEST_F(AccountingWindowClients, CancelledNewClientLeavesNoRowOnAnyPath)
{
    const auto existing = clientWithYears(3001, QStringLiteral("TSV"), {2026});
    makeCurrent(existing);
    conFIBU window;
    window.setParentObj(accounting->MANDANTEN());
    formScript = [](QDialog &form) {
        if (form.objectName() == QLatin1String("fFIBUMandant")) {
            type(form, "txtMandant", QStringLiteral("Verworfen"));
            // "Abbrechen" asks whether to save what was typed: "Nein" discards.
            click(form, "cmdAbbrechen");
        }
    };
    answers = {platform::vbNo, platform::vbNo, platform::vbNo};
    window.AddNew(false);
    window.link(QStringLiteral("lblMandantAnlegen"))->click();
    window.findChild<QAbstractButton *>(QStringLiteral("cmdNeuerMandant"))->click();
    EXPECT_EQ(formsShown.count(QStringLiteral("fFIBUMandant")), 3);
    EXPECT_EQ(accounting->MANDANTEN()->CountAll(), 1);
    EXPECT_EQ(masterScalar(QStringLiteral("SELECT COUNT(*) FROM MANDANTEN")).toInt(), 1);
    EXPECT_EQ(accounting->MyMandant(), existing);
    QApplication::processEvents();
    EXPECT_EQ(restarts, 0);
}

TEST_F(AccountingWindowClients, SecondYearIsMadeCurrentAndTakesTheChosenAreasOfTheFirst)
{
    const auto client = clientWithYears(3001, QStringLiteral("TSV"), {2026});
    makeCurrent(client);
    const auto first = accounting->MyBuchungsjahr();
    yearRows(*first, QStringLiteral("INSERT INTO KONTEN (ID, NR, NAME) VALUES (?, ?, ?)"),
             {{11, 1000, QStringLiteral("Kasse")}});
    const int accounts = yearScalar(*first, QStringLiteral("SELECT COUNT(*) FROM KONTEN")).toInt();
    yearRows(*first,
             QStringLiteral("INSERT INTO KOSTENGRUPPEN (ID, NR, NAME, TYP, ART, JAHR) VALUES (?, ?, ?, 1, 0, "
                            "2026)"),
             {{31, 10, QStringLiteral("Jugend")}});
    yearRows(*first, QStringLiteral("INSERT INTO BUCHUNGSVORLAGEN (ID, BUCHTEXT) VALUES (?, ?)"),
             {{41, QStringLiteral("Miete")}});

    formScript = [](QDialog &form) {
        if (form.objectName() == QLatin1String("fFIBUNeuesBuchungsjahr")) {
            auto *years = form.findChild<QComboBox *>(QStringLiteral("cboBuchungsjahr"));
            // Ten years either side of 2026 that the client lacks, the next one chosen.
            EXPECT_EQ(years->count(), 20);
            EXPECT_EQ(years->currentText(), QStringLiteral("2027"));
            click(form, "cmdOK");
        } else if (form.objectName() == QLatin1String("fFIBUBJUebernahme")) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Übernahmeparameter für das Buchungsjahr 2027"));
            choose(form, "txtBJ", QStringLiteral("2026"));
            click(form, "cmdOK");
        }
    };
    newYear(nullptr);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(formsShown, (QStringList{QStringLiteral("fFIBUNeuesBuchungsjahr"), QStringLiteral("fFIBUBJUebernahme")}));
    const auto second = accounting->MyBuchungsjahr();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->JAHR(), 2027);
    EXPECT_EQ(yearScalar(*second, QStringLiteral("SELECT COUNT(*) FROM KONTEN")).toInt(), accounts);
    EXPECT_EQ(yearScalar(*second, QStringLiteral("SELECT NAME FROM KONTEN WHERE NR = 1000")).toString(),
              QStringLiteral("Kasse"));
    EXPECT_EQ(yearScalar(*second, QStringLiteral("SELECT COUNT(*) FROM KOSTENGRUPPEN")).toInt(), 1);
    // Booking templates are not ticked by default.
    EXPECT_EQ(yearScalar(*second, QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSVORLAGEN")).toInt(), 0);
    // The first year's database is not kept open.
    EXPECT_TRUE(databaseFree(first->DBName()));
    QApplication::processEvents();
    EXPECT_EQ(restarts, 1);
}

// Another program makes the year 2028 of the client while this one works in 2027: "Buchungsjahr wechseln" offers it
// at once and switches to it, and "Buchungsjahr anlegen" then proposes the year after it.
TEST_F(AccountingWindowClients, AYearAnotherProgramMadeIsOfferedAtOnce)
{
    const auto client = clientWithYears(3001, QStringLiteral("TSV"), {2026, 2027});
    makeCurrent(client);
    ASSERT_EQ(accounting->MyBuchungsjahr()->JAHR(), 2027);
    QStringList offered;
    qint32 chosen = 0;
    formScript = [&](QDialog &form) {
        if (form.objectName() != QLatin1String("fFIBUBJAuswahl"))
            return;
        platform::DataGrid &grid = *form.findChild<platform::DataGrid *>(QStringLiteral("GridEX"));
        offered.clear();
        for (int row = 1; row <= grid.RowCount(); ++row)
            offered << grid.CellText(row, QStringLiteral("JAHR"));
        const int row = chosen > 0 ? int(offered.indexOf(QString::number(chosen))) + 1 : 0;
        if (row <= 0) {
            click(form, "cmdAbbrechen");
            return;
        }
        grid.setRow(row);
        click(form, "cmdOK");
    };
    chooseYear(nullptr);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("2026"), QStringLiteral("2027")}));

    // The other program's year: its database made from the club's empty year, then its row.
    const QString file = client->MANDANT_PFAD() + QStringLiteral("2028.mdb");
    ASSERT_TRUE(QFile::copy(clsFIBUBUCHUNGSJAHRItem::TemplateFile(), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    const qint64 first = QDate(1899, 12, 30).daysTo(QDate(2028, 1, 1));
    const qint64 last = QDate(1899, 12, 30).daysTo(QDate(2028, 12, 31));
    sqliteshell::rows(fibu::GlobalDbLayer()->DBName(),
                      QStringLiteral("INSERT INTO BUCHUNGSJAHR (ID, ID_MANDANT, JAHR, NAME, VON, BIS, KZABWEICHEND) "
                                     "SELECT MAX(ID) + 1, %1, 2028, '2028', %2, %3, 0 FROM BUCHUNGSJAHR")
                          .arg(client->ID())
                          .arg(first)
                          .arg(last));

    chosen = 2028;
    chooseYear(nullptr);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("2026"), QStringLiteral("2027"), QStringLiteral("2028")}));
    ASSERT_TRUE(accounting->MyBuchungsjahr());
    EXPECT_EQ(accounting->MyBuchungsjahr()->JAHR(), 2028);
    EXPECT_EQ(errors.Count(), 0) << errorText();

    QString proposed;
    formScript = [&](QDialog &form) {
        if (form.objectName() != QLatin1String("fFIBUNeuesBuchungsjahr"))
            return;
        proposed = form.findChild<QComboBox *>(QStringLiteral("cboBuchungsjahr"))->currentText();
        click(form, "cmdAbbrechen");
    };
    newYear(nullptr);
    EXPECT_EQ(proposed, QStringLiteral("2029"));
}

TEST_F(AccountingWindowClients, NewYearOfADifferingFiscalYearIsNamedByBothYears)
{
    const auto client =
        clientWithYears(3001, QStringLiteral("Segler"), {2026}, QStringLiteral("01.07"), QStringLiteral("30.06"));
    makeCurrent(client);
    formScript = [](QDialog &form) {
        if (form.objectName() == QLatin1String("fFIBUNeuesBuchungsjahr")) {
            EXPECT_EQ(form.findChild<basisCheckbox *>(QStringLiteral("chkAbweichend"))->Value(), QStringLiteral("1"));
            EXPECT_EQ(form.findChild<QComboBox *>(QStringLiteral("cboBuchungsjahr"))->currentText(),
                      QStringLiteral("2027/2028"));
            click(form, "cmdOK");
        } else if (form.objectName() == QLatin1String("fFIBUBJUebernahme")) {
            click(form, "cmdOK");
        }
    };
    newYear(nullptr);
    const auto year = accounting->MyBuchungsjahr();
    ASSERT_TRUE(year) << errorText();
    EXPECT_EQ(year->NAME(), QStringLiteral("2027/2028"));
    EXPECT_EQ(conv::CDate(year->VON()).date(), QDate(2027, 7, 1));
    EXPECT_EQ(conv::CDate(year->BIS()).date(), QDate(2028, 6, 30));
}

TEST_F(AccountingWindowClients, SwitchingClientOrYearClosesTheDatabaseLeftBehind)
{
    const auto first = clientWithYears(3001, QStringLiteral("Erster"), {2025, 2026});
    const auto second = clientWithYears(3002, QStringLiteral("Zweiter"), {2026});
    makeCurrent(first);
    const auto year2026 = accounting->MyBuchungsjahr();
    ASSERT_TRUE(year2026 && year2026->myDbLayer());
    EXPECT_FALSE(databaseFree(year2026->DBName()));

    FibuChangeBJ(2025);
    ASSERT_EQ(accounting->MyBuchungsjahr()->JAHR(), 2025);
    EXPECT_TRUE(databaseFree(year2026->DBName()));
    const QString file2025 = accounting->MyBuchungsjahr()->DBName();
    ASSERT_TRUE(accounting->MyBuchungsjahr()->myDbLayer());

    makeCurrent(second);
    EXPECT_TRUE(databaseFree(file2025));
    QApplication::processEvents();
    EXPECT_EQ(restarts, 1);

    // A year the client does not have changes nothing while another is current.
    FibuChangeBJ(2030);
    ASSERT_TRUE(accounting->MyBuchungsjahr());
    EXPECT_EQ(accounting->MyBuchungsjahr()->JAHR(), 2026);
}

TEST_F(AccountingWindowClients, DeletingAYearAsksAndKeepsTheOnlyYear)
{
    const auto client = clientWithYears(3001, QStringLiteral("TSV"), {2025, 2026});
    makeCurrent(client);
    const QString file2026 = accounting->MyBuchungsjahr()->DBName();
    answers = {platform::vbNo};
    BJLoeschen(nullptr);
    EXPECT_TRUE(QFileInfo::exists(file2026));

    // Another user works in the year: the delete is refused with a notice, which the error window does not show and
    // the error log does not keep.
    {
        clsDbLayer other;
        ASSERT_TRUE(other.OpenIt(file2026, false, true)) << errorText();
        answers = {platform::vbYes};
        BJLoeschen(nullptr);
        ASSERT_EQ(errors.Count(), 1) << errorText();
        EXPECT_TRUE(errors.OnlyNotices());
        EXPECT_TRUE(errors.Item(1)->DescriptionFrontend.startsWith(
            QStringLiteral("Das Löschen des Buchungsjahres ist nicht möglich, solange andere Benutzer")))
            << errorText();
        EXPECT_FALSE(QFile(application->PfadVEREIN() + errors.ErrorLogFile()).exists()) << "no line in the error log";
        errors.Clear();
    }
    EXPECT_TRUE(QFileInfo::exists(file2026));

    formScript = [](QDialog &form) {
        if (form.objectName() == QLatin1String("fFIBUBJAuswahl"))
            click(form, "cmdOK");
    };
    answers = {platform::vbYes};
    BJLoeschen(nullptr);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_FALSE(QFileInfo::exists(file2026));
    ASSERT_TRUE(accounting->MyBuchungsjahr());
    EXPECT_EQ(accounting->MyBuchungsjahr()->JAHR(), 2025);

    answers = {platform::vbYes};
    BJLoeschen(nullptr);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Es ist nur ein Buchungsjahr vorhanden")));
    EXPECT_EQ(masterScalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSJAHR")).toInt(), 1);
}

TEST_F(AccountingWindowClients, DeletingTheClientChoosesAnother)
{
    const auto gone = clientWithYears(3001, QStringLiteral("Weg"), {2026});
    clientWithYears(3002, QStringLiteral("Bleibt"), {2026});
    makeCurrent(gone);
    formScript = [](QDialog &form) {
        if (form.objectName() == QLatin1String("fFIBUAuswahlmandant"))
            click(form, "cmdOK");
    };
    answers = {platform::vbYes};
    MandantLoeschen(nullptr);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(masterScalar(QStringLiteral("SELECT COUNT(*) FROM MANDANTEN")).toInt(), 1);
    ASSERT_TRUE(accounting->MyMandant());
    EXPECT_EQ(accounting->MyMandant()->KURZNAME(), QStringLiteral("Bleibt"));
}

TEST_F(AccountingWindowClients, ClientDialogNamesTheMissingFieldAndTheIntervalFollowsTheVatSwitch)
{
    const auto clients = accounting->MANDANTEN();
    const auto item = clients->Add(pattern::StatusNew);
    fFIBUMandant dialog;
    dialog.setParentObj(item);
    dialog.setReadOnly(false);
    auto *interval = dialog.findChild<basisTextbox *>(QStringLiteral("txtUSTVORINTERVALL"));
    EXPECT_TRUE(interval->ReadOnly());
    dialog.findChild<basisCheckbox *>(QStringLiteral("chkKZUSTVOR"))->setValue(QStringLiteral("1"));
    EXPECT_FALSE(interval->ReadOnly());
    EXPECT_EQ(interval->Text(), QStringLiteral("monatlich"));
    click(dialog, "cmdOK");
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Das Feld MANDANT ist ein Pflichtfeld, bitte korrigieren Sie Ihre Eingabe."));
    EXPECT_EQ(item->Status(), pattern::StatusNew);
    EXPECT_EQ(masterScalar(QStringLiteral("SELECT COUNT(*) FROM MANDANTEN")).toInt(), 0);
    // An existing client's fiscal year, first year and currency stay as they are.
    const auto existing = clientWithYears(3001, QStringLiteral("TSV"), {2026});
    fFIBUMandant edit;
    edit.setParentObj(existing);
    edit.setReadOnly(false);
    for (const char *locked :
         {"txtWirtschaftsjahrVom", "txtWirtschaftsjahrBis", "txtErstesBuchungsjahr", "txtWKZ", "txtVereinsname"})
        EXPECT_TRUE(edit.findChild<basisTextbox *>(QLatin1String(locked))->ReadOnly()) << locked;
    EXPECT_FALSE(edit.findChild<basisTextbox *>(QStringLiteral("txtMandant"))->ReadOnly());
}

TEST_F(AccountingWindowClients, ActionChooserCarriesOutTheChosenAction)
{
    const auto client = clientWithYears(3001, QStringLiteral("TSV"), {2025, 2026});
    makeCurrent(client);
    // "Buchungsjahr wechseln": the year chooser, whose choice becomes the current year.
    formScript = [](QDialog &form) {
        if (form.objectName() == QLatin1String("fFIBUMandantAuswahl")) {
            auto *list = form.findChild<QListWidget *>(QStringLiteral("ListView"));
            list->setCurrentRow(2);
            EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Buchungsjahr wechseln"));
            click(form, "cmdOK");
        } else if (form.objectName() == QLatin1String("fFIBUBJAuswahl")) {
            auto *grid = form.findChild<platform::DataGrid *>(QStringLiteral("GridEX"));
            grid->setRow(grid->RowOfItem(1));
            click(form, "cmdOK");
        }
    };
    chooseClientAction(nullptr);
    EXPECT_EQ(formsShown, (QStringList{QStringLiteral("fFIBUMandantAuswahl"), QStringLiteral("fFIBUBJAuswahl")}));
    ASSERT_TRUE(accounting->MyBuchungsjahr());
    EXPECT_EQ(accounting->MyBuchungsjahr()->JAHR(), 2025);

    // "Abbrechen" in the chooser does nothing.
    formsShown.clear();
    formScript = [](QDialog &form) { click(form, "cmdAbbrechen"); };
    chooseClientAction(nullptr);
    EXPECT_EQ(formsShown, QStringList{QStringLiteral("fFIBUMandantAuswahl")});
    EXPECT_EQ(accounting->MyBuchungsjahr()->JAHR(), 2025);
}

TEST(AccountingWindowClientDialog, DatevRuleAndFirstYearName)
{
    const struct
    {
        const char *berater, *mandant, *kontrolle;
        bool ok;
    } datev[] = {{"0", "0", "0", true},    {"500", "20", "480", true}, {"500", "20", "481", false},
                 {"", "20", "480", false}, {"5x", "20", "480", false}, {"500", "20", "", false}};
    for (const auto &c : datev)
        EXPECT_EQ(
            fFIBUMandant::DatevdatenOK(QLatin1String(c.berater), QLatin1String(c.mandant), QLatin1String(c.kontrolle)),
            c.ok)
            << c.berater << " " << c.mandant << " " << c.kontrolle;
    EXPECT_EQ(fFIBUMandant::firstYearName(QStringLiteral("01.10"), QStringLiteral("30.09"), QDate(2005, 10, 1)),
              QStringLiteral("2005/2006"));
    EXPECT_EQ(fFIBUMandant::firstYearName(QStringLiteral("01.01"), QStringLiteral("31.12"), QDate(2005, 1, 1)),
              QStringLiteral("2005"));
    EXPECT_EQ(fFIBUMandant::firstYearName(QStringLiteral("01.03"), QStringLiteral("29.02"), QDate(2007, 3, 1)),
              QStringLiteral("2007/2008"));
    EXPECT_EQ(fFIBUMandant::firstYearName(QStringLiteral("01.01"), QStringLiteral("31.12"), QDate()), QString());
}

TEST_F(AccountingWindowClients, DatevNumbersThatDoNotAddUpSaveNothing)
{
    const auto client = clientWithYears(3001, QStringLiteral("TSV"), {2026});
    makeCurrent(client);
    fFIBUMandant dialog;
    dialog.setParentObj(client);
    dialog.setReadOnly(false);
    type(dialog, "txtDATEV_BERATERNR", QStringLiteral("500"));
    type(dialog, "txtANSPRECHPARTNER", QStringLiteral("Frau Kasse"));
    click(dialog, "cmdOK");
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Die Datevdisketten-Eingaben stimmen nicht.")));
    EXPECT_TRUE(masterScalar(QStringLiteral("SELECT ANSPRECHPARTNER FROM MANDANTEN")).toString().isEmpty());
    type(dialog, "txtDATEV_MANDANTENNR", QStringLiteral("20"));
    type(dialog, "txtDATEV_KONTROLLZAHL", QStringLiteral("480"));
    click(dialog, "cmdOK");
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(masterScalar(QStringLiteral("SELECT ANSPRECHPARTNER FROM MANDANTEN")).toString(),
              QStringLiteral("Frau Kasse"));
    QApplication::processEvents();
    EXPECT_EQ(restarts, 1);
}

class AccountingWindowRights : public WindowFixture
{
protected:
    std::initializer_list<qint32> rights() const override { return {}; }
};

TEST_F(AccountingWindowRights, EveryPathThatChangesDataAsksForItsRight)
{
    const auto client = clientWithYears(3001, QStringLiteral("TSV"), {2025, 2026});
    makeCurrent(client);
    conFIBU window;
    window.setParentObj(accounting->MANDANTEN());

    window.AddNew(false);
    EXPECT_EQ(lastMessage(), rightMessage(201));
    window.link(QStringLiteral("lblMandantAnlegen"))->click();
    EXPECT_EQ(lastMessage(), rightMessage(201));
    window.findChild<QAbstractButton *>(QStringLiteral("cmdNeuerMandant"))->click();
    EXPECT_EQ(lastMessage(), rightMessage(201));
    window.AddNew(true);
    EXPECT_EQ(lastMessage(), rightMessage(205));
    EXPECT_TRUE(formsShown.isEmpty());

    answers = {platform::vbYes};
    BJLoeschen(nullptr);
    EXPECT_EQ(lastMessage(), rightMessage(203));
    answers = {platform::vbYes};
    MandantLoeschen(nullptr);
    EXPECT_EQ(lastMessage(), rightMessage(203));
    EXPECT_EQ(masterScalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSJAHR")).toInt(), 2);
    EXPECT_EQ(masterScalar(QStringLiteral("SELECT COUNT(*) FROM MANDANTEN")).toInt(), 1);
    EXPECT_EQ(accounting->MANDANTEN()->CountAll(), 1);
    EXPECT_EQ(rightMessage(201), QStringLiteral("Sie besitzen kein Recht, Mandanten anzulegen."));
}
