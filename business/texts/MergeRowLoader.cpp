// The merge-row loader: one merge row per address with every value a letter can show, already as the text it
// prints; and the smaller row of an address label.

#include "MergeRowLoader.h"

#include "platform/Amount.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/collection/clsRECHNUNGEN_MAHNUNGEN.h"
#include "tavoro/collection/clsRECHNUNGEN_POS.h"
#include "tavoro/collection/clsRECHNUNGEN_ZAHLUNGEN.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/LetterSalutation.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "tavoro/texts/clsTXDOKUMENTEItem.h"
#include "tavoro/texts/PackedList.h"

namespace textlib {

namespace {

using Row = clsTXDOKUMENTE_DATASOURCEItem;

// A number as Basic's Str of the system would write it: German decimal comma, no fixed decimals.
QString numberText(double value)
{
    return conv::CStr(value);
}

// Fixed at two decimals and without a currency sign, so 12.5 shows both decimals here but only one
// through numberText. euroText adds the sign for the fields that need it.
QString amountText(const money::Amount &amount)
{
    return amount.format(QStringLiteral("0.00"));
}

QString euroText(const money::Amount &amount)
{
    return amountText(amount) + QStringLiteral(" €");
}

// The short date, with the time only when it has one; empty for the zero date.
QString dateText(const QDateTime &value)
{
    return conv::isZeroDate(value) ? QString() : conv::CStr(value);
}

// Drops the time even when the value has one, unlike dateText; the zero date gives an empty text
// here too.
QString dayText(const QDateTime &value)
{
    return conv::isZeroDate(value) ? QString() : conv::Format(value, QStringLiteral("dd.mm.yyyy"));
}

// The cross for a tick box on the form; a box that is off prints as nothing.
QString mark(bool on)
{
    return on ? QStringLiteral("X") : QString();
}

// The name, address and member's data every row of an address carries, letters and labels alike.
void addressPart(Row &row, clsADRESSENItem &address, bool alternative)
{
    // The choice is made once for the whole block, so name, street and town come from the same
    // source and are not mixed field by field.
    if (alternative) {
        row.setANREDE(address.ABW_ADR1());
        row.setVORNAME(address.ABW_ADR2());
        row.setNAME1(address.ABW_ADR3());
        row.setSTRASSE(address.ABW_ADR4());
        // The numbers do not follow the order of the main fields: ABW_ADR5 is the country,
        // ABW_ADR6 the postcode and ABW_ADR7 the town.
        row.setPLZ(address.ABW_ADR6());
        row.setLAND(address.ABW_ADR5());
        row.setOrt(address.ABW_ADR7());
        row.setBR_ANREDE(address.BR_ANREDE2());
    } else {
        row.setANREDE(address.ANREDE());
        row.setVORNAME(address.VORNAME());
        row.setNAME1(address.NAME1());
        row.setSTRASSE(address.STRASSE());
        row.setPLZ(address.PLZ());
        row.setLAND(address.LAND());
        row.setOrt(address.Ort());
        row.setBR_ANREDE(address.BR_ANREDE());
    }
    row.KZIstAbweichendeAdresse = alternative;
    row.setADR_INR(address.ADR_INR());
    // From here on the fields do not depend on the choice above. A row with the alternative
    // address still has NAME2 and NAME3 of the main record, and the ABW_ADR fields are filled even
    // when the main address is used.
    row.setMITGL_NR(QString::number(address.MITGL_NR()));
    row.setNAME2(address.NAME2());
    row.setNAME3(address.NAME3());
    row.setGEBTAG(dateText(address.GEBTAG()));
    row.setBERUF(address.BERUF());
    row.setWOHNGEBIET(numberText(address.WOHNGEBIET()));
    row.setABW_ADR1(address.ABW_ADR1());
    row.setABW_ADR2(address.ABW_ADR2());
    row.setABW_ADR3(address.ABW_ADR3());
    row.setABW_ADR4(address.ABW_ADR4());
    row.setABW_ADR5(address.ABW_ADR5());
    row.setABW_ADR6(address.ABW_ADR6());
    row.setABW_ADR7(address.ABW_ADR7());
    row.setGESCHLECHT(address.GESCHLECHT());
    row.setHOMEPAGE_PRIVAT(address.HomepagePrivat());
    row.setEMAIL_PRIVAT(address.EMailPrivat());
    row.setTEL_GESCHAEFTLICH(address.TelefonGeschaeftlich());
    row.setTEL_PRIVAT(address.TelefonPrivat());
    row.setZUSTELLAMT(numberText(address.ZUSTELLAMT()));
    row.setALTER(numberText(address.ALTER()));
    row.setFAMILIENNR(numberText(address.FAM_NR()));
    row.setTEXTFELD1(address.TEXTFELD1());
    row.setTEXTFELD2(address.TEXTFELD2());
    row.setKONTONR(address.KONTO_NR());
    row.setBLZ(address.BLZ());
    row.setBANKNAME(address.BANKNAME());
    row.setKONTOINHABER(address.KTOINH1());
    row.setZAHLUNGSART(address.ZAHLART());
}

// The statement rows of bookings: member number ~ name ~ date ~ text ~ debit ~ credit.
std::vector<QStringList> statementRows(clsBJOURNAL &bookings, qint32 department)
{
    std::vector<QStringList> rows;
    for (const pattern::ItemPtr &item : bookings.items()) {
        auto &booking = static_cast<clsBJOURNALItem &>(*item);
        // A negative department switches the filter off and takes the bookings as they are; 0 is a
        // department number like the others and does filter.
        if (department >= 0) {
            // The department of the booking's dues key as the catalogue says now.
            booking.setNR_ABTEILUNG(-1);
            if (booking.NR_ABTEILUNG() != department)
                continue;
        }
        // The member paid for may be missing. The row then shows "?" as the name, so that it keeps
        // its six cells and the later columns do not shift.
        const std::shared_ptr<clsADRESSENItem> member = booking.ZahlungFuer();
        rows.push_back({QString::number(booking.MITGL_NR()), member ? member->FullName() : QStringLiteral("?"),
                        dateText(booking.BUCH_DAT()), booking.Buch_Text(), numberText(booking.SOLL()),
                        numberText(booking.HABEN())});
    }
    return rows;
}

// An entry without a booking gives an empty cell, so reminder and payment rows keep their three
// columns.
QString bookingText(const std::shared_ptr<clsBJOURNALItem> &booking)
{
    return booking ? booking->Buch_Text() : QString();
}

// Fills one new merge row from one address and the request. It keeps nothing from one address to
// the next, so a single builder serves a whole collection. The request is held by reference and
// must outlive the builder.
class LetterRowBuilder
{
public:
    // The settings may be null; club() and receipt() test for that and leave the fields they would
    // take from them untouched.
    LetterRowBuilder(const MergeRequest &request, clsEINSTELLUNGENItem *settings)
        : m_request(request), m_settings(settings)
    {}

    void build(Row &row, clsADRESSENItem &address)
    {
        // The alternative address is used only when it is complete: salutation line, name, street,
        // postcode and town. If just the street is missing, the letter takes the main address as a
        // whole. ABW_ADR1, ABW_ADR2 and the country may be empty without changing the choice.
        const bool alternative = m_request.AdressArt == 1 && !address.BR_ANREDE2().isEmpty() &&
                                 !address.ABW_ADR3().isEmpty() && !address.ABW_ADR4().isEmpty() &&
                                 !address.ABW_ADR6().isEmpty() && !address.ABW_ADR7().isEmpty();
        addressPart(row, address, alternative);
        // Set before the salutation is checked, because letterSalutation reads the title from the
        // row. It has to be the title that belongs to the chosen address.
        row.setTITEL(alternative ? address.ABW_TITEL() : address.TITEL());
        // A letter never opens with an empty salutation (an invoice's line was a lone ","): an address without one
        // is greeted as the member record's "Erstellen" would greet it.
        if (row.BR_ANREDE().trimmed().isEmpty())
            row.setBR_ANREDE(tavoro::letterSalutation(row.ANREDE(), row.TITEL(), row.NAME1()));
        row.setABW_TITEL(address.ABW_TITEL());
        row.setBR_ANREDE2(address.BR_ANREDE2());
        club(row);
        if (m_request.Spende || m_request.Spenden)
            receipt(row, address);
        row.setEMAIL_GESCHAEFTLICH(address.EMAIL());
        row.setFAX_GESCHAEFTLICH(address.FaxGeschaeftlich());
        row.setFAX_PRIVAT(address.FaxPrivat());
        row.setPAGER(address.PAGER());
        row.setMOBIL(address.MOBIL());
        row.setMAHNSTUFE(numberText(address.MAHNSTUFE()));
        // The clock is read once, so the three forms of today's date agree even when the row is
        // built around midnight.
        const QDateTime now = platform::now();
        row.setTODAY1(conv::Format(now, QStringLiteral("dd.mm.yyyy")));
        row.setTODAY2(conv::Format(now, QStringLiteral("dd.mm.yy")));
        row.setTODAY3(conv::Format(now, QStringLiteral("d. mmmm yyyy")));
        row.setHOMEPAGE_GESCHAEFTLICH(address.HomepageGeschaeftlich());
        row.setKTOINH2(address.KTOINH2());
        balances(row, address);
        row.setWOHNGEBIETSNAME(address.WohngebietText());
        row.setLZT_ZAHL(dayText(address.LZT_ZAHL()));
        if (m_request.ID_RECHNUNG > 0)
            invoice(row, address);
        department(row, address);
        statements(row, address);
    }

private:
    void club(Row &row)
    {
        // Without settings the club's fields stay as the new row has them, and the rest of the
        // letter is still built.
        if (!m_settings)
            return;
        row.setKONTO(m_settings->KONTO());
        row.setVEREIN_BANKNAME(m_settings->BANKNAME());
        row.setVEREIN_BLZ(m_settings->BLZ());
        row.setVEREINSVORSITZENDER(m_settings->VEREINSVORSITZENDER());
        row.setVerein(m_settings->Verein());
        row.setVEREINSTRASSE(m_settings->VEREINSTRASSE());
        row.setVEREINPLZ(m_settings->VEREINPLZ());
        row.setVEREINORT(m_settings->VEREINORT());
        row.setVEREINLAND(m_settings->VEREINLAND());
    }

    void receipt(Row &row, clsADRESSENItem &address)
    {
        if (m_settings) {
            row.setFOERDERUNGWEGEN(m_settings->FOERDERUNGWEGEN());
            row.setSTEUERNUMMER(m_settings->STEUERNUMMER());
            row.setFREISTELLUNGSBESCHEIDVOM(dateText(m_settings->FREISTELLUNGSBESCHEIDVOM()));
            row.setVORLAEUFIGEFREISTELLUNGAB(dateText(m_settings->VORLAEUFIGEFREISTELLUNGAB()));
            row.setBEFREIUNGJAHRE(m_settings->BEFREIUNGJAHRE());
            row.setABSCHNITT(m_settings->ABSCHNITT());
            row.setABSCHNITTSNR(m_settings->ABSCHNITTSNR());
            row.setFINANZAMT(m_settings->FINANZAMT());
            // The two boxes exclude each other: one flag drives both, so exactly one of them gets
            // the cross.
            row.setFOERDERUNGSART1(mark(m_settings->KZFREISTELLUNGVORLAEUFIG()));
            row.setFOERDERUNGSART2(mark(!m_settings->KZFREISTELLUNGVORLAEUFIG()));
        }
        row.setZUWENDER(address.FullAdress());
        // A single donation fills the receipt from that booking and returns with an empty list;
        // the collection below is reached only when there is no single booking.
        if (clsBJOURNALItem *donation = m_request.Spende) {
            const money::Amount amount = money::Amount::fromDouble(donation->HABEN());
            const QString year = QString::number(donation->BUCH_DAT().date().year());
            row.setBETRAG_ZUWENDUNG(euroText(amount));
            row.setBETRAG_ZUWENDUNG_TEXT(amount.inWords());
            row.setZUWENDUNG_TAG(dateText(donation->BUCH_DAT()));
            // The number is joined with the year of the booking: donation 17 booked in 2023 prints
            // as "17/2023".
            row.setLAUFENDE_NUMMER(QString::number(donation->Spendennummer()) + QLatin1Char('/') + year);
            row.setBEZ_SACHZUWENDUNG(donation->SPENDENBESCHREIBUNG1());
            row.setSPENDENZEITRAUM(year);
            // The kind of a donation in kind is 0, 1 or 2 and crosses one of three boxes; another
            // value crosses none. The fourth box has a flag of its own and can be crossed along
            // with one of them.
            row.setSACHZUWENDUNGSART1(mark(donation->SACHSPENDENART() == 0));
            row.setSACHZUWENDUNGSART2(mark(donation->SACHSPENDENART() == 1));
            row.setSACHZUWENDUNGSART3(mark(donation->SACHSPENDENART() == 2));
            row.setSACHZUWENDUNGSART4(mark(donation->KZSACHSPENDENART_BELEGE()));
            row.setSpendenliste(QString());
            return;
        }
        // Not null here: build() calls this method only with a booking or a collection, and the
        // case of the single booking has returned above.
        clsBJOURNAL &donations = *m_request.Spenden;
        row.setZUWENDUNG_TAG(dateText(platform::now()));
        if (donations.CountAll() > 0)
            row.setLAUFENDE_NUMMER(QString::number(m_request.Spendennummer) + QLatin1Char('/') +
                                   QString::number(m_request.KontoVon.date().year()));
        // The period is printed as the whole calendar year of KontoBis, whatever day the range
        // really begins or ends on.
        row.setSPENDENZEITRAUM(QStringLiteral("01.01.-31.12.") + QString::number(m_request.KontoBis.date().year()));
        money::Amount total;
        std::vector<QStringList> list;
        for (const pattern::ItemPtr &item : donations.items()) {
            const auto &booking = static_cast<const clsBJOURNALItem &>(*item);
            // Cancelled bookings and those without a positive credit are left out of both the list
            // and the total.
            if (booking.KZSTORNIERT() || booking.HABEN() <= 0)
                continue;
            // Number 0 takes the donations whatever number they have; another value keeps only the
            // bookings that were given exactly this number.
            if (m_request.Spendennummer != 0 && booking.Spendennummer() != m_request.Spendennummer)
                continue;
            // Picks the cell for the amount; cell 0 is the date. ART "4" goes to cell 1, ART "2"
            // with BS_NR 1 or 4 to cell 2, with 2 or 5 to cell 3. So ART "2" with BS_NR 5 fills
            // the last cell. Other bookings are skipped before the sum and do not count in the
            // total.
            int column = 0;
            if (booking.ART() == QLatin1String("2") && (booking.BS_NR() == 1 || booking.BS_NR() == 4))
                column = 2;
            else if (booking.ART() == QLatin1String("2") && (booking.BS_NR() == 2 || booking.BS_NR() == 5))
                column = 3;
            else if (booking.ART() == QLatin1String("4"))
                column = 1;
            else
                continue;
            const money::Amount amount = money::Amount::fromDouble(booking.HABEN());
            QStringList cells = {dateText(booking.BUCH_DAT()), QString(), QString(), QString()};
            // Only the chosen cell is overwritten; the other two stay as empty texts, so each row
            // has four cells and the amounts stand in their columns.
            cells[column] = euroText(amount);
            list.push_back(cells);
            // The same Amount that the list prints is added, and only for bookings that reached
            // the list, so the total belongs to the rows shown.
            total += amount;
        }
        row.setBETRAG_ZUWENDUNG(euroText(total));
        row.setBETRAG_ZUWENDUNG_TEXT(total.inWords());
        row.setSpendenliste(packRows(list));
    }

    void balances(Row &row, clsADRESSENItem &address)
    {
        const auto balance = [](clsADRESSENItem &owner, qint32 department) {
            return numberText(owner.Kontobuchungen()->Kontostand(department, true).toDouble());
        };
        clsADRESSENItem *payer = address.Zahler(true);
        // When Zahler gives nobody, the address counts as its own payer, and OFFEN_ZAHLER is then
        // computed exactly as OFFENER_BETRAG below.
        row.setOFFEN_ZAHLER(balance(payer ? *payer : address, -1));
        // A negative number means that no department was asked for and leaves the field untouched.
        // The test is >= 0 and not > 0, because 0 is passed on as a department.
        if (m_request.AbteilungsNR >= 0)
            row.setOFFEN_ZAHLERABT(balance(address, m_request.AbteilungsNR));
        row.setOFFENER_BETRAG(balance(address, -1));
    }

    void invoice(Row &row, clsADRESSENItem &address)
    {
        // The invoice is looked for only among the open ones of this address. With an ID that is
        // not among them, the method leaves without touching any invoice field, while the rest of
        // the letter is still built.
        const std::shared_ptr<clsRECHNUNGEN> open = address.RechnungenOffen();
        std::shared_ptr<clsRECHNUNGENItem> invoice;
        for (const pattern::ItemPtr &item : open->items()) {
            if (item->ID() == m_request.ID_RECHNUNG) {
                invoice = std::static_pointer_cast<clsRECHNUNGENItem>(item);
                break;
            }
        }
        if (!invoice)
            return;
        row.setRECHNUNGSBETRAG(amountText(invoice->Summe()));
        row.setRECHNUNGSDATUM(dateText(invoice->Datum()));
        row.setRECHNUNGSMAHNSTUFE(numberText(invoice->MAHNSTUFE()));
        std::vector<QStringList> positions;
        for (const pattern::ItemPtr &item : invoice->Positionen()->items()) {
            auto &position = static_cast<clsRECHNUNGEN_POSItem &>(*item);
            QString text = position.NOTIZ();
            // A position charged for another member names him in brackets after its text: a note
            // "Beitrag" becomes "Beitrag (" followed by his full name and ")".
            if (const std::shared_ptr<clsADRESSENItem> other = position.ZahlungFuer())
                text += QStringLiteral(" (") + other->FullName() + QLatin1Char(')');
            // The running number is taken from the size before the row is added, so the first
            // position is 1.
            positions.push_back({QString::number(positions.size() + 1), text, numberText(position.BETRAG())});
        }
        row.setRECHNUNGSPOSITIONEN(packRows(positions));

        const std::vector<pattern::ItemPtr> &notices = invoice->Mahnungen()->items();
        if (!notices.empty()) {
            row.setMAHNBETRAG(amountText(invoice->SummeOffen()));
            // The last entry of the collection counts as the current reminder and the one before
            // it as the previous reminder. Both dates therefore depend on the order in which
            // Mahnungen() holds its items.
            row.setMAHNDATUM(dateText(static_cast<clsRECHNUNGEN_MAHNUNGENItem &>(*notices.back()).Datum()));
            // With a single reminder there is no earlier one, and LZT_MAHN stays untouched; the
            // test also keeps the index size - 2 from running below zero.
            if (notices.size() >= 2)
                row.setLZT_MAHN(
                    dayText(static_cast<clsRECHNUNGEN_MAHNUNGENItem &>(*notices[notices.size() - 2]).Datum()));
            // The reminder's list starts as a copy of the invoice positions and counts on from
            // there: after three positions, two reminders get the numbers 4 and 5. The copy leaves
            // the list of the invoice itself as it is.
            std::vector<QStringList> dunning = positions;
            for (const pattern::ItemPtr &item : notices) {
                auto &notice = static_cast<clsRECHNUNGEN_MAHNUNGENItem &>(*item);
                dunning.push_back({QString::number(dunning.size() + 1), bookingText(notice.BJournal()),
                                   numberText(notice.MAHNBETRAG())});
            }
            row.setMAHNUNGSPOSITIONEN(packRows(dunning));
        }
        std::vector<QStringList> payments;
        for (const pattern::ItemPtr &item : invoice->ZAHLUNGSEINGAENGE()->items()) {
            auto &payment = static_cast<clsRECHNUNGEN_ZAHLUNGENItem &>(*item);
            payments.push_back(
                {QString::number(payments.size() + 1), bookingText(payment.BJournal()), numberText(payment.BETRAG())});
        }
        // Without payments the field is not written at all, unlike RECHNUNGSPOSITIONEN, which is
        // set even from an empty list.
        if (!payments.empty())
            row.setZAHLUNGSEINGAENGE(packRows(payments));
    }

    void department(Row &row, clsADRESSENItem &address)
    {
        clsABTEILUNGENItem *membership = nullptr;
        // Only an address that belongs to the requested department gets these fields; the first
        // membership with that number counts.
        if (m_request.AbteilungsNR >= 0) {
            for (const pattern::ItemPtr &item : address.Abteilungen(-1, -1)->items()) {
                auto &candidate = static_cast<clsABTEILUNGENItem &>(*item);
                if (candidate.NR_ABTEILUNG() == m_request.AbteilungsNR) {
                    membership = &candidate;
                    break;
                }
            }
        }
        if (!membership)
            return; // every department field stays empty
        const std::shared_ptr<clsSTAMM1> catalogue = membership->STAMM1Abteilung();
        const auto entry = catalogue && catalogue->CountAll() > 0 ? catalogue->Item(1) : nullptr;
        // The department's name comes from the catalogue. Without an entry there, the membership's
        // own dates, numbers and texts are left out as well.
        if (!entry)
            return;
        row.setABTEILUNGSNAME(entry->NAME());
        row.setABTEILUNGS_NR(numberText(membership->NR_ABTEILUNG()));
        row.setBEITRAGSFREI_GRUND(membership->STILL_GRND());
        row.setZEICHENFELD1(membership->ZEICHEN1());
        row.setZEICHENFELD2(membership->ZEICHEN2());
        row.setZEICHENFELD3(membership->ZEICHEN3());
        row.setZEICHENFELD4(membership->ZEICHEN4());
        row.setABT_BEITRAG(euroText(membership->Beitragsschluessel(-1, -1)->BSBetragJaehrlich()));
        // Pairs each setter with its value so that the loop below applies one rule to the lot. A
        // further date field needs only its line here.
        const std::pair<void (Row::*)(const QString &), QDateTime> dates[] = {
            {&Row::setAUSTRITT_AM, membership->AUSTRITT()},
            {&Row::setBEITRAGSFREI_VON, membership->STILL_VON()},
            {&Row::setBEITRAGSFREI_BIS, membership->STILL_BIS()},
            {&Row::setBEST_KUENDIGUNG, membership->KUEND_BEST()},
            {&Row::setDATUMSFELD1, membership->DATUM1()},
            {&Row::setDATUMSFELD2, membership->DATUM2()},
            {&Row::setDATUMSFELD3, membership->DATUM3()},
            {&Row::setDATUMSFELD4, membership->DATUM4()},
            {&Row::setEINGANG_KUENDIGUNG, membership->KUEND_EING()},
            {&Row::setEINTRITT_AM, membership->EINTRITT()}};
        for (const auto &[set, value] : dates) {
            // A zero date leaves the field as the new row has it.
            if (!conv::isZeroDate(value))
                (row.*set)(dateText(value));
        }
        const std::pair<void (Row::*)(const QString &), double> numbers[] = {
            {&Row::setZAHLENFELD1, membership->ZAHL1()},
            {&Row::setZAHLENFELD2, membership->ZAHL2()},
            {&Row::setZAHLENFELD3, membership->ZAHL3()},
            {&Row::setZAHLENFELD4, membership->ZAHL4()}};
        for (const auto &[set, value] : numbers) {
            // Only positive values print: 2.5 is written, while 0 and negative numbers leave the
            // field untouched.
            if (value > 0)
                (row.*set)(numberText(value));
        }
    }

    void statements(Row &row, clsADRESSENItem &address)
    {
        // A statement needs both ends of the range. If one is missing, the first statement is
        // emptied and the second, for the department, is not written.
        if (conv::isZeroDate(m_request.KontoVon) || conv::isZeroDate(m_request.KontoBis)) {
            row.setKontoauszug(QString());
            return;
        }
        // Kontobuchungen takes the bounds by pointer and the request is const here, so it gets the
        // addresses of local copies.
        QDateTime from = m_request.KontoVon;
        QDateTime to = m_request.KontoBis;
        row.setKontoauszug(packRows(statementRows(*address.Kontobuchungen(QString(), &from, &to), -1)));
        // The second statement covers the same range, narrowed by statementRows to one department;
        // the first, with -1, shows the bookings of the range unfiltered.
        if (m_request.AbteilungsNR >= 0)
            row.setKontoauszug2(
                packRows(statementRows(*address.Kontobuchungen(QString(), &from, &to), m_request.AbteilungsNR)));
    }

    const MergeRequest &m_request;
    clsEINSTELLUNGENItem *m_settings;
};

// Null when there is no application, no settings collection or no row in it; LetterRowBuilder
// copes with that.
clsEINSTELLUNGENItem *clubSettings()
{
    clsApplication *application = basAllgemein::currentApplication();
    const std::shared_ptr<clsEINSTELLUNGEN> settings = application ? application->Einstellungen() : nullptr;
    return settings && settings->CountAll() > 0 ? settings->Item(1).get() : nullptr;
}

// Runs `build` for the address or for each address of the collection; an element that is no address ends the
// walk with an error.
template <class Build>
void forEachAddress(QObject *Data, const pattern::ItemBase &reporter, const QString &objekt, Build build)
{
    // A single address is tried first, then a collection. Null, or an object that is neither, ends
    // without a row and without an error.
    if (auto *address = qobject_cast<clsADRESSENItem *>(Data)) {
        build(*address);
        return;
    }
    auto *addresses = qobject_cast<pattern::CollectionBase *>(Data);
    if (!addresses)
        return;
    // Items count from 1, so the upper bound is included.
    for (qint32 i = 1; i <= addresses->CountAll(); ++i) {
        const pattern::ItemPtr item = addresses->ItemAt(i);
        auto *address = qobject_cast<clsADRESSENItem *>(item.get());
        // A null item fails the cast as well and is reported the same way. Rows built for the
        // addresses before it stay in the collection.
        if (!address) {
            reporter.context().ErrorHandling(13, QStringLiteral("Typen unverträglich: kein Adresseintrag"), objekt,
                                             QStringLiteral("LoadDataSource"));
            return;
        }
        build(*address);
    }
}

} // namespace

void loadLetterRows(clsTXDOKUMENTE_DATASOURCE &rows, QObject *Data, const MergeRequest &request,
                    const pattern::ItemBase &reporter)
{
    // Built once for the whole walk, so the club settings are looked up a single time and not for
    // each address.
    LetterRowBuilder builder(request, clubSettings());
    forEachAddress(Data, reporter, reporter.layout().itemClass, [&](clsADRESSENItem &address) {
        // When Add gives no row, this address is passed over and the walk goes on with the next.
        if (const std::shared_ptr<Row> row = rows.Add(pattern::StatusNew))
            builder.build(*row, address);
    });
}

void loadLabelRows(clsTXDOKUMENTE_DATASOURCE &rows, QObject *Data, qint16 AdressArt, const pattern::ItemBase &reporter)
{
    forEachAddress(Data, reporter, reporter.layout().itemClass, [&](clsADRESSENItem &address) {
        const std::shared_ptr<Row> row = rows.Add(pattern::StatusNew);
        if (!row)
            return;
        // Unlike a letter, a label does not ask for BR_ANREDE2, since it prints no greeting: name,
        // street, postcode and town are enough. An address with only that salutation missing gets
        // its alternative address on the label but its main one in the letter.
        const bool alternative = AdressArt == 1 && !address.ABW_ADR3().isEmpty() && !address.ABW_ADR4().isEmpty() &&
                                 !address.ABW_ADR6().isEmpty() && !address.ABW_ADR7().isEmpty();
        addressPart(*row, address, alternative);
        row->setTITEL(address.TITEL());
    });
}

} // namespace textlib

// Packs the arguments into one request and adds the merge rows to this document's TXDatasource.
// Rows already there are not removed here, so a second call adds to them.
void clsTXDOKUMENTEItem::LoadDataSource(QObject *Data, qint16 AdressArt, qint32 AbteilungsNR, const QDateTime &KontoVon,
                                        const QDateTime &KontoBis, qint32 ID_RECHNUNG, QObject *Spenden,
                                        qint32 Spendennummer)
{
    textlib::MergeRequest request;
    request.AdressArt = AdressArt;
    request.AbteilungsNR = AbteilungsNR;
    request.KontoVon = KontoVon;
    request.KontoBis = KontoBis;
    request.ID_RECHNUNG = ID_RECHNUNG;
    // Spenden may be one booking or a collection of them, and the type decides which receipt is
    // written. Null or another type leaves both pointers null, and receipt() is then not called.
    request.Spende = dynamic_cast<clsBJOURNALItem *>(Spenden);
    request.Spenden = dynamic_cast<clsBJOURNAL *>(Spenden);
    request.Spendennummer = Spendennummer;
    // The request lives on this stack frame; the builder that refers to it is gone before the call
    // returns.
    textlib::loadLetterRows(*TXDatasource(), Data, request, *this);
}
