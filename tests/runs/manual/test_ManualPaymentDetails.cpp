// The details of one manual debit or transfer: defaults, the member chosen by number or name, the computed
// discount and due date, the purpose lines, the save into the entry and the read-only entry of a bank file.

#include "ManualPaymentsFixture.h"

#include "controls/basisTextbox.h"
#include "platform/DataGrid.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {

using runs::manual::fManuelleLastschriftenDetails;

QString manualDetailsText(const fManuelleLastschriftenDetails &d, const char *name)
{
    return d.findChild<basisTextbox *>(QLatin1String(name))->Text();
}

void manualDetailsType(fManuelleLastschriftenDetails &d, const char *name, const QString &text, bool leave = true)
{
    auto *box = d.findChild<basisTextbox *>(QLatin1String(name));
    box->setText(text);
    bool cancel = false;
    if (leave)
        Q_EMIT box->MyValidate(cancel);
}

} // namespace

TEST_F(ManualPaymentsFixture, DetailsRules)
{
    storeEntry(7, clsMANUELLE_LSTItem::Lastschrift, 2, QStringLiteral("50010517"), QStringLiteral("4711"), 80, 0,
               {QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")});
    execute(QStringLiteral("UPDATE MANUELLE_LST SET RECH_FAELLIG_TAGE = 0 WHERE ID = 7"));
    storeEntry(8, clsMANUELLE_LSTItem::Lastschrift, 1, QStringLiteral("50010517"), QStringLiteral("98765"), 10, 0,
               {QStringLiteral("Alt")}, true);
    const auto list = listOf(clsMANUELLE_LSTItem::Lastschrift);
    const struct
    {
        const char *name;
        qint32 position; // 0: a new entry
        std::function<void(fManuelleLastschriftenDetails &)> act;
        std::map<const char *, QString> shown;
    } cases[] = {
        {"a new entry",
         0,
         nullptr,
         {{"txtRECHNUNGS_DATUM", "13.12.2026"},
          {"txtRECHNUNGS_BETRAG", "0,00"},
          {"txtSKONTO_PROZENT", "0,00"},
          {"txtSKONTO_BETRAG", "0,00"},
          {"txtRECH_FAELLIG_TAGE", "14"},
          {"txtSKONTO_FAELLIG_TAGE", ""}}},
        {"stored with 0 net days",
         1,
         nullptr,
         {{"txtRECH_FAELLIG_TAGE", "14"},
          {"txtMitgliedsnummer", "102"},
          {"txtNAME", "Adam, Carl"},
          {"txtBANKNAME", "Bank 50010517"},
          {"txtRECHNUNGS_BETRAG", "80,00"}}},
        {"member by number",
         0,
         [](auto &d) { manualDetailsType(d, "txtMitgliedsnummer", QStringLiteral("101")); },
         {{"txtNAME", "Berg, Dora"},
          {"txtKONTONUMMER", "98765"},
          {"txtBLZ", "50010517"},
          {"txtBANKNAME", "Bank 50010517"}}},
        {"member number emptied keeps the member",
         0,
         [](auto &d) {
             manualDetailsType(d, "txtMitgliedsnummer", QStringLiteral("101"));
             manualDetailsType(d, "txtMitgliedsnummer", QString());
         },
         {{"txtNAME", "Berg, Dora"}, {"txtKONTONUMMER", "98765"}}},
        {"bank name from the bank code",
         0,
         [](auto &d) { manualDetailsType(d, "txtBLZ", QStringLiteral("37050198")); },
         {{"txtBANKNAME", "Bank 37050198"}}},
        {"a bank code with an apostrophe is looked up as it stands",
         0,
         [](auto &d) { manualDetailsType(d, "txtBLZ", QStringLiteral("1' OR BLZ <> '")); },
         {{"txtBANKNAME", ""}}},
        {"discount and purposes",
         0,
         [](auto &d) {
             manualDetailsType(d, "txtRECHNUNGS_NR", QStringLiteral("R-7"), false);
             manualDetailsType(d, "txtRECHNUNGS_BETRAG", QStringLiteral("100,00"), false);
             manualDetailsType(d, "txtSKONTO_PROZENT", QStringLiteral("2,00"));
             d.cmdVerwendungszweck_Click();
         },
         {{"txtSKONTO_BETRAG", "2,00"},
          {"txtVZ1", "Re.-Nr. R-7"},
          {"txtVZ2", "Re.-Datum 13.12.2026"},
          {"txtVZ3", "abzgl. Skonto 2,00"}}},
        {"purposes without discount keep line 3",
         1,
         [](auto &d) { d.cmdVerwendungszweck_Click(); },
         {{"txtVZ1", "Re.-Nr. 7"}, {"txtVZ2", "Re.-Datum 01.12.2026"}, {"txtVZ3", "Drei"}}},
        {"net due date only when its days are left",
         1,
         [](auto &d) {
             manualDetailsType(d, "txtRECHNUNGS_DATUM", QStringLiteral("05.12.2026"), false);
             manualDetailsType(d, "txtRECH_FAELLIG_TAGE", QStringLiteral("10"));
         },
         {{"txtRECH_FAELLIG_DATUM", "15.12.2026"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto entry = c.position > 0 ? list->Item(c.position) : list->Add(pattern::StatusNew);
        fManuelleLastschriftenDetails details;
        details.setParentObj(entry);
        if (c.act)
            c.act(details);
        for (const auto &[field, text] : c.shown)
            EXPECT_EQ(manualDetailsText(details, field), text) << field;
        details.XX_Abbrechen();
        if (c.position == 0 && list->CountAll() > 2)
            list->Remove(list->CountAll());
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ManualPaymentsFixture, DetailsRefuseAnUnknownMemberNumber)
{
    const auto list = listOf(clsMANUELLE_LSTItem::Lastschrift);
    fManuelleLastschriftenDetails details;
    details.setParentObj(list->Add(pattern::StatusNew));
    auto *box = details.findChild<basisTextbox *>(QStringLiteral("txtMitgliedsnummer"));
    box->setText(QStringLiteral("999"));
    bool cancel = false;
    Q_EMIT box->MyValidate(cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Die Mitgliedsnummer ist nicht gültig, bitte korrigieren Sie Ihre Eingabe."));
    EXPECT_EQ(details.chosenAddress(), 0);
}

TEST_F(ManualPaymentsFixture, AnEntryOfABankFileIsShownOnly)
{
    storeEntry(8, clsMANUELLE_LSTItem::Lastschrift, 1, QStringLiteral("50010517"), QStringLiteral("98765"), 10, 0,
               {QStringLiteral("Alt")}, true);
    fManuelleLastschriftenDetails details;
    details.setParentObj(listOf(clsMANUELLE_LSTItem::Lastschrift)->Item(1));
    EXPECT_FALSE(details.findChild<QPushButton *>(QStringLiteral("cmdSpeichern"))->isEnabled());
    EXPECT_FALSE(details.findChild<QPushButton *>(QStringLiteral("cmdVerwendungszweck"))->isEnabled());
    EXPECT_TRUE(details.findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->isEnabled());
    for (const char *name : {"txtMitgliedsnummer", "txtNAME", "txtRECHNUNGS_BETRAG", "txtVZ1"})
        EXPECT_TRUE(details.findChild<basisTextbox *>(QLatin1String(name))->ReadOnly()) << name;
    EXPECT_EQ(manualDetailsText(details, "txtBEZAHLT_DATUM"), QStringLiteral("30.11.2026"));
}

TEST_F(ManualPaymentsFixture, ANewEntryIsSavedOrLeavesTheList)
{
    auto &list = openList(clsMANUELLE_LSTItem::Ueberweisung);
    // Cancelled: the entry leaves the list again.
    detailsScript = [](fManuelleLastschriftenDetails &d) {
        manualDetailsType(d, "txtMitgliedsnummer", QStringLiteral("101"));
        d.findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->click();
    };
    list.cmdNeuanlage_Click();
    EXPECT_EQ(detailsCaption, QStringLiteral("Überweisungen anlegen"));
    EXPECT_EQ(list.ParentObj()->CountAll(), 0);
    EXPECT_EQ(list.Grid()->RowCount(), 0);

    detailsScript = [](fManuelleLastschriftenDetails &d) {
        manualDetailsType(d, "txtMitgliedsnummer", QStringLiteral("101"));
        manualDetailsType(d, "txtRECHNUNGS_BETRAG", QStringLiteral("25,50"), false);
        d.findChild<QPushButton *>(QStringLiteral("cmdSpeichern"))->click();
    };
    list.cmdNeuanlage_Click();
    EXPECT_EQ(errors.Count(), 0) << errorText();
    QCoreApplication::processEvents(); // the list follows the stored entry once control is back
    ASSERT_EQ(list.ParentObj()->CountAll(), 1);
    EXPECT_EQ(list.Grid()->RowCount(), 1);
    EXPECT_EQ(list.Grid()->CellText(1, QStringLiteral("NAME")), QStringLiteral("Berg, Dora"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ART || '|' || ADR_INR || '|' || BLZ || '|' || KONTO_NR || '|' || BANKNAME "
                                    "|| '|' || RECH_FAELLIG_TAGE || '|' || RECHNUNGS_BETRAG FROM MANUELLE_LST"))
                  .toString(),
              QStringLiteral("1|1|50010517|98765|Bank 50010517|14|25.5"));
}
