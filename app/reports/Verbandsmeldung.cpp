/*
 * Counts department memberships on a key date by age group and gender and prints the counts as
 * blocks of fixed-width lines. Both reports create a VerbandsmeldungRun, which opens the document,
 * turns the address list and status into SQL conditions and derives the age groups from the
 * settings. They then write the header, their own blocks and the shared closing sections, in that
 * order. The numbers come from count(), which reads through read(). After an error, read() returns
 * null and count() 0, so the rest of a run passes without further queries or output.
 */
#include "MemberReports.h"
#include "ReportFrame.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"

#include <algorithm>

namespace reports {

namespace {

// One age group: its limit and the birth dates it spans, both bounds included.
struct VerbandsmeldungGroup
{
    // Age in years that closes the group, printed as the label of its line.
    qint32 limit;
    QDateTime from, to;
};

// The age groups of the club's ten limits, in ascending order; limits of 0 or less form none, but still bound the
// next group.
QList<VerbandsmeldungGroup> verbandsmeldungGroups(clsApplication &application, const QDateTime &stichtag)
{
    // Without a settings row all ten limits stay 0, no group is formed and the blocks print only
    // zero totals.
    QList<qint32> limits(10, 0);
    if (auto settings = application.Einstellungen(); settings && settings->CountAll() > 0) {
        auto s = settings->Item(1);
        limits = {s->ALTER1(), s->ALTER2(), s->ALTER3(), s->ALTER4(), s->ALTER5(),
                  s->ALTER6(), s->ALTER7(), s->ALTER8(), s->ALTER9(), s->ALTER10()};
    }
    // Sorted because each group takes its younger bound from the limit before it; unused limits of
    // 0 move to the front.
    std::sort(limits.begin(), limits.end());
    const QDate keyDate = stichtag.date();
    QList<VerbandsmeldungGroup> groups;
    for (qsizetype k = 0; k < limits.size(); ++k) {
        if (limits[k] <= 0)
            continue;
        // With the limits 0, 6 and 14, group 6 runs from six years before the key date up to the
        // key date itself, since the 0 before it shifts nothing. Group 14 runs from fourteen to
        // six years before it.
        const QDate upper = k == 0 ? keyDate : keyDate.addYears(-limits[k - 1]);
        groups.append({limits[k], conv::dateTime(keyDate.addYears(-limits[k])), conv::dateTime(upper)});
    }
    return groups;
}

// One run of either report: it holds the open document and the conditions that every count shares,
// so the entry points mainly choose which departments form a block.
class VerbandsmeldungRun
{
public:
    VerbandsmeldungRun(const ReportClub &club, const char *procedure, int nurAktive, const QDateTime &stichtag,
                       const QString &adrInrs)
        : r(club, procedure), m_procedure(QString::fromUtf8(procedure)), m_stichtag(stichtag),
          m_status(nurAktive == 1 ? QStringLiteral("'A'") : QStringLiteral("'A','P'"))
    {
        const auto addresses = numberList(adrInrs);
        if (!addresses) {
            // Both frames are in stop mode, so this error turns the later header, count and block
            // calls into no-ops, and it does no harm that the groups are never built.
            failList(adrInrs);
            return;
        }
        // An empty list adds no condition and so means every address. The list can go into the
        // statement as text because numberList() returns only numbers and commas.
        m_addressCondition = addresses->isEmpty()
                                 ? QString()
                                 : QStringLiteral(" AND ADRESSEN.ADR_INR IN (") + *addresses + QLatin1Char(')');
        m_groups = verbandsmeldungGroups(club.Application, stichtag);
    }

    void header(const QDateTime &printedDate)
    {
        r.headerBlock(QStringLiteral("Verbandsmeldung per ") + dateText(m_stichtag), QString(), printedDate);
    }

    // The numbers of the memberships in a set of departments ("NR_ABTEILUNG IN (...)" or a range) on the key
    // date, with the status, address and date conditions; a group and a gender narrow it further.
    qint32 count(const QString &departments, const VerbandsmeldungGroup *group = nullptr, QChar gender = QChar())
    {
        if (!r.ok())
            return 0;
        // `departments` becomes part of the statement as text, so it must be built from constants
        // or numbers. The join gives one row per membership: an address in three of the
        // departments counts three times.
        QString sql = QStringLiteral("SELECT COUNT(ADRESSEN.ID) AS ANZ FROM ADRESSEN, ABTEILUNGEN WHERE "
                                     "ABTEILUNGEN.ADR_INR=ADRESSEN.ADR_INR AND ") +
                      departments;
        QVariantList values;
        if (group) {
            sql += QStringLiteral(" AND GEBTAG>=? AND GEBTAG<=? AND GESCHLECHT=?");
            // Values are bound by position: the group's three must come before the two key dates,
            // as their question marks do.
            values << group->from << group->to << QString(gender);
        }
        // Joining on the key date counts, leaving on it no longer does: EINTRITT may equal it,
        // AUSTRITT must be later. Null and 0 both stand for no leaving date.
        sql +=
            QStringLiteral(" AND ABTEILUNGEN.AKTIV IN (") + m_status + QLatin1Char(')') + m_addressCondition +
            QStringLiteral(" AND (ABTEILUNGEN.AUSTRITT IS NULL OR ABTEILUNGEN.AUSTRITT=0 OR ABTEILUNGEN.AUSTRITT > ?)"
                           " AND (ABTEILUNGEN.EINTRITT <= ?)");
        values << m_stichtag << m_stichtag;
        const DBRecordsetPtr rows = read(sql, values);
        return rows && rows->RecordCount() > 0 ? conv::CLng(rows->FieldValue(QStringLiteral("ANZ"))) : 0;
    }

    // Null comes back after a stop as well as on a failed read, but only the failed read records
    // an error, so one failure is not reported again by each later query. A result without rows is
    // no failure.
    DBRecordsetPtr read(const QString &sql, const QVariantList &values = {})
    {
        if (!r.ok())
            return nullptr;
        clsDbLayer *db = basAllgemein::DBLayer();
        DBRecordsetPtr rows = db ? db->OpenRecordset(sql, values, QStringLiteral("basDrucken"), m_procedure) : nullptr;
        if (!rows)
            r.fail(3001, QStringLiteral("Die Zählung der Verbandsmeldung konnte nicht gelesen werden."));
        return rows;
    }

    // One block: title, rule, heading, a line per group (groups without members only when every line prints) and
    // the totals line.
    void block(const QString &title, const QString &departments, bool everyLine, const QString &totalLabel)
    {
        r.line(title);
        // 80 is the Breite of both frames in the table; a change there has to be made here too.
        r.line(QString(80, QLatin1Char('-')));
        r.line(QStringLiteral("Mitglieder bis Alter     männlich   weiblich   gesamt"));
        qint32 men = 0, women = 0;
        // Two queries per group, so up to twenty per block. The totals add up these results, so a
        // membership outside all groups, or with a GESCHLECHT other than M or W, is not in them.
        for (const VerbandsmeldungGroup &group : m_groups) {
            const qint32 m = count(departments, &group, QLatin1Char('M'));
            const qint32 w = count(departments, &group, QLatin1Char('W'));
            men += m;
            women += w;
            if (everyLine || m + w > 0)
                r.line(groupLine(QString::number(group.limit), m, w));
        }
        r.line(groupLine(totalLabel, men, women), true);
        r.line(QString());
    }

    // The second and third sections both reports end with.
    void closingSections()
    {
        // The closing sections ignore the report's choice of departments; status, addresses and
        // key date still apply through count().
        block(QStringLiteral("Abteilungen 1 - 999"),
              QStringLiteral("(ABTEILUNGEN.NR_ABTEILUNG >=1 AND ABTEILUNGEN.NR_ABTEILUNG <=999)"), true,
              QStringLiteral("***insgesamt"));
        // Read for the name of department 0 and to see whether it exists; without a row the
        // section is left out.
        if (DBRecordsetPtr main =
                read(QStringLiteral("SELECT DISTINCT NR, NAME FROM STAMM1 WHERE ART='A' AND NR = 0 ORDER BY NR ASC")))
            for (; !main->Eof() && r.ok(); main->MoveNext())
                block(QStringLiteral("Abteilung ") + main->FieldValue(QStringLiteral("NAME")).toString(),
                      QStringLiteral("ABTEILUNGEN.NR_ABTEILUNG IN (0)"), true, QStringLiteral("***Summe Mitglieder"));
    }

    void failList(const QString &list)
    {
        r.fail(5, QStringLiteral("Die Liste \"%1\" enthält nicht nur Nummern.").arg(list));
    }

    MemberReport r;

private:
    static QString groupLine(const QString &label, qint32 men, qint32 women)
    {
        // 25 + 8 + 3 + 8 + 1 + 8 = 53 characters: the numbers end in columns 33, 44 and 53, just
        // where the three headings in block() end.
        return fixedField(label, 25) + XF_RightAlign(QString::number(men), 8) + QStringLiteral("   ") +
               XF_RightAlign(QString::number(women), 8) + QLatin1Char(' ') +
               XF_RightAlign(QString::number(men + women), 8);
    }

    QString m_procedure;
    QDateTime m_stichtag;
    QString m_status;
    QString m_addressCondition;
    QList<VerbandsmeldungGroup> m_groups;
};

QString verbandsmeldungDepartments(const QString &numbers)
{
    return QStringLiteral("ABTEILUNGEN.NR_ABTEILUNG IN (") + numbers + QLatin1Char(')');
}

} // namespace

void Verbandsmeldung(const ReportClub &club, int NurAktive, const QDateTime &Stichtag, const QString &ADR_INRs,
                     const QString &Abteilungen)
{
    VerbandsmeldungRun run(club, "Verbandsmeldung", NurAktive, Stichtag, ADR_INRs);
    run.header(Stichtag);
    const auto chosen = numberList(Abteilungen);
    // The header is already written here, so a bad list leaves a document with the header alone.
    if (!chosen)
        return run.failList(Abteilungen);
    // Department 0 is excluded because closingSections() prints it.
    QString sql = QStringLiteral("SELECT DISTINCT NR, NAME FROM STAMM1 WHERE ART='A' AND NR <> 0");
    if (!chosen->isEmpty())
        sql += QStringLiteral(" AND NR IN (") + *chosen + QLatin1Char(')');
    if (DBRecordsetPtr departments = run.read(sql + QStringLiteral(" ORDER BY NR ASC")))
        for (; !departments->Eof() && run.r.ok(); departments->MoveNext()) {
            // NR has to be whole: a fraction would be written with a decimal comma, which the IN
            // list would read as two entries.
            const QString nr = numberText(departments->FieldValue(QStringLiteral("NR")).toDouble());
            // One query without group or gender decides whether the block is printed at all. A
            // failed read also gives 0, and the loop then ends on r.ok().
            if (run.count(verbandsmeldungDepartments(nr)) == 0)
                continue;
            run.block(QStringLiteral("Abteilung ") + nr + QStringLiteral(" - ") +
                          departments->FieldValue(QStringLiteral("NAME")).toString(),
                      verbandsmeldungDepartments(nr), false, QStringLiteral("***insgesamt"));
        }
    // finish() is not called: both frame rows leave the preview to the caller and show no wait
    // indicator, so it would have nothing to do. A row changed in either respect needs the call.
    run.closingSections();
}

void VerbandsmeldungVERBAND(const ReportClub &club, int NurAktive, const QDateTime &Stichtag, const QString &ADR_INRs,
                            const QString &Abteilungen)
{
    VerbandsmeldungRun run(club, "VerbandsmeldungVERBAND", NurAktive, Stichtag, ADR_INRs);
    // Here the date at the right is today's and only the title names the key date;
    // Verbandsmeldung() prints the key date in both places.
    run.header(platform::now());
    const auto chosen = numberList(Abteilungen);
    if (!chosen)
        return run.failList(Abteilungen);
    // Goes into both queries below, so a NR_VERBAND shared with a department that was not chosen
    // still counts only the chosen ones.
    const QString onlyChosen =
        chosen->isEmpty() ? QString() : QStringLiteral(" AND NR IN (") + *chosen + QLatin1Char(')');
    DBRecordsetPtr numbers = run.read(QStringLiteral("SELECT DISTINCT NR_VERBAND FROM STAMM1 WHERE ART='A'") +
                                      onlyChosen + QStringLiteral(" AND NR_VERBAND > 0 ORDER BY NR_VERBAND ASC"));
    // Departments with the same NR_VERBAND share one block: if 3 and 7 both carry 12, the block
    // for 12 counts IN (3,7).
    for (; numbers && !numbers->Eof() && run.r.ok(); numbers->MoveNext()) {
        const QVariant verband = numbers->FieldValue(QStringLiteral("NR_VERBAND"));
        QStringList set;
        if (DBRecordsetPtr members = run.read(
                QStringLiteral("SELECT NR FROM STAMM1 WHERE ART='A' AND NR_VERBAND=?") + onlyChosen, {verband}))
            for (; !members->Eof(); members->MoveNext())
                set << numberText(members->FieldValue(QStringLiteral("NR")).toDouble());
        // IN (NULL) matches no row, so an empty set gives zero totals, where empty brackets would
        // be a syntax error in common SQL. Unlike in Verbandsmeldung(), a block without members is
        // still printed.
        run.block(QStringLiteral("Verbands-Nr. ") + numberText(verband.toDouble()),
                  verbandsmeldungDepartments(set.isEmpty() ? QStringLiteral("NULL") : set.join(QLatin1Char(','))),
                  false, QStringLiteral("***insgesamt"));
    }
    run.closingSections();
}

} // namespace reports
