// The bank file written from the list of manual debits or transfers: read back by the published layout, the entries
// marked processed, the sheets printed; a refused entry stays open.

#include "DtausReader.h"
#include "ManualPaymentsFixture.h"

#include "platform/DataGrid.h"
#include "platform/WaitIndicator.h"

#include <QCoreApplication>
#include <utility>
#include <vector>

namespace {

class ManualBankFileFromTheList : public ManualPaymentsFixture, public ::testing::WithParamInterface<qint32>
{
};

const DtausDebit &manualBankFileRecord(const DtausContent &read, const QByteArray &name)
{
    for (const DtausDebit &c : read.debits)
        if (c.name == name)
            return c;
    ADD_FAILURE() << "no record for " << name.toStdString();
    static const DtausDebit none;
    return none;
}

} // namespace

TEST_P(ManualBankFileFromTheList, WritesTheOpenChosenEntriesAndMarksThem)
{
    const qint32 art = GetParam();
    const bool transfer = art == clsMANUELLE_LSTItem::Ueberweisung;
    storeEntry(1, art, 1, QStringLiteral("50010517"), QStringLiteral("98765"), 100, 2,
               {QStringLiteral("Re.-Nr. 1"), QStringLiteral("Re.-Datum 01.12.2026")});
    storeEntry(2, art, 2, QStringLiteral("50010517"), QStringLiteral("4711"), 12.34, 0, {QStringLiteral("Alt")}, true);
    storeEntry(3, art, 3, QStringLiteral("37050198"), QStringLiteral("55"), 50, 0,
               {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    auto &list = openList(art);
    ASSERT_EQ(list.Grid()->RowCount(), 3);
    list.Grid()->SelectAll();
    // Each change of the pointer, with the number of messages shown before it.
    std::vector<std::pair<bool, size_t>> pointer;
    platform::setWaitPointer([this, &pointer](bool hourglass) { pointer.emplace_back(hourglass, messages.size()); });

    list.cmdDTA_Click();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(pointer, (std::vector<std::pair<bool, size_t>>{{true, 1}, {false, 1}}))
        << "the hourglass while the file is written, after the notice and gone before the last message";
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text,
              QStringLiteral("Hinweis: 1 ihrer 3 gewählten Buchungen wurden bereits in einer DTA "
                             "verarbeitet und werden für die jetzige DTA nicht mehr berücksichtigt."));
    EXPECT_EQ(messages[1].text, QStringLiteral("DTA Datei wurde erfolgreich geschrieben."));
    ASSERT_EQ(bankFiles(), QStringList{QStringLiteral("13122026_1030/DTAUS1.TXT")});

    const DtausContent read = dtausRead(dtausFileBytes(folder.filePath(QStringLiteral("13122026_1030/DTAUS1.TXT"))));
    EXPECT_TRUE(read.ok) << read.problems.join(u'\n').toStdString();
    EXPECT_EQ(read.kind, transfer ? "GK" : "LK");
    EXPECT_EQ(read.clubBlz, "37050198");
    EXPECT_EQ(read.clubName, "SV GRUEN-WEISS");
    EXPECT_EQ(read.date, "131226");
    EXPECT_EQ(read.clubKonto, "0001234567");
    ASSERT_EQ(read.debits.size(), 2u);
    const DtausDebit &berg = manualBankFileRecord(read, "BERG, DORA");
    EXPECT_EQ(berg.textKey, transfer ? "51" : "05");
    EXPECT_EQ(berg.firstBank, "37050198");
    EXPECT_EQ(berg.blz, "50010517");
    EXPECT_EQ(berg.konto, "0000098765");
    EXPECT_EQ(berg.cents, 9800); // 100 less 2 % discount
    EXPECT_EQ(berg.clubBlz, "37050198");
    EXPECT_EQ(berg.clubKonto, "0001234567");
    EXPECT_EQ(berg.clubName, "SV GRUEN-WEISS");
    EXPECT_EQ(berg.purpose, (QList<QByteArray>{"RE.-NR. 1", "RE.-DATUM 01.12.2026"}));
    const DtausDebit &kurz = manualBankFileRecord(read, "KURZ, EVA");
    EXPECT_EQ(kurz.konto, "0000000055");
    EXPECT_EQ(kurz.cents, 5000);
    EXPECT_EQ(kurz.purpose, (QList<QByteArray>{"A", "B", "C"}));
    EXPECT_EQ(read.count, 2);
    EXPECT_EQ(read.accountSum, 98765 + 55);
    EXPECT_EQ(read.bankCodeSum, 50010517 + 37050198);
    EXPECT_EQ(read.centSum, 14800);

    // The two written are processed today; the one of the earlier file keeps its date.
    EXPECT_EQ(paidOn(1), QStringLiteral("13.12.2026"));
    EXPECT_EQ(paidOn(3), QStringLiteral("13.12.2026"));
    EXPECT_EQ(paidOn(2), QStringLiteral("30.11.2026"));
    QCoreApplication::processEvents(); // the list follows the marks stored once control is back
    for (int row = 1; row <= 3; ++row)
        EXPECT_TRUE(list.Grid()->CellValue(row, QStringLiteral("BEZAHLT")).toBool()) << row;
    // The list and the institute's sheet, shown once.
    EXPECT_EQ(drucker.Dokumente()->Count(), 2);
    EXPECT_EQ(previews, 1);
}

INSTANTIATE_TEST_SUITE_P(DebitsAndTransfers, ManualBankFileFromTheList,
                         ::testing::Values(clsMANUELLE_LSTItem::Lastschrift, clsMANUELLE_LSTItem::Ueberweisung));

// An entry with account data no bank takes (stored before the rules checked them) stays open and is named; the
// others are written and marked. With every chosen entry refused there is no file and no mark, and no error.
TEST_F(ManualPaymentsFixture, ARefusedEntryStaysOpenAndTheOthersAreWritten)
{
    storeEntry(1, clsMANUELLE_LSTItem::Ueberweisung, 1, QStringLiteral("50010517"), QStringLiteral("98765"), 100, 0,
               {QStringLiteral("Gut")});
    storeEntry(2, clsMANUELLE_LSTItem::Ueberweisung, 2, QStringLiteral("123"), QStringLiteral("4711"), 10, 0,
               {QStringLiteral("Schlecht")});
    storeEntry(3, clsMANUELLE_LSTItem::Ueberweisung, 3, QStringLiteral("07050198"), QStringLiteral("55"), 10, 0,
               {QStringLiteral("Schlecht")});
    const QString refused =
        QStringLiteral("Adam, Carl: Die Bankleitzahl muss aus 8 Ziffern bestehen und darf nicht mit 0 oder 9 "
                       "beginnen.\nKurz, Eva: Die Bankleitzahl muss aus 8 Ziffern bestehen und darf nicht mit 0 oder 9 "
                       "beginnen.");
    auto &list = openList(clsMANUELLE_LSTItem::Ueberweisung);
    list.Grid()->SelectAll();

    list.cmdDTA_Click();
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Diese Buchungen konnten nicht in die Datei geschrieben werden und "
                                               "bleiben offen:\n") +
                                    refused);
    EXPECT_EQ(messages[1].text, QStringLiteral("DTA Datei wurde erfolgreich geschrieben."));
    ASSERT_EQ(bankFiles(), QStringList{QStringLiteral("13122026_1030/DTAUS1.TXT")});
    const DtausContent read = dtausRead(dtausFileBytes(folder.filePath(QStringLiteral("13122026_1030/DTAUS1.TXT"))));
    EXPECT_TRUE(read.ok) << read.problems.join(u'\n').toStdString();
    ASSERT_EQ(read.debits.size(), 1u);
    EXPECT_EQ(read.debits[0].name, "BERG, DORA");
    EXPECT_EQ(paidOn(1), QStringLiteral("13.12.2026"));
    EXPECT_EQ(paidOn(2), QString());
    EXPECT_EQ(paidOn(3), QString());
    EXPECT_EQ(previews, 1);

    // The two left open, chosen again: nothing to write.
    messages.clear();
    list.Grid()->SelectAll();
    list.cmdDTA_Click();
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_EQ(lastMessage(), QStringLiteral("Keine der gewählten Buchungen kann in eine Bankdatei geschrieben werden; "
                                            "es wurde keine Datei erstellt.\n") +
                                 refused);
    EXPECT_EQ(bankFiles(), QStringList{QStringLiteral("13122026_1030/DTAUS1.TXT")});
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("13122026_1030")});
    EXPECT_EQ(paidOn(2), QString());
    EXPECT_EQ(previews, 1);
}

TEST_F(ManualPaymentsFixture, NothingOpenChosenWritesNothing)
{
    // The debits hold one processed entry; the transfers none, so that no row can be chosen.
    storeEntry(1, clsMANUELLE_LSTItem::Lastschrift, 1, QStringLiteral("50010517"), QStringLiteral("98765"), 100, 0, {},
               true);
    const struct
    {
        qint32 art;
        const char *message;
    } cases[] = {
        {clsMANUELLE_LSTItem::Ueberweisung, "Bitte selektieren Sie die Buchungen die verarbeitet werden sollen."},
        {clsMANUELLE_LSTItem::Lastschrift, "Die selektierten Buchungen wurden bereits alle als DTA verarbeitet."},
    };
    for (const auto &c : cases) {
        auto &list = openList(c.art);
        list.Grid()->SelectAll();
        list.cmdDTA_Click();
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(folderChoices, 0);
    EXPECT_EQ(bankFiles(), QStringList());
}

TEST_F(ManualPaymentsFixture, ACancelledFolderChoiceWritesNothing)
{
    storeEntry(1, clsMANUELLE_LSTItem::Lastschrift, 1, QStringLiteral("50010517"), QStringLiteral("98765"), 100, 0,
               {QStringLiteral("Offen")});
    chooseFolder = false;
    auto &list = openList(clsMANUELLE_LSTItem::Lastschrift);
    list.Grid()->SelectAll();
    list.cmdDTA_Click();
    EXPECT_EQ(folderChoices, 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(bankFiles(), QStringList());
    EXPECT_EQ(paidOn(1), QString());
}

TEST_F(ManualPaymentsFixture, DeletingTheProcessedKeepsTheOpen)
{
    storeEntry(1, clsMANUELLE_LSTItem::Lastschrift, 1, QStringLiteral("50010517"), QStringLiteral("98765"), 100, 0, {},
               true);
    storeEntry(2, clsMANUELLE_LSTItem::Lastschrift, 2, QStringLiteral("50010517"), QStringLiteral("4711"), 10, 0, {});
    auto &list = openList(clsMANUELLE_LSTItem::Lastschrift);
    answers = {platform::vbYes};
    list.cmdLoescheBezahlte_Click();
    EXPECT_EQ(lastMessage(), QStringLiteral("Sollen die bezahlten Zeilen wirklich gelöscht werden?"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MANUELLE_LST")).toInt(), 1);
    EXPECT_EQ(list.Grid()->RowCount(), 1) << "the deleted entry leaves the list at once";
    EXPECT_EQ(list.ParentObj()->Item(1)->ID(), 2);
    // An entry stored elsewhere joins the list once control is back.
    storeEntry(3, clsMANUELLE_LSTItem::Lastschrift, 3, QStringLiteral("37050198"), QStringLiteral("55"), 50, 0, {});
    QCoreApplication::processEvents();
    ASSERT_EQ(list.Grid()->RowCount(), 2);
    EXPECT_EQ(list.Grid()->CellText(2, QStringLiteral("NAME")), QStringLiteral("Kurz, Eva"));
}
