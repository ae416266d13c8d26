#include "MemberReports.h"
#include "ReportFrame.h"

#include "platform/Amount.h"
#include "platform/BasicConversions.h"
#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/dues/clsSOLLSTELLUNG_LOG.h"
#include "tavoro/dues/clsSOLLSTELLUNGENItem.h"
#include "tavoro/members/clsADRESSENItem.h"

namespace reports {

namespace {

const QString kRunSumMask = QStringLiteral("###,###,##0.00");

// Basic's error for a member of an object that is not there (a line without its booking or address).
constexpr qint32 kNoObject = 91;
const QString kNoObjectText = QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt");
// Basic's error for a negative repeat count: a credit remark too long for the room before the credit column.
constexpr qint32 kNoRoom = 5;
const QString kNoRoomText = QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument");

// The text padded with blanks to `column` characters, or one blank behind it when it already reaches `longer`.
QString runListColumn(const QString &text, int longer, int column)
{
    return text.size() > longer ? text + QLatin1Char(' ') : fixedField(text, column);
}

// The debit line of a booking on the account holder's own account. The name stands only on the first of
// consecutive lines of one holder; `lastName` carries it from line to line.
QString runListDebitLine(const clsSOLLSTELLUNG_LOGItem &line, const clsBJOURNALItem &booking,
                         const clsADRESSENItem &holder, QString &lastName)
{
    QString text;
    const QString name = holder.FullNameNV();
    if (name != lastName) {
        text = holder.MITGL_NR() != 0
                   ? QLatin1Char('[') + paddedMemberNumber(holder.MITGL_NR()).left(5) + QStringLiteral("] ") + name
                   : name;
    } else {
        text = QString(lastName.size(), QLatin1Char(' '));
    }
    lastName = name;
    text = runListColumn(text, 34, 36) + XF_RightAlign(QString::number(line.Abteilung()), 6);
    text = runListColumn(text, 40, 42) + XF_RightAlign(QString::number(line.BS()), 6);
    text = runListColumn(text, 45, 47) + line.Zeitraum();
    if (booking.SOLL() > 0) {
        text = text.size() < 62 ? fixedField(text, 61) : text.left(60) + QLatin1Char(' ');
        text += XF_RightAlign(booking.debit().format(QStringLiteral("0.00")), 7);
    }
    return text;
}

} // namespace

void Sollstellungsliste(const ReportClub &club, clsSOLLSTELLUNGENItem &run)
{
    MemberReport r(club, "Sollstellungsliste");
    r.headerBlock(QStringLiteral("Sollstellungsliste per ") + dateText(run.SollstellungDatum()),
                  QStringLiteral("Name") + QString(32, QLatin1Char(' ')) +
                      QStringLiteral("Abt.      BS  Zeitraum         Soll       Haben"));
    const std::shared_ptr<clsSOLLSTELLUNG_LOG> lines = run.Protokoll();
    QString lastName;
    for (qint32 i = 1; r.ok() && lines && i <= lines->CountAll(); ++i) {
        const auto line = lines->Item(i);
        const auto booking = line->objBJournal();
        if (!booking)
            return r.fail(kNoObject, kNoObjectText);
        if (booking->HABEN() > 0) {
            const QString remark = QString(11, QLatin1Char(' ')) + line->BEMERKUNG();
            if (remark.size() > 73)
                return r.fail(kNoRoom, kNoRoomText);
            r.line(fixedField(remark, 73) + XF_RightAlign(booking->credit().format(QStringLiteral("0.00")), 7));
            continue;
        }
        const auto holder = booking->Zahler();
        if (!holder)
            return r.fail(kNoObject, kNoObjectText);
        // A payer's debit for another member: that member's own debit and transfer lines show it.
        if (booking->MITGL_NR() == holder->MITGL_NR())
            r.line(runListDebitLine(*line, *booking, *holder, lastName));
    }
    // A header that stopped the list leaves the totals unread, so that their fields record no errors of their own.
    if (!r.ok())
        return;
    for (int n = 0; n < 3; ++n)
        r.line(QString());
    if (lines) {
        for (const clsSOLLSTELLUNG_SUM_ABT &sum : lines->SummeAbteilungen()) {
            const QString label = QStringLiteral("Summe ") + sum.Abteilung + QStringLiteral(": ");
            r.text(label, -1, -1, 10, false, false);
            r.line(XF_RightAlign(sum.BETRAG.format(kRunSumMask), 50 - int(label.size())));
        }
    }
    r.line(QString());
    r.text(QStringLiteral("Summe der sollgestellten Beträge: "), -1, -1, 10, true, false);
    r.line(XF_RightAlign((lines ? lines->SummeSollstellung() : money::Amount()).format(kRunSumMask), 50));
    r.finish();
}

void Sollstellungsfehlerliste(const ReportClub &club, clsSOLLSTELLUNGENItem &run)
{
    MemberReport r(club, "Sollstellungsfehlerliste");
    r.headerTop(QStringLiteral("Fehlerprotokoll"), QDateTime(),
                QStringLiteral("Sollstellungsliste per ") + dateText(run.SollstellungDatum()));
    r.headerLine(QString());
    const std::shared_ptr<clsSOLLSTELLUNG_LOG> lines = run.Fehler();
    // The spooler makes a page only for a body line; a run without errors would leave an empty document, where the
    // user is to see the header and thereby that nothing went wrong.
    if (!lines || lines->CountAll() == 0)
        r.newPage();
    for (qint32 i = 1; r.ok() && lines && i <= lines->CountAll(); ++i) {
        const auto line = lines->Item(i);
        const auto person = line->FehlerPerson();
        if (!person)
            return r.fail(kNoObject, kNoObjectText);
        r.line(QLatin1Char('[') + QString::number(person->MITGL_NR()) + QStringLiteral("] ") + person->FullNameNV());
        r.line(QStringLiteral("Geburtstag: ") + dateText(person->GEBTAG()) + QStringLiteral(" (") +
               QString::number(printedAge(*person)) + QStringLiteral(" Jahre)"));
        r.line(QStringLiteral("Abteilung Nr. ") + QString::number(line->Abteilung()));
        r.line(QStringLiteral("Beitragsschlüssel Nr. ") + QString::number(line->BS()));
        r.line(line->FEHLERTEXT());
        r.line(QString());
    }
    r.finish();
}

} // namespace reports
