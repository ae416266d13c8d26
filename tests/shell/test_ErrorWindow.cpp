// The error sink and the error window: an error is recorded at once and shown once the failing work is over; the
// window lists it with its details, and leaving the window in any way empties the collection.

#include "platform/clsErrors.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "shell/bapiERROR.h"
#include "shell/ErrorSink.h"
#include "shell/fError.h"
#include "TimeBounds.h"

#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// A copy of the window's texts as plain strings, so that a test can still check them after the
// form has closed.
struct Shown
{
    QStringList lines;
    QString objekt;
    QString routine;
    QString originalmeldung;
};

// Finds the widgets by object name and reads what they display, not the collection behind them.
// The list and the three detail fields must exist under these names, as the results are used
// without a check.
Shown read(fError &form)
{
    Shown shown;
    const auto *list = form.findChild<QListWidget *>(QStringLiteral("lstErrors"));
    for (int i = 0; i < list->count(); ++i)
        shown.lines << list->item(i)->text();
    shown.objekt = form.findChild<basisTextbox *>(QStringLiteral("txtObjekt"))->Text();
    shown.routine = form.findChild<basisTextbox *>(QStringLiteral("txtRoutine"))->Text();
    shown.originalmeldung = form.findChild<basisMultiline *>(QStringLiteral("txtOriginalmeldung"))->Text();
    return shown;
}

// Sends a real left click instead of calling a slot, so a disabled button does not react. The name
// is the button's object name and must exist in the form.
void click(QWidget &form, const char *name)
{
    QTest::mouseClick(form.findChild<QPushButton *>(QString::fromLatin1(name)), Qt::LeftButton);
}

// Joins the process-wide error sink to a collection, a busy flag and counters that belong to one
// test. Errors travel from report() through the sink into the collection, and from there into the
// form handler, which plays the user by running the script.
class ErrorWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sink.setErrors(&errors);
        // The scope of the test takes them back.
        sink.setBusyProbe([this] { return busy; });
        sink.setProgramEnd([this] { ++programEnds; });
        sink.setReportPrinter([this](clsErrors &printed) {
            ++reports;
            printedCount = printed.Count();
        });
        // Takes the place of the modal display: the form is filled, but nothing waits for a user.
        // The contents are read before the script, so there is a result even if the script changes
        // the window, and again after it, so that the tests see the window as it was left.
        previousForms = platform::setFormHandler([this](QDialog &dialog) {
            auto &form = dynamic_cast<fError &>(dialog);
            ++windows;
            countWhileShown = errors.Count();
            shown = read(form);
            if (script)
                script(form);
            shown = read(form);
        });
        // Notices and questions both arrive here and are kept as "title: text". Each gets the same
        // answer, which matters only for the question about printing.
        previousBoxes = platform::setMessageBoxHandler([this](const QString &text, int, const QString &title) {
            questions << title + QStringLiteral(": ") + text;
            return printAnswer;
        });
    }

    void TearDown() override
    {
        // The sink outlives the test while the collection is a member of the fixture, so the sink
        // must let go of it before the fixture is destroyed.
        sink.setErrors(nullptr);
        platform::setFormHandler(previousForms);
        platform::setMessageBoxHandler(previousBoxes);
    }

    void report(const QString &description, const QString &routine = QStringLiteral("Form_Load"))
    {
        sink.ErrorHandling(5, description, QStringLiteral("fTest"), routine);
    }

    shell::ErrorSink &sink = shell::ErrorSink::instance();
    clsErrors errors;
    bool busy = false;
    int printAnswer = platform::vbNo;
    std::function<void(fError &)> script = [](fError &form) { click(form, "cmdOK"); };
    int windows = 0;
    // Starts at -1, a count no collection can have, so a window that was not shown cannot be taken
    // for one shown with an empty collection.
    int countWhileShown = -1;
    int programEnds = 0;
    int reports = 0;
    int printedCount = -1;
    Shown shown;
    QStringList questions;
    platform::FormHandler previousForms;
    platform::MessageBoxHandler previousBoxes;
};

TEST_F(ErrorWindow, AnErrorStaysCountedUntilTheEventLoopShowsIt)
{
    report(QStringLiteral("Objekt nicht gefunden"));
    // The failing work still sees its error.
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_EQ(windows, 0);

    QCoreApplication::processEvents();
    ASSERT_EQ(windows, 1);
    EXPECT_EQ(countWhileShown, 1);
    EXPECT_EQ(shown.lines, QStringList{QStringLiteral("Objekt nicht gefunden")});
    EXPECT_EQ(shown.objekt, QStringLiteral("fTest"));
    EXPECT_EQ(shown.routine, QStringLiteral("Form_Load"));
    EXPECT_EQ(shown.originalmeldung, QStringLiteral("Objekt nicht gefunden"));
    EXPECT_EQ(questions, QStringList{QStringLiteral("Hinweis: Möchten Sie das Fehlerprotokoll drucken?")});
    EXPECT_EQ(errors.Count(), 0) << "\"Programm fortsetzen\" empties the collection";

    // The second pass would run a showing still waiting in the event queue; the count of 1 proves
    // that none was left.
    QCoreApplication::processEvents();
    EXPECT_EQ(windows, 1) << "one window per failure";
}

TEST_F(ErrorWindow, WithoutAReportPrinterTheWindowNeitherOffersNorAsksToPrint)
{
    sink.setReportPrinter(nullptr);
    // Starts with the opposite of the expected value, so only a script that really looked at the
    // button can turn it to false.
    bool printable = true;
    script = [&printable](fError &form) {
        printable = form.findChild<QPushButton *>(QStringLiteral("cmdAusdruck"))->isEnabled();
        click(form, "cmdOK");
    };
    report(QStringLiteral("Objekt nicht gefunden"));
    QCoreApplication::processEvents();
    ASSERT_EQ(windows, 1);
    EXPECT_FALSE(printable);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(errors.Count(), 0);
}

// The list is where a message is read: a long one wraps in its line, which is as high as the wrapped text and stands
// whole in the list as the window opens, without a look under "Originalmeldung".
TEST_F(ErrorWindow, ALongMessageIsShownWholeInItsLine)
{
    const QString message = QStringLiteral(
        "Die Datei \"C:\\Vereine\\TSV Musterstadt\\EXPORT\\Mitgliederliste.csv\" konnte nicht geschrieben werden, weil "
        "ein anderes Programm sie geöffnet hält. Schließen Sie die Datei in dem anderen Programm und versuchen Sie es "
        "noch einmal; die Liste selbst ist unverändert gespeichert.");
    QRect line;
    QRect viewport;
    int needed = 0;
    script = [&](fError &form) {
        // The handler gets a form that is not yet on the screen. It has to be shown and its events
        // processed first, because the list's width, and with it the wrapping, is settled only by
        // the layout.
        form.show();
        QCoreApplication::processEvents();
        auto *list = form.findChild<QListWidget *>(QStringLiteral("lstErrors"));
        line = list->visualItemRect(list->item(0));
        viewport = list->viewport()->rect();
        // The item draws its text a few pixels in from either side.
        needed =
            list->fontMetrics().boundingRect(QRect(0, 0, line.width() - 8, 10000), Qt::TextWordWrap, message).height();
        click(form, "cmdOK");
    };
    report(message);
    QCoreApplication::processEvents();
    ASSERT_EQ(windows, 1);
    EXPECT_EQ(shown.lines, QStringList{message});
    EXPECT_GE(line.height(), needed) << "the line is cut to " << line.height() << " of " << needed << " pixels";
    EXPECT_TRUE(viewport.contains(line)) << "the line runs out of the list";
}

TEST_F(ErrorWindow, AnErrorWithoutDescriptionIsNeitherRecordedNorShown)
{
    // A null description is dropped when it is reported, so the collection is empty already and
    // there is nothing left for the window to show.
    report(QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(windows, 0);
}

// A save refused because another user deleted or changed the row meanwhile is another user's work, no fault of the
// program: alone, such refusals are told in one notice and the collection is empty again; beside an error of the
// program the error window shows them all.
TEST_F(ErrorWindow, RefusalsOfAnotherUsersWorkAreNoticesUnlessAnErrorComesWithThem)
{
    const QString deleted =
        QStringLiteral("Der Datensatz wurde mittlerweile von einem anderen Benutzer gelöscht. Die Änderungen wurden "
                       "nicht gespeichert.");
    const QString changed = QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer geändert. Die "
                                           "Änderungen wurden nicht gespeichert. Bitte laden Sie die Daten neu.");
    // Equal notices are told once: two times "changed" gives a single text, although the
    // collection counts two. Different notices are joined by a line break in the order they came.
    // With an error beside them no separate notice appears; the notice becomes the first line of
    // the error window, and the only question is the one about printing.
    const struct
    {
        const char *name;
        QStringList notices;
        bool withError;
        int windows;
        QStringList questions;
    } cases[] = {
        {"deleted", {deleted}, false, 0, {QStringLiteral("Hinweis: ") + deleted}},
        {"changed twice", {changed, changed}, false, 0, {QStringLiteral("Hinweis: ") + changed}},
        {"deleted and changed",
         {deleted, changed},
         false,
         0,
         {QStringLiteral("Hinweis: ") + deleted + u'\n' + changed}},
        {"beside an error", {deleted}, true, 1, {QStringLiteral("Hinweis: Möchten Sie das Fehlerprotokoll drucken?")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The window count and the questions are reset for each row, but not the collection: the
        // check at the end of each row that it is empty is what lets the next one start from zero.
        windows = 0;
        questions.clear();
        for (const QString &notice : c.notices)
            errors.AddNotice(13, notice, QStringLiteral("clsADRESSENItem"), QStringLiteral("XX_Update"));
        if (c.withError)
            report(QStringLiteral("Objekt nicht gefunden"));
        EXPECT_EQ(errors.Count(), c.notices.size() + (c.withError ? 1 : 0)) << "counted until shown";
        QCoreApplication::processEvents();
        EXPECT_EQ(windows, c.windows);
        if (c.withError) {
            EXPECT_EQ(shown.lines, (QStringList{deleted, QStringLiteral("Objekt nicht gefunden")}));
        }
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(errors.Count(), 0);
    }
}

TEST_F(ErrorWindow, LeavingTheWindowEmptiesTheCollection)
{
    struct Case
    {
        const char *name;
        std::function<void(fError &)> leave;
        int printAnswer;
        int questions;
        int reports;
        int programEnds;
    };
    // The print question comes on "continue" and on "end the program", but not once the report was
    // printed from the window, nor with the close box. Those two rows answer Yes on purpose: a
    // question asked in spite of this would also print and raise the number of reports.
    const std::vector<Case> cases = {
        {"continue, no report", [](fError &f) { click(f, "cmdOK"); }, platform::vbNo, 1, 0, 0},
        {"continue, report on Yes", [](fError &f) { click(f, "cmdOK"); }, platform::vbYes, 1, 1, 0},
        {"printed first, continue asks nothing",
         [](fError &f) {
             click(f, "cmdAusdruck");
             click(f, "cmdOK");
         },
         platform::vbYes, 0, 1, 0},
        {"close box asks nothing",
         [](fError &f) {
             // The close box belongs to a window on the screen.
             f.show();
             f.close();
         },
         platform::vbYes, 0, 0, 0},
        {"end the program", [](fError &f) { click(f, "cmdEnde"); }, platform::vbNo, 1, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        windows = reports = programEnds = 0;
        questions.clear();
        // The script and the answer must be in place before the event loop runs, as the window is
        // opened, operated and left within that one call.
        script = c.leave;
        printAnswer = c.printAnswer;
        report(QStringLiteral("Erster Fehler"));
        report(QStringLiteral("Zweiter Fehler"));
        QCoreApplication::processEvents();
        EXPECT_EQ(windows, 1);
        EXPECT_EQ(shown.lines, (QStringList{QStringLiteral("Erster Fehler"), QStringLiteral("Zweiter Fehler")}));
        EXPECT_EQ(questions.size(), c.questions);
        EXPECT_EQ(reports, c.reports);
        if (c.reports) {
            EXPECT_EQ(printedCount, 2) << "the report covers the whole collection";
        }
        EXPECT_EQ(programEnds, c.programEnds);
        EXPECT_EQ(errors.Count(), 0);
    }
}

TEST_F(ErrorWindow, AnOperationShowsItsErrorsWhenTheOutermostEnds)
{
    {
        // Operations nest, and only the end of the outermost one shows the window. Both errors are
        // therefore still in the collection when it opens, and one window lists them together.
        shell::ErrorOperation save;
        report(QStringLiteral("Speichern fehlgeschlagen"), QStringLiteral("Apply"));
        {
            shell::ErrorOperation child;
            report(QStringLiteral("Kind fehlgeschlagen"), QStringLiteral("ApplyChilds"));
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(windows, 0) << "neither an inner end nor the event loop shows it while the save runs";
        EXPECT_EQ(errors.Count(), 2);
    }
    // No events are processed after the block, so it is the end of the outer operation itself that
    // showed the window, before the next statement ran.
    ASSERT_EQ(windows, 1);
    EXPECT_EQ(countWhileShown, 2);
    EXPECT_EQ(shown.lines.size(), 2);
    EXPECT_EQ(errors.Count(), 0);
}

// A command that opens a modal window lasts until the window closes. What the window's own save reports (a catalogue
// entry another user deleted) is shown when that save ends, while the window is still open, not once it has closed.
TEST_F(ErrorWindow, AModalWindowsOwnSaveShowsWhatItReportsWhenItEnds)
{
    const QString deleted =
        QStringLiteral("Der Datensatz wurde mittlerweile von einem anderen Benutzer gelöscht. Die Änderungen wurden "
                       "nicht gespeichert.");
    // The modal guard is process-wide. The one in force is kept here so that it can be put back at
    // the end, after pauseOperationsInModalWindows() has set up the pausing this test needs.
    platform::ModalGuard previousGuard = platform::setModalGuard(nullptr);
    shell::pauseOperationsInModalWindows();
    QStringList toldInWindow;
    // This handler runs while ShowModal() is active and so stands for the open window. Its save
    // begins and ends inside, although the command's operation is still open around it.
    platform::FormHandler fixtureForms = platform::setFormHandler([&](QDialog &) {
        {
            shell::ErrorOperation save;
            errors.AddNotice(13, deleted, QStringLiteral("clsSTAMM1Item"), QStringLiteral("XX_Update"));
        }
        // Copied while the handler is still running. A notice told only after the window closed
        // would be missing from this copy, even though it would appear in the questions later.
        toldInWindow = questions;
    });
    {
        shell::ErrorOperation command;
        QDialog window;
        platform::ShowModal(window);
    }
    platform::setFormHandler(std::move(fixtureForms));
    platform::setModalGuard(std::move(previousGuard));
    EXPECT_EQ(toldInWindow, QStringList{QStringLiteral("Hinweis: ") + deleted});
    EXPECT_EQ(questions.size(), 1) << "told once";
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(ErrorWindow, AnOpenTransactionHoldsTheWindowBack)
{
    busy = true;
    report(QStringLiteral("Sperre"));
    // Waiting runs the event loop many times, so the sink has chances to show the window and must
    // decline each of them while the probe says busy.
    QTest::qWait(250);
    EXPECT_EQ(windows, 0);
    EXPECT_EQ(errors.Count(), 1);
    busy = false;
    // Nothing is reported after the flag falls, so the sink has to come back to the held error by
    // itself. The wait ends as soon as the window appears; the bound applies only when it does
    // not.
    QTRY_COMPARE_WITH_TIMEOUT(windows, 1, testtime::bound(2000));
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(ErrorWindow, ErrorsAddedWhileTheWindowIsOpenGrowItsList)
{
    // The two further errors are reported from inside the handler, while the window counts as
    // open. They must join its list, giving three lines with the first, instead of asking for a
    // window of their own.
    script = [this](fError &form) {
        report(QStringLiteral("Beim Drucken"), QStringLiteral("cmdAusdruck_Click"));
        report(QStringLiteral("Noch einer"), QStringLiteral("Timer_Timer"));
        EXPECT_EQ(windows, 1) << "no second window";
        shown = read(form);
        EXPECT_EQ(shown.lines.size(), 3);
        EXPECT_EQ(shown.originalmeldung, QStringLiteral("Noch einer")) << "the details show the newest error";
        click(form, "cmdOK");
    };
    report(QStringLiteral("Zuerst"));
    QCoreApplication::processEvents();
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(errors.Count(), 0);
    // An error taken into the open window must not leave a later showing behind; another pass of
    // the event loop would reveal one.
    QCoreApplication::processEvents();
    EXPECT_EQ(windows, 1);
}

TEST_F(ErrorWindow, ShowErrorsAfterAFailedStepShowsTheWholeCollectionOnce)
{
    // With signals blocked the collection takes the error in without telling anyone. The window
    // can then come only from the direct call of ShowErrors(), and a count of 1 belongs to that
    // call alone.
    errors.blockSignals(true);
    errors.Add(1, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("fX"), QStringLiteral("XX_Speichern"));
    errors.blockSignals(false);
    sink.ShowErrors(&errors);
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(shown.lines, QStringList{QStringLiteral("A")});
    EXPECT_EQ(errors.Count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(windows, 1);
}

TEST_F(ErrorWindow, OneErrorOfAnotherCollectionEmptiesThatCollection)
{
    clsErrors other;
    other.Add(7, QStringLiteral("Alt"), QStringLiteral("Alt"), QStringLiteral("fY"), QStringLiteral("R"));
    const auto second =
        other.Add(8, QStringLiteral("Neu"), QStringLiteral("Neu"), QStringLiteral("fZ"), QStringLiteral("S"));
    // Given a single error, the sink shows that one and not its neighbour, but afterwards empties
    // the whole collection it belongs to: "Alt" is gone as well, without having been listed.
    sink.ShowErrors(second);
    EXPECT_EQ(shown.lines, QStringList{QStringLiteral("Neu")});
    EXPECT_EQ(shown.objekt, QStringLiteral("fZ"));
    EXPECT_EQ(other.Count(), 0);
    EXPECT_EQ(errors.Count(), 0);
}

} // namespace
