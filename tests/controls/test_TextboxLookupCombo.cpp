// Combo-mode fields: filling the list from fixed entries or a query of the club's postal codes, and the key that
// a chosen entry leaves in the field (by the user, GoToValue or MoveToColindex).

#include "ClubFixture.h"
#include "controls/basisTextbox.h"

#include <QComboBox>

namespace {

// The ItemSelected events of a field: the item and the UseDefault the field offered.
class Choices
{
    QObject context;

public:
    explicit Choices(basisTextbox *field)
    {
        // In combo mode the item is the text of the entry, not its key as in the pick list.
        QObject::connect(field, &basisTextbox::ItemSelected, &context, [this](const QVariant &item, bool &useDefault) {
            items << item.toString();
            // Once true it stays true, so a single check at the end covers every event received.
            offeredDefault = offeredDefault || useDefault;
        });
    }
    QStringList items;
    bool offeredDefault = false;
};

// Gives the visible texts in list order, so a comparison covers order and number as well.
QStringList entries(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

class TextboxLookupCombo : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        // Emptied so that the three towns below, with the IDs 11 to 13, are the only possible
        // entries.
        execute(QStringLiteral("DELETE FROM PLZ"));
        const QList<std::pair<QString, QString>> towns = {{"52062", "Aachen"}, {"10115", "Berlin"}, {"53111", "Bonn"}};
        int id = 11;
        for (const auto &[code, name] : towns)
            execute(QStringLiteral("INSERT INTO PLZ (ID, PLZ, NAME) VALUES (?, ?, ?)"), {id++, code, name});
        field = std::make_unique<basisTextbox>();
        // Switches the field to combo mode; without it LoadDataForCombo would fill nothing.
        field->setTyp(1);
    }
    void TearDown() override
    {
        // The field is released before the base fixture takes down its own set-up.
        field.reset();
        ClubFixture::TearDown();
    }

    // Only sets the properties; the list is not filled until LoadDataForCombo. The default query
    // begins with a small "select", so it also shows that a query is recognised whatever its case.
    void useTowns(const QString &sql = QStringLiteral("select NAME, ID FROM PLZ ORDER BY ID"))
    {
        field->setAuswahlSQL(sql);
        field->setAuswahlReturnField(QStringLiteral("NAME"));
        field->setAuswahlReturnKeyField(QStringLiteral("ID"));
    }

    std::unique_ptr<basisTextbox> field;
};

// The two sources of a fixed list and the entries expected from them. auswahlSQL may hold a query
// or a list separated by semicolons.
struct FixedCase
{
    const char *name;
    const char *comboBoxItems;
    const char *auswahlSQL;
    QStringList expected;
};
// Lets GoogleTest name the case in its output instead of dumping the struct's bytes.
void PrintTo(const FixedCase &c, std::ostream *os)
{
    *os << c.name;
}

class ComboFixedTable : public TextboxLookupCombo, public ::testing::WithParamInterface<FixedCase>
{
};

} // namespace

TEST_P(ComboFixedTable, FixedListsFillTheComboWithoutChoosing)
{
    const FixedCase &c = GetParam();
    field->setComboBoxItems(QString::fromUtf8(c.comboBoxItems));
    field->setAuswahlSQL(QString::fromUtf8(c.auswahlSQL));
    // Connected before the loading, so a selection raised while the list is being filled would be
    // noticed.
    Choices choices(field.get());
    field->LoadDataForCombo();
    EXPECT_EQ(entries(field->comboBox()), c.expected) << c.name;
    EXPECT_EQ(field->comboBox()->currentIndex(), -1) << c.name;
    EXPECT_EQ(field->Text(), QString()) << c.name;
    EXPECT_TRUE(choices.items.isEmpty()) << c.name;

    // Loading again replaces the list.
    field->LoadDataForCombo();
    // Equal to the first result, so the second loading has cleared the old entries and not
    // appended to them.
    EXPECT_EQ(entries(field->comboBox()), c.expected) << c.name;
}

// Blanks around a part are cut off and empty parts dropped: " M;W; " gives M and W. ComboBoxItems
// wins over AuswahlSQL, whether that holds a query or a list. With neither, the list stays empty,
// without even "<keine>".
INSTANTIATE_TEST_SUITE_P(Lists, ComboFixedTable,
                         ::testing::Values(FixedCase{"two letters", "", "J;N", {"J", "N"}},
                                           FixedCase{"blanks and a trailing separator", "", " M;W; ", {"M", "W"}},
                                           FixedCase{"items before the query",
                                                     "Nächst freie Nummer;Nächst höhere Nummer",
                                                     "SELECT NAME, ID FROM PLZ",
                                                     {"Nächst freie Nummer", "Nächst höhere Nummer"}},
                                           FixedCase{"items before a fixed list", "A;B", "J;N", {"A", "B"}},
                                           FixedCase{"nothing", "", "", {}}));

TEST_F(TextboxLookupCombo, AnEntryWithoutKeyLeavesTheKeyEmpty)
{
    field->setAuswahlSQL(QStringLiteral("J;N"));
    field->LoadDataForCombo();
    // Set after the loading, so it is the choice of an entry that has to clear this key.
    field->setCaption2(QStringLiteral("15"));
    Choices choices(field.get());
    field->MoveToColindex(1);
    EXPECT_EQ(field->Text(), QStringLiteral("N"));
    EXPECT_EQ(choices.items, QStringList{"N"});
    // The field passes useDefault as false here, unlike in the pick list, where it offers true.
    EXPECT_FALSE(choices.offeredDefault);
    EXPECT_EQ(field->Caption2(), QString());
    EXPECT_EQ(field->TagValue(), QString());
}

// The two switches that shape a list made from a query, and the texts expected for them.
struct QueryCase
{
    const char *name;
    bool notNull;
    bool showKey;
    QStringList expected;
};
void PrintTo(const QueryCase &c, std::ostream *os)
{
    *os << c.name;
}

class ComboQueryTable : public TextboxLookupCombo, public ::testing::WithParamInterface<QueryCase>
{
};

TEST_P(ComboQueryTable, QueryFillsTheComboWithKeys)
{
    const QueryCase &c = GetParam();
    useTowns();
    // A field that may stay empty gets an extra first entry "<keine>"; a mandatory one does not.
    field->setNotNull(c.notNull);
    field->setAuswahlShowKeyFieldAtCombo(c.showKey);
    field->LoadDataForCombo();
    QComboBox *combo = field->comboBox();
    EXPECT_EQ(entries(combo), c.expected) << c.name;
    EXPECT_EQ(combo->currentIndex(), -1) << c.name;
    QList<int> keys;
    for (int i = 0; i < combo->count(); ++i)
        keys << combo->itemData(i).toInt();
    // The keys are stored as item data in the same order as the texts. The extra entry has the key
    // -99, so that it can be chosen by key like the others.
    EXPECT_EQ(keys, (c.notNull ? QList<int>{11, 12, 13} : QList<int>{-99, 11, 12, 13})) << c.name;
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
}

// When keys are shown, they stand in brackets before the text, as in "[11] Aachen". The entry
// "<keine>" stays without its -99.
INSTANTIATE_TEST_SUITE_P(
    Queries, ComboQueryTable,
    ::testing::Values(QueryCase{"optional", false, false, {"<keine>", "Aachen", "Berlin", "Bonn"}},
                      QueryCase{"mandatory", true, false, {"Aachen", "Berlin", "Bonn"}},
                      QueryCase{"keys shown", false, true, {"<keine>", "[11] Aachen", "[12] Berlin", "[13] Bonn"}}));

TEST_F(TextboxLookupCombo, AnEmptyOrFailingQueryLeavesTheListEmpty)
{
    // No ID is below 0, so the query succeeds without rows. Then "<keine>" is left out too,
    // although the field is not mandatory.
    useTowns(QStringLiteral("SELECT NAME, ID FROM PLZ WHERE ID < 0"));
    field->LoadDataForCombo();
    EXPECT_EQ(field->comboBox()->count(), 0);
    // The count must still be 0 here, so that an error found below can only come from the failing
    // query.
    EXPECT_EQ(errors.Count(), 0);

    useTowns(QStringLiteral("SELECT NAME, ID FROM GIBTESNICHT"));
    field->LoadDataForCombo();
    EXPECT_EQ(field->comboBox()->count(), 0);
    EXPECT_GT(errors.Count(), 0);
}

TEST_F(TextboxLookupCombo, AKeyThatIsNoWholeNumberEndsTheFillingAndIsReported)
{
    field->setAuswahlSQL(QStringLiteral("SELECT NAME, PLZ FROM PLZ ORDER BY ID"));
    field->setAuswahlReturnField(QStringLiteral("PLZ"));
    // The names serve as keys. "<keine>" is added before the first row is read; then "Aachen"
    // cannot become a number and the filling stops.
    field->setAuswahlReturnKeyField(QStringLiteral("NAME"));
    field->LoadDataForCombo();
    EXPECT_EQ(entries(field->comboBox()), QStringList{"<keine>"});
    // A single error for three unusable rows shows that the loop ended at the first. As an ASSERT
    // it also guards the access to Item(1) below.
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Objekt, QStringLiteral("basisTextbox"));
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("LoadDataForCombo"));
}

TEST_F(TextboxLookupCombo, TheGivenDatabaseLayerRunsTheQuery)
{
    useTowns();
    field->setNotNull(true);
    // Passes the fixture's layer directly, where the other tests leave the argument out.
    field->LoadDataForCombo(&db());
    EXPECT_EQ(entries(field->comboBox()), (QStringList{"Aachen", "Berlin", "Bonn"}));
}

TEST_F(TextboxLookupCombo, GoToValueChoosesByKeyAndTheKeyTravels)
{
    useTowns();
    field->LoadDataForCombo();
    Choices choices(field.get());

    // The key may be given as a number or, as further down, as text; both find Berlin.
    EXPECT_TRUE(field->GoToValue(12));
    EXPECT_EQ(field->Text(), QStringLiteral("Berlin"));
    EXPECT_EQ(field->Caption2(), QStringLiteral("12"));
    EXPECT_EQ(field->TagValue(), QStringLiteral("12"));
    // Going to the selected entry again chooses it again.
    EXPECT_TRUE(field->GoToValue(QStringLiteral("12")));
    EXPECT_EQ(choices.items, (QStringList{"Berlin", "Berlin"}));
    EXPECT_FALSE(choices.offeredDefault);

    // The key of "<keine>" is treated like any other, so -99 ends up in Caption2 and is not turned
    // into an empty key.
    EXPECT_TRUE(field->GoToValue(-99));
    EXPECT_EQ(field->Text(), QStringLiteral("<keine>"));
    EXPECT_EQ(field->Caption2(), QStringLiteral("-99"));

    // An unknown number, the text of an existing entry and an empty variant all fail, since only
    // keys are compared.
    for (const QVariant &missing : {QVariant(99), QVariant(QStringLiteral("Bonn")), QVariant()}) {
        // Chooses Bonn again before each attempt, so that the cleared selection and key are seen
        // to come from the failed call.
        field->GoToValue(13);
        EXPECT_FALSE(field->GoToValue(missing)) << missing.toString().toStdString();
        EXPECT_EQ(field->comboBox()->currentIndex(), -1);
        EXPECT_EQ(field->Caption2(), QString());
        EXPECT_EQ(field->TagValue(), QString());
    }
}

TEST_F(TextboxLookupCombo, MoveToColindexChoosesByPositionAndIgnoresOthers)
{
    useTowns();
    field->LoadDataForCombo();
    // With "<keine>" at position 0, Bonn is at 3, which is the last valid position.
    field->MoveToColindex(3);
    EXPECT_EQ(field->Text(), QStringLiteral("Bonn"));
    EXPECT_EQ(field->Caption2(), QStringLiteral("13"));
    // The first values on either side of 0 to 3 and one far outside. Unlike a failed GoToValue,
    // these calls keep the present selection.
    for (int outside : {-1, 4, 100}) {
        field->MoveToColindex(outside);
        EXPECT_EQ(field->comboBox()->currentIndex(), 3) << outside;
    }
    EXPECT_EQ(errors.Count(), 0);
}

// Key and value from the same column: the entries have their keys, but none travels with the field.
TEST_F(TextboxLookupCombo, TheUsersChoiceCarriesNoKeyWhenKeyAndValueAreOneColumn)
{
    useTowns();
    field->setAuswahlReturnField(QStringLiteral("ID"));
    field->setNotNull(true);
    field->LoadDataForCombo();
    // A leftover key that has to disappear, although the chosen entry has 12 as its own key.
    field->setCaption2(QStringLiteral("7"));
    Choices choices(field.get());
    // Without "<keine>" position 1 is the second town, whose ID 12 is both text and key.
    field->comboBox()->setCurrentIndex(1); // as the list's own choice does it
    EXPECT_EQ(field->Text(), QStringLiteral("12"));
    EXPECT_EQ(choices.items, QStringList{"12"});
    EXPECT_EQ(field->Caption2(), QString());
    EXPECT_EQ(field->TagValue(), QString());
}

TEST_F(TextboxLookupCombo, TextBoxModeHasNoList)
{
    // Keeps the mode it was created with. Filling and moving have no effect there, GoToValue
    // answers false, and no error is reported.
    basisTextbox box;
    box.setAuswahlSQL(QStringLiteral("J;N"));
    box.LoadDataForCombo();
    EXPECT_FALSE(box.GoToValue(1));
    box.MoveToColindex(0);
    EXPECT_EQ(box.Text(), QString());
    EXPECT_EQ(errors.Count(), 0);
}

// A value for Caption2 with the label and the tag expected after it; the two can differ.
struct Caption2Case
{
    const char *name;
    const char *value;
    const char *caption2;
    const char *tagValue;
};
void PrintTo(const Caption2Case &c, std::ostream *os)
{
    *os << c.name;
}

// Only the field's own properties are tested, so no database fixture is needed.
class ComboCaption2Table : public ::testing::TestWithParam<Caption2Case>
{
};

TEST_P(ComboCaption2Table, Caption2SetsLabelAndTag)
{
    const Caption2Case &c = GetParam();
    basisTextbox box;
    // Gives label and tag a known earlier value, so it can be seen which of them the second call
    // changes.
    box.setCaption2(QStringLiteral("8"));
    box.setCaption2(QString::fromUtf8(c.value));
    EXPECT_EQ(box.Caption2(), QString::fromUtf8(c.caption2)) << c.name;
    EXPECT_EQ(box.TagValue(), QString::fromUtf8(c.tagValue)) << c.name;
}

// A number goes into both, and an empty text clears both. "ABC" reaches only the tag, and the
// label keeps its 8.
INSTANTIATE_TEST_SUITE_P(Values, ComboCaption2Table,
                         ::testing::Values(Caption2Case{"a number", "15", "15", "15"},
                                           Caption2Case{"empty", "", "", ""},
                                           Caption2Case{"a text keeps the label", "ABC", "8", "ABC"}));
