/*
 * Types assets into the fixed-asset dialog and checks both what the dialog shows and what reaches
 * the tables ANLAGEN and ANLAGENZUABGAENGE of the year. Input goes into the fields directly or
 * through a script that fills the movement form while it is open; XX_Eintragen works the values
 * out, XX_Speichern stores them. After a save, Cancel() tells the outcome: true means the save was
 * refused and a message was left, so the database is read only after it has returned false. The
 * queries on ANLAGEN have no condition and rely on the test's asset being the one row there.
 */
#include "AssetFixture.h"

#include "UserInput.h"

#include "accounting/assets/fFIBUAnlagenZuAbgang.h"
#include "controls/basisMultiline.h"

#include <QLabel>
#include <QLineEdit>

using accounting::assets::fFIBUAnlagenDetails;

class AssetDialog : public AssetFixture
{
protected:
    // The name must be the object name of an existing QLabel in the window, because the pointer
    // found is used directly.
    static QString label(QWidget &window, const char *name)
    {
        return window.findChild<QLabel *>(QLatin1String(name))->text();
    }
};

TEST_F(AssetDialog, ANewAssetBoughtThisYearGetsItsAdditionOnceAndStoresTheValuesOfWhatIsTyped)
{
    fFIBUAnlagenDetails dialog;
    const auto asset = newAsset(dialog);
    typeAsset(dialog,
              {"7", "Rasenmäher", "Betriebs- und Geschäftsausstattung", "01.07.2026", "12.000,00", "5", "linear", "6"});
    // The rate was not typed: typeAsset has it worked out from the useful life, 100 / 5 years =
    // 20,00.
    EXPECT_EQ(dialog.fields().txtAFASATZ->Text(), QStringLiteral("20,00"));
    dialog.XX_Eintragen();
    // The second call must find the purchase already entered; a second addition would show
    // 24.000,00 below.
    dialog.XX_Eintragen();
    EXPECT_EQ(label(dialog, "lblANSCHAFFUNGSKOSTENZUGANG"), QStringLiteral("12.000,00"));
    // The first year's depreciation is not taken off here. It is kept apart in AFA_EJ_BETRAG, so
    // the book value still equals the full cost.
    EXPECT_EQ(dialog.fields().txtBUCHWERT3112->Text(), QStringLiteral("12.000,00"));
    EXPECT_EQ(label(dialog, "lblStand0101"), QStringLiteral("01.01.2026"));

    dialog.XX_Speichern();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    ASSERT_FALSE(dialog.Cancel()) << lastMessage();
    ASSERT_GT(asset->ID(), 0);
    // One addition, under the asset's record, with the reason of a new asset.
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM ANLAGENZUABGAENGE")).toInt(), 1);
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT ID_ANLAGE FROM ANLAGENZUABGAENGE")).toInt(), asset->ID());
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT GRUND FROM ANLAGENZUABGAENGE")).toString(),
              QStringLiteral("Neuanlage von Rasenmäher"));
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT ANSCHAFFUNGSKOSTEN3112 FROM ANLAGEN")).toDouble(), 12000.0);
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT BUCHWERT3112 FROM ANLAGEN")).toDouble(), 12000.0);
    // Half a year of 20 % of 12.000.
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT AFA_EJ_BETRAG FROM ANLAGEN")).toDouble(), 1200.0);
}

// The first year's straight-line amount is booked, and so whole cents: 999,99 at 20 % for 7 months is 116,6655.
TEST_F(AssetDialog, TheFirstYearsAmountIsWholeCents)
{
    fFIBUAnlagenDetails dialog;
    newAsset(dialog);
    typeAsset(dialog,
              {"9", "Kühlschrank", "Betriebs- und Geschäftsausstattung", "01.06.2026", "999,99", "5", "linear", "7"});
    dialog.XX_Eintragen();
    dialog.XX_Speichern();
    ASSERT_FALSE(dialog.Cancel()) << lastMessage() << errorText();
    // A full year is 999,99 * 0,20 = 199,998, and 7/12 of that is 116,6655, which goes up to
    // 116,67. The exact comparison holds only if the amount is rounded before it is stored.
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT AFA_EJ_BETRAG FROM ANLAGEN")).toDouble(), 116.67);
}

TEST_F(AssetDialog, SavingRightAfterTypingStartValuesStoresTheBookValueThatFollowsFromThem)
{
    yearRow(QStringLiteral("INSERT INTO ANLAGEN (ID, INVENTARNUMMER, BEZEICHNUNG, BILANZPOSTEN, BILANZKONTO, GUVKONTO, "
                           "AFA_METHODE, ANSCHAFFUNG_AM, ANSCHAFFUNG_PREIS, AFA_EJ_MONATE, KZSCHONGEBUCHT) "
                           "VALUES (51, 3, 'Tor', 'Sachanlagen', 420, 4830, 'linear', ?, 0, 12, -1)"),
            {{conv::dateTime(QDate(2020, 3, 1))}});
    // The row went in by SQL, past the register already loaded. It has to be reloaded, and the
    // pointer that SetUp took fetched anew, before the dialog can be given the asset.
    year->Reload_Anlagenbuchhaltung();
    assets = year->Anlagen();
    fFIBUAnlagenDetails dialog;
    dialog.setReadOnly(false);
    dialog.setParentObj(assets->Item(1));
    dialog.fields().txtANSCHAFFUNGSKOSTEN0101->setText(QStringLiteral("1.000,00"));
    dialog.fields().txtAFA0101->setText(QStringLiteral("200,00"));
    // XX_Eintragen is deliberately not called first: saving alone has to derive the book value,
    // 1.000,00 - 200,00 = 800,00. With no movement in the year, the year-end figures equal those
    // of the start.
    dialog.XX_Speichern();
    ASSERT_FALSE(dialog.Cancel()) << lastMessage() << errorText();
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT BUCHWERT0101 FROM ANLAGEN")).toDouble(), 800.0);
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT BUCHWERT3112 FROM ANLAGEN")).toDouble(), 800.0);
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT AFA3112 FROM ANLAGEN")).toDouble(), 200.0);
}

TEST_F(AssetDialog, AMovementOfAnUnsavedAssetIsStoredWithTheAssetNeverUnderNoRecord)
{
    fFIBUAnlagenDetails dialog;
    const auto asset = newAsset(dialog);
    typeAsset(dialog, {"8", "Beamer", "Betriebs- und Geschäftsausstattung", "", "", "3", "linear", "12"});
    // Set before XX_Bewegung, because the script runs inside that call, on the form it opens.
    formScript = [](QDialog &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Zugang ..."));
        type(form, "txtBETRAG", QStringLiteral("450,00"));
        form.findChild<basisMultiline *>(QStringLiteral("txtGRUND"))->setText(QStringLiteral("Halterung"));
        click(form, "cmdSpeichern");
    };
    dialog.XX_Bewegung(clsFIBUANLAGENZUABGAENGEItem::Zugang);
    formScript = {};
    // Until the asset has a record of its own, the addition exists only in memory, though the
    // dialog already counts it in its totals.
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM ANLAGENZUABGAENGE")).toInt(), 0);
    EXPECT_EQ(label(dialog, "lblANSCHAFFUNGSKOSTENZUGANG"), QStringLiteral("450,00"));

    dialog.XX_Speichern();
    ASSERT_FALSE(dialog.Cancel()) << lastMessage() << errorText();
    EXPECT_EQ(
        yearScalar(QStringLiteral("SELECT COUNT(*) FROM ANLAGENZUABGAENGE WHERE ID_ANLAGE = ?"), {asset->ID()}).toInt(),
        1);
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM ANLAGENZUABGAENGE WHERE ID_ANLAGE = 0")).toInt(), 0);
    // Purchase date and price were left blank, so the typed addition is the whole cost.
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT BUCHWERT3112 FROM ANLAGEN")).toDouble(), 450.0);

    // A disposal of the saved asset is written at once, under its record.
    formScript = [](QDialog &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Abgang ..."));
        type(form, "txtBETRAG", QStringLiteral("50,00"));
        click(form, "cmdSpeichern");
    };
    // A second dialog on the same asset. newAsset would add another one to the register, so its
    // two setup calls are made here by hand.
    fFIBUAnlagenDetails again;
    again.setReadOnly(false);
    again.setParentObj(asset);
    again.XX_Bewegung(clsFIBUANLAGENZUABGAENGEItem::Abgang);
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT COUNT(*) FROM ANLAGENZUABGAENGE WHERE ID_ANLAGE = ? AND ART = 2"),
                         {asset->ID()})
                  .toInt(),
              1);
    // 450,00 added less 50,00 disposed of.
    EXPECT_EQ(again.fields().txtANSCHAFFUNGSKOSTEN3112->Text(), QStringLiteral("400,00"));
}

TEST_F(AssetDialog, TheRateFollowsTheUsefulLifeAndDecliningBalanceIsCappedAtTwentyPercent)
{
    fFIBUAnlagenDetails dialog;
    newAsset(dialog);
    const auto &f = dialog.fields();
    struct Case
    {
        const char *method, *life, *rate;
    };
    // A typed rate for the first case to keep: a useful life of 0 yields no rate and leaves the
    // field alone. That case must stay first, as each later one overwrites the field.
    f.txtAFASATZ->setText(QStringLiteral("7,00"));
    // Otherwise the rate is 100 / life: 8 years give 12,50 and 10 years 10,00. Declining balance
    // over 3 years would give 33,33 and is cut to 20,00.
    for (const Case &test : {Case{"linear", "0", "7,00"}, Case{"linear", "8", "12,50"}, Case{"degressiv", "3", "20,00"},
                             Case{"degressiv", "10", "10,00"}}) {
        f.cboAFAMETHODE->setText(QLatin1String(test.method));
        f.txtNUTZUNGSDAUER->setText(QLatin1String(test.life));
        dialog.XX_SatzAusNutzungsdauer();
        EXPECT_EQ(f.txtAFASATZ->Text(), QLatin1String(test.rate)) << test.method << " " << test.life;
    }
}

TEST_F(AssetDialog, SavingABlankAssetNamesTheInventoryNumber)
{
    fFIBUAnlagenDetails dialog;
    newAsset(dialog);
    dialog.XX_Speichern();
    EXPECT_TRUE(dialog.Cancel());
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Die Eingabe im Feld INVENTARNUMMER ist ungültig, bitte korrigieren Sie Ihre Eingabe."));
}

TEST_F(AssetDialog, AccountNumbersStayReadableBesideTheAccountsNames)
{
    fFIBUAnlagenDetails dialog;
    newAsset(dialog);
    // The dialog has to be open for its layout to give the fields their real widths.
    userinput::open(dialog);
    const auto &f = dialog.fields();
    for (const auto &[field, number, name, nameLabel] :
         {std::tuple{f.txtBILANZKONTO, "420", "Betriebs- und Geschäftsausstattung", "lblBILANZKONTOBEZ"},
          std::tuple{f.txtGUVKONTO, "4830", "Abschreibungen auf Sachanlagen", "lblGUVKONTOBEZ"}}) {
        ASSERT_TRUE(userinput::typeAndLeave(*field, QLatin1String(number)));
        QApplication::processEvents();
        EXPECT_EQ(label(dialog, nameLabel), QString::fromUtf8(name));
        const QLineEdit *input = field->textBox();
        // The yardstick is nine digits in the field's own font, more than either number typed
        // here, so a long account name beside it may not squeeze the field below that.
        EXPECT_GE(input->width(), input->fontMetrics().horizontalAdvance(QStringLiteral("999999999")))
            << number << " in " << input->width() << " px";
    }
}

TEST_F(AssetDialog, ThePurchaseIsTheFirstAdditionAndAnAdditionOfItsPriceAsksFirst)
{
    fFIBUAnlagenDetails dialog;
    const auto asset = newAsset(dialog);
    EXPECT_EQ(label(dialog, "lblAnschaffungZugang"),
              QStringLiteral("Eine Anschaffung im laufenden Buchungsjahr wird beim Speichern mit ihrem "
                             "Anschaffungsbetrag als erster Zugang eingetragen."));
    typeAsset(dialog, {"9", "Rasentraktor", "Betriebs- und Geschäftsausstattung", "01.03.2026", "12.000,00", "5",
                       "linear", "10"});
    const QString question = QStringLiteral("Der Anschaffungsbetrag von 12.000,00 wird beim Speichern der Anlage schon "
                                            "als erster Zugang eingetragen. Soll dieser Zugang trotzdem zusätzlich "
                                            "eingetragen werden?");
    // The cases build on one another, as they share one asset: additions is the running total.
    // 500,00 differs from the price and raises no question; 12.000,00 equals it, and only a yes
    // adds it.
    const struct
    {
        const char *amount;
        int answer; // 0: no question expected
        qint32 additions;
    } cases[] = {{"500,00", 0, 1}, {"12.000,00", platform::vbNo, 1}, {"12.000,00", platform::vbYes, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " " + std::to_string(c.answer));
        messages.clear();
        answers.clear();
        // An answer is queued only where a question is due, and the messages are cleared, so
        // lastMessage() is empty when nothing was asked.
        if (c.answer)
            answers.push_back(c.answer);
        bool stayedOpen = false;
        formScript = [&c, &stayedOpen](QDialog &form) {
            type(form, "txtBETRAG", QLatin1String(c.amount));
            click(form, "cmdSpeichern");
            stayedOpen = static_cast<forms::EditDialog &>(form).Cancel();
            // After a no the form stays open with its entry. The script has to close it, or
            // XX_Bewegung would not return.
            if (stayedOpen)
                click(form, "cmdAbbrechen");
        };
        dialog.XX_Bewegung(clsFIBUANLAGENZUABGAENGEItem::Zugang);
        EXPECT_EQ(lastMessage(), c.answer ? question : QString());
        EXPECT_EQ(stayedOpen, c.answer == platform::vbNo);
        EXPECT_EQ(asset->Zugaenge()->CountAll(), c.additions);
    }
    // The script holds references to variables of the loop, which are gone by now.
    formScript = {};
    dialog.XX_Speichern();
    ASSERT_FALSE(dialog.Cancel()) << lastMessage() << errorText();
    // The purchase itself, and the two additions typed besides it.
    EXPECT_EQ(
        yearScalar(QStringLiteral("SELECT COUNT(*) FROM ANLAGENZUABGAENGE WHERE ID_ANLAGE = ?"), {asset->ID()}).toInt(),
        3);
    // The purchase of 12.000,00 plus the additions of 500,00 and 12.000,00; the one answered with
    // no is not in it.
    EXPECT_EQ(yearScalar(QStringLiteral("SELECT ANSCHAFFUNGSKOSTEN3112 FROM ANLAGEN")).toDouble(), 24500.0);
}
