// The merge on the letter document: three members' values in the fields, their statement in front of its field,
// each apply replacing what the one before put there, masks in the mask view, and a list block with one filled
// copy per member.

#include "texts/LetterMerge.h"

#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "tavoro/texts/PackedList.h"

#include "QtPrinters.h"

#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

using texts::MergeEntry;

// An entry names the field's key, the mask the mask view puts there, the row property its value
// comes from, and the decimals of a number. The open sum alone has decimals here: with 2, the
// row's 12,5 is shown as 12,50.
const std::vector<MergeEntry> Dictionary = {
    {QStringLiteral("VORNAME"), QStringLiteral("<<VORNAME>>"), QStringLiteral("VORNAME"), 0},
    {QStringLiteral("NAME1"), QStringLiteral("<<NAME>>"), QStringLiteral("NAME1"), 0},
    {QStringLiteral("MITGL_NR"), QStringLiteral("<<MITGLIEDSNR>>"), QStringLiteral("MITGL_NR"), 0},
    {QStringLiteral("KONTOAUSZUG"), QStringLiteral("<<KONTOAUSZUG>>"), QStringLiteral("KONTOAUSZUG"), 0},
    {QStringLiteral("OFFEN_ZAHLER"), QStringLiteral("<<OFFEN>>"), QStringLiteral("OFFEN_ZAHLER"), 2},
};

struct Member
{
    QString first, last, number, open;
    // One list per booking, six cells in the order of the printed headings: number, name, date,
    // text, Soll and Haben.
    std::vector<QStringList> statement;
};

// The open sum agrees with the statement: Bernd's 40 less the 27,50 paid leaves 12,5. Clara has no
// bookings and owes 0, which is the empty case. No last name occurs in another or in the letter's
// fixed text, so a plain search tells whose data is there.
const std::vector<Member> Members = {
    {"Anna", "Meier", "101", "60", {{"101", "Anna Meier", "05.01.2026", "Beitrag 2026", "60", "0"}}},
    {"Bernd",
     "Kunz",
     "102",
     "12,5",
     {{"102", "Bernd Kunz", "05.01.2026", "Beitrag 2026", "40", "0"},
      {"102", "Bernd Kunz", "01.02.2026", "Zahlung", "0", "27,50"}}},
    {"Clara", "Schulz", "103", "0", {}},
};

class MergeIntoLetter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const Member &m : Members) {
            const auto row = rows.Add(pattern::StatusNew);
            row->setVORNAME(m.first);
            row->setNAME1(m.last);
            row->setMITGL_NR(m.number);
            row->setOFFEN_ZAHLER(m.open);
            row->setKontoauszug(textlib::packRows(m.statement));
            // The handle ends with the loop's round, so the plain pointer stays good because rows
            // keeps the item.
            all.push_back(row.get());
        }
    }

    // A letter with three merge fields, a statement table field and a header.
    void writeLetter()
    {
        QTextCursor cursor(&letter.body());
        cursor.insertText(QStringLiteral("Liebe(r) "));
        letter.insertField(cursor, QStringLiteral("VORNAME"), QStringLiteral("<<VORNAME>>"));
        cursor.insertText(QStringLiteral(" "));
        letter.insertField(cursor, QStringLiteral("NAME1"), QStringLiteral("<<NAME>>"));
        cursor.insertText(QStringLiteral(" (Nr. "));
        letter.insertField(cursor, QStringLiteral("MITGL_NR"), QStringLiteral("<<MITGLIEDSNR>>"));
        cursor.insertText(QStringLiteral("),\nIhr Kontoauszug:\n"));
        letter.insertField(cursor, QStringLiteral("KONTOAUSZUG"), QStringLiteral("<<KONTOAUSZUG>>"));
        cursor.insertText(QStringLiteral("\nMit freundlichen Grüßen"));
        letter.addBand(richtext::Band::Header).setPlainText(QStringLiteral("TV Musterstadt 1890 e.V."));
    }

    void merge(size_t member, qint16 fieldView = 0)
    {
        texts::DocumentMergeTarget target(letter);
        texts::applyDatasource(*all[member], all, Dictionary, fieldView, target);
    }

    clsTXDOKUMENTE_DATASOURCE rows;
    std::vector<clsTXDOKUMENTE_DATASOURCEItem *> all;
    richtext::Document letter;
};

TEST_F(MergeIntoLetter, EachMembersLetterCarriesOnlyTheirOwnData)
{
    writeLetter();
    std::vector<QString> texts;
    for (size_t m = 0; m < Members.size(); ++m) {
        merge(m);
        texts.push_back(letter.body().toPlainText());
    }
    // 60 comes out as 60,00 € and 0 as 0,00 €, and toPlainText puts each table cell on a line of
    // its own. The line with a single space is where the statement field stands, behind the table
    // and the sum.
    EXPECT_EQ(texts[0].toStdString(), std::string("Liebe(r) Anna Meier (Nr. 101),\nIhr Kontoauszug:\n\n\n"
                                                  "Mitglieds-Nr\nName\nDatum\nText\nSoll\nHaben\n"
                                                  "101\nAnna Meier\n05.01.2026\nBeitrag 2026\n60,00 €\n0,00 €\n"
                                                  "Offener Gesamtbetrag: 60,00 €\n \nMit freundlichen Grüßen"));
    EXPECT_TRUE(texts[1].contains(QStringLiteral("27,50 €")));
    // Bookings and row agree on this sum, 40 less 27,50 and 12,5, so the check holds whichever of
    // them the merge takes it from.
    EXPECT_TRUE(texts[1].contains(QStringLiteral("Offener Gesamtbetrag: 12,50 €")));
    for (size_t m = 0; m < Members.size(); ++m) {
        SCOPED_TRACE(m);
        for (size_t other = 0; other < Members.size(); ++other) {
            EXPECT_EQ(texts[m].contains(Members[other].last), m == other);
        }
        // None would mean a missing statement, two a statement left from the member before.
        // Clara's letter has the line as well, though she has no bookings.
        EXPECT_EQ(texts[m].count(QStringLiteral("Offener Gesamtbetrag")), 1);
    }

    // The third member's letter is the same whether the letter was merged for the others before or not.
    letter.body().clear();
    // Clearing the body does not take the header with it, and writeLetter adds one again.
    letter.removeBand(richtext::Band::Header);
    writeLetter();
    merge(2);
    EXPECT_EQ(letter.body().toPlainText().toStdString(), texts[2].toStdString());
    // The four fields outlive the merges; without them a later merge would have no place to put
    // its values.
    EXPECT_EQ(letter.fields().size(), 4u);
}

TEST_F(MergeIntoLetter, TheMaskViewShowsMasksAndBuildsNoTable)
{
    writeLetter();
    // Bernd's values and table go in first, so that the mask view has something to take away
    // again.
    merge(1);
    merge(1, 1);
    EXPECT_EQ(letter.body().toPlainText().toStdString(),
              std::string("Liebe(r) <<VORNAME>> <<NAME>> (Nr. <<MITGLIEDSNR>>),\nIhr Kontoauszug:\n"
                          "<<KONTOAUSZUG>>\nMit freundlichen Grüßen"));
}

TEST_F(MergeIntoLetter, AListBlockGetsOneFilledCopyPerMemberWhateverWasMergedBefore)
{
    QTextCursor cursor(&letter.body());
    cursor.insertText(QStringLiteral("Offen: "));
    letter.insertField(cursor, QStringLiteral("OFFEN_ZAHLER"), QStringLiteral("<<OFFEN>>"));
    cursor.insertText(QStringLiteral("\n"));
    // The block runs from this field to the one with the slash. Its content starts with the line
    // break, so one copy is a new line with "101 Meier;" and the copies need no separator.
    letter.insertField(cursor, QStringLiteral("LISTE"), QStringLiteral("<<LISTE>>"));
    cursor.insertText(QStringLiteral("\n"));
    letter.insertField(cursor, QStringLiteral("MITGL_NR"), QStringLiteral("<<MITGLIEDSNR>>"));
    cursor.insertText(QStringLiteral(" "));
    // As the field picker inserts it: the entry's key, which differs from the row's property.
    letter.insertField(cursor, QStringLiteral("NAME"), QStringLiteral("<<NAME>>"));
    cursor.insertText(QStringLiteral(";"));
    letter.insertField(cursor, QStringLiteral("/LISTE"), QStringLiteral("<</LISTE>>"));
    std::vector<MergeEntry> dictionary = Dictionary;
    dictionary.push_back({QStringLiteral("NAME"), QStringLiteral("<<NAME>>"), QStringLiteral("NAME1"), 0});
    const auto mergeWith = [&](size_t member, qint16 fieldView) {
        texts::DocumentMergeTarget target(letter);
        texts::applyDatasource(*all[member], all, dictionary, fieldView, target);
        // U+200B has no width; it is dropped so that the comparison rests on what a reader sees.
        return letter.body().toPlainText().remove(QChar(0x200B)).toStdString();
    };
    // Outside the block a number stands unformatted; the block lists every member once, however often it was
    // merged (the address list clicked through, all letters printed), and the mask view shows it as written.
    const std::string listed = "\n101 Meier;\n102 Kunz;\n103 Schulz;<</LISTE>>";
    // The steps share one letter, so their order is part of the test: after three members the mask
    // view folds the three copies into one, and the last step has to unfold them again. Within the
    // block the mask view gives the row properties, MITGL_NR and NAME1, while the open sum outside
    // shows its mask.
    const struct
    {
        size_t member;
        qint16 fieldView;
        std::string text;
    } steps[] = {
        {1, 0, "Offen: 12,5\n<<LISTE>>" + listed}, {2, 0, "Offen: 0\n<<LISTE>>" + listed},
        {0, 0, "Offen: 60\n<<LISTE>>" + listed},   {0, 1, "Offen: <<OFFEN>>\n<<LISTE>>\nMITGL_NR NAME1;<</LISTE>>"},
        {1, 0, "Offen: 12,5\n<<LISTE>>" + listed},
    };
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(mergeWith(steps[i].member, steps[i].fieldView), steps[i].text) << "step " << i;
}

TEST_F(MergeIntoLetter, ANumberFieldShowsTwoDecimalsAndAnUnknownKeyEmptiesItsField)
{
    QTextCursor cursor(&letter.body());
    letter.insertField(cursor, QStringLiteral("OFFEN_ZAHLER"), QStringLiteral("<<OFFEN>>"));
    cursor.insertText(QStringLiteral("|"));
    letter.insertField(cursor, QStringLiteral("GIBTESNICHT"), QStringLiteral("<<X>>"));
    cursor.insertText(QStringLiteral("|"));
    letter.insertField(cursor, QStringLiteral("OHNEEINTRAG"), QStringLiteral("<<Y>>"));
    std::vector<MergeEntry> dictionary = Dictionary;
    // An entry without a property empties its field, while OHNEEINTRAG, which has no entry at all,
    // keeps the text it was inserted with.
    dictionary.push_back({QStringLiteral("GIBTESNICHT"), QStringLiteral("<<X>>"), QString(), 0});
    texts::DocumentMergeTarget target(letter);
    texts::applyDatasource(*all[1], all, dictionary, 0, target);
    EXPECT_EQ(letter.body().toPlainText().remove(QChar(0x200B)).toStdString(), "12,50||<<Y>>");
    EXPECT_EQ(letter.fields().size(), 3u);
}

} // namespace
