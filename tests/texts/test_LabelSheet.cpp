// Label sheets: as many sheets as the addresses fill and never an empty one more, a format without rows or labels
// per row refused, member data written as text, the sheets one per page in the preview's document (read back from
// its PDF with poppler), the preview printing them, and the sheet files kept inside the club folder and never written
// through a link.

#include "texts/labels/LabelSheet.h"

#include "LinkAtTheName.h"
#include "platform/ClubFolder.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/RichTextPages.h"
#include "PopplerTools.h"
#include "PrintOptionsScript.h"
#include "spooler/PdfPrinterProvider.h"
#include "spooler/SpoolerWindows.h"
#include "SwappedFolders.h"
#include "tavoro/texts/clsETIKETTENItem.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "texts/commands/TextControlWindow.h"
#include "texts/LetterPreview.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>

namespace {

// A sheet of `rows` rows of `perRow` labels of 6.5 x 3.4 cm with `addresses` addressees "Vorname1 Name1" ….
std::unique_ptr<clsETIKETTENItem> labelFormat(int rows, int perRow, int addresses)
{
    auto format = std::make_unique<clsETIKETTENItem>();
    format->setCAPTION(QStringLiteral("Adressetiketten"));
    format->setANZBAHNEN(rows);
    format->setANZETIKETTENPROBAHN(perRow);
    format->setETIKETTENBREITE(6.5);
    format->setETIKETTENHOEHE(3.4);
    format->setABSTANDHORIZONTAL(0.2);
    format->setABSTANDVERTIKAL(0);
    format->setRANDLINKS(0.5);
    format->setRANDRECHTS(0.5);
    format->setRANDOBEN(0.8);
    format->setRANDUNTEN(0.5);
    for (int i = 1; i <= addresses; ++i) {
        const auto row = format->Datasource()->Add(pattern::StatusNew);
        row->setVORNAME(QStringLiteral("Vorname%1").arg(i));
        row->setNAME1(QStringLiteral("Name%1").arg(i));
        row->setSTRASSE(QStringLiteral("Weg %1").arg(i));
        row->setPLZ(QStringLiteral("12345"));
        row->setOrt(QStringLiteral("Musterstadt"));
    }
    return format;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(LabelSheet, SheetsAreTheAddressesDividedAndNeverAnEmptyOneMore)
{
    struct Case
    {
        int rows, perRow, addresses, sheets;
    };
    const Case cases[] = {{8, 3, 25, 2}, {8, 3, 24, 1}, {8, 3, 48, 2}, {3, 2, 10, 2}, {3, 2, 0, 1}, {1, 1, 3, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.perRow << ", " << c.addresses);
        QTemporaryDir club;
        const auto format = labelFormat(c.rows, c.perRow, c.addresses);
        QString error;
        const QStringList files = texts::writeLabelSheets(*format, club.path(), QStringLiteral("kasse"), &error);
        EXPECT_EQ(files.size(), c.sheets) << error.toStdString();
        // Every address is on exactly one sheet.
        for (int i = 1; i <= c.addresses; ++i) {
            const QByteArray name = QStringLiteral("Vorname%1 Name%1<BR>").arg(i).toLatin1();
            int found = 0;
            for (const QString &file : files)
                found += int(contentOf(file).count(name));
            EXPECT_EQ(found, 1) << name.constData();
        }
    }
}

TEST(LabelSheet, AFormatWithoutRowsOrLabelsPerRowIsRefused)
{
    for (const auto &[rows, perRow] : {std::pair{0, 3}, std::pair{8, 0}}) {
        QTemporaryDir club;
        const auto format = labelFormat(rows, perRow, 5);
        QString notice;
        const auto previous = platform::setMessageBoxHandler([&](const QString &text, int, const QString &) {
            notice = text;
            return int(platform::vbOK);
        });
        EXPECT_FALSE(texts::EtikettenHTML(*format, club.path(), QStringLiteral("kasse")));
        platform::setMessageBoxHandler(previous);
        EXPECT_EQ(notice, QStringLiteral("Das Etikettenformat \"Adressetiketten\" hat keine Bahnen oder keine "
                                         "Etiketten je Bahn. Bitte korrigieren Sie das Format."));
        EXPECT_TRUE(QDir(club.path()).entryList(QDir::Files).isEmpty());
    }
}

TEST(LabelSheet, TwentyFiveAddressesOnThreeByEightGiveTwoPages)
{
    if (!poppler::installed("pdftotext"))
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir club;
    const auto format = labelFormat(8, 3, 25);
    const QStringList files = texts::writeLabelSheets(*format, club.path(), QStringLiteral("kasse"), nullptr);
    texts::fTextcontrol window;
    texts::composeLabelSheets(window, *format, files, texts::labelSpacer(club.path()));
    EXPECT_EQ(richtext::Pages(window.document()).count(), 2);
    const QString pdf = club.filePath(QStringLiteral("etiketten.pdf"));
    ASSERT_TRUE(richtext::writePdf(window.document(), pdf));
    const QStringList pages = poppler::pageTexts(pdf);
    ASSERT_EQ(pages.size(), 2);
    for (int i = 1; i <= 25; ++i) {
        const QString name = QStringLiteral("Vorname%1 Name%1").arg(i);
        EXPECT_EQ(pages[0].contains(name + QLatin1Char('\n')) || pages[0].endsWith(name), i <= 24) << i;
        EXPECT_EQ(pages[1].contains(name), i == 25) << i;
    }
}

TEST(LabelSheet, ThePreviewPrintsTheSheets)
{
    if (!poppler::installed("pdftotext"))
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir club;
    const auto format = labelFormat(3, 2, 7);
    const QString pdf = club.filePath(QStringLiteral("gedruckt.pdf"));
    spooler::setDefaultPrinterProvider(std::make_shared<spooler::PdfPrinterProvider>());
    const auto previousChoice = spooler::setPrinterChoiceHandler([](const auto &) {});
    const auto previousFiles = platform::setFileDialogHandler(
        [&pdf](platform::FileDialogKind, const QString &, const QString &, const QString &) { return pdf; });
    const auto previousForms = platform::setFormHandler([](QDialog &form) {
        if (auto *preview = qobject_cast<texts::LetterPreview *>(&form))
            preview->findChild<QPushButton *>(QStringLiteral("btnPrint"))->click();
        printoptions::answer(form);
    });
    EXPECT_TRUE(texts::EtikettenHTML(*format, club.path(), QStringLiteral("kasse")));
    platform::setFormHandler(previousForms);
    platform::setFileDialogHandler(previousFiles);
    spooler::setPrinterChoiceHandler(previousChoice);
    spooler::setDefaultPrinterProvider(nullptr);

    const QStringList pages = poppler::pageTexts(pdf);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Vorname6 Name6")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Vorname7 Name7")));
}

TEST(LabelSheet, MemberDataIsTextAndNothingIsFetched)
{
    QTemporaryDir club;
    const auto format = labelFormat(2, 2, 0);
    const auto row = format->Datasource()->Add(pattern::StatusNew);
    row->setVORNAME(QStringLiteral("<img src='http://beispiel.invalid/x.png'>"));
    row->setNAME1(QStringLiteral("Müller & Söhne </TD></TABLE> Łukasz"));
    row->setOrt(QStringLiteral("O'Hara"));
    const QStringList files = texts::writeLabelSheets(*format, club.path(), QStringLiteral("kasse"), nullptr);
    ASSERT_EQ(files.size(), 1);
    const QByteArray html = contentOf(files.front());
    EXPECT_FALSE(html.contains("<img")) << html.constData();
    EXPECT_TRUE(html.contains("&lt;img src=&#39;http://beispiel.invalid/x.png&#39;&gt; M\xFCller &amp; S\xF6hne "
                              "&lt;/TD&gt;&lt;/TABLE&gt; &#321;ukasz<BR>"))
        << html.constData();
    EXPECT_TRUE(html.endsWith("</TABLE>\r\n</body>\r\n</html>\r\n"));

    texts::fTextcontrol window;
    texts::composeLabelSheets(window, *format, files, texts::labelSpacer(club.path()));
    EXPECT_TRUE(window.document().body().toPlainText().contains(
        QStringLiteral("<img src='http://beispiel.invalid/x.png'> Müller & Söhne </TD></TABLE> Łukasz")));
}

TEST(LabelSheet, APartlyFilledLastRowKeepsTheGapAboveIt)
{
    QTemporaryDir club;
    const auto format = labelFormat(3, 2, 9);
    format->setABSTANDVERTIKAL(0.5);
    const QStringList files = texts::writeLabelSheets(*format, club.path(), QStringLiteral("kasse"), nullptr);
    ASSERT_EQ(files.size(), 2);
    // Labels 7 and 8, the row of gaps (0.5 cm: 18.5 pixels, rounded to the even 18), then label 9 and the empty
    // cell that ends the sheet (6.5 cm: 240.5 pixels, 240).
    const QByteArray second = contentOf(files[1]);
    EXPECT_EQ(second.count("<TR>"), 3);
    EXPECT_EQ(second.count("height=18 width=1"), 3);
    const QByteArray spacer = texts::labelSpacer(club.path()).toLatin1();
    const QByteArray end = "Vorname9 Name9<BR>\r\nWeg 9 <BR>\r\n12345 Musterstadt\r\n</TD>\r\n<TD WIDTH=7><IMG SRC='" +
                           spacer +
                           "' height=126 width=1 border=0></TD>\r\n<TD WIDTH=240>\r\n</TD>\r\n</TR>\r\n</TABLE>\r\n"
                           "</body>\r\n</html>\r\n";
    EXPECT_TRUE(second.endsWith(end)) << second.constData();
}

TEST(LabelSheet, SheetFilesStayInTheClubFolderAndOldOnesGo)
{
    QTemporaryDir club;
    ASSERT_TRUE(QDir(club.path()).mkdir(QStringLiteral("verein")));
    const QString folder = club.filePath(QStringLiteral("verein"));
    const auto many = labelFormat(1, 1, 3);
    EXPECT_EQ(texts::writeLabelSheets(*many, folder, QStringLiteral("../kasse"), nullptr).size(), 3);
    const auto few = labelFormat(1, 1, 1);
    const QStringList files = texts::writeLabelSheets(*few, folder, QStringLiteral("../kasse"), nullptr);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(QFileInfo(files.front()).absolutePath(), QFileInfo(folder).absoluteFilePath());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("_002E_002E_002Fkasse_Etiketten1.htm")});
    EXPECT_TRUE(QDir(club.path()).entryList(QDir::Files).isEmpty());
}

// A sheet's name is known to everyone who may write the club folder: a link put there is replaced by the sheet, and
// what it points to stays as it was.
TEST(LabelSheet, ALinkAtTheNameItWritesIsReplacedAndWhatItPointsToStaysAsItWas)
{
    QTemporaryDir club;
    const auto format = labelFormat(1, 1, 1);
    const auto previousForms = platform::setFormHandler([](QDialog &form) { form.reject(); });
    testfiles::expectEveryLinkReplaced({
        {"a sheet of labels", [&] { return club.filePath(QStringLiteral("kasse_Etiketten1.htm")); },
         [&] { EXPECT_TRUE(texts::EtikettenHTML(*format, club.path(), QStringLiteral("kasse"))); },
         [](const QString &sheet) { EXPECT_TRUE(contentOf(sheet).contains("Vorname1 Name1")); }},
    });
    platform::setFormHandler(previousForms);
}

// Logins that differ only in characters a file name does not keep as they are still get sheets of their own: one
// user's run never removes or overwrites another's.
TEST(LabelSheet, EveryLoginHasSheetsOfItsOwn)
{
    QTemporaryDir club;
    const auto format = labelFormat(1, 1, 1);
    const QStringList logins{QStringLiteral("Jörg"), QStringLiteral("J_rg"), QStringLiteral("J?rg"),
                             QStringLiteral("J__rg"), QStringLiteral("J_00F6rg")};
    QStringList files;
    for (const QString &login : logins)
        files << texts::writeLabelSheets(*format, club.path(), login, nullptr);
    files.removeDuplicates();
    EXPECT_EQ(files.size(), logins.size()) << files.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(QDir(club.path()).entryList(QDir::Files).size(), logins.size());
}

} // namespace

// The club's folder held for the session and swapped for a link to a folder of the user's once the club is open (one
// rename exchange by another member of the club's group): the sheets, and the removal of an earlier run's, go into
// the club's folder as held, and nothing of the user's is written, replaced or removed.
TEST(LabelSheet, SheetsOfAClubSwappedForALinkGoIntoTheClubAsHeld)
{
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("Verein"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto club = platform::ClubFolder::open(folder);
    ASSERT_TRUE(club);
    EXPECT_EQ(texts::writeLabelSheets(*labelFormat(1, 1, 2), folder, QStringLiteral("kasse"), nullptr).size(), 2);
    const testfiles::UsersFolder users([](const QString &own) {
        testfiles::write(QDir(own).filePath(QStringLiteral("kasse_Etiketten2.htm")), testfiles::UsersFolder::bait);
    });
    const QString aside = folder + QStringLiteral(".weg");
    ASSERT_TRUE(QFile::link(users.path(), aside));
    ASSERT_EQ(::renameat2(AT_FDCWD, QFile::encodeName(folder).constData(), AT_FDCWD,
                          QFile::encodeName(aside).constData(), RENAME_EXCHANGE),
              0);
    const QStringList files = texts::writeLabelSheets(*labelFormat(1, 1, 1), folder, QStringLiteral("kasse"), nullptr);
    EXPECT_EQ(files.size(), 1);
    EXPECT_EQ(users.changed(), "");
    // The club's own folder, now at the other name, holds the one sheet of the last run.
    EXPECT_TRUE(contentOf(QDir(aside).filePath(QStringLiteral("kasse_Etiketten1.htm"))).contains("Vorname1 Name1"));
    EXPECT_FALSE(QFileInfo::exists(QDir(aside).filePath(QStringLiteral("kasse_Etiketten2.htm"))));
    ::renameat2(AT_FDCWD, QFile::encodeName(folder).constData(), AT_FDCWD, QFile::encodeName(aside).constData(),
                RENAME_EXCHANGE);
    QFile::remove(aside);
}
