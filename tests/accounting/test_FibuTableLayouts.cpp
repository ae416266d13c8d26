// The accounting's table classes held against its two databases in the dictionary the build made: a master table
// and a fiscal-year table must each be a table of one of them with fitting fields.

#include "TableLayoutCheck.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <QSet>

TEST(FibuTableLayouts, EveryColumnOfTheAccountingIsAFieldOfItsTableWithAFittingType)
{
    const layoutcheck::Dictionary dictionary = layoutcheck::builtDictionary();
    ASSERT_FALSE(dictionary.tables.empty()) << "DDC.mdb of the program folder could not be read";
    QStringList found;
    QStringList checked;
    for (const pattern::TableLayout *layout : pattern::registeredLayouts()) {
        // The member library is loaded beside it; its tables are held against the member database by its own tests.
        if (!layout->itemClass.startsWith(QLatin1String("clsFIBU")))
            continue;
        checked << layout->itemClass;
        found << layoutcheck::mismatches(*layout, dictionary, {QStringLiteral("FIBU"), QStringLiteral("MANDANTEN")});
    }
    EXPECT_TRUE(found.isEmpty()) << found.size() << " column(s) do not fit the dictionary:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();

    QStringList declared;
    for (const char *folder : {"/include/fibu", "/accounting"})
        declared << layoutcheck::classesDeclaringLayouts(QStringLiteral(KALVERA_SOURCE_DIR) + QLatin1String(folder));
    ASSERT_FALSE(declared.isEmpty());
    checked.sort();
    declared.sort();
    EXPECT_EQ(checked, declared);
}
