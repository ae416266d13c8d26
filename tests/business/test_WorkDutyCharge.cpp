// Charging unperformed work duty: what is booked on which account and dues key, and how the membership is
// settled afterwards; and the run's charge over several members.

#include "ClubFixture.h"

#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "tavoro/collection/clsBEITRAGSEINZUG.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsARBEITSDIENST_SETZEN.h"

namespace {

class WorkDutyCharge : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        execute(QStringLiteral(
            "INSERT INTO STAMM1 (ID, ART, NR, NAME, JB, JB2, JB3, JB4, JB5) VALUES (901, 'A', 1, 'Fußball', 0, 0, 0, "
            "0, 0)"));
        addAddress(1, 1, QStringLiteral("Adler"), QStringLiteral("Anna"));
        addAddress(2, 3, QStringLiteral("Berg"), QStringLiteral("Bernd")); // Christ pays for him
        addAddress(3, 3, QStringLiteral("Christ"), QStringLiteral("Clara"));
        for (const qint32 member : {1, 2})
            execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, ARBD_SOLL, ARBD_IST, "
                                   "ARBD_GELDWERT) VALUES (?, ?, 1, 'A', 10, 4, 5)"),
                    {member, member});
        execute(QStringLiteral("UPDATE ADRESSEN SET ARBD_JN = 'J' WHERE ADR_INR IN (1, 2)"));
        execute(QStringLiteral("INSERT INTO ARBEITSDIENST (ID, ID_ABT, ADR_INR, STUNDEN, DATUM) VALUES "
                               "(1, 1, 1, 4, 46000), (2, 0, 1, 2, 46000), (3, 1, 2, 4, 46000)"));
    }

    void addAddress(qint32 key, qint32 payer, const QString &name, const QString &firstName)
    {
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, GEBTAG, "
                               "ZAHLART, WKZ, KZEHEMALIG) VALUES (?, ?, ?, ?, ?, ?, ?, 'RE', 1, 0)"),
                {key, key, payer, key, name, firstName, conv::dateTime(QDate(1980, 1, key))});
    }

    // A work duty dues key of the catalogue for department 1, assigned to the member when asked.
    void addWorkDutyKey(qint32 number, bool assignedTo1)
    {
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, ABTEILUNG_NR, ZW, BEITR_ART, JB, "
                               "JB2, JB3, JB4, JB5) VALUES (?, 'B', ?, 'Arbeitsstunden', '5', 1, 1, 1, 0, 0, 0, 0, 0)"),
                {900 + number, number});
        if (assignedTo1)
            execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES "
                                   "(50, 'B', 1, 1, ?)"),
                    {number});
    }

    std::shared_ptr<clsADRESSENItem> member(qint32 key)
    {
        addresses = std::make_shared<clsADRESSEN>();
        addresses->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = ?"), QVariantList{key});
        return addresses->Item(1);
    }

    // "account:SOLL/HABEN key text" per booking, in the order written.
    QStringList bookings()
    {
        QStringList found;
        const DBRecordsetPtr rows = db().OpenRecordset(
            QStringLiteral("SELECT ADR_INR, SOLL, HABEN, BS_NR, BUCH_TEXT, NAME FROM BJOURNAL ORDER BY ID"),
            QStringLiteral("Test"), QStringLiteral("bookings"));
        for (; rows && !rows->Eof(); rows->MoveNext())
            found << QStringLiteral("%1:%2/%3 %4 %5 [%6]")
                         .arg(rows->Value(0).toInt())
                         .arg(rows->Value(1).toDouble())
                         .arg(rows->Value(2).toDouble())
                         .arg(rows->Value(3).toInt())
                         .arg(rows->Value(4).toString(), rows->Value(5).toString());
        return found;
    }

    QString settled(qint32 key)
    {
        return QStringLiteral("%1/%2 %3 entries:%4")
            .arg(scalar(QStringLiteral("SELECT ARBD_SOLL FROM ABTEILUNGEN WHERE ADR_INR=?"), {key}).toDouble())
            .arg(scalar(QStringLiteral("SELECT ARBD_IST FROM ABTEILUNGEN WHERE ADR_INR=?"), {key}).toDouble())
            .arg(scalar(QStringLiteral("SELECT ARBD_JN FROM ADRESSEN WHERE ADR_INR=?"), {key}).toString())
            .arg(scalar(QStringLiteral("SELECT COUNT(*) FROM ARBEITSDIENST WHERE ADR_INR=? AND ID_ABT=1"), {key})
                     .toInt());
    }

    // A membership charged as the work duty run charges it alone: in a unit of work of its own.
    void chargeAlone(qint32 address, qint32 department)
    {
        pattern::runAsUnit(application->context(), [&](pattern::UnitOfWork &) {
            application->Beitragseinzug()->BelasteArbeitsdienst(address, department);
            return true;
        });
    }

    std::shared_ptr<clsADRESSEN> addresses;
};

TEST_F(WorkDutyCharge, BooksTheUnworkedHoursOnTheAssignedWorkDutyKey)
{
    addWorkDutyKey(40, true);
    chargeAlone(1, 1);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(bookings(),
              QStringList{QStringLiteral("1:30/0 40 Ersatzleistung Arbeitsdienst (Fußball) [Adler, Anna]")});
    EXPECT_EQ(settled(1), QStringLiteral("0/0 N entries:0"));
    // The entry of another department stays; the member's balance shows the charge.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ARBEITSDIENST WHERE ADR_INR=1")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT OFFEN FROM ADRESSEN WHERE ADR_INR=1")).toDouble(), 30.0);
}

TEST_F(WorkDutyCharge, EnoughWorkDoneBooksNothingButSettles)
{
    execute(QStringLiteral("UPDATE ABTEILUNGEN SET ARBD_IST = 12 WHERE ADR_INR = 1"));
    chargeAlone(1, -1);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(bookings().isEmpty());
    EXPECT_EQ(settled(1), QStringLiteral("0/0 N entries:0"));
    // No catalogue key was needed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM STAMM1 WHERE ART='B'")).toInt(), 0);
}

TEST_F(WorkDutyCharge, CreatesTheDepartmentsWorkDutyKeyWhenThereIsNone)
{
    execute(QStringLiteral(
        "INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, JB, JB2, JB3, JB4, JB5) VALUES (950, 'B', 1, "
        "'Beitrag', '1', 0, 0, 0, 0, 0)"));
    const auto anna = member(1);
    pattern::runAsUnit(application->context(), [&](pattern::UnitOfWork &) {
        anna->Abteilungen()->Item(1)->BelasteArbeitsdienst();
        return true;
    });
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const DBRecordsetPtr created = db().OpenRecordset(
        QStringLiteral("SELECT NR, NAME, ZEICHEN1, ABTEILUNG_NR, ZW, BEITR_ART FROM STAMM1 WHERE ART='B' AND "
                       "BERECH_ART='5'"));
    ASSERT_TRUE(created && created->RecordCount() == 1);
    EXPECT_EQ(created->Value(0).toInt(), 2); // the next free number
    EXPECT_EQ(created->Value(1).toString(), QStringLiteral("Arbeitsdienst"));
    EXPECT_EQ(created->Value(2).toString(), QStringLiteral("Arbeitsdienst / Fußball"));
    EXPECT_EQ(created->Value(3).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NR_BS FROM BEITRAGSSCHLUESSEL WHERE ADR_INR=1 AND NR_ABTEILUNG=1")).toInt(),
              2);
    EXPECT_EQ(bookings(), QStringList{QStringLiteral("1:30/0 2 Ersatzleistung Arbeitsdienst (Fußball) [Adler, Anna]")});
}

TEST_F(WorkDutyCharge, AnotherPayerIsChargedWithATransferOnTheMembersAccount)
{
    addWorkDutyKey(40, false);
    chargeAlone(2, 1);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(bookings(),
              (QStringList{
                  QStringLiteral("2:30/0 40 Ersatzleistung Arbeitsdienst (Fußball) [Berg, Bernd]"),
                  QStringLiteral("2:0/30 40 Umbuchung der Ersatzleistung Arbeitsdienst  (Fußball) aufClara Christ "
                                 "[Christ, Clara]"),
                  QStringLiteral("3:30/0 40 Ersatzleistung Arbeitsdienst (Fußball) [Berg, Bernd]"),
              }));
    EXPECT_EQ(settled(2), QStringLiteral("0/0 N entries:0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT OFFEN FROM ADRESSEN WHERE ADR_INR=2")).toDouble(), 0.0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT OFFEN FROM ADRESSEN WHERE ADR_INR=3")).toDouble(), 30.0);
}

TEST_F(WorkDutyCharge, TheRunChargesEveryMembershipOnce)
{
    addWorkDutyKey(40, true);
    // Anna's membership stands on two rows of the run (two dues keys).
    execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES "
                           "(51, 'B', 1, 1, 40)"));
    const auto run = application->ARBEITSDIENST_SETZEN();
    run->SELEKTIONSTYP = 1;
    run->Execute(nullptr, 2);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(bookings().size(), 4); // Anna once, Bernd with his transfer and his payer's charge
    EXPECT_EQ(settled(1), QStringLiteral("0/0 N entries:0"));
    EXPECT_EQ(settled(2), QStringLiteral("0/0 N entries:0"));
}

// The run reads the memberships through their department and charges them in the German order of the names:
// umlauts as their base letter, case aside, and members of one name in the order they were stored (not by their
// birthday, which the index of the names holds next).
TEST_F(WorkDutyCharge, TheRunChargesTheMembersInTheOrderOfTheirNames)
{
    addWorkDutyKey(40, true);
    addAddress(4, 4, QStringLiteral("Zeller"), QStringLiteral("Zora"));
    addAddress(7, 7, QStringLiteral("müller"), QStringLiteral("Hans"));
    addAddress(6, 6, QStringLiteral("Äbi"), QStringLiteral("Xaver"));
    addAddress(5, 5, QStringLiteral("Müller"), QStringLiteral("Hans"));
    addAddress(8, 8, QStringLiteral("Müller"), QStringLiteral("Anton"));
    for (const qint32 member : {4, 5, 6, 7, 8})
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, ARBD_SOLL, ARBD_IST, "
                               "ARBD_GELDWERT) VALUES (?, ?, 1, 'A', 10, 4, 5)"),
                {member, member});
    const auto run = application->ARBEITSDIENST_SETZEN();
    run->SELEKTIONSTYP = 3;
    run->SELKRITERIUM1 = QStringLiteral("1");
    run->SELKRITERIUM2 = QStringLiteral("1");
    run->Execute(nullptr, 2);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    QStringList accounts;
    for (const QString &booking : bookings())
        accounts << booking.section(QLatin1Char(':'), 0, 0);
    // Bernd's charge is followed by its transfer and his payer Clara's charge.
    EXPECT_EQ(accounts, (QStringList{"6", "1", "2", "2", "3", "8", "7", "5", "4"}));
}

TEST_F(WorkDutyCharge, TheRunsDepartmentListRestrictsTheCharge)
{
    addWorkDutyKey(40, true);
    const auto run = application->ARBEITSDIENST_SETZEN();
    run->SELEKTIONSTYP = 1;
    run->SelektionsAbteilungen = QStringLiteral("0");
    run->Execute(nullptr, 2);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(bookings().isEmpty());
    EXPECT_EQ(settled(1), QStringLiteral("10/4 J entries:1"));
}

TEST_F(WorkDutyCharge, AFailingChargeIsUndoneWholeAndTheOthersKeepTheirs)
{
    addWorkDutyKey(40, true);
    // Bernd's charge fails at its last booking, on his payer's account.
    execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON BJOURNAL WHEN NEW.ADR_INR = 3 BEGIN "
                           "SELECT RAISE(ABORT, 'refused'); END"));
    const auto run = application->ARBEITSDIENST_SETZEN();
    run->SELEKTIONSTYP = 1;
    run->Execute(nullptr, 2);
    EXPECT_GE(errors.Count(), 1);
    // Anna, charged before, keeps her charge; nothing of Bernd's is left, so the next run charges him once.
    EXPECT_EQ(bookings(),
              QStringList{QStringLiteral("1:30/0 40 Ersatzleistung Arbeitsdienst (Fußball) [Adler, Anna]")});
    EXPECT_EQ(settled(1), QStringLiteral("0/0 N entries:0"));
    EXPECT_EQ(settled(2), QStringLiteral("10/4 J entries:1"));
}

// The run over a club of several kinds of members writes the rows that charging each membership on its own
// writes, in the same order: bookings, history, settled memberships, the key it creates and the keys it assigns.
// The time a number stays reserved is the clock's, not the club's, and is left out.
TEST_F(WorkDutyCharge, TheRunWritesWhatChargingEachMembershipAloneWrites)
{
    execute(QStringLiteral(
        "INSERT INTO STAMM1 (ID, ART, NR, NAME, JB, JB2, JB3, JB4, JB5) VALUES (902, 'A', 2, 'Tennis', 0, 0, 0, "
        "0, 0)"));
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, JB, JB2, JB3, JB4, JB5) VALUES "
                           "(950, 'B', 1, 'Beitrag', '1', 0, 0, 0, 0, 0)"));
    addAddress(4, 4, QStringLiteral("Dorn"), QStringLiteral("Dora"));
    addAddress(5, 3, QStringLiteral("Ernst"), QStringLiteral("Emil")); // Christ pays for him too
    // Clara pays for others and owes hours herself; Dora owes in two departments and has done enough in one; Emil
    // has done all his hours. Anna's and Dora's dues keys give the run two rows for their memberships.
    execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, ARBD_SOLL, ARBD_IST, "
                           "ARBD_GELDWERT) VALUES (3, 3, 1, 'A', 6, 0, 7.5), (4, 4, 1, 'A', 8, 2, 10), "
                           "(5, 4, 2, 'A', 4, 4, 10), (6, 5, 1, 'A', 3, 3, 5), (7, 4, 0, 'A', 0, 0, 0)"));
    execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES "
                           "(60, 'B', 1, 1, 1), (61, 'B', 4, 1, 1), (62, 'B', 4, 2, 1)"));
    execute(QStringLiteral("UPDATE ADRESSEN SET ARBD_JN = 'J'"));
    const QString before = folder.filePath(QStringLiteral("before.mdb"));
    ASSERT_TRUE(db().BackupTo(before, QStringLiteral("Test"), QStringLiteral("copy")));

    // What the run writes, table by table, as text.
    const auto written = [this] {
        QStringList rows;
        const QStringList tables{QStringLiteral("BJOURNAL"),     QStringLiteral("HISTORY"),
                                 QStringLiteral("ABTEILUNGEN"),  QStringLiteral("BEITRAGSSCHLUESSEL"),
                                 QStringLiteral("STAMM1"),       QStringLiteral("ADRESSEN"),
                                 QStringLiteral("ARBEITSDIENST")};
        for (const QString &table : tables) {
            const DBRecordsetPtr all = db().OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(table));
            for (; all && !all->Eof(); all->MoveNext()) {
                QStringList values;
                for (int c = 0; c < all->FieldCount(); ++c)
                    values << all->FieldName(c) + QLatin1Char('=') + all->Value(c).toString();
                rows << table + QLatin1Char(' ') + values.join(QLatin1Char(';'));
            }
        }
        // The run writes the counters of the keys it drew when it ends, so their rows come in another order.
        const DBRecordsetPtr counters =
            db().OpenRecordset(QStringLiteral("SELECT TABELLE, FELD, WERT FROM SATZZAEHLER ORDER BY TABELLE, FELD"));
        for (; counters && !counters->Eof(); counters->MoveNext())
            rows << QStringLiteral("SATZZAEHLER %1.%2 %3")
                        .arg(counters->Value(0).toString(), counters->Value(1).toString(),
                             counters->Value(2).toString());
        const DBRecordsetPtr reserved =
            db().OpenRecordset(QStringLiteral("SELECT TABELLE, FELD, NR FROM zr_vergeben ORDER BY TABELLE, FELD, NR"));
        for (; reserved && !reserved->Eof(); reserved->MoveNext())
            rows << QStringLiteral("zr_vergeben %1.%2 %3")
                        .arg(reserved->Value(0).toString(), reserved->Value(1).toString(),
                             reserved->Value(2).toString());
        return rows;
    };

    const auto run = application->ARBEITSDIENST_SETZEN();
    run->SELEKTIONSTYP = 1;
    EXPECT_EQ(run->Execute(nullptr, 2), 6);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // The run's own entry in the change history, with the number it drew, is all it writes besides the charges.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT WERTNEU FROM HISTORY WHERE WERTALT = 'Belastung Arbeitsdienst'")).toString(),
        QStringLiteral("6 Zeilen"));
    execute(QStringLiteral("DELETE FROM HISTORY WHERE WERTALT = 'Belastung Arbeitsdienst'"));
    execute(QStringLiteral("UPDATE SATZZAEHLER SET WERT = WERT - 1 WHERE TABELLE = 'HISTORY' AND FELD = 'ID'"));
    const QStringList byRun = written();
    // Every owing membership was charged: Anna, Bernd (three rows), Clara and Dora's first department.
    EXPECT_EQ(bookings().size(), 6);

    application.reset();
    ASSERT_TRUE(QFile::remove(databasePath));
    ASSERT_TRUE(QFile::copy(before, databasePath));
    open();
    // In the run's order: by name, then first name.
    const QList<QPair<qint32, qint32>> memberships{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {5, 1}};
    for (const auto &[address, department] : memberships)
        chargeAlone(address, department);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const QStringList alone = written();
    EXPECT_EQ(byRun.join(QLatin1Char('\n')).toStdString(), alone.join(QLatin1Char('\n')).toStdString());
}

} // namespace
