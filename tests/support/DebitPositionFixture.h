#pragma once
// A club for the debit-position runs: members with memberships, dues keys of the catalogue and assignments made by
// statement, a login holding the right to run, and what the tests hold a run against (the journal rows of a run,
// a dump of every table, the file's bytes).

#include "ClubFixture.h"

#include "dblayer/DBRow.h"
#include "tavoro/dues/clsSOLLSTELLUNG_LOG.h"
#include "tavoro/dues/clsSOLLSTELLUNGEN.h"

#include <QFile>
#include <QStringList>

namespace debitposition {

// A dues key of the catalogue.
struct DuesKey
{
    int nr;
    double zw = 1;
    double jb = 0;
    const char *text = "Beitrag";
    const char *berechArt = "1";
    double bisAlter = 0;
    double beitrArt = 1;
    double jb2 = 0, jb3 = 0;
    double pers1 = 0, pers2 = 0, pers3 = 0;
    const char *me = "";
};

// What a member brings: a membership of one department and dates of his own.
struct Member
{
    int adrInr;
    const char *name1;
    const char *vorname = "";
    QDateTime gebtag = day(1980, 1, 1);
    int payer = 0; // 0: pays for himself
    int famNr = 0;
    int department = 1;
    QDateTime eintritt;
    QDateTime austritt;
    QDateTime stillVon;
    QDateTime stillBis;
};

// An assignment of a key to a member.
struct Assignment
{
    int id;
    int adrInr;
    int nrBs;
    int department = 1;
    QDateTime datum1, datum2, datum3, bezahltBis, datum4;
    double beiKue1J = 0;
    double zahl2 = 0, zahl3 = 0;
};

// A new run of the club's list, for all members, on the debit date, fiscal year from fyBegin (invalid: the calendar
// year of the debit date).
inline std::shared_ptr<clsSOLLSTELLUNGENItem> newDebitRun(clsApplication &club, const QDateTime &debitDate,
                                                          const QDateTime &fyBegin = QDateTime())
{
    const std::shared_ptr<clsSOLLSTELLUNGENItem> run = club.Sollstellungen()->Add(pattern::StatusNew);
    run->setSollstellungDatum(debitDate);
    run->setBuchungsDatum(debitDate);
    run->setTITEL(QStringLiteral("Sollstellung vom ") + debitDate.date().toString(QStringLiteral("dd.MM.yyyy")));
    run->setERHEBUNGSJAHR(QString::number(debitDate.date().year()));
    run->setKZAUTOBS(true);
    run->setSELEKTIONSTYP(1);
    for (const char *criterion : {"1", "2", "3", "4"})
        run->letByName(QStringLiteral("SELKRITERIUM") + QLatin1String(criterion), QStringLiteral("-1"));
    if (fyBegin.isValid()) {
        run->GeschaefsjahrBeginn = fyBegin;
        run->GeschaeftsjahrEnde = conv::dateTime(fyBegin.date().addYears(1).addDays(-1));
    }
    return run;
}

class DebitPositionFixture : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        execute(QStringLiteral("INSERT INTO USER (ID, LOGIN) VALUES (1, 'admin')"));
        execute(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (1, 1, ?)"),
                {qint32(clsSOLLSTELLUNGENItem::RechtSollstellung)});
    }

    void addKey(const DuesKey &k)
    {
        execute(
            QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, ZW, JB, JB2, JB3, ANZ_PERS1, "
                           "ANZ_PERS2, ANZ_PERS3, BIS_ALTER, BEITR_ART, ZEICHEN1, ME, ABTEILUNG_NR) VALUES (?, 'B', "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
            {2000 + k.nr, k.nr, QStringLiteral("Schlüssel %1").arg(k.nr), QString::fromUtf8(k.berechArt), k.zw, k.jb,
             k.jb2, k.jb3, k.pers1, k.pers2, k.pers3, k.bisAlter, k.beitrArt, QString::fromUtf8(k.text),
             QString::fromUtf8(k.me)});
    }

    void addMember(const Member &m)
    {
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, GEBTAG, "
                               "FAM_NR, ZAHLART, KZEHEMALIG, OFFEN, OFFEN_ZAHLER) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                               "'RE', FALSE, 0, 0)"),
                {m.adrInr, m.adrInr, m.payer ? m.payer : m.adrInr, 100 + m.adrInr, QString::fromUtf8(m.name1),
                 QString::fromUtf8(m.vorname), m.gebtag, m.famNr});
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, EINTRITT, AUSTRITT, STILL_VON, "
                               "STILL_BIS) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {m.adrInr * 10 + m.department, m.adrInr, m.department, dateOrNull(m.eintritt), dateOrNull(m.austritt),
                 dateOrNull(m.stillVon), dateOrNull(m.stillBis)});
    }

    void assign(const Assignment &a)
    {
        execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS, DATUM1, DATUM2, "
                               "DATUM3, BEZAHLT_BIS, DATUM4, BEI_KUE_1J, ZAHL2, ZAHL3) VALUES (?, 'B', ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?)"),
                {a.id, a.adrInr, a.department, a.nrBs, dateOrNull(a.datum1), dateOrNull(a.datum2), dateOrNull(a.datum3),
                 dateOrNull(a.bezahltBis), dateOrNull(a.datum4), a.beiKue1J, a.zahl2, a.zahl3});
    }

    // One yearly key of 120 and three members owing it: two in department 1, the third in department 2.
    void addThreeMembersOwingOneKey()
    {
        addKey({.nr = 1, .jb = 120});
        addMember({.adrInr = 1, .name1 = "Albrecht", .vorname = "Anna"});
        addMember({.adrInr = 2, .name1 = "Berger", .vorname = "Bea"});
        addMember({.adrInr = 3, .name1 = "Conrad", .vorname = "Carl", .department = 2});
        assign({.id = 10, .adrInr = 1, .nrBs = 1});
        assign({.id = 11, .adrInr = 2, .nrBs = 1});
        assign({.id = 12, .adrInr = 3, .nrBs = 1, .department = 2});
    }

    static QVariant dateOrNull(const QDateTime &value) { return value.isValid() ? QVariant(value) : QVariant(); }

    std::shared_ptr<clsSOLLSTELLUNGENItem> newRun(const QDateTime &debitDate, const QDateTime &fyBegin = QDateTime())
    {
        return newDebitRun(*application, debitDate, fyBegin);
    }

    // The run's journal rows by ID: "account|debit|credit|text" with amounts in cents.
    QStringList journalOf(qint32 runId)
    {
        QStringList rows;
        db().ReadRows(QStringLiteral("SELECT ADR_INR, SOLL, HABEN, BUCH_TEXT FROM BJOURNAL WHERE ID_SOLLSTELLUNG = ? "
                                     "ORDER BY ID"),
                      {runId}, QStringLiteral("Test"), QStringLiteral("journalOf"), [&rows](const DBRow &row) {
                          rows << QStringLiteral("%1|%2|%3|%4")
                                      .arg(qint64(row.number(0)))
                                      .arg(money::Amount::fromDouble(row.number(1)).cents())
                                      .arg(money::Amount::fromDouble(row.number(2)).cents())
                                      .arg(row.text(3));
                          return true;
                      });
        return rows;
    }

    // Debits less credits of the run's journal rows, and of the bookings its protocol lines name, in cents.
    qint64 journalNet(qint32 runId)
    {
        return money::Amount::fromDouble(
                   scalar(QStringLiteral("SELECT SUM(SOLL) - SUM(HABEN) FROM BJOURNAL WHERE ID_SOLLSTELLUNG = ?"),
                          {runId})
                       .toDouble())
            .cents();
    }

    // A value in SQLite's own dialect.
    QVariant nativeScalar(const QString &sql, const QVariantList &values = {})
    {
        const DBRecordsetPtr rows =
            db().OpenNative(sql, values, QStringLiteral("Test"), QStringLiteral("nativeScalar"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0) : QVariant();
    }

    QByteArray fileBytes()
    {
        QFile file(databasePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace debitposition
