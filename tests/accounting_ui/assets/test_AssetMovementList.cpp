/*
 * Drives the dialog of one fixed asset and the list of its additions or disposals, checking after
 * each step both what the grid shows and what the table ANLAGENZUABGAENGE holds. Input goes
 * through formScript, which runs for every form that opens, including a movement form opened from
 * within the list, so the scripts tell the forms apart by object name. Replies to questions are
 * queued in answers before the click that raises them. One test works on an asset already stored,
 * where edits and deletions reach the table at once; the other on a new asset, whose movements
 * stay in memory until the asset is saved.
 */
#include "AssetFixture.h"

#include "accounting/assets/fFIBUAnlagenZuAbgangGrid.h"

#include <QLabel>

using accounting::assets::fFIBUAnlagenDetails;

namespace {

// Kept as qint32 so that the values can be bound to SQL parameters and passed to the dialog
// without a cast.
constexpr qint32 zugang = clsFIBUANLAGENZUABGAENGEItem::Zugang;
constexpr qint32 abgang = clsFIBUANLAGENZUABGAENGEItem::Abgang;

} // namespace

class AssetMovementList : public AssetFixture
{
protected:
    // A saved asset with two additions, the later one first in table order, and a disposal.
    void savedAssetWithMovements()
    {
        // The acquisition price is 0, so the asset's cost at year end comes from its movements
        // alone.
        yearRow(
            QStringLiteral("INSERT INTO ANLAGEN (ID, INVENTARNUMMER, BEZEICHNUNG, BILANZPOSTEN, BILANZKONTO, "
                           "GUVKONTO, AFA_METHODE, ANSCHAFFUNG_AM, ANSCHAFFUNG_PREIS, AFA_EJ_MONATE, KZSCHONGEBUCHT) "
                           "VALUES (51, 3, 'Tor', 'Sachanlagen', 420, 4830, 'linear', ?, 0, 12, -1)"),
            {{conv::dateTime(QDate(2020, 3, 1))}});
        yearRow(QStringLiteral("INSERT INTO ANLAGENZUABGAENGE (ID, ID_ANLAGE, ART, DATUM, BETRAG, GRUND) "
                               "VALUES (?, 51, ?, ?, ?, ?)"),
                {{71, zugang, conv::dateTime(QDate(2026, 9, 1)), 300.0, QStringLiteral("Netz")},
                 {72, zugang, conv::dateTime(QDate(2026, 3, 1)), 200.0, QStringLiteral("Pfosten")},
                 {73, abgang, conv::dateTime(QDate(2026, 5, 1)), 40.0, QStringLiteral("Schaden")}});
        // The rows were planted by SQL, so the register has to be read again before assets can
        // deliver the asset with its movements.
        year->Reload_Anlagenbuchhaltung();
        assets = year->Anlagen();
    }

    static QString label(QWidget &window, const char *name)
    {
        return window.findChild<QLabel *>(QLatin1String(name))->text();
    }
    static platform::DataGrid &grid(QDialog &form)
    {
        return *form.findChild<platform::DataGrid *>(QStringLiteral("GridEX"));
    }
    // The list's rows as shown: date, amount and reason.
    static QStringList shownRows(QDialog &form)
    {
        // Rows count from 1. CellText gives the formatted text, so expectations use the German
        // form, such as "01.03.2026 200,00 Pfosten".
        platform::DataGrid &g = grid(form);
        QStringList shown;
        for (int row = 1; row <= g.RowCount(); ++row)
            shown << g.CellText(row, QStringLiteral("DATUM")) + QLatin1Char(' ') +
                         g.CellText(row, QStringLiteral("BETRAG")) + QLatin1Char(' ') +
                         g.CellText(row, QStringLiteral("GRUND"));
        return shown;
    }
    int storedMovements(qint32 art)
    {
        // Counts over all assets, which is enough because each test here works with a single one.
        return yearScalar(QStringLiteral("SELECT COUNT(*) FROM ANLAGENZUABGAENGE WHERE ART = ?"), {art}).toInt();
    }
};

TEST_F(AssetMovementList, TheListsShowTheMovementsByDateAndEditingOrDeletingIsWrittenAtOnce)
{
    savedAssetWithMovements();
    fFIBUAnlagenDetails dialog;
    dialog.setReadOnly(false);
    dialog.setParentObj(assets->Item(1));

    formScript = [this](QDialog &form) {
        // Clicking PROP below opens this form while the list is still open, and the same script
        // runs again for it; without this branch the list's checks would be applied to the
        // movement form.
        if (form.objectName() == QLatin1String("fFIBUAnlagenZuAbgang")) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Zugang ..."));
            EXPECT_EQ(field(form, "txtBETRAG")->Text(), QStringLiteral("200,00"));
            type(form, "txtBETRAG", QStringLiteral("250,00"));
            click(form, "cmdSpeichern");
            return;
        }
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Zugänge ..."));
        EXPECT_EQ(shownRows(form),
                  (QStringList{QStringLiteral("01.03.2026 200,00 Pfosten"), QStringLiteral("01.09.2026 300,00 Netz")}));
        // The earliest is current: its properties, then its deletion, the first time declined.
        click(form, "PROP");
        EXPECT_EQ(yearScalar(QStringLiteral("SELECT BETRAG FROM ANLAGENZUABGAENGE WHERE ID = 72")).toDouble(), 250.0);
        EXPECT_EQ(shownRows(form).first(), QStringLiteral("01.03.2026 250,00 Pfosten"));
        // The edited row must still be the current one after the list is refilled, because the DEL
        // clicks below act on the current row.
        EXPECT_EQ(grid(form).CellText(grid(form).Row(), QStringLiteral("GRUND")), QStringLiteral("Pfosten"));
        // The replies are used up in order: the first DEL is declined and leaves both additions
        // stored, the second removes ID 72.
        answers = {platform::vbNo, platform::vbYes};
        click(form, "DEL");
        EXPECT_EQ(storedMovements(zugang), 2);
        click(form, "DEL");
        EXPECT_EQ(lastMessage(), QStringLiteral("Möchten Sie diese Zeile wirklich löschen?"));
        EXPECT_EQ(shownRows(form), (QStringList{QStringLiteral("01.09.2026 300,00 Netz")}));
        click(form, "cmdOK");
    };
    dialog.XX_Uebersicht(zugang);
    // PROP was clicked once, so exactly one movement form follows the list.
    EXPECT_EQ(formsShown,
              (QStringList{QStringLiteral("fFIBUAnlagenZuAbgangGrid"), QStringLiteral("fFIBUAnlagenZuAbgang")}));
    EXPECT_EQ(storedMovements(zugang), 1);
    // The count of 1 above would also hold had the other addition been removed; this shows that it
    // was the edited one.
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM ANLAGENZUABGAENGE WHERE ID = 72")).toInt(), 0);
    // The dialog's sums follow the list at once.
    EXPECT_EQ(label(dialog, "lblANSCHAFFUNGSKOSTENZUGANG"), QStringLiteral("300,00"));

    formScript = [this](QDialog &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Abgänge ..."));
        EXPECT_EQ(shownRows(form), (QStringList{QStringLiteral("01.05.2026 40,00 Schaden")}));
        answers = {platform::vbYes};
        click(form, "DEL");
        EXPECT_EQ(grid(form).RowCount(), 0);
        click(form, "cmdOK");
    };
    dialog.XX_Uebersicht(abgang);
    EXPECT_EQ(storedMovements(abgang), 0);
    EXPECT_EQ(label(dialog, "lblANSCHAFFUNGSKOSTENABGANG"), QStringLiteral("0,00"));
    // Additions of 300,00 remain and the disposal of 40,00 is gone, so the year-end cost is 300,00
    // rather than 260,00.
    EXPECT_EQ(dialog.fields().txtANSCHAFFUNGSKOSTEN3112->Text(), QStringLiteral("300,00"));
}

TEST_F(AssetMovementList, MovementsOfAnUnsavedAssetAreEditedAndDeletedWithTheAsset)
{
    fFIBUAnlagenDetails dialog;
    const auto asset = newAsset(dialog);
    typeAsset(dialog, {"8", "Beamer", "Betriebs- und Geschäftsausstattung", "", "", "3", "linear", "12"});
    for (const char *amount : {"450,00", "90,00"}) {
        // Each pass installs its own script before opening the movement form, giving additions of
        // 450,00 and then 90,00.
        formScript = [amount](QDialog &form) {
            type(form, "txtBETRAG", QLatin1String(amount));
            click(form, "cmdSpeichern");
        };
        dialog.XX_Bewegung(zugang);
    }
    // Both today: the list keeps them in the order entered. An edit given up keeps the movement as it was.
    int edits = 0;
    formScript = [this, &edits](QDialog &form) {
        if (form.objectName() == QLatin1String("fFIBUAnlagenZuAbgang")) {
            // The amount is chosen before edits is raised and the button after it, so the first
            // opening types 999,00 and cancels, the second types 500,00 and saves.
            type(form, "txtBETRAG", edits == 0 ? QStringLiteral("999,00") : QStringLiteral("500,00"));
            click(form, ++edits == 1 ? "cmdAbbrechen" : "cmdSpeichern");
            return;
        }
        click(form, "PROP");
        EXPECT_EQ(shownRows(form).size(), 2);
        // Still 450,00 after the cancelled edit, with the spaces making sure that the whole amount
        // is matched.
        EXPECT_TRUE(shownRows(form).first().contains(QStringLiteral(" 450,00 "))) << shownRows(form).join('|');
        click(form, "PROP");
        // Even the saved edit has reached only the object in memory, as the asset itself has no
        // row yet.
        EXPECT_EQ(storedMovements(zugang), 0);
        // Moves from the edited first row to the addition of 90,00, which is the one to be
        // deleted.
        grid(form).setRow(2);
        answers = {platform::vbYes};
        click(form, "DEL");
        EXPECT_EQ(storedMovements(zugang), 0);
        click(form, "cmdOK");
    };
    dialog.XX_Uebersicht(zugang);
    EXPECT_EQ(label(dialog, "lblANSCHAFFUNGSKOSTENZUGANG"), QStringLiteral("500,00"));

    dialog.XX_Speichern();
    ASSERT_FALSE(dialog.Cancel()) << lastMessage() << errorText();
    // Read by the asset's ID, which ties the stored movement to the asset saved just before. Of
    // 450,00 and 90,00 only the first is left, as 500,00.
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT BETRAG FROM ANLAGENZUABGAENGE WHERE ID_ANLAGE = ?"), {asset->ID()})
                  .toDouble(),
              500.0);
    EXPECT_EQ(storedMovements(zugang), 1);
}
