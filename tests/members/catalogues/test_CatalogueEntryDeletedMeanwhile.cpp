// A catalogue entry another user deleted while the catalogue window showed it, reached as the user reaches it:
// "Stammdaten" in the program's frame, the catalogue's tab, the entry chosen, "Eigenschaften", "Speichern". In every
// catalogue the notice comes at "Speichern", nothing is written, no error is recorded, and the list shows what is
// stored.

#include "FrameFixture.h"

#include "dblayer/clsDbLayer.h"
#include "members/catalogues/bapiSTAMM2.h"
#include "members/catalogues/CatalogueWindow.h"
#include "members/catalogues/fStammdaten.h"
#include "members/catalogues/ListCataloguePage.h"
#include "members/MemberTools.h"
#include "members/PageToolbar.h"
#include "platform/DataGrid.h"
#include "shell/fMDIChild.h"
#include "tavoro/core/clsApplication.h"
#include "WriteCheck.h"

#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

using members::catalogues::fStammdaten;

// One entry is planted in each of nine catalogues, then a single menu click opens the catalogue
// window and a handler works through its tabs. For each tab it selects the entry, deletes it
// through a second connection and opens the entry dialog. That dialog comes back to the same
// handler, nested in the first call, and is passed on to entryScript, which saves and collects the
// notice. The results gathered on the way are compared once the menu click has returned.
const QString catalogueEntryGone =
    QStringLiteral("Hinweis: Der Datensatz wurde mittlerweile von einem anderen Benutzer gelöscht. Die Änderungen "
                   "wurden nicht gespeichert.");

class CatalogueEntryDeletedMeanwhile : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // The base set-up comes first; the test's MenuClick() relies on the frame actions
        // registered here.
        members::registerFrameActions();
    }

    // Goes through the current frame, so it can be used only after kalvera::Main() has brought one
    // up.
    clsDbLayer &club() { return *shell::CurrentFrame()->ParentObj()->context().DBLayer(); }

    void execute(const QString &sql, const QVariantList &values = {})
    {
        {
            // Marks the statement as a write of the test itself. The inner block ends the mark
            // right after the statement, so that what the program writes later is not covered by
            // it.
            const writecheck::TestWrites planted("a test's own rows, planted by statement");
            ASSERT_TRUE(club().ExecuteSQL(sql, values, QStringLiteral("Test"), QStringLiteral("execute")));
        }
    }

    // The grid of a catalogue page and its toolbar, whichever kind of page it is.
    static platform::DataGrid *gridOf(QWidget *page)
    {
        // There are two kinds of page without a common way to their grid, so the simple one is
        // tried first and the list page second. A page of neither kind gives null, which the test
        // asserts against.
        if (auto *simple = qobject_cast<members::catalogues::bapiSTAMM2 *>(page))
            return simple->grid();
        auto *list = dynamic_cast<members::catalogues::ListCataloguePage *>(page);
        return list ? list->Grid() : nullptr;
    }
    static QToolBar *toolbarOf(QWidget *page)
    {
        if (auto *simple = qobject_cast<members::catalogues::bapiSTAMM2 *>(page))
            return simple->toolbar();
        auto *list = dynamic_cast<members::catalogues::ListCataloguePage *>(page);
        return list ? list->toolbar() : nullptr;
    }
    static int rowNamed(platform::DataGrid &grid, const QString &name)
    {
        // Rows count from 1, which leaves 0 free to mean that the name is not listed.
        for (int row = 1; row <= grid.RowCount(); ++row)
            if (grid.CellText(row, QStringLiteral("NAME")) == name)
                return row;
        return 0;
    }
};

TEST_F(CatalogueEntryDeletedMeanwhile, EveryCatalogueSaysSoAtSpeichernAndReadsItsListAgain)
{
    // Starting the program comes before everything else: club() and the planted rows need its
    // frame and its open database.
    ASSERT_NE(kalvera::Main(QString()), nullptr) << messages.join(u'\n').toStdString();
    fMDI *frame = shell::CurrentFrame();
    ASSERT_NE(frame, nullptr);
    using namespace members::catalogues;
    const struct
    {
        // Also the index of the catalogue's tab in the window.
        CatalogueTyp typ;
        const char *table;
        const char *art;
        // The object name the entry dialog must have, which shows that "Eigenschaften" opened the
        // right kind of form.
        const char *dialog;
    } catalogues[] = {
        {TypEhrungen, "STAMM2", "EH", "fSTAMM2Details"},    {TypFunktionen, "STAMM2", "FU", "fSTAMM2Details"},
        {TypWohngebiete, "STAMM2", "WO", "fSTAMM2Details"}, {TypKommunikationen, "STAMM2", "KM", "fSTAMM2Details"},
        {TypMerkmale, "STAMM2", "ME", "fSTAMM2Details"},    {TypAnreden, "STAMM2", "ANREDE", "fSTAMM2Details"},
        {TypTitel, "STAMM2", "TITEL", "fSTAMM2Details"},    {TypBeitragsschluessel, "STAMM1", "B", "fSTAMM_BS"},
        {TypAbteilungen, "STAMM1", "A", "fSTAMM_ABT"},
    };
    // Raised before each use, so the nine entries get 9501 to 9509 and every later statement can
    // reach them with ID > 9500.
    qint32 id = 9500;
    for (const auto &catalogue : catalogues) {
        // The name contains the ART, as in "Weg EH", so it is unique within its table and serves
        // to find the row in the grid and to delete it.
        const QString name = QStringLiteral("Weg %1").arg(QLatin1String(catalogue.art));
        execute(QStringLiteral("INSERT INTO %1 (ID, ART, NR, NAME) VALUES (?, ?, ?, ?)").arg(catalogue.table),
                {++id, QLatin1String(catalogue.art), 77, name});
    }
    // A dues key and a department read every number they have.
    const DBRecordsetPtr numbers = club().OpenNative(
        QStringLiteral("SELECT name FROM pragma_table_info('STAMM1') WHERE type NOT LIKE 'TEXT%' AND type NOT LIKE "
                       "'MEMO%'"),
        {}, QStringLiteral("Test"), QStringLiteral("numbers"));
    {
        const writecheck::TestWrites planted("the catalogue's empty numbers, as older data holds them");
        // A column name cannot be a bound value, so each numeric column gets a statement of its
        // own. The IS NULL condition keeps numbers already set, such as the 77 in NR.
        for (; numbers && !numbers->Eof(); numbers->MoveNext())
            club().ExecuteNative(QStringLiteral("UPDATE STAMM1 SET \"%1\" = 0 WHERE \"%1\" IS NULL AND ID > 9500")
                                     .arg(numbers->Value(0).toString()),
                                 {}, QStringLiteral("Test"), QStringLiteral("numbers"));
    }
    execute(QStringLiteral("UPDATE STAMM1 SET BERECH_ART = '1', ZW = 1 WHERE ID > 9500 AND ART = 'B'"));
    // The first save must find an empty list, or its notice would be joined with messages from the
    // start of the program.
    messages.clear();

    QStringList shown;
    QStringList noticesAtSave;
    QStringList stillListed;
    std::function<void(QDialog &)> entryScript;
    // Called for every form that opens: first for the catalogue window, then again from within
    // that call for each entry dialog.
    otherForm = [&](QDialog &form) {
        shown << form.objectName();
        auto *window = qobject_cast<fStammdaten *>(&form);
        if (!window) {
            // Empty until the first entry has been deleted, so a form that opens earlier is noted
            // in shown and otherwise left alone.
            if (entryScript)
                entryScript(form);
            return;
        }
        for (const auto &catalogue : catalogues) {
            SCOPED_TRACE(catalogue.art);
            const QString name = QStringLiteral("Weg %1").arg(QLatin1String(catalogue.art));
            window->tabs()->setCurrentIndex(catalogue.typ);
            QWidget *page = window->tabs()->currentWidget();
            platform::DataGrid *grid = gridOf(page);
            ASSERT_NE(grid, nullptr);
            const int row = rowNamed(*grid, name);
            ASSERT_GT(row, 0);
            // Selected before the deletion, while the row is still stored, just as the user has it
            // in front of them.
            grid->setRow(row);
            // Another user's program deletes the entry through a connection of its own.
            clsDbLayer other;
            // The deletion goes past the program's own connection, so the window goes on showing
            // the entry until it is saved.
            ASSERT_TRUE(other.OpenIt(club().DBName(), false, true));
            {
                const writecheck::TestWrites planted("another user's change, made by hand");
                ASSERT_TRUE(other.ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE NAME = ?").arg(catalogue.table),
                                             {name}, QStringLiteral("Test"), QStringLiteral("other")));
            }
            // Closed before the entry is opened, so the save runs with the other user's connection
            // gone.
            other.CloseIt();
            // The dialog name is copied into the script; the rest is reached by reference. The
            // script is set again for each catalogue, since it must expect that catalogue's form.
            entryScript = [&, dialog = catalogue.dialog](QDialog &entry) {
                EXPECT_EQ(entry.objectName(), QLatin1String(dialog));
                entry.findChild<QPushButton *>(QStringLiteral("cmdSpeichern"))->click();
                // All messages of one save become one string, so a second message beside the
                // notice would make the comparison at the end fail. Clearing them gives the next
                // catalogue a fresh start.
                noticesAtSave << messages.join(u'\n');
                messages.clear();
            };
            // The click returns after the entry dialog has been dealt with, so the grid searched
            // next is already the one read again.
            members::toolbarButton(toolbarOf(page), QStringLiteral("PROP"))->click();
            if (rowNamed(*grid, name) > 0)
                stillListed << QLatin1String(catalogue.art);
        }
        // Closes the window, which lets MenuClick() return.
        form.reject();
    };
    frame->MenuClick(QStringLiteral("mnuStammdatenSonstigeAbteilungen"));

    // Nine equal notices are expected, one for each row of the table above; a catalogue that
    // stayed silent would leave an empty string in its place.
    EXPECT_EQ(noticesAtSave, QStringList(std::size(catalogues), catalogueEntryGone));
    EXPECT_TRUE(stillListed.isEmpty()) << stillListed.join(u',').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("fError"))) << shown.join(u',').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    // Seven of the entries were in STAMM2 and two in STAMM1, so both are counted. A save that
    // inserted the deleted row again would make the sum greater than 0.
    EXPECT_EQ(
        club().OpenNative(QStringLiteral("SELECT COUNT(*) FROM STAMM1 WHERE ID > 9500"), {}, QString(), QString())
                ->Value(0)
                .toInt() +
            club()
                .OpenNative(QStringLiteral("SELECT COUNT(*) FROM STAMM2 WHERE ID > 9500"), {}, QString(), QString())
                ->Value(0)
                .toInt(),
        0)
        << "nothing written again";
}

} // namespace
