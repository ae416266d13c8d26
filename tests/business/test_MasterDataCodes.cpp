// Postal codes and bank codes: their collections (search, exact position, save) and the root's type-ahead
// look-ups, which take the typed text as it stands and never pad a code.

#include "ClubFixture.h"

#include "pattern/HistoryWriter.h"
#include "tavoro/masterdata/clsBLZ.h"
#include "tavoro/masterdata/clsPLZ.h"

namespace {

// Runs the postal code and bank code classes against a small seeded database. SetUp adds the PLZ
// and BLZ rows on top of the base fixture. The tests then either load them into a clsPLZ or clsBLZ
// collection, where items can be positioned, validated and saved, or ask the application object's
// look-ups, which answer with plain strings. Expected counts, orders and positions rest on these
// seeds, so changing one row can alter several tests. Saves and look-ups report trouble through
// the shared errors collection, which is why its count is checked beside the results.
class MasterDataCodes : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        // One counter runs through both loops, so the postal codes get the IDs 1 to 8 and the bank
        // codes 9 to 13; ordering by ID therefore gives the order written here.
        qint32 id = 0;
        // Codes are text, so leading zeros survive. "010670" begins with the whole of "01067" and
        // so tells an exact match from a match on the beginning.
        for (const auto &[plz, name] : {std::pair{"01067", "Dresden"},
                                        {"71034", "Böblingen"},
                                        {"71032", "Böblingen"},
                                        {"71101", "Schönaich"},
                                        {"72070", "Tübingen"},
                                        {"010670", "Probe"},
                                        {"89073", "Ulm"},
                                        {"75365", "Calw-Heumaden"}})
            execute(QStringLiteral("INSERT INTO PLZ (ID, PLZ, NAME) VALUES (?, ?, ?)"),
                    {++id, QString::fromLatin1(plz), QString::fromUtf8(name)});
        // Bank codes are numbers here. 1234567 has only seven digits, for the tests on padding and
        // validation, and the empty QVariant stores a NULL postal code.
        for (const auto &[blz, bank, plz] : {std::tuple{37040044, "Commerzbank Köln", QVariant(50667)},
                                             {60050101, "BW-Bank", QVariant(70173)},
                                             {60350130, "Kreissparkasse Böblingen", QVariant()},
                                             {1234567, "Alte Bank", QVariant(1067)},
                                             {37050198, "Sparkasse KölnBonn", QVariant(50667)}})
            execute(QStringLiteral("INSERT INTO BLZ (ID, BLZ, BANKNAME, POSTLEITZAHL) VALUES (?, ?, ?, ?)"),
                    {++id, blz, QString::fromUtf8(bank), plz});
    }

    // Keeps the collection's own order, so comparing the list checks the sorting as well as the
    // content.
    QStringList plzOf(const clsPLZ &rows)
    {
        QStringList codes;
        for (const pattern::ItemPtr &item : rows.items())
            codes << item->valueByName(QStringLiteral("PLZ")).toString();
        return codes;
    }
};

TEST_F(MasterDataCodes, PostalCodesAreSearchedByExactCodeOrByTown)
{
    clsPLZ rows;
    rows.Search(QStringLiteral("01067"));
    EXPECT_EQ(plzOf(rows), QStringList{QStringLiteral("01067")}) << "no wildcards around a numeric search text";
    // Capitals find both "Böblingen" rows, so case is ignored for the umlaut too; "heum" below
    // matches in the middle of "Calw-Heumaden".
    rows.Search(QStringLiteral("BÖBL"));
    EXPECT_EQ(rows.CountAll(), 2);
    rows.Search(QStringLiteral("heum"));
    EXPECT_EQ(plzOf(rows), QStringList{QStringLiteral("75365")});
    rows.Search(QString());
    EXPECT_EQ(rows.CountAll(), 8);
    // A statement given as second argument decides alone: the search text has no effect. The
    // wildcard is written as *, and the five codes beginning with 7 replace the eight rows of the
    // search before.
    rows.Search(QStringLiteral("ignored"), QStringLiteral("SELECT * FROM PLZ WHERE PLZ LIKE '7*' ORDER BY PLZ"));
    EXPECT_EQ(plzOf(rows), (QStringList{QStringLiteral("71032"), QStringLiteral("71034"), QStringLiteral("71101"),
                                        QStringLiteral("72070"), QStringLiteral("75365")}));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(MasterDataCodes, PositionByValueWithBinaryCompare)
{
    clsPLZ rows;
    for (const char *name : {"Berlin-Mitte", "berlin", "Berlin"}) {
        auto item = rows.Add(pattern::StatusNew);
        item->setNAME(QString::fromLatin1(name));
    }
    // Positions count from 1. The binary compare wants the whole value in the same case, so it
    // passes over "Berlin-Mitte" and "berlin" and stops at 3; the default compare is content with
    // the beginning of "Berlin-Mitte" at 1.
    EXPECT_EQ(rows.GetPosByValue(QStringLiteral("Berlin"), QStringLiteral("NAME"), QString(), QString(), true), 3);
    EXPECT_EQ(rows.GetPosByValue(QStringLiteral("Berlin"), QStringLiteral("NAME")), 1);
}

TEST_F(MasterDataCodes, SavingAPostalCodeStampsItAsTextAndWritesNoHistory)
{
    auto history = std::make_shared<RecordingHistory>();
    // The lambda holds its own shared pointer and returns the same recorder on each call. Entries
    // written through the factory and through the pointer given to Apply would thus both show up
    // in one list.
    basAllgemein::setHistoryFactory([history] { return history; });
    clsPLZ rows;
    rows.OpenCollection(QStringLiteral("SELECT * FROM PLZ WHERE PLZ='89073'"));
    auto ulm = rows.Item(1);
    ASSERT_TRUE(ulm);
    EXPECT_EQ(ulm->LAENDERUNG(), QString()) << "a NULL text column loads as empty text";
    // A collection passed in is added to, not replaced: one message goes in and one comes out, as
    // the row itself is valid. Without an argument the result starts empty.
    auto brought = std::make_shared<ValCollection>();
    brought->append({QStringLiteral("anderes"), QStringLiteral("X"), vartFalscheingabe});
    EXPECT_EQ(ulm->Validate(brought)->size(), 1);
    EXPECT_TRUE(ulm->Validate()->isEmpty());

    ulm->setNAME(QStringLiteral("Ulm (Donau)"));
    ulm->Apply(history.get());
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The save sets the stamp on the item as well as in the row, so both must show the same text
    // without a reload.
    EXPECT_EQ(ulm->LAENDERUNG(), QStringLiteral("13.12.2026 10:30:00"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LAENDERUNG FROM PLZ WHERE PLZ='89073'")).toString(),
              QStringLiteral("13.12.2026 10:30:00"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM PLZ WHERE PLZ='89073'")).toString(),
              QStringLiteral("Ulm (Donau)"));
    EXPECT_TRUE(history->changes.empty());
}

TEST_F(MasterDataCodes, BankCodesAreSearchedByCodeOrName)
{
    clsBLZ rows;
    rows.Search(QStringLiteral("37040044"));
    ASSERT_EQ(rows.CountAll(), 1);
    EXPECT_EQ(rows.Item(1)->BANKNAME(), QStringLiteral("Commerzbank Köln"));
    // Matches "Kreissparkasse Böblingen" inside the word and "Sparkasse KölnBonn" at its start,
    // whatever the case.
    rows.Search(QStringLiteral("spark"));
    EXPECT_EQ(rows.CountAll(), 2);

    // Replaces the two search hits by the full table in ID order, which fixes the positions used
    // below: 3 is the row with the NULL postal code, 4 the seven-digit code and 5 the code
    // 37050198.
    rows.Refresh(QStringLiteral("SELECT * FROM BLZ ORDER BY ID"));
    ASSERT_EQ(rows.CountAll(), 5);
    EXPECT_EQ(rows.Item(3)->Postleitzahl(), 0) << "a NULL number loads as 0";
    EXPECT_EQ(rows.Item(4)->BLZ(), 1234567) << "a code is never padded";
    // The default compare works on the digits as text and returns the first hit: "370" fits rows 1
    // and 5 and gives 1, while "7050" occurs only inside 37050198.
    EXPECT_EQ(rows.GetPosByValue(QStringLiteral("370"), QStringLiteral("BLZ")), 1);
    EXPECT_EQ(rows.GetPosByValue(QStringLiteral("7050"), QStringLiteral("BLZ")), 5);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(MasterDataCodes, ABankCodeMustHaveEightDigits)
{
    clsBLZ rows;
    rows.OpenCollection(QStringLiteral("SELECT * FROM BLZ WHERE BANKNAME='Alte Bank'"));
    auto old = rows.Item(1);
    ASSERT_TRUE(old);
    // The rule also holds for a row loaded as it is, before anything on it was changed.
    const ValCollectionPtr messages = old->Validate();
    ASSERT_EQ(messages->size(), 1);
    EXPECT_EQ(messages->at(0).Beschreibung,
              QStringLiteral("Die Bankleitzahl muss aus 8 Ziffern bestehen und darf nicht mit 0 oder 9 beginnen."));
    EXPECT_EQ(messages->at(0).KEY, QStringLiteral("BLZ"));

    // The save of a wrong code does not happen, and the stored code stays as it was.
    old->setBANKNAME(QStringLiteral("Alte Bank eG"));
    old->Apply();
    EXPECT_EQ(old->Status(), pattern::StatusChanged);
    // Looking the row up by its old name shows that the new name was not written either. The item
    // stays in the changed state, so it can be corrected and applied again.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BLZ FROM BLZ WHERE BANKNAME='Alte Bank'")).toInt(), 1234567);

    // The same item now passes, and the name set before the refused save goes along with it.
    old->setBLZ(12345670);
    old->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT BLZ FROM BLZ WHERE BANKNAME='Alte Bank eG'")).toInt(), 12345670);
    // Valid codes run from 10000000 to 89999999. Both ends are tried together with their
    // neighbours 9999999 and 90000000; the negative code has eight digits too and is still
    // refused. These codes are only validated, never saved.
    for (const auto &[code, valid] : {std::pair{12345678, true},
                                      {89999999, true},
                                      {10000000, true},
                                      {90000000, false}, // no bank code begins with 9
                                      {99999999, false},
                                      {0, false},
                                      {9999999, false},
                                      {100000000, false},
                                      {-12345678, false}}) {
        old->setBLZ(code);
        EXPECT_EQ(old->Validate()->isEmpty(), valid) << code;
    }
}

TEST_F(MasterDataCodes, PostalCodeLookUps)
{
    // Matches from the start of the code, so 71101 is left out. Each hit is code and town joined
    // by a bar, sorted by code although 71034 was inserted first.
    EXPECT_EQ(application->GetColPLZ(QStringLiteral("710"), QStringLiteral("PLZ")),
              (QStringList{QStringLiteral("71032|Böblingen"), QStringLiteral("71034|Böblingen")}));
    EXPECT_EQ(application->GetColPLZ(QStringLiteral("t"), QStringLiteral("name")),
              QStringList{QStringLiteral("72070|Tübingen")});
    EXPECT_EQ(application->GetColPLZ(QStringLiteral("0106"), QStringLiteral("PLZ")),
              (QStringList{QStringLiteral("01067|Dresden"), QStringLiteral("010670|Probe")}));
    // The arguments are the typed text, the column searched and the column returned.
    EXPECT_EQ(application->GetStrPLZ(QStringLiteral("Schön"), QStringLiteral("NAME"), QStringLiteral("PLZ")),
              QStringLiteral("71101"));
    // Two codes begin with 7103, but both belong to the same town, so the expected value does not
    // depend on which row is taken.
    EXPECT_EQ(application->GetStrPLZ(QStringLiteral("7103"), QStringLiteral("PLZ"), QStringLiteral("NAME")),
              QStringLiteral("Böblingen"));
    EXPECT_EQ(application->GetStrPLZ(QStringLiteral("9"), QStringLiteral("PLZ"), QStringLiteral("NAME")), QString());
    // A typed apostrophe is searched for, it does not end the statement.
    EXPECT_TRUE(application->GetColPLZ(QStringLiteral("O'"), QStringLiteral("NAME")).isEmpty());
    // Checked before the refused calls below, so that the two errors counted after them can only
    // be theirs.
    EXPECT_EQ(errors.Count(), 0) << errorText();

    // Only the table's own columns are searched or read.
    EXPECT_TRUE(application->GetColPLZ(QStringLiteral("7"), QStringLiteral("PLZ; DROP TABLE PLZ")).isEmpty());
    EXPECT_EQ(application->GetStrPLZ(QStringLiteral("7"), QStringLiteral("PLZ"), QStringLiteral("NAME1")), QString());
    // Each refused column gives an empty result and one error, in call order, with the look-up
    // named as its routine.
    ASSERT_EQ(errors.Count(), 2);
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("GetColPLZ"));
    EXPECT_EQ(errors.Item(2)->Routine, QStringLiteral("GetStrPLZ"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PLZ")).toInt(), 8);
}

TEST_F(MasterDataCodes, BankCodeLookUpsTakeTheCodeAsTyped)
{
    // Unlike the postal code list, each entry holds the searched column alone, without a second
    // part after a bar.
    EXPECT_EQ(application->GetColBLZ(QStringLiteral("370"), QStringLiteral("BLZ")),
              (QStringList{QStringLiteral("37040044"), QStringLiteral("37050198")}));
    EXPECT_EQ(application->GetColBLZ(QStringLiteral("kreis"), QStringLiteral("Bankname")),
              QStringList{QStringLiteral("Kreissparkasse Böblingen")});
    EXPECT_EQ(application->GetStrBLZ(QStringLiteral("6035"), QStringLiteral("BLZ"), QStringLiteral("BANKNAME")),
              QStringLiteral("Kreissparkasse Böblingen"));
    EXPECT_EQ(application->GetStrBLZ(QStringLiteral("BW"), QStringLiteral("BANKNAME"), QStringLiteral("BLZ")),
              QStringLiteral("60050101"));
    // A seven-digit code is found by its own digits and handed back as stored, not padded to eight.
    EXPECT_EQ(application->GetStrBLZ(QStringLiteral("123"), QStringLiteral("BLZ"), QStringLiteral("BLZ")),
              QStringLiteral("1234567"));
    // The typed zero counts: "0123" would fit only if 1234567 were padded to 01234567 or the zero
    // were dropped, and neither happens.
    EXPECT_EQ(application->GetStrBLZ(QStringLiteral("0123"), QStringLiteral("BLZ"), QStringLiteral("BANKNAME")),
              QString());
    EXPECT_EQ(application->GetStrBLZ(QStringLiteral("999"), QStringLiteral("BLZ"), QStringLiteral("BANKNAME")),
              QString());
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(MasterDataCodes, SalutationLookUp)
{
    // The salutations are not among the rows inserted by this class; they come with the base
    // fixture. Case is ignored, and an empty text lists all five.
    EXPECT_EQ(application->GetColAnrede(QStringLiteral("f")),
              (QStringList{QStringLiteral("Familie"), QStringLiteral("Firma"), QStringLiteral("Frau")}));
    EXPECT_EQ(application->GetColAnrede(QString()).size(), 5);
    EXPECT_TRUE(application->GetColAnrede(QStringLiteral("Dr")).isEmpty()) << "titles are another catalogue";
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace
