// The statistics dialogs on the record window's small club: the four-column address list (widths, the selection
// it needs), the members-and-dues list (its two scopes) and the member statistics after "Datenauswahl", each
// printed into a PDF whose text is read back.

#include "PrintDialogFixture.h"
#include "SelectionInput.h"
#include "UserInput.h"

#include "controls/fAuswahlPicker.h"
#include "members/addresses/fADR4Spalten.h"
#include "members/addresses/fMitgliederBeitrag.h"
#include "members/addresses/fSollHabenListe.h"
#include "members/addresses/MemberStatistics.h"
#include "platform/DataGrid.h"
#include "selection/fSelektionswahl.h"
#include "spooler/ui/SpoolerWindowsQt.h"
#include "tavoro/core/clsApplication.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

using members::addresses::fADR4Spalten;
using members::addresses::fMitgliederBeitrag;
using members::addresses::fSollHabenListe;

// Each test builds a dialog or calls a print function with club(), finds the controls by object
// name and judges the outcome by previews, errors, the last message and the text of the printed
// PDF. Forms that open during a printout are answered by formScript, so the script has to be in
// place before the call that shows them. Tests that need the PDF text skip without pdftotext, and
// checks that can do without it stand before the skip. The helpers report failures with EXPECT, so
// a test carries on after one of them fails.
class StatisticsDialogs : public PrintDialogFixture
{
protected:
    // "Alle Mitglieder" in "Datenauswahl": the printout reaches the preview and its PDF holds the title.
    void expectPrintedForAllMembers(void (*print)(const reports::ReportClub &, QWidget *), const QString &title)
    {
        // Assigning the script here also replaces the caller's earlier one, which would go on
        // choosing the selection without members. The cast leaves other forms alone, and "OK"
        // without touching anything takes the choice as it opens.
        formScript = [](QDialog &form) {
            if (auto *choice = dynamic_cast<selectionscreens::fSelektionswahl *>(&form))
                choice->cmdOK();
        };
        print(club(), nullptr);
        EXPECT_EQ(errors.Count(), 0) << errorText();
        // The count is not reset here, so a caller must not have shown a preview before. Both
        // callers check that it is still 0 just ahead of this call.
        EXPECT_EQ(previews, 1);
        EXPECT_TRUE(pdfText().contains(title));
    }

    template <class Dialog> static basisTextbox *field(Dialog &dialog, const char *name)
    {
        // The word template is needed because Dialog is a template parameter; without it the
        // compiler would read the < as a comparison. A missing field is reported by name, but the
        // null pointer is still returned to the caller.
        auto *found = dialog.template findChild<basisTextbox *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Clicks the field's look-up button and picks the entry of that name in the list it opens; the names offered.
    static QStringList pickByName(basisTextbox &lookup, const QString &name)
    {
        // Filled by pickInList() with the names the list showed, so a caller can check what was
        // offered as well as what was picked.
        QStringList offered;
        EXPECT_TRUE(userinput::pickInList(lookup, QStringLiteral("NAME"), name, &offered))
            << lookup.objectName().toStdString() << " " << name.toStdString();
        return offered;
    }
    static void chooseSelection(basisTextbox &selectionField, const clsSELEKTIONENItem &selection)
    {
        // The selection is found by its title, so a test's selections need titles that differ. The
        // userinput:: prefix is required: inside the class the plain name means this helper.
        EXPECT_TRUE(userinput::chooseSelection(selectionField, selection.TITEL())) << selection.TITEL().toStdString();
    }
    // The "Datenauswahl" on "Selektion", as clicked.
    static void chooseBySelection(QDialog &choice)
    {
        // The form is shown first so that its layout has placed the radio button before the click
        // goes to its centre.
        choice.show();
        EXPECT_TRUE(userinput::clickAtCentre(*choice.findChild<QRadioButton *>(QStringLiteral("optSelektion"))));
    }
};

TEST_F(StatisticsDialogs, FourColumnsKeepTheirWidthsWithinTheLineAndNeedASelection)
{
    // This dialog is never opened: the test sets the texts directly and calls the handlers itself.
    fADR4Spalten dialog(club());
    const QString tooWide = QString::fromUtf8("Die Summe der von Ihnen angegebenen Spaltenbreiten übersteigt den "
                                              "verfügbaren Platz von 41 Zeichen. Bitte passen Sie die Spaltenbreiten "
                                              "entsprechend an.");
    // A caption of 12 characters widens its column of 5 when the field is left.
    field(dialog, "txtSpalte1Caption")->setText(QStringLiteral("Unterschrift"));
    field(dialog, "txtSpalte1Breite")->setText(QStringLiteral("5"));
    // setText() moves no focus, so the check made on leaving a field is called by hand. Index 0
    // belongs to txtSpalte1, whose width goes from 5 to the caption's 12.
    dialog.widthGuard(0);
    EXPECT_EQ(field(dialog, "txtSpalte1Breite")->Text(), QStringLiteral("12"));

    struct Case
    {
        const char *widths[4];
        QString message;
    };
    // The limit of 41 is tested on both sides: 10+10+11+11 makes 42 and is refused for its width,
    // 10+10+10+11 makes exactly 41 and gets as far as the missing selection. Empty widths add up
    // to 0 and get there too.
    const Case cases[] = {
        {{"10", "10", "11", "11"}, tooWide},
        {{"10", "10", "10", "11"}, QString::fromUtf8("Bitte wählen Sie eine Selektion aus.")},
        {{"", "", "", ""}, QString::fromUtf8("Bitte wählen Sie eine Selektion aus.")},
    };
    // The caption is emptied so that its 12 characters have no bearing on the widths of 10 in the
    // cases below.
    field(dialog, "txtSpalte1Caption")->setText(QString());
    for (const Case &c : cases) {
        // The index runs from 0 and the field names from 1, so widths[0] goes to txtSpalte1Breite
        // and widths[3] to txtSpalte4Breite.
        for (int i = 0; i < 4; ++i)
            field(dialog, QStringLiteral("txtSpalte%1Breite").arg(i + 1).toLatin1().constData())
                ->setText(QLatin1String(c.widths[i]));
        // The second and third case expect the same text, so a message left from the case before
        // would hide that none came.
        messages.clear();
        dialog.cmdOK_Click();
        EXPECT_EQ(lastMessage(), c.message) << c.widths[3];
        EXPECT_EQ(previews, 0) << "nothing printed";
    }
    // The last case left all four widths empty, and cmdOK_Click() has written the 0 back into the
    // field.
    EXPECT_EQ(field(dialog, "txtSpalte4Breite")->Text(), QStringLiteral("0")) << "an empty width reads 0";
}

TEST_F(StatisticsDialogs, FourColumnsPrintTheSelectionsMembersWithTheCaptions)
{
    // Every result that matters here is in the printed text, so the whole test is skipped without
    // the tool.
    if (!havePdfText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // The selection holds two members, Becker and Yilmaz in the printout; the names checked as
    // absent at the end belong to people outside it.
    const auto board = savedSelection(QStringLiteral("Vorstand"), {anna, deniz});
    fADR4Spalten dialog(club());
    userinput::open(dialog);
    field(dialog, "txtUeberschrift")->setText(QStringLiteral("Anwesenheit Jahreshauptversammlung"));
    field(dialog, "txtSpalte1Caption")->setText(QStringLiteral("Anwesend"));
    field(dialog, "txtSpalte1Breite")->setText(QStringLiteral("10"));
    field(dialog, "txtSpalte2Caption")->setText(QStringLiteral("Unterschrift"));
    field(dialog, "txtSpalte2Breite")->setText(QStringLiteral("20"));
    // The selection goes in through the field's own look-up, as a user would do it, which is why
    // the dialog was opened first.
    chooseSelection(*field(dialog, "txtSelektion"), *board);
    dialog.cmdOK_Click();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(previews, 1);
    const QString text = pdfText();
    for (const char *shown : {"Anwesenheit Jahreshauptversammlung", "Anwesend", "Unterschrift", "Becker", "Yilmaz"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    // The names found above would also be there if the list ignored the selection and printed
    // everybody; these two show that it does not.
    for (const char *left : {"Schmidt", "Wagner"})
        EXPECT_FALSE(text.contains(QLatin1String(left))) << left;
}

TEST_F(StatisticsDialogs, MembersAndDuesSwitchBetweenTheirRangesAndPrint)
{
    fMitgliederBeitrag dialog(club());
    userinput::open(dialog);
    basisTextbox *from = field(dialog, "txtAbteilungVon");
    // The dialog opens on the department scope: its fields take input while those of the dues keys
    // are locked.
    EXPECT_FALSE(from->ReadOnly());
    EXPECT_TRUE(field(dialog, "txtBSVon")->ReadOnly());
    pickByName(*from, QStringLiteral("Hauptverein"));
    // Caption2 carries the number behind the name shown in the field. Since 0 already stands for
    // Hauptverein, a cleared field has to show -1 instead, as checked after the switch.
    EXPECT_EQ(from->Caption2(), QStringLiteral("0"));
    EXPECT_EQ(from->Text(), QStringLiteral("Hauptverein"));

    // The click is asserted because all that follows, the printout included, depends on the scope
    // having changed.
    ASSERT_TRUE(userinput::clickAtCentre(*dialog.findChild<QRadioButton *>(QStringLiteral("optBS"))));
    EXPECT_TRUE(from->ReadOnly());
    EXPECT_TRUE(from->Text().isEmpty()) << "the dues keys' scope clears the departments";
    EXPECT_EQ(from->Caption2(), QStringLiteral("-1"));
    EXPECT_FALSE(field(dialog, "txtBSVon")->ReadOnly());

    // Placed after the scope checks so that these run on a machine without the tool as well.
    if (!havePdfText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // Printed with the dues keys' scope active and neither end of its range filled in.
    dialog.cmdOK_Click();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(pdfText().contains(QStringLiteral("Mitglieder/Beitrag")));
}

TEST_F(StatisticsDialogs, MemberStatisticsAskForTheMembersFirst)
{
    // "Selektion" without a chosen one is refused in "Datenauswahl"; "Schließen" prints nothing.
    int shown = 0;
    // The script holds a reference to shown, so it must be replaced or finished with before the
    // test's local variables go.
    formScript = [&shown](QDialog &form) {
        auto *choice = dynamic_cast<selectionscreens::fSelektionswahl *>(&form);
        if (!choice)
            return;
        ++shown;
        chooseBySelection(*choice);
        choice->cmdOK();
        // reject() leaves the form the way "Schließen" does after the refused "OK". The count of 1
        // checked below then shows that the choice was not offered a second time.
        if (shown == 1)
            choice->reject();
    };
    members::addresses::printMemberStatistics(club(), nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(lastMessage(), QString::fromUtf8("Ihre Eingaben sind nicht vollständig."));
    EXPECT_EQ(previews, 0);

    // A selection that finds nobody is refused, too: it would count everybody.
    const auto nobody = savedSelection(QStringLiteral("Niemand"), {});
    // This replaces the script above; the new one keeps no count, and its nobody has to live until
    // the print call has returned.
    formScript = [&nobody](QDialog &form) {
        auto *choice = dynamic_cast<selectionscreens::fSelektionswahl *>(&form);
        if (!choice)
            return;
        chooseBySelection(*choice);
        chooseSelection(*choice->findChild<basisTextbox *>(QStringLiteral("txtSelektion")), *nobody);
        choice->cmdOK();
    };
    members::addresses::printMemberStatistics(club(), nullptr);
    EXPECT_EQ(lastMessage(), QString::fromUtf8("Die gewählte Selektion enthält keine Mitglieder."));
    EXPECT_EQ(previews, 0);

    // Both refusals have been checked by now and need no PDF text.
    if (!havePdfText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    expectPrintedForAllMembers(members::addresses::printMemberStatistics, QStringLiteral("Mitglieder-Statistik"));
}

TEST_F(StatisticsDialogs, TheDuesPreviewAsksForTheMembersUnderItsOwnCaption)
{
    // Collecting the titles in a list checks two things at once: the caption itself and that the
    // choice opened exactly once.
    QStringList captions;
    const auto nobody = savedSelection(QStringLiteral("Niemand"), {});
    formScript = [&captions, &nobody](QDialog &form) {
        auto *choice = dynamic_cast<selectionscreens::fSelektionswahl *>(&form);
        if (!choice)
            return;
        // The title is read while the form is open, as the form is out of reach once the print
        // function has returned.
        captions << choice->windowTitle();
        chooseBySelection(*choice);
        chooseSelection(*choice->findChild<basisTextbox *>(QStringLiteral("txtSelektion")), *nobody);
        choice->cmdOK();
    };
    members::addresses::printDuesPreview(club(), nullptr);
    EXPECT_EQ(captions, QStringList{QStringLiteral("Beitragsvorschau")});
    EXPECT_EQ(lastMessage(), QString::fromUtf8("Die gewählte Selektion enthält keine Mitglieder."));
    EXPECT_EQ(previews, 0);

    if (!havePdfText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // The helper installs its own script, so captions and nobody are no longer used from here on.
    expectPrintedForAllMembers(members::addresses::printDuesPreview, QStringLiteral("Beitragsvorschau"));
}

TEST_F(StatisticsDialogs, TheDebitAndCreditListPrintsTheDepartmentsChosenInItsRangeDialog)
{
    if (!havePdfText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    struct Case
    {
        const char *chosen; // the department picked for "Abteilung von"; none leaves both fields empty
        // Whether Becker, Anna is expected in the list for this choice of department.
        bool membersListed;
    };
    // With a single department a list that ignored the range would look right. This second one has
    // none of the club's members, so choosing it must make Anna disappear.
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, JB, JB2, JB3, JB4, JB5) VALUES (9801, 'A', 5, "
                           "'Tischtennis', 0, 0, 0, 0, 0)"));
    // No choice means no limit, so Anna is listed; Hauptverein is her department and lists her
    // too; Tischtennis leaves her out.
    for (const Case &c : {Case{nullptr, true}, Case{"Hauptverein", true}, Case{"Tischtennis", false}}) {
        const QString chosen = c.chosen ? QString::fromUtf8(c.chosen) : QString();
        fSollHabenListe dialog(club());
        userinput::open(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Statistik: Soll/Haben"));
        basisTextbox *from = field(dialog, "txtAbteilungVon");
        // The upper end of the range is checked for being there and then left empty: one
        // department chosen as "von" is enough to narrow the list.
        ASSERT_NE(field(dialog, "txtAbteilungBis"), nullptr);
        if (!chosen.isEmpty()) {
            const QStringList offered = pickByName(*from, chosen);
            EXPECT_EQ(offered, (QStringList{QStringLiteral("Hauptverein"), QStringLiteral("Tischtennis")}));
            EXPECT_EQ(from->Text(), chosen);
        }
        // The count runs on through the loop, so it is set back here for the 1 below to mean this
        // pass's preview.
        previews = 0;
        ASSERT_TRUE(userinput::clickAtCentre(*dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))));
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << "OK closes the dialog";
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(previews, 1);
        const QString text = pdfText();
        EXPECT_TRUE(text.contains(QStringLiteral("Soll/Haben-Liste"))) << text.toStdString();
        // Comparing two truth values checks both directions: the name must be there for the first
        // two cases and must be missing for the third.
        EXPECT_EQ(text.contains(QStringLiteral("Becker, Anna")), c.membersListed) << chosen.toStdString();
    }
}

// "Abbrechen" in the printer choice ends the printout there: the list's "OK" shows no preview and nothing can be
// printed from it; "OK" in the choice shows it.
TEST_F(StatisticsDialogs, CancellingThePrinterChoiceShowsNoPreview)
{
    // With this handler the printer choice really opens as a form, fDruckerAuswahl, which the
    // script below can answer.
    spooler::setPrinterChoiceHandler(spooler::druckerWaehlen);
    // Cancelling comes first, so the second pass also shows that a cancelled printout does not
    // stand in the way of the next one.
    for (const char *button : {"cmdCancel", "cmdOK"}) {
        SCOPED_TRACE(button);
        QStringList chooser;
        // chooser belongs to one pass, so the script is set anew each time; button is copied into
        // it.
        formScript = [&chooser, button](QDialog &form) {
            // The script is called for other forms too, and only the printer choice has the button
            // meant here.
            if (form.objectName() != QLatin1String("fDruckerAuswahl"))
                return;
            chooser << form.windowTitle();
            form.findChild<QPushButton *>(QLatin1String(button))->click();
        };
        fSollHabenListe dialog(club());
        userinput::open(dialog);
        previews = 0;
        ASSERT_TRUE(userinput::clickAtCentre(*dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))));
        EXPECT_EQ(chooser, QStringList{QStringLiteral("Druckerauswahl")});
        EXPECT_EQ(errors.Count(), 0) << errorText();
        // Wrapped in QLatin1String to compare the characters; == on the bare pointers would
        // compare addresses.
        const bool chosen = QLatin1String(button) == QLatin1String("cmdOK");
        EXPECT_EQ(previews, chosen ? 1 : 0);
        if (!chosen) {
            spooler::test::PdfDatei pdf;
            // There is no preview to print from, so printing is started by hand. An empty
            // vorschlaege shows that it got no job to write.
            drucker.DoPrint();
            EXPECT_TRUE(pdf.vorschlaege.isEmpty()) << "a cancelled job prints nothing";
        }
    }
}

} // namespace
