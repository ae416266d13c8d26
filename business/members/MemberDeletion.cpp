#include "members/MemberDeletion.h"

#include "collection/RunLines.h"
#include "dues/clsBJOURNALSums.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "platform/Amount.h"
#include "platform/BasicConversions.h"

#include <map>
#include <QDateTime>
#include <QStringList>

namespace members {

namespace {

// The dues of one account for one member as the journal holds them, and the day of the collection whose bank file
// is still to collect some of them (invalid when none is).
struct OpenDues
{
    money::Amount open;
    QDateTime collectedBy;
};

// The rows `where` selects (on BJOURNAL as J, values bound to its "?"), summed by the text `groupColumn` gives.
std::optional<std::map<QString, OpenDues>> openDuesBy(clsDbLayer &layer, const QString &groupColumn,
                                                      const QString &where, const QVariantList &values,
                                                      const QString &objekt, const QString &routine)
{
    std::map<QString, OpenDues> dues;
    const QString sql =
        QStringLiteral("SELECT %1, J.SOLL, J.HABEN, CASE WHEN %2 THEN NULL ELSE R.DATUM_ZEIT END FROM BJOURNAL AS J "
                       "LEFT JOIN BEITRAGSEINZUEGE AS R ON R.ID = J.ID_LASTSCHRIFTENPOS WHERE %3 AND %4")
            .arg(groupColumn, collection::bankFileWritten(QStringLiteral("R")), where,
                 journal::openKindsCondition(QStringLiteral("J.ART")));
    if (!layer.ReadRowsNative(sql, values, objekt, routine, [&dues](const DBRow &row) {
            OpenDues &due = dues[conv::CStr(row.value(0))];
            due.open = due.open + money::Amount::fromDouble(row.value(1).toDouble()) -
                       money::Amount::fromDouble(row.value(2).toDouble());
            if (!row.value(3).isNull() && !due.collectedBy.isValid())
                due.collectedBy = conv::CDate(row.value(3));
            return true;
        }))
        return std::nullopt;
    for (auto due = dues.begin(); due != dues.end();) {
        if (due->second.open.isZero())
            due = dues.erase(due);
        else
            ++due;
    }
    return dues;
}

// What settles the dues named: the bank file still to be written, or a counter-booking.
QString settledBy(const std::map<QString, OpenDues> &dues)
{
    for (const auto &[name, due] : dues) {
        if (due.collectedBy.isValid())
            return QStringLiteral(" Sie werden mit der Bankdatei des Beitragseinzugs vom %1 eingezogen; bitte löschen "
                                  "Sie das Mitglied erst danach.")
                .arg(due.collectedBy.toString(QStringLiteral("dd.MM.yyyy")));
    }
    return QStringLiteral(" Bitte gleichen Sie sie zuerst mit einer passenden Gegenbuchung aus.");
}

QString named(const std::map<QString, OpenDues> &dues)
{
    QStringList names;
    for (const auto &[name, due] : dues)
        names << QStringLiteral("%1: %2 €").arg(name, due.open.toText());
    return names.join(QStringLiteral("; "));
}

} // namespace

std::optional<QString> duesKeepingMember(clsDbLayer &layer, qint32 adrInr, qint64 mitglNr, const QString &objekt,
                                         const QString &routine)
{
    // The name of an account or member as the address list shows it, or as the booking names the member.
    const QString addressName = QStringLiteral("(SELECT A.VORNAME || ' ' || A.NAME1 FROM ADRESSEN AS A WHERE %1 "
                                               "LIMIT 1)");
    const auto refusal = [](const QString &why, const std::map<QString, OpenDues> &dues) -> QString {
        return QStringLiteral("Dieses Mitglied kann nicht gelöscht werden, da %1 noch nicht ausgeglichen sind (%2).")
                   .arg(why, named(dues)) +
               settledBy(dues);
    };
    if (mitglNr > 0) {
        const auto onOthers =
            openDuesBy(layer, addressName.arg(QStringLiteral("A.ADR_INR = J.ADR_INR")),
                       QStringLiteral("J.MITGL_NR = ? AND J.ADR_INR <> ?"), {mitglNr, adrInr}, objekt, routine);
        if (!onOthers)
            return std::nullopt;
        if (!onOthers->empty())
            return refusal(QStringLiteral("seine Beiträge auf dem Konto eines anderen Zahlers"), *onOthers);
    }
    const auto forOthers = openDuesBy(
        layer, QStringLiteral("IFNULL(%1, J.NAME)").arg(addressName.arg(QStringLiteral("A.MITGL_NR = J.MITGL_NR"))),
        QStringLiteral("J.ADR_INR = ? AND J.MITGL_NR > 0 AND J.MITGL_NR <> ?"), {adrInr, mitglNr}, objekt, routine);
    if (!forOthers)
        return std::nullopt;
    if (!forOthers->empty())
        return refusal(QStringLiteral("die Beiträge anderer Mitglieder auf seinem Konto"), *forOthers);
    return QString();
}

} // namespace members
