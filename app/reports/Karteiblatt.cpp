/*
 * Prints one member's card as a numbered sequence of sections into a single MemberReport that the
 * helpers share and write to in turn. Address and member data are sections 1 and 2, each
 * membership takes the next number from 3 on, and the payer section takes the number after the
 * last membership. The helpers only append lines, so the order of the calls in Karteiblatt is the
 * order on paper. Related collections come from the member or membership at the moment of
 * printing; a missing one and, in most sections, an empty one lead to a placeholder line instead
 * of an error.
 */
#include "MemberReports.h"
#include "ReportFrame.h"

#include "platform/Amount.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsEHRUNGEN.h"
#include "tavoro/members/clsFUNKTIONEN.h"
#include "tavoro/members/clsKOMMUNIKATION.h"

namespace reports {

namespace {

// A dated column of the card: the date, or blanks of its width when nothing is recorded.
QString karteiblattDateField(const QDateTime &value, int width)
{
    // An empty date text is still brought to the full width, so the columns to its right keep
    // their place in the row.
    return fixedField(dateText(value), width);
}

// The free fields of a membership in print order, each with the column of its caption in the department's row.
struct KarteiblattFreeField
{
    // Index for get() on the membership, which holds the value.
    int membershipColumn;
    // Index for get() on the department row, which holds the caption. The two indexes belong to
    // different classes and must not be swapped.
    int captionColumn;
    // Decides how the QVariant read from the membership is turned into text and when it counts as
    // empty.
    enum Kind { Text, Number, Date } kind;
};

// The order of the rows is the print order: four texts, four numbers, four dates. Each row pairs
// the value and the caption of the same field; a wrong pair would compile and print a value under
// a foreign caption.
const KarteiblattFreeField kKarteiblattFreeFields[] = {
    {clsABTEILUNGENItem::Col_ZEICHEN1, clsSTAMM1Item::Col_ZEICHEN1, KarteiblattFreeField::Text},
    {clsABTEILUNGENItem::Col_ZEICHEN2, clsSTAMM1Item::Col_ZEICHEN2, KarteiblattFreeField::Text},
    {clsABTEILUNGENItem::Col_ZEICHEN3, clsSTAMM1Item::Col_ZEICHEN3, KarteiblattFreeField::Text},
    {clsABTEILUNGENItem::Col_ZEICHEN4, clsSTAMM1Item::Col_ZEICHEN4, KarteiblattFreeField::Text},
    {clsABTEILUNGENItem::Col_ZAHL1, clsSTAMM1Item::Col_ZAHL1, KarteiblattFreeField::Number},
    {clsABTEILUNGENItem::Col_ZAHL2, clsSTAMM1Item::Col_ZAHL2, KarteiblattFreeField::Number},
    {clsABTEILUNGENItem::Col_ZAHL3, clsSTAMM1Item::Col_ZAHL3, KarteiblattFreeField::Number},
    {clsABTEILUNGENItem::Col_ZAHL4, clsSTAMM1Item::Col_ZAHL4, KarteiblattFreeField::Number},
    {clsABTEILUNGENItem::Col_DATUM1, clsSTAMM1Item::Col_DATUM1, KarteiblattFreeField::Date},
    {clsABTEILUNGENItem::Col_DATUM2, clsSTAMM1Item::Col_DATUM2, KarteiblattFreeField::Date},
    {clsABTEILUNGENItem::Col_DATUM3, clsSTAMM1Item::Col_DATUM3, KarteiblattFreeField::Date},
    {clsABTEILUNGENItem::Col_DATUM4, clsSTAMM1Item::Col_DATUM4, KarteiblattFreeField::Date},
};

// The value of a free field as the card prints it; empty when the field holds nothing (0 counts as nothing).
QString karteiblattFreeValue(const clsABTEILUNGENItem &membership, const KarteiblattFreeField &field)
{
    // The value arrives untyped; the kind from the table, not the type of the variant, selects the
    // conversion.
    const QVariant value = membership.get(field.membershipColumn);
    switch (field.kind) {
    case KarteiblattFreeField::Text:
        return value.toString();
    case KarteiblattFreeField::Number:
        // Only values above 0 give text: 2.5 is printed, while 0, a negative number and a value
        // that cannot be read as a number all give an empty string.
        return value.toDouble() > 0 ? numberText(value.toDouble()) : QString();
    case KarteiblattFreeField::Date:
        return dateText(value.toDateTime());
    }
    // Each kind returns inside the switch, so this is reached only by a value outside the
    // enumeration.
    return QString();
}

// Writes section 1. Apart from the communication entries, which are as many as the member has,
// each field has a fixed line that is printed even when its value is empty.
void karteiblattAddress(MemberReport &r, clsADRESSENItem &member)
{
    r.line(QStringLiteral("1. Adressdaten"), true);
    r.line(QStringLiteral("   -----------"), true);
    r.line(QStringLiteral("   ") + member.ANREDE(), true);
    r.line(QStringLiteral("   ") + member.FullName(), true);
    r.line(QStringLiteral("   ") + member.STRASSE(), true);
    r.line(QStringLiteral("   ") + member.PLZ() + QLatin1Char(' ') + member.Ort(), true);
    r.line(QString());
    // The collection may be missing, and then the block is just the two blank lines around it.
    // Items are numbered from 1 up to and including CountAll().
    if (auto entries = member.Kommunikationen())
        for (qint32 i = 1; i <= entries->CountAll(); ++i) {
            auto entry = entries->Item(i);
            r.line(QStringLiteral("   ") + fixedField(entry->KommunikationText(), 25) + QStringLiteral(": ") +
                   entry->KOMTEXT());
        }
    r.line(QString());
    r.line(QStringLiteral("   Geburtstag  : ") + dateText(member.GEBTAG()) + QStringLiteral("  (") +
           QString::number(printedAge(member)) + QStringLiteral(" Jahre)"));
    r.line(QStringLiteral("   Beruf       : ") + member.BERUF());
    // The flag is text: J in either case prints Ja, and anything else, an empty value included,
    // prints Nein.
    r.line(QStringLiteral("   Zeitschrift : ") +
           (member.ZEITUNG().toUpper() == QLatin1String("J") ? QStringLiteral("Ja") : QStringLiteral("Nein")));
    // No area (0) is shown as nothing, as the free fields' 0 is, not as an area numbered 0.
    r.line(QStringLiteral("   Wohngebiet  : ") +
           (member.WOHNGEBIET() > 0 ? numberText(member.WOHNGEBIET()) + QStringLiteral("   ") + member.WohngebietText()
                                    : QString()));
    // KZABWPOSTAKTIV chooses which of the two stored salutations is printed; the choice is not
    // made by whether one of them is empty.
    r.line(QStringLiteral("   Briefanrede : ") + (member.KZABWPOSTAKTIV() ? member.BR_ANREDE2() : member.BR_ANREDE()));
    r.line(QString());
    r.line(QString());
}

// Writes section 2: gender, yearly dues over all departments, the payer, then the lists of
// functions and honours. Both lists treat a missing collection like an empty one.
void karteiblattMemberData(MemberReport &r, clsADRESSENItem &member)
{
    r.line(QStringLiteral("2. Mitgliedsdaten"), true);
    r.line(QStringLiteral("   --------------"), true);
    r.line(QStringLiteral("   Geschlecht                : ") + (member.GESCHLECHT().toUpper() == QLatin1String("W")
                                                                    ? QStringLiteral("Weiblich")
                                                                    : QStringLiteral("Männlich")));
    r.line(QStringLiteral("   Laufender Gesamtbeitrag   : ") +
           member.LaufenderBeitrag().format(QStringLiteral("0.00")) + QStringLiteral(" € (Alle Abteilungen pro Jahr)"));
    // The placeholder stands when the payer's key equals the member's own key. With a different
    // key the payer's name replaces it, or an empty text when no such payer is found, so the card
    // does not claim that the member pays.
    QString payer = QStringLiteral("<<MITGLIED>>");
    if (member.ZAHL_ADINR() != member.ADR_INR()) {
        clsADRESSENItem *zahler = member.Zahler(true);
        payer = zahler ? zahler->FullName() : QString();
    }
    r.line(QStringLiteral("   Wer zahlt den Beitrag     : ") + payer);

    r.line(QString());
    r.line(QStringLiteral("   Funktionen"));
    r.line(QStringLiteral("   ----------"));
    auto functions = member.Funktionen();
    if (!functions || functions->CountAll() == 0)
        r.line(QStringLiteral("   <<keine>>"));
    else
        for (qint32 i = 1; i <= functions->CountAll(); ++i) {
            auto f = functions->Item(i);
            // The end date alone picks the form: without DATUM2 the line reads "ab" and the start,
            // with it "vom" start "bis" end. The QString conversions give both branches one type,
            // which the conditional operator needs where Qt's string builder makes + return
            // differing expression types.
            const QString period = dateText(f->DATUM2()).isEmpty()
                                       ? QString(QStringLiteral("ab ") + dateText(f->DATUM1()))
                                       : QString(QStringLiteral("vom ") + dateText(f->DATUM1()) +
                                                 QStringLiteral("  bis ") + dateText(f->DATUM2()));
            r.line(QStringLiteral("   ") + fixedField(f->Funktion(), 45) + period);
        }

    r.line(QString());
    r.line(QStringLiteral("   Ehrungen"));
    r.line(QStringLiteral("   --------"));
    auto honours = member.Ehrungen();
    if (!honours || honours->CountAll() == 0)
        r.line(QStringLiteral("   <<keine>>"));
    else
        for (qint32 i = 1; i <= honours->CountAll(); ++i) {
            auto h = honours->Item(i);
            r.line(QStringLiteral("   ") + fixedField(h->Ehrung(), 45) + QStringLiteral("geehrte am ") +
                   dateText(h->DATUM1()));
        }
    r.line(QString());
    r.line(QString());
}

// Writes the section of one membership under the number the caller has counted: entry and leaving
// dates, the used free fields, the dues keys and their yearly sum.
void karteiblattMembership(MemberReport &r, clsABTEILUNGENItem &membership, int number)
{
    const QString name = membership.Abteilung();
    r.line(QString::number(number) + QStringLiteral(". Abteilungsdaten ") + name.toUpper(), true);
    // The 16 dashes cover "Abteilungsdaten " with its blank, and the name adds one for each
    // character: a name of 6 letters gives 22 dashes.
    r.line(QStringLiteral("   ----------------") + QString(name.size(), QLatin1Char('-')));
    // The leaving date decides the layout. With one, the dates of notice and confirmation are
    // printed beside entry and leaving; without one, they are not shown even if they are recorded.
    if (!dateText(membership.AUSTRITT()).isEmpty()) {
        r.line(QStringLiteral("   Eintritt        : ") + dateText(membership.EINTRITT()) +
               QStringLiteral("         Eingang Kündigung: ") + dateText(membership.KUEND_EING()));
        r.line(QStringLiteral("   Austritt        : ") + dateText(membership.AUSTRITT()) +
               QStringLiteral("         bestätigt        : ") + dateText(membership.KUEND_BEST()));
    } else {
        r.line(QStringLiteral("   Eintritt        : ") + dateText(membership.EINTRITT()));
    }
    r.line(QStringLiteral("   Aktiv / Passiv  : ") +
           (membership.AKTIV().toUpper() == QLatin1String("A") ? QStringLiteral("Aktiv") : QStringLiteral("Passiv")));

    r.line(QString());
    r.line(QStringLiteral("   Frei belegbare Felder"));
    r.line(QStringLiteral("   ---------------------"));
    // Holds the department row beyond the if statement, where the collection it came from goes out
    // of scope. It stays null when there is no such row; the values below are then printed with
    // blank captions.
    std::shared_ptr<clsSTAMM1Item> department;
    if (auto row = membership.STAMM1Abteilung(); row && row->CountAll() > 0)
        department = row->Item(1);
    // Set by the first field with a value. Unused fields are skipped together with their captions,
    // so the placeholder is due only if all twelve were empty.
    bool anyFreeField = false;
    for (const KarteiblattFreeField &field : kKarteiblattFreeFields) {
        const QString value = karteiblattFreeValue(membership, field);
        if (value.isEmpty())
            continue;
        anyFreeField = true;
        const QString caption = department ? department->get(field.captionColumn).toString() : QString();
        r.line(QStringLiteral("   ") + fixedField(caption, 30) + QStringLiteral(": ") + value);
    }
    if (!anyFreeField)
        r.line(QStringLiteral("   <<keine>>"));

    r.line(QString());
    r.line(QStringLiteral("   Beitragsschlüssel                Erhebung      bis          Letzte Sollst."));
    r.line(QStringLiteral("   -----------------"));
    auto keys = membership.Beitragsschluessel();
    if (!keys || keys->CountAll() == 0)
        r.line(QStringLiteral("   <<keine>>"));
    else
        for (qint32 i = 1; i <= keys->CountAll(); ++i) {
            // The widths follow the heading above: 3 + 30 + 3 puts the first date at offset 36,
            // the next at 36 + 10 + 4 = 50 and the last at 50 + 10 + 3 = 63, where Erhebung, bis
            // and Letzte Sollst. begin. A change to one needs the other.
            auto key = keys->Item(i);
            r.line(QStringLiteral("   ") + fixedField(key->BeitragsschluesselText(), 30) + QStringLiteral("   ") +
                   karteiblattDateField(key->DATUM1(), 10) + QStringLiteral("    ") +
                   karteiblattDateField(key->DATUM2(), 10) + QStringLiteral("   ") +
                   karteiblattDateField(key->DATUM3(), 10));
        }
    r.line(QString());
    // Kept outside the list so that the sum line is printed in each case; without a collection it
    // shows a default Amount.
    const money::Amount yearly = keys ? keys->BSBetragJaehrlich() : money::Amount();
    r.line(QStringLiteral("   Laufender Gesamtbeitrag pro Jahr: ") + yearly.format(QStringLiteral("##,###,##0.00")) +
           QStringLiteral(" €"));
    r.line(QString());
    r.line(QString());
}

// Closes the card with bank details, open balance and the persons this member pays for.
void karteiblattPayer(MemberReport &r, clsADRESSENItem &member, int number)
{
    r.line(QString::number(number) + QStringLiteral(". Zahlerdaten"), true);
    r.line(QStringLiteral("   -------------"));
    r.line(QStringLiteral("   Bankname       : ") + member.BANKNAME());
    r.line(QStringLiteral("   BLZ            : ") + member.BLZ());
    r.line(QStringLiteral("   Konto-Nr       : ") + member.KONTO_NR());
    r.line(QStringLiteral("   Zahlungsart    : ") + member.ZAHLART());
    auto bookings = member.Kontobuchungen();
    // A member without a bookings collection is given a default Amount, so the line for the open
    // balance is never missing.
    const money::Amount balance = bookings ? bookings->Kontostand(-1, true) : money::Amount();
    r.line(QStringLiteral("   Noch offen     : ") + numberText(balance.toDouble()) + QStringLiteral(" €"));
    r.line(QStringLiteral("   Letzte Zahlung : ") + dateText(member.LZT_ZAHL()));
    r.line(QString());
    r.line(QStringLiteral("   Zahlung erfolgt für"));
    r.line(QStringLiteral("   -------------------"));
    auto paidFor = member.ZahlerFuer(false);
    if (!paidFor || paidFor->CountAll() == 0) {
        r.line(QStringLiteral("   <<für keine anderen Personen>>"));
        // Leaves the function early, which loses nothing as long as the list is the last part of
        // the section. Lines added after the loop would be skipped for members who pay for nobody
        // else.
        return;
    }
    for (qint32 i = 1; i <= paidFor->CountAll(); ++i) {
        auto person = paidFor->Item(i);
        r.line(QStringLiteral("   ") + fixedField(QString::number(person->MITGL_NR()), 10) + QStringLiteral("  ") +
               person->FullName());
    }
}

} // namespace

void Karteiblatt(const ReportClub &club, clsADRESSENItem &member)
{
    MemberReport r(club, "Karteiblatt", QStringLiteral("Karteiblatt ") + member.FullName());
    // The header shows up to three leading letters of NAME1 in capitals, for example BER for
    // Berger, for finding the card in a sorted pile.
    r.headerBlock(QStringLiteral("Karteiblatt Buchstabe ") + member.NAME1().left(3).toUpper() +
                  QStringLiteral(", Mitglied Nr. ") + QString::number(member.MITGL_NR()));
    r.headerLine(QString());
    karteiblattAddress(r, member);
    karteiblattMemberData(r, member);
    // Sections 1 and 2 are fixed. Two memberships become 3 and 4 and leave 5 for the payer;
    // without memberships the payer section itself is number 3.
    int number = 3;
    if (auto memberships = member.Abteilungen())
        for (qint32 i = 1; i <= memberships->CountAll(); ++i, ++number)
            karteiblattMembership(r, *memberships->Item(i), number);
    karteiblattPayer(r, member, number);
    // Comes after the last section, since it closes the document that all the helpers have been
    // writing to.
    r.finish();
}

} // namespace reports
