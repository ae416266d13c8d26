// Default values for new records: the current user's defaults held by the root, their validation and save, and
// the rule by which a new record receives them by property name.

#include "ClubFixture.h"

#include "platform/BasicConversions.h"
#include "tavoro/masterdata/clsVORBELEGUNGEN.h"

#include <QSignalSpy>

namespace {

// A new record of a member-side class, as the member classes will hand it over.
#define TESTMITGLIED_COLUMNS(X)                                                                                        \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(NAME1, "NAME1", Text, Std)                                                                                       \
    X(ORT, "ORT", Text, Std)                                                                                           \
    X(BEITRAG, "BEITRAG", Double, Std)                                                                                 \
    X(EINTRITT, "EINTRITT", Date, Std)                                                                                 \
    X(KZAKTIV, "KZAKTIV", Bool, Std)                                                                                   \
    X(STUFE, "STUFE", Int16, Std)                                                                                      \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std)

// Follows default values from their rows in VORBELEGUNGEN to the new record that receives them.
// This item class plays the record, with its columns, properties and accessors generated from one
// macro list. The fixture below replaces the FELDER dictionary: a default points to a dictionary
// row by ID_FELD, and that row's DBFELD names the property to fill. The tests cover the root's
// collection, applyDefaults, Validate and Apply. The root keeps its collection until Reload, so
// rows inserted by SQL belong before the first call of Vorbelegungen.
class clsTESTMITGLIEDItem : public pattern::ItemBase
{
public:
    enum Column { TESTMITGLIED_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        TESTMITGLIED_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout()
    {
        // Built once on the first call and shared by all items, so the returned reference stays
        // valid. It comes from the same list as the enum, which keeps columns and layout in step.
        static const pattern::TableLayout layout = pattern::makeLayout(
            "TESTMITGLIED", "clsTESTMITGLIED", "clsTESTMITGLIEDItem", {TESTMITGLIED_COLUMNS(PATTERN_COLUMN_LAYOUT)});
        return layout;
    }
    // tableLayout is static and can therefore be called before the object itself exists, as the
    // base needs the layout first.
    clsTESTMITGLIEDItem() : ItemBase(tableLayout()) {}
    TESTMITGLIED_COLUMNS(PATTERN_COLUMN_ACCESSORS)
};

class MasterDataDefaults : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        // The test's own dictionary in place of the club's.
        execute(QStringLiteral("DELETE FROM FELDER"));
        // The IDs are what addDefault takes as feld. TELEFON has no property in the test record,
        // "eintritt" is spelled in lower case on purpose of the name match, and row 8 holds an SQL
        // expression instead of a plain column name.
        for (const auto &[id, dbfeld, caption] : {std::tuple{1, "ORT", "Ort"},
                                                  {2, "TELEFON", "Telefon"},
                                                  {3, "BEITRAG", "Beitrag"},
                                                  {4, "eintritt", "Eintritt"},
                                                  {5, "KZAKTIV", "Aktiv"},
                                                  {6, "STUFE", "Stufe"},
                                                  {7, "NAME1", "Name"},
                                                  {8, "beitragsschluessel.datum3 as bs_datum3", "Letzte Sollstellung"}})
            execute(QStringLiteral("INSERT INTO FELDER (ID, DBFELD, CAPTION, TABELLE) VALUES (?, ?, ?, 'ADRESSEN')"),
                    {id, QString::fromLatin1(dbfeld), QString::fromLatin1(caption)});
        // The user the defaults are kept for.
        execute(QStringLiteral("INSERT INTO USER (ID, LOGIN) VALUES (1, 'admin')"));
    }

    // ID_USER is 1 for each row, even for "gast", so only the USER text tells whose default it is.
    // WERT is stored as text whatever type the target property has.
    void addDefault(qint32 id, const QString &user, qint32 feld, const QString &wert)
    {
        execute(QStringLiteral("INSERT INTO VORBELEGUNGEN (ID, ID_USER, [USER], ID_FELD, WERT) VALUES (?, 1, ?, ?, ?)"),
                {id, user, feld, wert});
    }
};

TEST_F(MasterDataDefaults, TheRootHoldsTheCurrentUsersDefaults)
{
    addDefault(11, QStringLiteral("admin"), 1, QStringLiteral("Musterstadt"));
    addDefault(12, QStringLiteral("gast"), 7, QStringLiteral("Gast"));
    auto defaults = application->Vorbelegungen();
    ASSERT_TRUE(defaults);
    // Two rows are stored, but the one for "gast" is left out.
    ASSERT_EQ(defaults->CountAll(), 1);
    EXPECT_EQ(defaults->Item(1)->Wert(), QStringLiteral("Musterstadt"));
    // The field name shown is the dictionary's caption "Ort", not the column name "ORT".
    EXPECT_EQ(defaults->Item(1)->Feldname(), QStringLiteral("Ort"));
    EXPECT_EQ(defaults->Parent(), application.get());
    EXPECT_EQ(application->Vorbelegungen(), defaults);
    // Reload gives up the kept collection, so whoever held the old one must ask the root again to
    // see current defaults.
    application->Reload();
    EXPECT_NE(application->Vorbelegungen(), defaults);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(MasterDataDefaults, ANewRecordReceivesTheDefaultsByPropertyName)
{
    // Fields 1, 3, 4 and 5 reach a property with a value that converts. The others are skipped,
    // each for its own reason: 2 has no property, 6 gets a text that is no number, 99 is not in
    // the dictionary, and 8 names an expression.
    const struct
    {
        qint32 feld;
        const char *wert;
    } rows[] = {{1, "Musterstadt"}, {2, "0711 1234"},  {3, "12,5"},      {4, "1.3.2026"},
                {5, "Wahr"},        {6, "keine Zahl"}, {99, "verwaist"}, {8, "1.1.2026"}};
    qint32 id = 20;
    for (const auto &row : rows)
        addDefault(++id, QStringLiteral("admin"), row.feld, QString::fromUtf8(row.wert));
    addDefault(++id, QStringLiteral("gast"), 7, QStringLiteral("Gast"));

    clsTESTMITGLIEDItem member;
    member.setStatus(pattern::StatusNew);
    // A value other than 0 is set first, so that a failed conversion writing 0 would be noticed.
    member.setSTUFE(3);
    // Attached after setSTUFE, so it counts only what applyDefaults announces. The defaults are
    // expected to arrive without a Changed signal.
    QSignalSpy changed(&member, &pattern::ItemBase::Changed);
    application->Vorbelegungen()->applyDefaults(member);

    EXPECT_EQ(member.ORT(), QStringLiteral("Musterstadt"));
    EXPECT_DOUBLE_EQ(member.BEITRAG(), 12.5);
    // The date is read day first, so "1.3.2026" is 1 March; it also shows that the lower-case
    // "eintritt" finds the EINTRITT property.
    EXPECT_EQ(member.EINTRITT(), conv::dateTime(QDate(2026, 3, 1)));
    EXPECT_TRUE(member.KZAKTIV());
    EXPECT_EQ(member.STUFE(), 3) << "a text that does not convert leaves the property as it was";
    EXPECT_EQ(member.NAME1(), QString()) << "another user's default";
    EXPECT_EQ(member.Status(), pattern::StatusNew);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(errors.Count(), 0) << "skipped defaults leave no message: " << errorText().toStdString();
}

TEST_F(MasterDataDefaults, ValidationStopsAtTheFirstFailedRule)
{
    // Stored for another user, this row later serves as the existing default for field 1.
    addDefault(31, QStringLiteral("gast"), 1, QStringLiteral("Musterstadt"));
    clsVORBELEGUNGEN defaults;
    auto missing = defaults.Add(pattern::StatusNew);
    ValCollectionPtr messages = missing->Validate();
    ASSERT_EQ(messages->size(), 1) << "no value message after the field message";
    EXPECT_EQ(messages->at(0).Beschreibung, QStringLiteral("Das Feld FELDNAME muss gefüllt sein"));
    EXPECT_EQ(messages->at(0).KEY, QStringLiteral("Feld"));

    // With the field set, the first rule passes and the check moves on to the missing value.
    missing->setID_FELD(3);
    messages = missing->Validate();
    ASSERT_EQ(messages->size(), 1);
    EXPECT_EQ(messages->at(0).Beschreibung, QStringLiteral("Das Feld FELDINHALT muss gefüllt sein"));
    EXPECT_EQ(messages->at(0).KEY, QStringLiteral("Wert"));

    // One default per field, whoever's it is.
    auto second = defaults.Add(pattern::StatusNew);
    second->setID_FELD(1);
    second->setWert(QStringLiteral("Beispielort"));
    messages = second->Validate();
    ASSERT_EQ(messages->size(), 1);
    EXPECT_EQ(messages->at(0).Beschreibung, QStringLiteral("Die Vorbelegung ist bereits vergeben."));
    EXPECT_EQ(messages->at(0).ART, vartWertNichtEindeutig);

    // The row itself is no duplicate of itself.
    defaults.OpenCollection(QStringLiteral("SELECT * FROM VORBELEGUNGEN WHERE ID=31"));
    // A text argument looks the item up by its key, not by position: the collection holds a single
    // row, and "31" is its ID.
    auto existing = defaults.Item("31");
    ASSERT_TRUE(existing);
    existing->setWert(QStringLiteral("Beispielort"));
    EXPECT_TRUE(existing->Validate()->isEmpty());
    existing->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT WERT FROM VORBELEGUNGEN WHERE ID=31")).toString(),
              QStringLiteral("Beispielort"));
}

TEST_F(MasterDataDefaults, SavingANewDefault)
{
    auto defaults = application->Vorbelegungen();
    auto item = defaults->Add(pattern::StatusNew);
    item->setUSER(QStringLiteral("admin"));
    item->setID_FELD(3);
    item->setWert(QStringLiteral("24"));
    item->setDatum(conv::dateTime(QDate(2026, 12, 1)));
    item->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(item->Status(), pattern::StatusUnchanged);
    // Status and IsDirty disagree after this insert, so IsDirty alone does not tell that a row
    // still needs saving.
    EXPECT_TRUE(item->IsDirty()) << "no saved copy after an insert";
    EXPECT_FALSE(item->KZinUSE());
    // LUSER was not set above; the save fills it with the current user. The row is found by the ID
    // the item carries after the insert.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT [USER] & '/' & WERT & '/' & LUSER FROM VORBELEGUNGEN WHERE ID=?"), {item->ID()})
            .toString(),
        QStringLiteral("admin/24/admin"));

    // A field that was removed from the dictionary has no caption.
    execute(QStringLiteral("DELETE FROM FELDER WHERE ID=3"));
    EXPECT_EQ(item->Feldname(), QString());
    // Apply acts on the status, so the same call that inserted the row now deletes it. The missing
    // dictionary entry does not stand in the way.
    item->setStatus(pattern::StatusDeleted);
    item->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VORBELEGUNGEN")).toInt(), 0);
}

} // namespace
