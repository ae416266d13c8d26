// The numbers of catalogue entries and the columns that refer to them take whole numbers only: what a person
// types as "6,5", " 7 " or "1e3" is refused with a message that names the entry, the item keeps nothing of it,
// no save goes on with the previous number, and the table never receives a text in a number column.

#include "ClubFixture.h"

#include "platform/BasicConversions.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMM2.h"
#include "tavoro/masterdata/clsVORBELEGUNGEN.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsEHRUNGEN.h"
#include "tavoro/members/clsKOMMUNIKATION.h"
#include "tavoro/members/clsMERKMALE.h"

#include <functional>

namespace {

// What people type for a number that is none; each is refused.
const char *const notWholeNumbers[] = {"5abc", "6,5", "", " 7 ", "1e3", "7.", "+7", "-"};

class CatalogueNumbers : public ClubFixture
{
protected:
    std::shared_ptr<clsSTAMM2Item> newEntry(clsSTAMM2 &rows, const QString &nr)
    {
        auto item = rows.Add(pattern::StatusNew);
        item->setART(QStringLiteral("EH"));
        item->setNR(nr);
        item->setNAME(QStringLiteral("Ehrennadel"));
        return item;
    }

    std::shared_ptr<clsSTAMM1Item> newDepartment(clsSTAMM1 &rows)
    {
        auto item = rows.Add(pattern::StatusNew);
        item->setART(QStringLiteral("A"));
        item->setNR(7);
        item->setNAME(QStringLiteral("Tennis"));
        return item;
    }

    qint64 count(const QString &sql, const QVariantList &values = {}) { return scalar(sql, values).toLongLong(); }
};

// The simple catalogues keep their number as text: the Let takes it, the validation refuses it.
TEST_F(CatalogueNumbers, ASimpleCatalogueRefusesANumberThatIsNoWholeNumber)
{
    for (const char *typed : notWholeNumbers) {
        const QString nr = QString::fromUtf8(typed);
        clsSTAMM2 rows;
        const auto item = newEntry(rows, nr);
        EXPECT_EQ(item->NR(), nr) << "the Let stores the text as it comes";
        const QString expected = conv::Val(nr) <= 0 ? QStringLiteral("NR:0:Bitte weisen Sie eine gültige Nr zu.")
                                                    : QStringLiteral("NR:1:") + pattern::ItemBase::notAWholeNumber(nr);
        EXPECT_EQ(texts(*item->Validate()), QStringList{expected}) << typed;
        item->Apply();
        EXPECT_EQ(item->Status(), pattern::StatusNew) << typed;
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAMM2 WHERE NAME='Ehrennadel'")), 0);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// "66,5" would otherwise pass as 66 (its leading number) and be reported as taken when 66 exists.
TEST_F(CatalogueNumbers, TheWholeNumberTestComesBeforeTheDuplicateTest)
{
    execute(QStringLiteral("INSERT INTO STAMM2 (ID, ART, NR, NAME) VALUES (9001, 'EH', 66, 'Silberne Nadel')"));
    clsSTAMM2 rows;
    EXPECT_EQ(texts(*newEntry(rows, QStringLiteral("66,5"))->Validate()),
              QStringList{QStringLiteral("NR:1:") + pattern::ItemBase::notAWholeNumber(QStringLiteral("66,5"))});
    EXPECT_EQ(texts(*newEntry(rows, QStringLiteral("66"))->Validate()),
              QStringList{QStringLiteral("NR:2:Die Nr 66 ist bereits vergeben.")});
}

TEST_F(CatalogueNumbers, ASimpleCatalogueWritesItsNumberAsANumber)
{
    clsSTAMM2 rows;
    const auto item = newEntry(rows, QStringLiteral("007"));
    const pattern::Statement insert = item->insertStatement(5);
    EXPECT_EQ(insert.values.at(clsSTAMM2Item::Col_NR).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(insert.values.at(clsSTAMM2Item::Col_NR).toDouble(), 7);

    item->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(NR) FROM STAMM2 WHERE ID=?"), {item->ID()}).toString(),
              QStringLiteral("real"));

    // An update of the number, refused and accepted.
    item->setNR(QStringLiteral("8 "));
    item->Apply();
    EXPECT_EQ(item->Status(), pattern::StatusChanged);
    EXPECT_EQ(errors.Count(), 1) << "the refusal is told, as nobody validated before the save";
    errors.Clear();
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT NR FROM STAMM2 WHERE ID=?"), {item->ID()}).toDouble(), 7);
    item->setNR(QStringLiteral("8"));
    item->Apply();
    EXPECT_EQ(item->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(NR) || ':' || NR FROM STAMM2 WHERE ID=?"), {item->ID()}).toString(),
              QStringLiteral("real:8.0"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// Every column that holds the number of a catalogue entry as a number: a Let of anything but a whole number is
// refused with an error that names the entry, keeps the previous value, and leaves a validation message.
TEST_F(CatalogueNumbers, ANumberColumnRefusesTheLetAndTheValidationNamesTheEntry)
{
    struct Case
    {
        const char *name;
        std::function<std::shared_ptr<pattern::ItemBase>()> make;
        const char *property;
    };
    clsSTAMM1 departments;
    clsEHRUNGEN honours;
    clsKOMMUNIKATION entries;
    clsMERKMALE characteristics;
    clsABTEILUNGEN memberships;
    clsADRESSEN addresses;
    const Case cases[] = {
        {"department", [&] { return departments.Add(pattern::StatusNew); }, "NR"},
        {"dues key's department", [&] { return departments.Add(pattern::StatusNew); }, "ABTEILUNG_NR"},
        {"dues key's payment rhythm", [&] { return departments.Add(pattern::StatusNew); }, "ZW"},
        {"dues key's kind of contribution", [&] { return departments.Add(pattern::StatusNew); }, "BEITR_ART"},
        {"honour", [&] { return honours.Add(pattern::StatusNew); }, "NR_EH"},
        {"communication entry", [&] { return entries.Add(pattern::StatusNew); }, "NR"},
        {"characteristic", [&] { return characteristics.Add(pattern::StatusNew); }, "NR"},
        {"membership", [&] { return memberships.Add(pattern::StatusNew); }, "NR_ABTEILUNG"},
        {"residential area", [&] { return addresses.Add(pattern::StatusNew); }, "WOHNGEBIET"},
    };
    for (const Case &c : cases) {
        const QString property = QString::fromLatin1(c.property);
        for (const char *typed : notWholeNumbers) {
            const QString entry = QString::fromUtf8(typed);
            const auto item = c.make();
            ASSERT_TRUE(item->letByName(property, 3));
            errors.Clear();
            item->letByName(property, entry);
            EXPECT_EQ(item->valueByName(property).toDouble(), 3) << c.name << " " << typed;
            ASSERT_EQ(errors.Count(), 1) << c.name << " " << typed;
            EXPECT_EQ(errors.Item(1)->Routine, property + QStringLiteral(" (Let)"));
            EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.startsWith(QStringLiteral("Typen unverträglich")));
            EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.contains(QLatin1Char('"') + entry + QLatin1Char('"')));
            const auto messages = item->Validate();
            ASSERT_FALSE(messages->isEmpty()) << c.name << " " << typed;
            EXPECT_EQ(texts(*messages).first(),
                      property + QStringLiteral(":1:") + pattern::ItemBase::notAWholeNumber(entry))
                << c.name << " " << typed;

            // A whole number given afterwards is taken and the refusal is forgotten.
            errors.Clear();
            item->letByName(property, QStringLiteral("12"));
            EXPECT_EQ(item->valueByName(property).toDouble(), 12) << c.name;
            EXPECT_EQ(errors.Count(), 0) << c.name;
            for (const QString &message : texts(*item->Validate()))
                EXPECT_FALSE(message.startsWith(property + QStringLiteral(":1:"))) << c.name << " " << typed;
        }
        // A number with a fraction is no catalogue number either; the whole numbers of every type are.
        const auto item = c.make();
        item->letByName(property, 6.5);
        EXPECT_EQ(item->valueByName(property).toDouble(), 0) << c.name;
        item->letByName(property, 9.0);
        EXPECT_EQ(item->valueByName(property).toDouble(), 9) << c.name;
        item->letByName(property, qint64(-2));
        EXPECT_EQ(item->valueByName(property).toDouble(), -2) << c.name;
        errors.Clear();
    }
}

TEST_F(CatalogueNumbers, ARefusedNumberStopsTheSaveInsteadOfSavingThePreviousOne)
{
    clsSTAMM1 rows;
    const auto department = newDepartment(rows);
    department->letByName(QStringLiteral("NR"), QStringLiteral("6,5"));
    EXPECT_DOUBLE_EQ(department->NR(), 7);
    errors.Clear();
    department->Apply();
    EXPECT_EQ(department->Status(), pattern::StatusNew);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM STAMM1 WHERE NAME='Tennis'")), 0);
    EXPECT_EQ(errors.Count(), 1) << "the refusal is told, as nobody validated before the save";
    errors.Clear();

    // Back to the saved values, the typed entry is gone with the rest of the edits.
    department->GetOldValues();
    department->setNAME(QStringLiteral("Tennis"));
    department->setNR(7);
    department->setART(QStringLiteral("A"));
    department->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT typeof(NR) || ':' || NR FROM STAMM1 WHERE NAME='Tennis'")).toString(),
              QStringLiteral("real:7.0"));
}

TEST_F(CatalogueNumbers, ADefaultValueThatIsNoWholeNumberIsSkippedWithoutAMessage)
{
    // The test's own dictionary entry in place of the club's.
    execute(QStringLiteral("DELETE FROM FELDER"));
    execute(QStringLiteral("INSERT INTO FELDER (ID, DBFELD, CAPTION, TABELLE) VALUES (1, 'WOHNGEBIET', 'Wohngebiet', "
                           "'ADRESSEN')"));
    const struct
    {
        const char *wert;
        double expected;
    } cases[] = {{"6,5", 0}, {"3", 3}, {"abc", 0}};
    qint32 id = 0;
    for (const auto &c : cases) {
        execute(QStringLiteral("DELETE FROM VORBELEGUNGEN"));
        execute(QStringLiteral("INSERT INTO VORBELEGUNGEN (ID, ID_USER, [USER], ID_FELD, WERT) VALUES (?, 1, 'admin', "
                               "1, ?)"),
                {++id, QString::fromLatin1(c.wert)});
        application->Reload();
        const auto item = application->ADRESSEN()->Add(pattern::StatusNew, 0, true);
        ASSERT_TRUE(item);
        EXPECT_DOUBLE_EQ(item->WOHNGEBIET(), c.expected) << c.wert;
        EXPECT_TRUE(item->Validate()->isEmpty() || item->Validate()->first().KEY != QStringLiteral("WOHNGEBIET"));
        EXPECT_EQ(errors.Count(), 0) << c.wert << ": " << errorText().toStdString();
    }
}

} // namespace
