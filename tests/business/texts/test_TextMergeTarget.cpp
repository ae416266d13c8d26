// The merge's text target on a plain document model: a row's values into the fields, the tables of the packed
// lists in front of their fields with their amounts, headings and totals, and a copied list block.

#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "tavoro/texts/MergeTarget.h"
#include "tavoro/texts/PackedList.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using textlib::MergeField;
using textlib::MergeTable;

// A text as a string, its fields as ranges of it; a table in front of a field is kept beside the text.
class PlainDocument final : public textlib::MergeTarget
{
public:
    void append(const QString &plain) { text += plain; }
    // Ids are the field's position counted from 1, so SetFieldText and the tests reach it at id -
    // 1. The range is taken before the text grows, with the end exclusive: after "[" a field shown
    // as "<<NAME>>" runs from 1 to 9.
    qint32 field(const QString &data, const QString &shown)
    {
        const qint32 id = qint32(fields.size()) + 1;
        fields.push_back({id, data, qint32(text.size()), qint32(text.size() + shown.size())});
        text += shown;
        return id;
    }

    std::vector<MergeField> Fields() const override { return fields; }
    // Replaces the field's range and moves later fields by the change in length: "Berger" for
    // "<<NAME>>" gives 6 - 8 = -2. The id must be one that field or CopyFragment gave out, since
    // it is used directly as an index.
    void SetFieldText(qint32 id, const QString &shown) override
    {
        MergeField &f = fields[size_t(id - 1)];
        const qint32 shift = qint32(shown.size()) - (f.end - f.start);
        text.replace(f.start, f.end - f.start, shown);
        for (MergeField &other : fields) {
            // The strict comparison leaves out the field itself, whose start stays put; its end is
            // moved once after the loop.
            if (other.start > f.start) {
                other.start += shift;
                other.end += shift;
            }
        }
        f.end += shift;
    }
    // Only records the table under the field's id. The text and the ranges stay as they are, so
    // the caller still has to replace the field's mask.
    bool InsertTableBefore(qint32 id, const MergeTable &table) override
    {
        tables[id].push_back(table);
        return true;
    }
    // Copies the text from `from` up to but not including `to`, together with the fields that lie
    // wholly inside it and start before `at`. In the list test the block 1 to 10 goes in at 10:
    // the "]" field moves from 10 to 19, and NAME1 at 1 to 9 gets a copy at 10 to 18.
    bool CopyFragment(qint32 from, qint32 to, qint32 at) override
    {
        const QString fragment = text.mid(from, to - from);
        text.insert(at, fragment);
        // The copies wait in their own vector because appending to `fields` inside the loop could
        // reallocate it and break the reference being walked.
        std::vector<MergeField> copies;
        for (MergeField &f : fields) {
            if (f.start >= at) {
                f.start += qint32(fragment.size());
                f.end += qint32(fragment.size());
            } else if (f.start >= from && f.end <= to) {
                copies.push_back({0, f.data, f.start - from + at, f.end - from + at});
            }
        }
        for (MergeField &copy : copies) {
            // Numbering goes on after the existing fields, so with three fields the copy gets id
            // 4. Copies stand at the end of the vector, which is therefore not in text order.
            copy.id = qint32(fields.size()) + 1;
            fields.push_back(copy);
        }
        return true;
    }
    // The list block's copies are the letter document's business; the plain model takes none.
    bool RemoveFragment(qint32, qint32) override { return false; }
    qint32 InsertMark(qint32, const QString &) override { return 0; }

    QString text;
    std::vector<MergeField> fields;
    std::map<qint32, std::vector<MergeTable>> tables;
};

TEST(TextMergeTarget, ARowGoesIntoAPlainDocument)
{
    clsTXDOKUMENTE_DATASOURCE rows;
    const auto row = rows.Add(pattern::StatusNew);
    row->setNAME1(QStringLiteral("Kunz"));
    row->setOFFEN_ZAHLER(QStringLiteral("50"));
    row->setABTEILUNGSNAME(QStringLiteral("Tennis"));
    // Two booking texts carry "~" and "|" inside a value; packing and unpacking must return them
    // unchanged. The amounts go in bare, as "60" or "12,5", and get their two decimals and the
    // euro sign only in the table.
    row->setKontoauszug(textlib::packRows({{"8", "Bernd Kunz", "05.01.2026", "Beitrag ~ 2026", "60", "0"},
                                           {"8", "Bernd Kunz", "01.02.2026", "Zahlung | Rest", "0", "12,5"}}));
    row->setRECHNUNGSPOSITIONEN(textlib::packRows({{"1", "Jahresbeitrag", "40"}, {"2", "Porto", "0,5"}}));

    // The masks of the field dictionary by key.
    const std::map<QString, QString> masks = {
        {QStringLiteral("NAME1"), QStringLiteral("<<NAME>>")},
        {QStringLiteral("Kontoauszug"), QStringLiteral("<<KONTOAUSZUG>>")},
        {QStringLiteral("Kontoauszug2"), QStringLiteral("<<KONTOAUSZUG2>>")},
        {QStringLiteral("RECHNUNGSPOSITIONEN"), QStringLiteral("<<RECPOSITIONEN>>")},
        {QStringLiteral("ZAHLUNGSEINGAENGE"), QStringLiteral("<<ZAHLUNGSEINGAENGE>>")},
        {QStringLiteral("Spendenliste"), QStringLiteral("<<SPENDENLISTE>>")}};
    PlainDocument letter;
    letter.append(QStringLiteral("Hallo "));
    for (const auto &[key, mask] : masks) {
        letter.field(key, mask);
        letter.append(QStringLiteral(" "));
    }
    // Fields() returns a copy, so the loop is not disturbed while SetFieldText changes the
    // originals. Its positions go stale after the first replacement; only id and data are used
    // here.
    for (const MergeField &field : letter.Fields()) {
        const QString mask = masks.at(field.data);
        const QString value = row->GetValue(field.data).toString();
        // A mask of a packed list gives a table, even when the list is empty; another mask gives
        // nothing and the value goes into the text.
        if (const std::optional<MergeTable> table = textlib::mergeTableFor(mask, value, *row)) {
            ASSERT_TRUE(letter.InsertTableBefore(field.id, *table));
            // The blank overwrites the mask, otherwise the "<<" would still be found in the
            // finished text below.
            letter.SetFieldText(field.id, QStringLiteral(" "));
        } else {
            letter.SetFieldText(field.id, value);
        }
    }
    EXPECT_TRUE(letter.text.contains(QStringLiteral("Kunz")));
    EXPECT_FALSE(letter.text.contains(QStringLiteral("<<")));

    // Finds the first table recorded for a key. If the field has none, at(0) throws and the test
    // fails rather than comparing with an empty table; an unknown key does return an empty one.
    const auto tableOf = [&](const QString &key) {
        for (const MergeField &field : letter.fields) {
            if (field.data == key)
                return letter.tables[field.id].at(0);
        }
        return MergeTable();
    };
    const MergeTable statement = tableOf(QStringLiteral("Kontoauszug"));
    EXPECT_EQ(statement.header, (QStringList{"Mitglieds-Nr", "Name", "Datum", "Text", "Soll", "Haben"}));
    EXPECT_EQ(statement.rows,
              (std::vector<QStringList>{{"8", "Bernd Kunz", "05.01.2026", "Beitrag ~ 2026", "60,00 €", "0,00 €"},
                                        {"8", "Bernd Kunz", "01.02.2026", "Zahlung | Rest", "0,00 €", "12,50 €"}}));
    // The columns are counted from 1, so 5 and 6 are "Soll" and "Haben".
    EXPECT_EQ(statement.rightAligned, (std::vector<int>{5, 6}));
    // The total is the 50 set as OFFEN_ZAHLER, not the balance of the bookings, which would be 60
    // - 12,5 = 47,50.
    EXPECT_EQ(statement.closingLine, QStringLiteral("Offener Gesamtbetrag: 50,00 €"));
    // The department's statement without bookings: the heading and its total.
    const MergeTable department = tableOf(QStringLiteral("Kontoauszug2"));
    EXPECT_TRUE(department.rows.empty());
    EXPECT_EQ(department.closingLine, QStringLiteral("Offener Gesamtbetrag für Tennis: 0,00 €"));

    const MergeTable positions = tableOf(QStringLiteral("RECHNUNGSPOSITIONEN"));
    EXPECT_EQ(positions.header, (QStringList{"Pos", "Beschreibung", "Betrag"}));
    EXPECT_EQ(positions.widths, (std::vector<int>{750, 6900, 1500}));
    EXPECT_EQ(positions.rows, (std::vector<QStringList>{{"1", "Jahresbeitrag", "40,00 €"}, {"2", "Porto", "0,50 €"}}));
    // No payments: a dash instead of a table; an empty donation list reads as one blank: one empty row.
    EXPECT_EQ(tableOf(QStringLiteral("ZAHLUNGSEINGAENGE")).instead, QStringLiteral("\n-"));
    const MergeTable donations = tableOf(QStringLiteral("Spendenliste"));
    EXPECT_TRUE(donations.instead.isEmpty());
    ASSERT_EQ(donations.rows.size(), 1u);
    EXPECT_EQ(donations.rows[0].size(), 4);
    EXPECT_FALSE(textlib::mergeTableFor(QStringLiteral("<<NAME>>"), QStringLiteral("x"), *row));
}

TEST(TextMergeTarget, AListBlockIsCopiedWithItsFields)
{
    PlainDocument list;
    list.field(QStringLiteral("LISTE"), QStringLiteral("["));
    // Taken after "[" and, for the end, before "]", so the two marker fields stay outside the
    // copied block.
    const qint32 blockStart = qint32(list.text.size());
    list.field(QStringLiteral("NAME1"), QStringLiteral("<<NAME>>"));
    list.append(QStringLiteral("\n"));
    const qint32 blockEnd = qint32(list.text.size());
    list.field(QStringLiteral("/LISTE"), QStringLiteral("]"));
    ASSERT_TRUE(list.CopyFragment(blockStart, blockEnd, blockEnd));
    // Ids 1 to 3 were given in order of creation, so 2 is the first name and 4 its copy.
    // Shortening field 2 by two characters moves the copy from 10 to 8, and the second replacement
    // only hits the right place if that shift was made.
    list.SetFieldText(2, QStringLiteral("Berger"));
    list.SetFieldText(4, QStringLiteral("Kunz"));
    EXPECT_EQ(list.text, QStringLiteral("[Berger\nKunz\n]"));
    EXPECT_EQ(list.Fields().size(), 4u);
}

} // namespace
