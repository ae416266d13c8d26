// The data-choice control of the run screens: the stored choice shown and read back, the kind and the criteria
// ("-1" for none), a picked selection kept across the options, and the one-department mode.

#include "SelectionScreensFixture.h"

#include "platform/DataGrid.h"
#include "selection/bapiSEL_GRID.h"
#include "selection/bapiSELEKTION.h"
#include "selection/fSelektionen.h"

namespace {

using selectionscreens::bapiSELEKTION;

class DataChoice : public SelectionScreensFixture
{
protected:
    static QStringList criteria(const bapiSELEKTION &control)
    {
        return {QString::number(control.Selektionstyp), control.SelKriterium1, control.SelKriterium2,
                control.SelKriterium3, control.SelKriterium4};
    }
};

TEST_F(DataChoice, StoredChoicesAreShownAndReadBack)
{
    bapiSELEKTION control;
    control.DataToBapi();
    EXPECT_EQ(criteria(control), (QStringList{"1", "-1", "-1", "-1", "-1"}));

    const struct
    {
        qint16 kind;
        QStringList given;
        QStringList readBack;
        const char *shownField;
    } cases[] = {
        {3, {"2", "5", "-1", "-1"}, {"3", "2", "5", "-1", "-1"}, "txtAbteilungVon"},
        {4, {"-1", "-1", "7", "9"}, {"4", "-1", "-1", "7", "9"}, "txtBSVon"},
        {2, {"12", "-1", "-1", "-1"}, {"2", "", "-1", "-1", "-1"}, "txtSelektion"},
    };
    for (const auto &c : cases) {
        control.SetData(c.kind, QStringLiteral("Fußball"), QStringLiteral("Tennis"), QStringLiteral("Erwachsene"),
                        QStringLiteral("Jugend"), c.given[0], c.given[1], c.given[2], c.given[3]);
        control.DataToBapi();
        EXPECT_EQ(criteria(control), c.readBack) << c.kind;
        EXPECT_FALSE(find<basisTextbox>(control, c.shownField)->ReadOnly()) << c.kind;
    }
}

TEST_F(DataChoice, AFieldEmptiedByHandGivesNoCriterion)
{
    bapiSELEKTION control;
    control.SetData(3, QStringLiteral("Fußball"), QStringLiteral("Tennis"), {}, {}, QStringLiteral("2"),
                    QStringLiteral("5"), QStringLiteral("-1"), QStringLiteral("-1"));
    find<basisTextbox>(control, "txtAbteilungBis")->setText(QString());
    control.DataToBapi();
    EXPECT_EQ(criteria(control), (QStringList{"3", "2", "-1", "-1", "-1"}));
}

TEST_F(DataChoice, APickedSelectionStaysAcrossTheOptions)
{
    const auto item = selections->Add(pattern::StatusNew);
    item->setTITEL(QStringLiteral("Berlin"));
    item->setFILTER(1);
    const auto level = item->Ebenen()->Add(pattern::StatusNew);
    level->setOPERANDNACHHER(QStringLiteral("AND"));
    const auto criterion = level->Kriterien()->Add(pattern::StatusNew);
    criterion->setFELD1(QString::number(screenfields::ORT));
    criterion->setOPERAND1(QStringLiteral("="));
    criterion->setWERT1(QStringLiteral("Berlin"));
    item->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    formScript = [](QDialog &dialog) {
        auto &chooser = dynamic_cast<selectionscreens::fSelektionen &>(dialog);
        chooser.list()->grid()->setRow(1);
        chooser.findChild<QPushButton *>(QStringLiteral("cmdUebernehmen"))->click();
    };
    bapiSELEKTION control;
    control.Abteilungen = QStringLiteral("3");
    click(control, "optSelektion");
    control.txtSelektion_ButtonClick();
    EXPECT_EQ(find<basisTextbox>(control, "txtSelektion")->Text(), QStringLiteral("Berlin"));
    // Without the department question a pick drops any earlier restriction.
    EXPECT_EQ(control.Abteilungen, QString());
    const auto picked = control.Selektion();
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->ADR_INRListe(), QStringLiteral("1,3"));

    click(control, "optAlleMitglieder");
    click(control, "optSelektion");
    EXPECT_EQ(find<basisTextbox>(control, "txtSelektion")->Text(), QString());
    control.DataToBapi();
    EXPECT_EQ(criteria(control), (QStringList{"2", QString::number(item->ID()), "-1", "-1", "-1"}));
    EXPECT_EQ(control.Selektion(), picked);
}

TEST_F(DataChoice, OneDepartmentModeAndBack)
{
    bapiSELEKTION control;
    control.setKZNurAbteilung(true);
    EXPECT_TRUE(find<QRadioButton>(control, "optAbteilung")->isChecked());
    EXPECT_FALSE(find<QRadioButton>(control, "optAlleMitglieder")->isEnabled());
    EXPECT_FALSE(find<basisTextbox>(control, "txtAbteilungVon")->ReadOnly());
    EXPECT_TRUE(find<basisTextbox>(control, "txtAbteilungBis")->ReadOnly());
    control.setReadOnly(false);
    EXPECT_TRUE(find<QRadioButton>(control, "optAlleMitglieder")->isEnabled());
    control.setKZNurAbteilung(false);
    EXPECT_TRUE(find<QRadioButton>(control, "optAlleMitglieder")->isChecked());
}

} // namespace
