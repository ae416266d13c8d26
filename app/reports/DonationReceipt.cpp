/*
 * Prints one donation receipt as a document of its own: the donor's address, the receipt number, a
 * row per donation and their sum. The rows are fixed-width text, and the sum is built from the
 * same amounts that the rows show.
 */
#include "DonationReceipt.h"

#include "platform/Amount.h"
#include "platform/Clock.h"
#include "spooler/clsDokument.h"
#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/members/clsADRESSENItem.h"

namespace reports {

void Spendenbescheinigung(const ReportClub &club, const clsADRESSENItem &donor, const QString &title, qint32 year,
                          qint32 number, const std::vector<std::shared_ptr<clsBJOURNALItem>> &bookings)
{
    // Year 2024 and number 17 give "2024/17", used for the document's title and for the number
    // line alike.
    const QString receipt = QStringLiteral("%1/%2").arg(year).arg(number);
    MemberReport r(club, "Spendenbescheinigung", QStringLiteral("Spendenbescheinigung ") + receipt);
    r.headerTop(QStringLiteral("Zuwendungsbestätigung: ") + title, platform::now());
    r.line(QString());
    r.line(donor.FullName());
    r.line(donor.STRASSE());
    r.line(donor.PLZ() + QLatin1Char(' ') + donor.Ort());
    r.line(QString());
    r.line(QStringLiteral("Bestätigung Nr. ") + receipt, true);
    r.line(QString());
    r.line(fixedField(QStringLiteral("Datum"), 12) + fixedField(QStringLiteral("Art"), 40) +
               XF_RightAlign(QStringLiteral("Betrag"), 14),
           true);
    money::Amount sum;
    for (const auto &booking : bookings) {
        // After an error no further donation is printed or added.
        if (!r.ok())
            break;
        const money::Amount credit = booking->credit();
        sum += credit;
        r.line(fixedField(dateText(booking->BUCH_DAT()), 12) + fixedField(booking->BSText(), 40) +
               XF_RightAlign(credit.format(QStringLiteral("##,###,##0.00")), 14));
    }
    r.line(QString());
    // The label is as wide as the date and kind fields together, 12 + 40 = 52, so the sum ends in
    // column 66 under the amounts.
    r.line(fixedField(QStringLiteral("Summe der Zuwendungen"), 52) +
               XF_RightAlign(sum.format(QStringLiteral("##,###,##0.00")), 14),
           true);
    r.finish();
}

} // namespace reports
