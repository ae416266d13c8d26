/*
 * Checks booking templates from entry to use: a template must have a text, is found by part of
 * that text, can be copied within its list, and supplies the values of a booking. The tests save
 * templates in the year the balance fixture calls previous, then search its list by position. The
 * last test fills a booking from the template found, saves it through its batch, and reads both
 * the booking and the account balance back.
 */
#include "FibuBalanceFixture.h"

#include "fibu/posting/clsFIBUBUCHUNGSVORLAGEN.h"

// Booking templates of a fiscal year and a booking made from one.
class FibuTemplates : public FibuBalances
{
protected:
    // Saves at once and returns the item even if the save failed, so callers check the error count
    // after their group of calls.
    std::shared_ptr<clsFIBUBUCHUNGSVORLAGENItem> stored(const QString &text, double betrag, qint32 habenkonto,
                                                        qint32 nrSteuer = 0, const QString &kostenstelle = QString())
    {
        auto item = previous->Buchungstexte()->Add(pattern::StatusNew);
        item->setBUCHTEXT(text);
        item->setBETRAG(betrag);
        item->setHABENKONTO(habenkonto);
        item->setNR_STEUER(nrSteuer);
        item->setKOSTENSTELLE1(kostenstelle);
        item->Apply();
        return item;
    }
};

TEST_F(FibuTemplates, ATemplateNeedsItsTextAndIsFoundByAPartOfIt)
{
    auto empty = previous->Buchungstexte()->Add(pattern::StatusNew);
    const ValCollectionPtr messages = empty->Validate();
    ASSERT_EQ(messages->size(), 1);
    EXPECT_EQ(messages->at(0).Beschreibung,
              QStringLiteral("Das Feld BUCHUNGSTEXT ist ein Pflichtfeld, bitte korrigieren Sie Ihre Eingabe"));
    EXPECT_EQ(messages->at(0).KEY, QStringLiteral("BUCHTEXT"));
    EXPECT_EQ(messages->at(0).ART, vartMussfeld);
    empty->Apply();
    // An ID of 0 means the row was never written: Apply() on an invalid template stores nothing.
    // It adds nothing to the error collection either, which is still empty further down.
    EXPECT_EQ(empty->ID(), 0);
    previous->Buchungstexte()->Remove(empty->ColIndex());

    stored(QStringLiteral("Mitgliedsbeitrag Jugend"), 60, 8400);
    stored(QStringLiteral("Hallenmiete"), -250, 4900);
    stored(QStringLiteral("Beitrag Erwachsene"), 120, 8400);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The list fetched after this holds the texts sorted, not as saved: Beitrag Erwachsene,
    // Hallenmiete, Mitgliedsbeitrag Jugend. "BEITRAG" fits the first and the third, and the first
    // wins.
    previous->Terminate();
    auto templates = previous->Buchungstexte();
    ASSERT_EQ(templates->CountAll(), 3);
    // In the order of their texts: the first whose text holds the value, in any case.
    EXPECT_EQ(
        templates->Item(templates->GetPosByValue(QStringLiteral("BEITRAG"), QStringLiteral("BUCHTEXT")))->BUCHTEXT(),
        QStringLiteral("Beitrag Erwachsene"));
    EXPECT_EQ(templates->GetPosByValue(QStringLiteral("miete"), QStringLiteral("BUCHTEXT")), 2);
    // Positions start at 1, so 0 is free to mean that no text matches. Check for it before passing
    // the result to Item().
    EXPECT_EQ(templates->GetPosByValue(QStringLiteral("Spende"), QStringLiteral("BUCHTEXT")), 0);

    // A copy into the same list is a new template with the same values, saved as a second row.
    auto copy = std::static_pointer_cast<clsFIBUBUCHUNGSVORLAGENItem>(templates->CreateCopy(templates.get(), 2));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Status(), pattern::StatusNew);
    EXPECT_EQ(copy->ID(), 0);
    EXPECT_EQ(copy->BUCHTEXT(), QStringLiteral("Hallenmiete"));
    EXPECT_EQ(copy->BETRAG(), -250);
    copy->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The copy got an ID of its own on saving, so the template it came from was not overwritten.
    EXPECT_GT(copy->ID(), templates->Item(2)->ID());
}

TEST_F(FibuTemplates, ABookingIsMadeFromTheTemplateChosenByItsText)
{
    // Key 1 must exist before the template that names it is asked for its rate. The template
    // without a key, number 0, answers 0 percent.
    auto key = outputTax(*previous, 1);
    stored(QStringLiteral("Hallenmiete"), -250, 4900);
    auto sale = stored(QStringLiteral("Verkauf Trikots"), 119, 8400, 1, QStringLiteral("5"));
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(sale->SteuerschluesselProzent(), 19);
    EXPECT_EQ(previous->Buchungstexte()->Item(1)->SteuerschluesselProzent(), 0);

    // The entry finds the template by the text chosen and takes its amount, contra account, tax key and cost centre;
    // a positive amount debits the entry's account.
    auto templates = previous->Buchungstexte();
    auto chosen = templates->Item(templates->GetPosByValue(QStringLiteral("trikots"), QStringLiteral("BUCHTEXT")));
    ASSERT_TRUE(chosen);
    auto target = batch(*previous, 1);
    auto booking = target->Buchungen()->Add(pattern::StatusNew);
    // A template keeps the side in the sign of its amount, whereas the booking keeps it in
    // HABEN_SOLL and takes the amount without sign.
    const money::Amount gross = euro(chosen->BETRAG()).abs();
    // At 19 percent, 119.00 gross contains 19.00 tax, which leaves the 100.00 net set as
    // BETRAGHABEN below.
    const money::Amount tax = key->Aufteilung(gross).tax;
    booking->setBELEG_DAT(fibuDay(2025, 6, 1));
    booking->setBUCHTEXT(chosen->BUCHTEXT());
    booking->setKONTO(1200);
    booking->setGEGENKONTO(chosen->HABENKONTO());
    booking->setHABEN_SOLL(chosen->BETRAG() >= 0 ? QStringLiteral("S") : QStringLiteral("H"));
    booking->setNR_STEUER(chosen->NR_STEUER());
    booking->setSTEUERKONTO(1776);
    booking->setBETRAGSOLL(gross.toDouble());
    booking->setBETRAGHABEN((gross - tax).toDouble());
    booking->setSTEUERBETRAG(tax.toDouble());
    // The cost centre is text in the template and a number in the booking; toInt() turns an empty
    // text into 0.
    booking->setnr_kostenstelle2(chosen->KOSTENSTELLE1().toInt());
    booking->setLFD_NR(target->Buchungen()->GetlfdBelegnummer(target->ID()));
    // The booking is not saved by itself: Apply() on the batch writes it too, as the reread below
    // shows.
    target->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(target->SteuerUmsatz(1), euro(100.00));

    auto reread = previous->Stapel(true)->Item(1)->Buchungen()->Item(1);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->BUCHTEXT(), QStringLiteral("Verkauf Trikots"));
    EXPECT_EQ(reread->GEGENKONTO(), 8400);
    EXPECT_EQ(reread->HABEN_SOLL(), QStringLiteral("S"));
    EXPECT_EQ(euro(reread->BETRAGHABEN()), euro(100.00));
    EXPECT_EQ(euro(reread->STEUERBETRAG()), euro(19.00));
    EXPECT_EQ(reread->nr_kostenstelle2(), 5);
    EXPECT_EQ(reread->NR_STEUER(), 1);
    // The booking's batch number was not set above, yet it comes back as the ID of the batch, not
    // its NR.
    EXPECT_EQ(reread->STAPELNR(), target->ID());
    EXPECT_EQ(reread->LFD_NR(), 1);
    fibu::SaldoFilter filter;
    filter.Kontonummer = 8400;
    // The contra account carries the net of 100.00, not the gross of 119.00.
    EXPECT_EQ(application->GetSaldo(filter)->balance(), euro(100.00));
}
