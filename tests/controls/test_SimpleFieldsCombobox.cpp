// The query-filled combo box on a club database.
#include "ClubFixture.h"
#include "controls/basisCombobox.h"
#include "WriteCheck.h"

#include <QComboBox>

namespace {

// Adds nothing to ClubFixture but a suite name of its own. The database used below through db()
// comes from there.
class ComboboxTest : public ClubFixture
{
};

TEST_F(ComboboxTest, FillsFromTheQueryAndSelectsTheCurrentKey)
{
    basisCombobox combo;
    combo.DisplayField = "NAME";
    combo.ValueField = "ID";
    // The last argument is the key to select: "2" is matched against the ID column and picks
    // "Frau", not the first row.
    combo.LoadData("SELECT 1 AS ID, 'Herr' AS NAME UNION SELECT 2, 'Frau' ORDER BY ID", QString(), "2");
    ASSERT_EQ(combo.comboBox()->count(), 2);
    EXPECT_EQ(combo.comboBox()->itemText(0), "Herr");
    EXPECT_EQ(combo.Text(), "Frau");
    EXPECT_EQ(combo.Value(), 2);
}

TEST_F(ComboboxTest, WithoutFieldNamesTheListStaysEmpty)
{
    basisCombobox combo;
    // An old entry makes the count of 0 below mean that loading empties the list, even though
    // ValueField is not set.
    combo.comboBox()->addItem("alt");
    combo.DisplayField = "NAME";
    combo.LoadData("SELECT 1 AS ID, 'Herr' AS NAME", QString(), QString());
    EXPECT_EQ(combo.comboBox()->count(), 0);
    EXPECT_EQ(combo.Value(), 0);
}

TEST_F(ComboboxTest, AnAreaWithApostrophesStaysAValue)
{
    // The area name is a value inside the statement; it never ends the text it stands in.
    db().ExecuteSQL("CREATE TABLE sysParameter (parBereich TEXT, parText TEXT, parWert INTEGER)");
    {
        // The guard lives until the end of its block, so it covers just this one INSERT.
        const writecheck::TestWrites planted("parameters planted by statement");
        // Doubled quotes are SQL's way of writing one, so the stored area is x' OR '1'='1.
        db().ExecuteSQL("INSERT INTO sysParameter VALUES ('x'' OR ''1''=''1', 'eins', 1)");
    }
    {
        const writecheck::TestWrites planted("parameters planted by statement");
        db().ExecuteSQL("INSERT INTO sysParameter VALUES ('ZAHLART', 'zwei', 2)");
    }
    basisCombobox combo;
    combo.DisplayField = "parText";
    combo.ValueField = "parWert";
    combo.LoadData(QString(), "ZAHLART", QString());
    ASSERT_EQ(combo.comboBox()->count(), 1);
    EXPECT_EQ(combo.comboBox()->itemText(0), "zwei");
    // Were the area pasted into the condition as text, '1'='1' would hold for both rows and the
    // count would be 2. One entry, "eins", shows that it is compared as a whole value.
    combo.LoadData(QString(), "x' OR '1'='1", QString());
    ASSERT_EQ(combo.comboBox()->count(), 1);
    EXPECT_EQ(combo.comboBox()->itemText(0), "eins");
}

TEST_F(ComboboxTest, ReadOnlyLooksLocked)
{
    basisCombobox combo;
    combo.setReadOnly(true);
    EXPECT_EQ(combo.comboBox()->palette().color(QPalette::Base), QColor(224, 224, 224));
    combo.setShowLabel(false);
    EXPECT_EQ(combo.comboBox()->x(), 0);
}

} // namespace
