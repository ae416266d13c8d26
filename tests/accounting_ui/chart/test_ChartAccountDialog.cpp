// The account dialog: its checks one message at a time with the cursor in the field named, the number typed only
// for a new account, the account kind that opens or locks the budgets, budgets typed with the user's commercial
// comma, Enter moving on through the fields, the booking figures of the account by the one balance rule, and the
// rubrics of the four evaluations.
#include "ChartFixture.h"
#include "UserInput.h"

#include "accounting/chart/bapiFIBUKontenrahmenDetails.h"
#include "accounting/chart/bapiFIBUKontenrahmenDetails2.h"
#include "accounting/chart/bapiFIBUKontenrahmenDetails3.h"
#include "accounting/chart/fFIBUKontenrahmenDetails.h"
#include "controls/basisCheckbox.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "WriteCheck.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using accounting::chart::fFIBUKontenrahmenDetails;

// Helpers for driving the account dialog as a user would. The tests reach its pages through
// details(), figures() and rubrics(), and check what was saved with stored(), not with the
// dialog's own fields.
class ChartAccountDialog : public ChartFixture
{
protected:
    // The account and the write mode are set before the dialog is opened. The caller owns the
    // dialog, and references taken from its fields() must not be used after it is gone.
    std::unique_ptr<fFIBUKontenrahmenDetails> openOn(const std::shared_ptr<clsFIBUKONTENItem> &account)
    {
        auto dialog = std::make_unique<fFIBUKontenrahmenDetails>();
        dialog->setParentObj(account);
        dialog->setReadOnly(false);
        userinput::open(*dialog);
        return dialog;
    }
    // Asks the year for its chart on each call, so after a save or a reload the account comes from
    // the chart as it then stands. The number is looked up as text in the NR property.
    std::shared_ptr<clsFIBUKONTENItem> accountOf(qint32 nr)
    {
        const auto chart = previous->Kontenrahmen();
        return chart->Item(chart->GetPosByValue(QString::number(nr), clsFIBUKONTENItem::Prop::NR, true));
    }
    // A field wraps an inner text box or combo box that takes the keyboard, so the check is
    // whether the focused widget lies inside the field. With no focused widget the answer is
    // false.
    static bool hasFocus(QWidget *field) { return field->isAncestorOf(QApplication::focusWidget()); }
    // The kind chosen as the user chooses it: clicked into the list and stepped with the arrow keys.
    static void chooseKind(basisTextbox &field, const QString &kind)
    {
        QComboBox *list = field.comboBox();
        ASSERT_TRUE(userinput::clickAtCentre(*list));
        const int wanted = list->findText(kind);
        // findText gives -1 for an unknown kind, an index the arrow keys cannot reach, so the loop
        // below would never end.
        ASSERT_GE(wanted, 0);
        while (list->currentIndex() != wanted)
            QTest::keyClick(list, list->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    }
};

// Saves the same dialog four times, mending one fault after each refusal: no number, no name, a
// number already taken, and then a valid account.
TEST_F(ChartAccountDialog, ChecksOneMessageAtATimeWithTheCursorInItsFieldAndSavesANewAccount)
{
    const auto account = previous->Kontenrahmen()->Add(pattern::StatusNew);
    // Counted after Add, so the new account is already included. The count after saving must
    // therefore be equal, not one higher.
    const qint32 before = previous->Kontenrahmen()->CountAll();
    auto dialog = openOn(account);
    const auto &f = dialog->details()->fields();
    EXPECT_FALSE(f.txtKontonummer->ReadOnly()) << "ein neues Konto nimmt eine Nummer";

    ASSERT_TRUE(userinput::clickButton(*dialog, "cmdSpeichern"));
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Das Feld KONTONUMMER ist ein Mussfeld, bitte korrigieren Sie Ihre Eingabe."));
    EXPECT_TRUE(hasFocus(f.txtKontonummer));
    // 1200 is already in the chart, yet the next save complains about the empty name: both
    // mandatory fields are checked before the number is compared with the others.
    ASSERT_TRUE(userinput::typeAndLeave(*f.txtKontonummer, QStringLiteral("1200")));
    ASSERT_TRUE(userinput::clickButton(*dialog, "cmdSpeichern"));
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Das Feld KONTONAME ist ein Mussfeld, bitte korrigieren Sie Ihre Eingabe."));
    EXPECT_TRUE(hasFocus(f.txtKontoname));
    ASSERT_TRUE(userinput::typeAndLeave(*f.txtKontoname, QStringLiteral("Sparkasse")));
    ASSERT_TRUE(userinput::clickButton(*dialog, "cmdSpeichern"));
    EXPECT_EQ(lastMessage(), QStringLiteral("Diese Kontonummer [1200] ist bereits vergeben."));
    EXPECT_TRUE(hasFocus(f.txtKontonummer));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(f.txtKontoname->Text(), QStringLiteral("Sparkasse")) << "die Eingabe bleibt";

    ASSERT_TRUE(userinput::typeAndLeave(*f.txtKontonummer, QStringLiteral("1210")));
    ASSERT_TRUE(userinput::clickButton(*dialog, "cmdSpeichern"));
    EXPECT_FALSE(dialog->Cancel());
    EXPECT_EQ(stored(QStringLiteral("SELECT NAME FROM KONTEN WHERE NR = 1210")).toString(),
              QStringLiteral("Sparkasse"));
    // The test never touches the kind, so 1 is what a new account stores when the kind is left as
    // the dialog shows it.
    EXPECT_EQ(stored(QStringLiteral("SELECT BIL_GUV FROM KONTEN WHERE NR = 1210")).toInt(), 1);
    EXPECT_EQ(errors.Count(), 0) << errorText();
    // The year reads its chart again for the next screen.
    EXPECT_EQ(previous->Kontenrahmen()->CountAll(), before);
    EXPECT_TRUE(accountOf(1210));
}

TEST_F(ChartAccountDialog, CancellingANewAccountTakesItOutOfTheChartAgain)
{
    const auto chart = previous->Kontenrahmen();
    // Unlike in the saving test, this count is taken before Add, so it must be reached again once
    // the cancelled account is gone.
    const qint32 before = chart->CountAll();
    auto dialog = openOn(chart->Add(pattern::StatusNew));
    ASSERT_TRUE(userinput::clickButton(*dialog, "cmdAbbrechen"));
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(chart->CountAll(), before);
    // Cancelling an untouched new account asks no question.
    EXPECT_TRUE(messages.empty());
}

// Takes a balance sheet account to the profit and loss kind and back, because each direction has
// its own effect on the budgets and the cost centre.
TEST_F(ChartAccountDialog, TheKindOpensOrLocksTheBudgetsAndAStoredNumberCannotBeTyped)
{
    auto dialog = openOn(accountOf(1200));
    const auto &f = dialog->details()->fields();
    EXPECT_TRUE(f.txtKontonummer->ReadOnly());
    EXPECT_EQ(f.txtKontoart->comboBox()->currentText(), QStringLiteral("Vermögenskonto (Bilanz)"));
    EXPECT_TRUE(f.txtEtatlfdJahr->ReadOnly());
    EXPECT_EQ(f.txtEtatlfdJahr->Caption(), QStringLiteral("Etat 2025"));
    EXPECT_EQ(f.txtEtatkomJahr->Caption(), QStringLiteral("Etat 2026"));

    chooseKind(*f.txtKontoart, QStringLiteral("Erfolgskonto (GuV)"));
    EXPECT_FALSE(f.txtEtatlfdJahr->ReadOnly());
    EXPECT_FALSE(f.txtEtatkomJahr->ReadOnly());
    EXPECT_EQ(f.chkKZKOSTENSTELLE->Value(), QStringLiteral("1"));
    EXPECT_FALSE(f.txtKostenstelle->ReadOnly());
    // Fills the cost centre by code so that there is something to clear when the kind goes back.
    // Afterwards the text must be empty and the second caption "0", not empty.
    f.txtKostenstelle->setCaption2(QStringLiteral("5"));
    f.txtKostenstelle->setText(QStringLiteral("Jugend"));

    chooseKind(*f.txtKontoart, QStringLiteral("Vermögenskonto (Bilanz)"));
    EXPECT_TRUE(f.txtEtatlfdJahr->ReadOnly());
    EXPECT_EQ(f.chkKZKOSTENSTELLE->Value(), QStringLiteral("0"));
    EXPECT_TRUE(f.txtKostenstelle->Text().isEmpty());
    EXPECT_EQ(f.txtKostenstelle->Caption2(), QStringLiteral("0"));
}

TEST_F(ChartAccountDialog, ShowingAnAccountKeepsItsCostSwitchesAndSavingUnchangedStoresThemAsTheyWere)
{
    // Choosing a kind by hand sets the cost centre switch to 1 for profit and loss and to 0 for
    // the balance sheet. The first and third rows store the opposite, so they fail if merely
    // showing the account runs that same step. The other two rows vary the cost unit switch.
    const struct
    {
        qint32 nr;
        bool costCentre, costUnit;
    } cases[] = {{1200, true, false}, {1200, false, true}, {8400, false, false}, {8400, true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.nr << " Kostenstelle " << c.costCentre << " Kostenträger " << c.costUnit);
        {
            // The inner block ends this object before the dialog opens, so the dialog's own save
            // runs outside it.
            const writecheck::TestWrites planted("an account's cost switches set by hand");
            ASSERT_TRUE(year().ExecuteSQL(
                QStringLiteral("UPDATE KONTEN SET KZKOSTENSTELLE = ?, KZKOSTENTRAEGER = ? WHERE NR = ?"),
                {c.costCentre, c.costUnit, c.nr}, QStringLiteral("Test"), QStringLiteral("switches")));
        }
        // The switches were changed by statement, so the chart is read again before the dialog
        // takes its account from it.
        previous->Reload_Kontenrahmen();
        auto dialog = openOn(accountOf(c.nr));
        const auto &f = dialog->details()->fields();
        EXPECT_EQ(f.chkKZKOSTENSTELLE->Value(), QLatin1String(c.costCentre ? "1" : "0"));
        EXPECT_EQ(f.chkKZKOSTENTRAEGER->Value(), QLatin1String(c.costUnit ? "1" : "0"));
        EXPECT_EQ(f.txtEtatlfdJahr->ReadOnly(), c.nr == 1200) << "the kind shown locks or opens the budgets";
        // Nothing was edited, so this save must write back both switches exactly as planted.
        ASSERT_TRUE(userinput::clickButton(*dialog, "cmdSpeichern"));
        ASSERT_EQ(dialog->result(), QDialog::Accepted) << lastMessage().toStdString();
        EXPECT_EQ(stored(QStringLiteral("SELECT KZKOSTENSTELLE FROM KONTEN WHERE NR = ?"), {c.nr}).toBool(),
                  c.costCentre);
        EXPECT_EQ(stored(QStringLiteral("SELECT KZKOSTENTRAEGER FROM KONTEN WHERE NR = ?"), {c.nr}).toBool(),
                  c.costUnit);
    }
}

TEST_F(ChartAccountDialog, BudgetsAreReadWithTheUsersCommercialCommaAndEnterMovesOn)
{
    auto dialog = openOn(accountOf(8400));
    const auto &f = dialog->details()->fields();
    ASSERT_FALSE(f.txtEtatkomJahr->ReadOnly());
    // Without the option the digits are whole units: 1234 becomes 1.234,00.
    ASSERT_TRUE(userinput::typeAndLeave(*f.txtEtatkomJahr, QStringLiteral("1234")));
    EXPECT_EQ(f.txtEtatkomJahr->Text(), QStringLiteral("1.234,00"));

    // The option is the user's: a dialog opened after it was switched on reads amounts with it.
    dialog->XX_Abbrechen();
    user->setKZKAUFMAENNISCHESKOMMA(true);
    user->Apply();
    // The assignment destroys the first dialog, and f refers into it, so only g may be used from
    // here on.
    dialog = openOn(accountOf(8400));
    const auto &g = dialog->details()->fields();
    ASSERT_TRUE(userinput::typeAndLeave(*g.txtEtatkomJahr, QStringLiteral("1234")));
    // With the option the last two digits are the decimals: 1234 reads as 12,34, and a lone 5
    // below is padded to 0,05.
    EXPECT_EQ(g.txtEtatkomJahr->Text(), QStringLiteral("12,34"));
    ASSERT_TRUE(userinput::typeAndLeave(*g.txtEtatlfdJahr, QStringLiteral("5")));
    EXPECT_EQ(g.txtEtatlfdJahr->Text(), QStringLiteral("0,05"));

    // Enter goes from the name to the kind and on to the budgets.
    ASSERT_TRUE(userinput::pressKey(*g.txtKontoname->textBox(), Qt::Key_Return));
    EXPECT_TRUE(hasFocus(g.txtKontoart));

    ASSERT_TRUE(userinput::clickButton(*dialog, "cmdSpeichern"));
    EXPECT_FALSE(dialog->Cancel());
    // The table must hold the amount as read, 12.34 and not 1234, which shows that the option
    // affects the stored value and not just the display.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT ETATKOMJAHR FROM KONTEN WHERE NR = 8400")).toDouble(), 12.34);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT ETATLFTJAHR FROM KONTEN WHERE NR = 8400")).toDouble(), 0.05);
}

// The field takes one comma only; more than two places after it the commercial comma cannot read.
TEST_F(ChartAccountDialog, ABudgetThatIsNoAmountSaysWhatIsWrongWithItAndIsNotSaved)
{
    // The option is switched on before the dialog opens, since a dialog reads amounts by the
    // setting it was opened with.
    user->setKZKAUFMAENNISCHESKOMMA(true);
    user->Apply();
    auto dialog = openOn(accountOf(8400));
    basisTextbox &budget = *dialog->details()->fields().txtEtatkomJahr;
    ASSERT_TRUE(userinput::typeAndLeave(budget, QStringLiteral("10,005")));
    // Lets pending events run before the messages are counted, so one that is shown only after the
    // field was left is included.
    QApplication::processEvents();
    const QString refusal = QStringLiteral("Der Betrag „10,005“ hat mehr als zwei Stellen nach dem Komma. Bitte "
                                           "korrigieren Sie Ihre Eingabe.");
    // Leaving the field must complain exactly once, although the cursor is sent back into it.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().text, refusal);
    EXPECT_TRUE(hasFocus(&budget));
    // The refused text stays as typed, neither rounded nor reformatted, so the user can correct
    // it.
    EXPECT_EQ(budget.Text(), QStringLiteral("10,005"));
    // "Speichern" stops at it too: the stored budget stays.
    dialog->XX_Speichern();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(lastMessage(), refusal);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SELECT ETATKOMJAHR FROM KONTEN WHERE NR = 8400")).toDouble(), 0.0);
}

TEST_F(ChartAccountDialog, TheBookingFiguresCountPostedBookingsByTheBalanceRule)
{
    // The bookings must exist before the dialog is opened, because the figures are read from the
    // labels without any refresh in between.
    bookTheYear();
    auto dialog = openOn(accountOf(1200));
    const auto *figures = dialog->figures();
    // Opening 500,00 from 9000; a sale of 119,00 on the debit side, an expense of 59,50 and the cash taken of 200,00
    // on the credit side; the unposted sale of 1.000,00 does not count.
    EXPECT_EQ(figures->lblEBWert->text(), QStringLiteral("500,00 S"));
    // The yearly turnover leaves out the opening balance: 119,00 and not 619,00. The credit side
    // is 59,50 + 200,00 = 259,50.
    EXPECT_EQ(figures->lblJVZS->text(), QStringLiteral("119,00"));
    EXPECT_EQ(figures->lblJVZH->text(), QStringLiteral("259,50"));
    // 500,00 + 119,00 - 259,50 = 359,50, left on the debit side, which the S marks. Counting the
    // unposted sale would give 1.359,50.
    EXPECT_EQ(figures->lblSaldo->text(), QStringLiteral("359,50 S"));

    // The same expense took 59,50 from 1200. Of that, 50,00 is shown here and the remaining 9,50
    // is the input tax.
    auto expense = openOn(accountOf(4900));
    // The expense account carries the net amount; its input tax stands on 1576.
    EXPECT_EQ(expense->figures()->lblSaldo->text(), QStringLiteral("50,00 S"));
}

TEST_F(ChartAccountDialog, OneRubricForAllAreasTakesTheBudgetAndPlanRubricsOfTheSameKeyAndAnEmptiedRubricIsNone)
{
    // One rubric for each of the four areas, told apart by art. The keys differ only in the digit
    // before the point and share the 77 after it, which is how rubrics of different areas can be
    // matched. Each ID is different, so the final comparison shows which rubric landed in which
    // column.
    const struct
    {
        qint32 id;
        qint32 art;
        const char *key;
        const char *name;
    } rubrics[] = {{70001, 1, "1.77", "Vereinsheim"},
                   {70002, 2, "2.77", "Vereinsheim BWA"},
                   {70003, 3, "3.77", "Vereinsheim Haushalt"},
                   {70004, 4, "4.77", "Vereinsheim Plan"}};
    for (const auto &r : rubrics) {
        const writecheck::TestWrites planted("rubrics planted by statement");
        ASSERT_TRUE(year().ExecuteSQL(
            QStringLiteral("INSERT INTO AUSWERTUNGSGRUPPEN (ID, ART, KEY, NAME, TYP) VALUES (?, ?, ?, ?, 2)"),
            {r.id, r.art, QLatin1String(r.key), QString::fromUtf8(r.name)}, QStringLiteral("Test"),
            QStringLiteral("rubrics")));
    }
    {
        const writecheck::TestWrites planted("an account linked to rubrics by hand");
        // Only two of the four links are planted. The budget and plan rubrics can then reach the
        // account only through the switch for all areas.
        ASSERT_TRUE(
            year().ExecuteSQL(QStringLiteral("UPDATE KONTEN SET ID_GUV = 70001, ID_BWA = 70002 WHERE NR = 8400"), {},
                              QStringLiteral("Test"), QStringLiteral("rubrics")));
    }
    previous->Reload_Kontenrahmen();
    auto dialog = openOn(accountOf(8400));
    const auto &f = dialog->rubrics()->fields();
    EXPECT_EQ(f.txtGUV->Text(), QStringLiteral("Vereinsheim"));
    // Locks the budget and plan fields, which now follow the first rubric, while the BWA field
    // stays open for its own entry.
    f.chkAlleGleich->setValue(QStringLiteral("1"));
    EXPECT_TRUE(f.txtHAUSHALT->ReadOnly());
    EXPECT_TRUE(f.txtPLANIST->ReadOnly());
    EXPECT_FALSE(f.txtBWA->ReadOnly());
    // Brings the rubrics page to the front, so that the typing below reaches a visible field.
    dialog->tabs()->setCurrentIndex(1);
    ASSERT_TRUE(userinput::typeAndLeave(*f.txtBWA, QString()));

    ASSERT_TRUE(userinput::clickButton(*dialog, "cmdSpeichern"));
    ASSERT_EQ(dialog->result(), QDialog::Accepted) << lastMessage().toStdString();
    // The local name hides the fixture's method, hence this->. Joining the four IDs with a bar
    // lets one comparison cover them all.
    const QString stored = this->stored(QStringLiteral("SELECT ID_GUV & '|' & ID_BWA & '|' & ID_HAUSHALT & '|' & "
                                                       "ID_PLANIST FROM KONTEN WHERE NR = 8400"))
                               .toString();
    // 70001 stays as linked, the emptied 70002 becomes 0, and from key 1.77 the switch finds 3.77
    // (70003) and 4.77 (70004).
    EXPECT_EQ(stored, QStringLiteral("70001|0|70003|70004"));
}
