// The date, number, text and amount fields of the booking entry, the checks before a save and the writing of the
// form into the booking.

#include "accounting/entry/bapiFIBUSTAPELBUCHUNGEN.h"

#include "accounting/entry/BookingAmounts.h"
#include "accounting/entry/EntryReads.h"
#include "controls/basisTextbox.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZEItem.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUBUCHUNGSVORLAGEN.h"
#include "fibu/posting/clsFIBUBUCHUNGSVORLAGENItem.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/NextField.h"
#include "forms/TypedAmount.h"
#include "pattern/clsVALIDATE.h"
#include "platform/BasicConversions.h"
#include "platform/MessageBoxes.h"

#include <QCheckBox>
#include <QLabel>

namespace accounting::entry {

bool bapiFIBUSTAPELBUCHUNGEN::readsFailed()
{
    return m_reads && m_reads->failed();
}

bool bapiFIBUSTAPELBUCHUNGEN::refuse(const QString &message, basisTextbox *field)
{
    if (readsFailed())
        return false;
    platform::MsgBox(message, platform::vbInformation, QStringLiteral("Hinweis"));
    if (field)
        field->setFocus();
    return false;
}

bool bapiFIBUSTAPELBUCHUNGEN::dateLeft()
{
    const QString text = m_fields.txtBELEG_DAT->Text();
    if (!conv::IsDate(text))
        return true;
    const QDate day = conv::CDate(text).date();
    if (const auto current = year(); current && (day < current->VON().date() || day > current->BIS().date()))
        return refuse(QStringLiteral("Das Belegdatum liegt ausserhalb des Buchungsjahres, bitte korrigieren Sie Ihre "
                                     "Eingabe"),
                      nullptr);
    if (const clsFIBUSTAPELItem *owner = batch(); owner && day > owner->BIS().date())
        return refuse(QStringLiteral("Das Belegdatum liegt ausserhalb des Buchungsstapels, bitte korrigieren Sie "
                                     "Ihre Eingabe"),
                      nullptr);
    return true;
}

void bapiFIBUSTAPELBUCHUNGEN::stepDocumentNumber(int sign)
{
    basisTextbox *field = m_fields.txtBELEG_NR;
    field->setText(QString::number(qint64(conv::CDbl(field->Text())) + sign));
    field->setIsDirty(true);
}

QString bapiFIBUSTAPELBUCHUNGEN::amountTyped() const
{
    QString text = m_fields.txtBETRAG->Text().trimmed();
    // Typed with the commercial comma, the cents end at a further comma: 1234,5,9 is 1.234,50.
    if (const qsizetype second = text.indexOf(u',', text.indexOf(u',') + 1); m_commercialComma && second > 0)
        text.truncate(second);
    return text;
}

std::optional<money::Amount> bapiFIBUSTAPELBUCHUNGEN::typedAmount() const
{
    return money::Amount::fromTypedText(amountTyped(), m_commercialComma);
}

void bapiFIBUSTAPELBUCHUNGEN::amountSign(int sign)
{
    m_amountAwaitsSide = false;
    XX_ChangeKonten(sign > 0 ? QStringLiteral("Plus") : QStringLiteral("Minus"));
    m_fields.txtBETRAG->setIsDirty(true);
    const std::optional<money::Amount> amount = typedAmount();
    if (amount && !amount->isZero())
        forms::focusNextField(m_fields.txtBETRAG->textBox());
}

bool bapiFIBUSTAPELBUCHUNGEN::amountLeft()
{
    basisTextbox *field = m_fields.txtBETRAG;
    const QString problem = forms::amountProblem(amountTyped(), m_commercialComma);
    if (!problem.isEmpty())
        return refuse(forms::amountRefusal(problem), nullptr);
    const std::optional<money::Amount> amount = typedAmount();
    if (field->Caption() == QStringLiteral("Betrag") && amount && !amount->isZero()) {
        // The cursor comes back to the amount for its side: a "-" typed over it now gives the side.
        m_amountAwaitsSide = true;
        return refuse(QStringLiteral("Bitte bestätigen Sie die Eingabe mit + oder -: + hinter dem Betrag bucht ihn "
                                     "im Soll, - im Haben, auf der Haupttastatur wie auf dem Ziffernblock. Ein - vor "
                                     "dem Betrag ist sein Vorzeichen."),
                      nullptr);
    }
    // The amount field is typed with the keypad's signs as commands, so it shows what was typed itself.
    if (amount)
        field->setText(amount->toText());
    // The tax of the amount needs the key read: one that cannot be read keeps the cursor here, to try again.
    const EntryReads step(*this, m_reads, EntryReads::Step::Check);
    taxCheck(false);
    return !readsFailed();
}

void bapiFIBUSTAPELBUCHUNGEN::XX_ChangeKonten(const QString &word)
{
    const QString kind = word.toLower();
    const Fields &f = m_fields;
    if (kind == QStringLiteral("plus")) {
        f.txtKONTO->setCaption(QStringLiteral("Konto (SOLL)"));
        f.txtGEGENKONTO->setCaption(QStringLiteral("Gegenkonto (HABEN)"));
        f.txtBETRAG->setCaption(QStringLiteral("Betrag (+)"));
    } else if (kind == QStringLiteral("minus")) {
        f.txtKONTO->setCaption(QStringLiteral("Konto (HABEN)"));
        f.txtGEGENKONTO->setCaption(QStringLiteral("Gegenkonto (SOLL)"));
        f.txtBETRAG->setCaption(QStringLiteral("Betrag (-)"));
    } else {
        f.txtKONTO->setCaption(QStringLiteral("Konto"));
        f.txtGEGENKONTO->setCaption(QStringLiteral("Gegenkonto"));
        f.txtBETRAG->setCaption(QStringLiteral("Betrag"));
    }
}

void bapiFIBUSTAPELBUCHUNGEN::applyTemplate(const QString &text)
{
    const EntryReads step(*this, m_reads, EntryReads::Step::Check);
    const auto current = year();
    const auto templates = current ? current->Buchungstexte() : nullptr;
    const qint32 position = templates ? templates->GetPosByValue(text, clsFIBUBUCHUNGSVORLAGENItem::Prop::BUCHTEXT) : 0;
    if (readsFailed() || position <= 0)
        return;
    const auto chosen = templates->Item(position);
    const Fields &f = m_fields;
    const money::Amount amount = money::Amount::fromDouble(chosen->BETRAG());
    f.txtBETRAG->setText((chosen->BETRAG() > 0 ? amount : -amount).toText());
    XX_ChangeKonten(chosen->BETRAG() > 0 ? QStringLiteral("Plus") : QStringLiteral("Minus"));
    if (chosen->HABENKONTO() > 0) {
        f.txtGEGENKONTO->setText(QString::number(chosen->HABENKONTO()));
        XX_KontoAuswahlZusatz(Side::Gegenkonto, chosen->HABENKONTO());
    } else {
        f.txtGEGENKONTO->setText(QString());
        XX_SetKontoLabels(Side::Gegenkonto, QString());
    }
    f.txtID_STEUER->setText(chosen->NR_STEUER() > 0 ? QString::number(chosen->NR_STEUER()) : QString());
    taxCheck(false);
    if (conv::IsNumeric(chosen->KOSTENSTELLE1()) && conv::CLng(chosen->KOSTENSTELLE1()) > 0)
        showCost(f.txtKostenstelle2, 1, conv::CLng(chosen->KOSTENSTELLE1()));
    for (basisTextbox *field : {f.txtBETRAG, f.txtGEGENKONTO, f.txtID_STEUER, f.txtKostenstelle2})
        field->setIsDirty(true);
    // A contra account or cost centre that could not be read is told, and the cursor waits in the text.
    if (readsFailed())
        return;
    if (!amount.isZero())
        forms::focusNextField(f.txtBETRAG->textBox());
}

bool bapiFIBUSTAPELBUCHUNGEN::formChecks()
{
    const Fields &f = m_fields;
    if (const QString problem = forms::amountProblem(amountTyped(), m_commercialComma); !problem.isEmpty())
        return refuse(forms::amountRefusal(problem), f.txtBETRAG);
    const std::optional<money::Amount> amount = typedAmount();
    if (!amount || f.txtBETRAG->Text().trimmed().isEmpty())
        return refuse(QStringLiteral("Sie müssen einen Betrag für die Buchung eingeben."), f.txtBETRAG);
    if (amount->isZero())
        return refuse(QStringLiteral("Sie müssen einen Betrag größer 0 für die Buchung eingeben."), f.txtBETRAG);
    if (f.txtKONTO->Text().trimmed().isEmpty())
        return refuse(QStringLiteral("Sie müssen ein Konto für die Buchung eingeben."), f.txtKONTO);
    if (f.txtGEGENKONTO->Text().trimmed().isEmpty())
        return refuse(QStringLiteral("Sie müssen ein Gegenkonto für die Buchung eingeben."), f.txtGEGENKONTO);
    const struct
    {
        basisTextbox *field;
        qint32 typ;
    } costs[] = {{f.txtKostenstelle1, 1}, {f.txtKostentraeger1, 2}, {f.txtKostenstelle2, 1}, {f.txtKostentraeger2, 2}};
    clsFIBUApplication *accounting = root();
    for (const auto &cost : costs) {
        if (cost.field->ReadOnly())
            continue;
        bool number = false;
        const qint32 nr = cost.field->Caption2().toInt(&number);
        if (!number || !accounting || !accounting->GetKostengruppe(nr, qint16(cost.typ)))
            return refuse(cost.typ == 1 ? QStringLiteral("Die Nummer der Kostenstelle ist nicht gültig, bitte "
                                                         "korrigieren Sie Ihre Eingabe.")
                                        : QStringLiteral("Die Nummer des Kostenträgers ist nicht gültig, bitte "
                                                         "korrigieren Sie Ihre Eingabe."),
                          cost.field);
    }
    if (!f.txtID_STEUER->ReadOnly() && !f.txtID_STEUER->Text().trimmed().isEmpty() && !chosenTaxKey())
        return refuse(QStringLiteral("Mit diesen Angaben gibt es keinen Steuerschlüssel, bitte korrigieren Sie Ihre "
                                     "Eingaben."),
                      f.txtID_STEUER);
    return memberLinkChecks();
}

bool bapiFIBUSTAPELBUCHUNGEN::DataToBapi()
{
    const auto booking = currentBooking();
    if (!booking)
        return true;
    const Fields &f = m_fields;
    const bool credit = f.txtKONTO->Caption().contains(QStringLiteral("HABEN"));
    booking->setHABEN_SOLL(credit ? QStringLiteral("H") : QStringLiteral("S"));
    booking->setLFD_NR(conv::CDbl(m_labels.lblLFD_NR->text()));
    const auto keyOf = [](const basisTextbox *field) {
        bool number = false;
        const qint32 key = field->Caption2().toInt(&number);
        return number && !field->Text().isEmpty() ? key : 0;
    };
    bool number = false;
    if (const qint32 konto = f.txtKONTO->Text().trimmed().toInt(&number); number) {
        booking->setKONTO(konto);
        booking->setnr_kostenstelle1(keyOf(f.txtKostenstelle1));
        booking->setnr_kostentraeger1(keyOf(f.txtKostentraeger1));
    }
    if (const qint32 gegenkonto = f.txtGEGENKONTO->Text().trimmed().toInt(&number); number) {
        booking->setGEGENKONTO(gegenkonto);
        booking->setnr_kostenstelle2(keyOf(f.txtKostenstelle2));
        booking->setnr_kostentraeger2(keyOf(f.txtKostentraeger2));
    }
    booking->setWKZ(QStringLiteral("EUR"));
    const auto key = chosenTaxKey();
    booking->setNR_STEUER(key ? key->NR() : 0);
    booking->setSTEUERKONTO(key ? conv::CLng(key->USTKONTO()) : 0);
    if (const std::optional<money::Amount> typed = typedAmount()) {
        const fibu::TaxSplit amounts = amountsOfTyped(*typed, key.get());
        booking->setSTEUERBETRAG(amounts.tax.toDouble());
        booking->setBETRAGSOLL((credit ? amounts.net : amounts.gross).toDouble());
        booking->setBETRAGHABEN((credit ? amounts.gross : amounts.net).toDouble());
    }
    m_autoNumber = m_chkBelegnummerAuto->isChecked();
    m_konto.fixed = m_konto.fix->isChecked();
    m_gegenkonto.fixed = m_gegenkonto.fix->isChecked();
    writeMemberLinks(*booking);
    // Whatever the booking's validation refuses, the cursor goes into the field it names, a wrong value as well as
    // a missing one.
    const ValCollectionPtr messages = booking->Validate();
    // Rules that could not read what they judge by (the accounts, the batch) pass nothing and refuse nothing.
    if (readsFailed())
        return false;
    if (!messages || messages->isEmpty())
        return true;
    platform::MsgBox(messages->first().Beschreibung, platform::vbInformation, QStringLiteral("Hinweis"));
    GoToField(messages->first().KEY);
    return false;
}

} // namespace accounting::entry
