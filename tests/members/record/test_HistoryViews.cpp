// The change history of one address, opened from the member record window's "Historie".

#include "RecordFixture.h"

#include "members/record/bapiHISTORYGRD.h"
#include "members/record/fHistory.h"
#include "platform/DataGrid.h"

namespace {

using HistoryViews = RecordFixture;

TEST_F(HistoryViews, HistoryListsTheAddressChangesNewestFirst)
{
    openWindow(1);
    click("cmdAendern");
    type("txtName2", QStringLiteral("geb. Krause"));
    click("cmdSpeichern");
    ASSERT_EQ(errors.Count(), 0) << errorText();
    execute(QStringLiteral("INSERT INTO HISTORY (ID, TABELLE, ZEITSTEMPEL, FELD, WERTALT, WERTNEU, LUSER, ADR_INR) "
                           "VALUES (9001, 'ADRESSEN', ?, 'XYZ', '00:00:00', 'neu', 'kasse', ?)"),
            {day(2026, 12, 14), stored(anna, "ADR_INR")});
    QString title;
    std::vector<QStringList> rows;
    dialogScript = [&](QDialog &form) {
        auto *history = qobject_cast<fHistory *>(&form);
        if (!history)
            return;
        title = history->windowTitle();
        platform::DataGrid *grid = history->grid()->grid();
        for (int row = 1; row <= grid->RowCount(); ++row) {
            QStringList cells;
            for (const char *key : {"FELD", "TABELLE", "WERTALT", "WERTNEU", "DATUM", "LUSER"})
                cells << grid->CellText(row, QLatin1String(key));
            rows.push_back(cells);
        }
    };
    click("cmdHinstory");
    EXPECT_EQ(title, QStringLiteral("Änderungprotokoll für Anna Becker [101]"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("XYZ"), QStringLiteral("ADRESSEN"), QString(),
                                    QStringLiteral("neu"), QStringLiteral("14.12.2026"), QStringLiteral("kasse")}));
    EXPECT_TRUE(rows[1][0].endsWith(QStringLiteral("Zusatz 1")) || rows[1][0] == QLatin1String("NAME2"))
        << rows[1][0].toStdString();
    EXPECT_EQ(rows[1][3], QStringLiteral("geb. Krause"));
    EXPECT_EQ(rows[1][5], QStringLiteral("admin"));
}

} // namespace
