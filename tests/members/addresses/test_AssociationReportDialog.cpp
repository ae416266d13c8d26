// The association report's dialog on the record window's small club: its checks, the age groups kept as club
// settings, the report of all members or of a selection printed into a PDF whose text is read back, and the
// export of the birth years.

#include "PrintDialogFixture.h"

#include "members/addresses/fVerbandsmeldung.h"
#include "platform/Clock.h"
#include "platform/FileDialogs.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"

#include <QFile>
#include <QRadioButton>

namespace {

using members::addresses::fVerbandsmeldung;

// Drives the association report's dialog by filling its fields and calling its click handlers
// directly, without simulated keys or mouse. The set-up writes gender, department state and entry
// dates into the database first, then builds the dialog on the club and fills in the age limits.
// From there a test reads the outcome where it shows: the last message, the running count of
// previews, the text of the printed PDF, the reloaded settings or the exported file. The dialog
// belongs to the fixture, and a test may replace it to see what a newly opened one shows.
class AssociationReportDialog : public PrintDialogFixture
{
protected:
    void SetUp() override
    {
        PrintDialogFixture::SetUp();
        execute(QStringLiteral("UPDATE ADRESSEN SET GESCHLECHT = 'W' WHERE ID IN (?, ?)"), {anna, lea});
        execute(QStringLiteral("UPDATE ADRESSEN SET GESCHLECHT = 'M' WHERE ID IN (?, ?)"), {jonas, deniz});
        // There is no WHERE, so every department row becomes active with an entry in 2000, well
        // before the report dates used here.
        execute(QStringLiteral("UPDATE ABTEILUNGEN SET AKTIV = 'A', EINTRITT = ?"), {day(2000, 1, 1)});
        dialog = std::make_unique<fVerbandsmeldung>(club());
        // Ten limits in ascending order. The fields count from 0 and the settings from 1, so
        // txtAlter0 belongs to ALTER1 and txtAlter9 to ALTER10.
        const char *ages[] = {"6", "10", "14", "18", "21", "27", "40", "60", "80", "99"};
        for (int i = 0; i < 10; ++i)
            field(QStringLiteral("txtAlter%1").arg(i).toLatin1().constData())->setText(QLatin1String(ages[i]));
    }

    void TearDown() override
    {
        // The dialog was built on the club, so it goes before the base fixture takes its own state
        // down.
        dialog.reset();
        PrintDialogFixture::TearDown();
    }

    basisTextbox *field(const char *name)
    {
        auto *found = dialog->findChild<basisTextbox *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Fills the selection without a pick list: the ID goes as text into the second caption, the
    // title into the visible text.
    void chooseSelection(const clsSELEKTIONENItem &selection)
    {
        dialog->findChild<QRadioButton *>(QStringLiteral("optSelektion"))->setChecked(true);
        field("txtSelektion")->setCaption2(QString::number(selection.ID()));
        field("txtSelektion")->setText(selection.TITEL());
    }
    // Men, women and all of the main club's members, from the report's last line.
    QList<int> mainClubTotals() { return numbersAfter(pdfText(), QStringLiteral("***Summe Mitglieder")); }

    std::unique_ptr<fVerbandsmeldung> dialog;
};

TEST_F(AssociationReportDialog, RefusesAnIncompleteEntry)
{
    const QString incomplete = QString::fromUtf8("Ihre Eingaben sind nicht vollständig.");
    EXPECT_EQ(field("txtVerbandsmeldungPer")->Text(), QStringLiteral("01.01.%1").arg(platform::today().year()));
    field("txtVerbandsmeldungPer")->setText(QStringLiteral("kein Datum"));
    dialog->cmdOK_Click();
    EXPECT_EQ(lastMessage(), incomplete);

    // With a valid date in place, only the missing selection can cause the next refusal.
    field("txtVerbandsmeldungPer")->setText(QStringLiteral("01.01.2026"));
    dialog->findChild<QRadioButton *>(QStringLiteral("optSelektion"))->setChecked(true);
    // The same text is expected twice, so the first message has to go; otherwise a click that
    // reports nothing would still pass.
    messages.clear();
    dialog->cmdOK_Click();
    EXPECT_EQ(lastMessage(), incomplete) << "the scope of a selection needs the selection";

    chooseSelection(*savedSelection(QStringLiteral("Niemand"), {}));
    dialog->cmdOK_Click();
    EXPECT_EQ(lastMessage(), QString::fromUtf8("Die gewählte Selektion enthält keine Mitglieder."));
    EXPECT_EQ(previews, 0);
}

TEST_F(AssociationReportDialog, PrintsAllMembersOrASelectionsAndTheLastChosenSelection)
{
    if (!havePdfText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    dialog->cmdOK_Click();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(previews, 1);
    // The order is men, women, all: Jonas and Deniz, then Anna, which gives 2, 1, 3.
    EXPECT_EQ(mainClubTotals(), (QList<int>{2, 1, 3})) << "the three members; the contact is no member";

    // A, then B: the report counts B's members.
    chooseSelection(*savedSelection(QStringLiteral("A"), {jonas, deniz}));
    // No report is printed between the two choices. A alone would give 2, 0, 2 and B gives 0, 1,
    // 1, so a selection kept from the first choice would show in the totals.
    chooseSelection(*savedSelection(QStringLiteral("B"), {anna}));
    dialog->cmdOK_Click();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(mainClubTotals(), (QList<int>{0, 1, 1}));
}

TEST_F(AssociationReportDialog, TheAgeGroupsAreKeptAsClubSettings)
{
    field("txtAlter9")->setText(QStringLiteral("90"));
    // Closing with Cancel has to store the age groups as well; OK is not clicked here.
    dialog->cmdAbbrechen_Click();
    application->Reload();
    EXPECT_EQ(application->Einstellungen()->Item(1)->ALTER10(), 90);
    EXPECT_EQ(application->Einstellungen()->Item(1)->ALTER1(), 6);
    // The set-up's filling of the fields is not repeated for this second dialog, so the 90 can
    // only come from the stored settings.
    dialog = std::make_unique<fVerbandsmeldung>(club());
    EXPECT_EQ(field("txtAlter9")->Text(), QStringLiteral("90"));
}

TEST_F(AssociationReportDialog, ExportsWomenAndMenPerBirthYearOfAllAddresses)
{
    // Month and day carry no leading zero: 5 March 2026 ends in 202635, 12 December 2026 in
    // 20261212.
    EXPECT_EQ(fVerbandsmeldung::exportFileName(QStringLiteral("/x"), QDate(2026, 3, 5)),
              QStringLiteral("/x/Kalvera_RGVMeld_202635.csv"));
    EXPECT_EQ(fVerbandsmeldung::exportFileName(QStringLiteral("/x"), QDate(2026, 12, 12)),
              QStringLiteral("/x/Kalvera_RGVMeld_20261212.csv"));
    // Deniz was born in 1990; Lea has no birth date; a former member still counts, another gender nowhere.
    execute(QStringLiteral("UPDATE ADRESSEN SET GEBTAG = ? WHERE ID = ?"), {day(1990, 2, 3), deniz});
    execute(QStringLiteral("UPDATE ADRESSEN SET GEBTAG = NULL WHERE ID = ?"), {lea});
    execute(QStringLiteral("UPDATE ADRESSEN SET KZEHEMALIG = True WHERE ID = ?"), {anna});
    execute(QStringLiteral("UPDATE ADRESSEN SET GESCHLECHT = 'X' WHERE ID = ?"), {jonas});

    QTemporaryDir folder;
    // The handler answers with the temporary folder in place of a real dialog. It holds a
    // reference to that local folder, so the previous handler is put back right after the export,
    // before an assertion can leave the test.
    const platform::FileDialogHandler previous =
        platform::setFileDialogHandler([&folder](platform::FileDialogKind, const QString &, const QString &,
                                                 const QString &) { return folder.path(); });
    dialog->cmdExport_Click();
    platform::setFileDialogHandler(previous);
    EXPECT_EQ(lastMessage(), QStringLiteral("Die Datei wurde erfolgreich erstellt."));
    QFile file(fVerbandsmeldung::exportFileName(folder.path(), platform::today()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    // The file is opened without text mode, so the CRLF line ends are compared too. Anna makes the
    // 1980 row and Deniz the 1990 row; Lea and Jonas leave no row at all.
    EXPECT_EQ(file.readAll(), QByteArray("JAHRGANG;WEIBLICH;MAENNLICH;GESAMT\r\n1980;1;0;1\r\n1990;0;1;1\r\n"));
}

} // namespace
