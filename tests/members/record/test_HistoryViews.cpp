// The change history of one address, opened from the member record window's "Historie".

#include "RecordFixture.h"

#include "members/record/bapiHISTORYGRD.h"
#include "members/record/fHistory.h"
#include "members/record/fHistoryGesamt.h"
#include "platform/DataGrid.h"
#include "spooler/clsDokument.h"
#include "spooler/clsDokumente.h"
#include "spooler/clsDruckspooler.h"
#include "spooler/clsInhalte.h"
#include "spooler/clsSeite.h"
#include "spooler/clsSeiten.h"
#include "spooler/clsTextzeile.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/ui/fDruckvorschau.h"

#include <QListWidget>

namespace {

using HistoryViews = RecordFixture;

// The save through the window writes its own history row, and the second row is inserted by hand
// with a later stamp. With one row from each source the test can check both the order and the way
// stored values become cell texts.
TEST_F(HistoryViews, HistoryListsTheAddressChangesNewestFirst)
{
    openWindow(1);
    click("cmdAendern");
    type("txtName2", QStringLiteral("geb. Krause"));
    click("cmdSpeichern");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Stamped 14.12.2026, a day after the date the fixture's clock gives the save above, so this
    // row has to come first although it was not made by the window. It is tied to Anna by her
    // ADR_INR, not by her ID.
    execute(QStringLiteral("INSERT INTO HISTORY (ID, TABELLE, ZEITSTEMPEL, FELD, WERTALT, WERTNEU, LUSER, ADR_INR) "
                           "VALUES (9001, 'ADRESSEN', ?, 'XYZ', '00:00:00', 'neu', 'kasse', ?)"),
            {day(2026, 12, 14), stored(anna, "ADR_INR")});
    QString title;
    std::vector<QStringList> rows;
    // The script has to be in place before the click below, because it runs on the dialog which
    // that click opens. Other dialogs fail the cast and are passed over. Title and cells are
    // copied out so they can be checked after the click returns.
    dialogScript = [&](QDialog &form) {
        auto *history = qobject_cast<fHistory *>(&form);
        if (!history)
            return;
        title = history->windowTitle();
        platform::DataGrid *grid = history->grid()->grid();
        // Grid rows count from 1, so RowCount() itself is the last valid row.
        for (int row = 1; row <= grid->RowCount(); ++row) {
            QStringList cells;
            for (const char *key : {"FELD", "TABELLE", "WERTALT", "WERTNEU", "DATUM", "LUSER"})
                cells << grid->CellText(row, QLatin1String(key));
            rows.push_back(cells);
        }
    };
    click("cmdHinstory");
    EXPECT_EQ(title, QStringLiteral("Änderungsprotokoll für Anna Becker [101]"));
    ASSERT_EQ(rows.size(), 2u);
    // XYZ comes out just as stored, the old value '00:00:00' becomes an empty cell, and the stamp
    // is shown as a date without its time.
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("XYZ"), QStringLiteral("ADRESSEN"), QString(), QStringLiteral("neu"),
                                    QStringLiteral("14.12.2026"), QStringLiteral("kasse")}));
    // Either a caption ending in "Zusatz 1" or the bare column name is accepted for the edited
    // field.
    EXPECT_TRUE(rows[1][0].endsWith(QStringLiteral("Zusatz 1")) || rows[1][0] == QLatin1String("NAME2"))
        << rows[1][0].toStdString();
    EXPECT_EQ(rows[1][3], QStringLiteral("geb. Krause"));
    EXPECT_EQ(rows[1][5], QStringLiteral("admin"));
}

// The texts of a list of lines.
QStringList historyLines(const std::shared_ptr<clsInhalte> &lines)
{
    // Elements that are no text lines are skipped, so an index into the result counts text lines
    // only, not all the elements.
    QStringList result;
    for (const auto &element : lines->items())
        if (const auto *line = dynamic_cast<const clsTextzeile *>(element.get()))
            result.append(line->Text());
    return result;
}

TEST_F(HistoryViews, TheOverallHistoryListsDaysPersonsAndPrintsTheDay)
{
    // Takes the person's ADRESSEN ID and looks up the ADR_INR, the key by which HISTORY names the
    // person.
    const auto change = [this](int id, const QDateTime &stamp, const char *table, qint32 person) {
        execute(QStringLiteral("INSERT INTO HISTORY (ID, TABELLE, ZEITSTEMPEL, FELD, WERTALT, WERTNEU, LUSER, ADR_INR) "
                               "VALUES (?, ?, ?, 'NAME2', 'alt', 'neu', 'kasse', ?)"),
                {id, QString::fromLatin1(table), stamp, stored(person, "ADR_INR")});
    };
    // Two changes on one day, in two tables, must give a single entry for 01.12. Jonas's change is
    // the earlier one, yet Anna is expected first in the list of persons.
    change(9001, QDateTime(QDate(2026, 12, 1), QTime(9, 15)), "ADRESSEN", jonas);
    change(9002, QDateTime(QDate(2026, 12, 1), QTime(17, 40)), "EHRUNGEN", anna);
    change(9003, QDateTime(QDate(2026, 12, 5), QTime(8, 0)), "ADRESSEN", deniz);
    // A day with changes outside the member tables only is no day of the list.
    change(9004, QDateTime(QDate(2026, 12, 3), QTime(8, 0)), "USER", anna);
    // Deniz becomes a former member. His change still makes 05.12. a day of the list and he is
    // still named there, but a double click on him must open nothing.
    execute(QStringLiteral("UPDATE ADRESSEN SET KZEHEMALIG = 1 WHERE ID = ?"), {deniz});
    execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREIN = 'TSV Musterstadt'"));
    clsDruckspooler spooler;
    spooler.setPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
    spooler.setErrors(&errors);
    fHistoryGesamt window(application.get(), &spooler);
    const auto entries = [](QListWidget *list) {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    };
    EXPECT_EQ(entries(window.lstDatum()), (QStringList{QStringLiteral("01.12.2026"), QStringLiteral("05.12.2026")}));
    // No day has been selected by the test yet: the window starts out with the persons of the
    // first day.
    EXPECT_EQ(entries(window.lstPersonen()),
              (QStringList{QStringLiteral("[101] Becker, Anna"), QStringLiteral("[102] Schmidt, Jonas")}));
    QStringList opened;
    dialogScript = [&](QDialog &form) {
        // Title and row count are joined into one text, so "…[102]|1" says whose history opened
        // and that it holds one change.
        if (auto *history = qobject_cast<fHistory *>(&form))
            opened << history->windowTitle() + QLatin1Char('|') + QString::number(history->grid()->grid()->RowCount());
    };
    window.lstPersonen()->setCurrentRow(1);
    window.lstPersonen_DblClick();
    EXPECT_EQ(opened, QStringList{QStringLiteral("Änderungsprotokoll für Jonas Schmidt [102]|1")});
    // A former member opens nothing.
    window.lstDatum()->setCurrentRow(1);
    // Selecting the second day refills the list of persons. Only Deniz changed on 05.12., so he is
    // row 0.
    ASSERT_EQ(window.lstPersonen()->count(), 1);
    window.lstPersonen()->setCurrentRow(0);
    window.lstPersonen_DblClick();
    EXPECT_EQ(opened.size(), 1);

    // The printout is for the selected day, so the first one is selected again before printing.
    window.lstDatum()->setCurrentRow(0);
    window.cmdDrucken_Click();
    ASSERT_EQ(spooler.Dokumente()->Count(), 1);
    const auto document = spooler.Dokumente()->Item(1);
    EXPECT_EQ(document->Name(), QStringLiteral("Gesamthistorie"));
    const QStringList header = historyLines(document->Header());
    ASSERT_EQ(header.size(), 7);
    // The title has 14 characters and is padded to 70, so the date begins after 56 blanks. The
    // club name below is padded to 71, and [PAGE] is still a placeholder in the document's header.
    EXPECT_EQ(header[1], QStringLiteral("Gesamthistorie").leftJustified(70) + QStringLiteral("13.12.2026"));
    EXPECT_EQ(header[2], QStringLiteral("TSV Musterstadt").leftJustified(71) + QStringLiteral("Seite [PAGE]"));
    EXPECT_EQ(header[5], QStringLiteral("Datum.............: 01.12.2026"));
    QStringList body;
    // Pages count from 1. Their lines are joined, so the check does not depend on where a page
    // breaks.
    for (qint32 page = 1; page <= document->Seiten()->Count(); ++page)
        body += historyLines(document->Seiten()->Item(page)->Inhalte());
    EXPECT_EQ(body, (QStringList{QStringLiteral("[101] Becker, Anna"), QStringLiteral("[102] Schmidt, Jonas")}));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace
