// The work duty run: which members and memberships each action reaches, and the statement it walks.

#include "ClubFixture.h"

#include "dblayer/DBRow.h"
#include "platform/BasicConversions.h"
#include "tavoro/members/clsARBEITSDIENST_SETZEN.h"
#include "tavoro/members/clsSQL.h"

namespace {

// A stored selection as the run sees it: the address keys it finds.
class WorkDutyRun : public ClubFixture
{
protected:
    // Everything starts neutral: the flags are 'N' and the targets and money values 0. Whatever
    // targets() and obliged() find afterwards was therefore written by the run under test.
    void SetUp() override
    {
        ClubFixture::SetUp();
        // No row is added here for department 0, the main club, yet the tests expect its
        // memberships to be reached. Number 7 exists as a dues key ('B') and numbers 1 and 2 as
        // departments ('A'), which the range name test relies on.
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, JB, JB2, JB3, JB4, JB5) VALUES "
                               "(901, 'A', 1, 'Fußball', 0, 0, 0, 0, 0), (902, 'A', 2, 'Tennis', 0, 0, 0, 0, 0), "
                               "(903, 'B', 7, 'Jugend', 0, 0, 0, 0, 0)"));
        // Anna: main club and football (ended last year); Bernd: main club and tennis; Clara: no membership.
        addAddress(1, QStringLiteral("Adler"), QStringLiteral("Anna"));
        addAddress(2, QStringLiteral("Berg"), QStringLiteral("Bernd"));
        addAddress(3, QStringLiteral("Christ"), QStringLiteral("Clara"));
        addMembership(1, 0);
        addMembership(1, 1, QDate(2025, 6, 30));
        addMembership(2, 0);
        addMembership(2, 2);
        // Bernd pays two dues keys in tennis: his membership stands on two rows of the run.
        execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES "
                               "(1, 'B', 2, 2, 7), (2, 'B', 2, 2, 7)"));
        run = application->ARBEITSDIENST_SETZEN();
        // These two values show up in targets() as "12x15", hours first and then the money value.
        run->ANZSTUNDEN = 12;
        run->ERSATZLEISTUNG = 15;
    }

    // Each address pays for itself, and its ID equals its key.
    void addAddress(qint32 key, const QString &name, const QString &firstName)
    {
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, NAME1, VORNAME, ARBD_JN, KZEHEMALIG) "
                               "VALUES (?, ?, ?, ?, ?, 'N', 0)"),
                {key, key, key, name, firstName});
    }

    // The ID is built from both keys, so member 2 in department 2 gets 22. It stays unique only
    // while department numbers are below 10. Without an exit date the column is stored as NULL,
    // which marks the membership as current.
    void addMembership(qint32 address, qint32 department, const QDate &exit = QDate())
    {
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AUSTRITT, ARBD_SOLL, "
                               "ARBD_GELDWERT) VALUES (?, ?, ?, ?, 0, 0)"),
                {address * 10 + department, address, department,
                 exit.isValid() ? QVariant(conv::dateTime(exit)) : QVariant()});
    }

    // "address/department=target" for every membership with a target, in key order.
    QString targets()
    {
        // Memberships with target 0 are left out, so an empty text means that no target stands
        // anywhere. Two of them read "1/0=12x15 2/2=12x15".
        QStringList found;
        const DBRecordsetPtr rows =
            db().OpenRecordset(QStringLiteral("SELECT ADR_INR, NR_ABTEILUNG, ARBD_SOLL, ARBD_GELDWERT FROM ABTEILUNGEN "
                                              "WHERE ARBD_SOLL <> 0 ORDER BY ADR_INR, NR_ABTEILUNG"),
                               QStringLiteral("Test"), QStringLiteral("targets"));
        for (; rows && !rows->Eof(); rows->MoveNext())
            found << QStringLiteral("%1/%2=%3x%4")
                         .arg(rows->Value(0).toInt())
                         .arg(rows->Value(1).toInt())
                         .arg(rows->Value(2).toDouble())
                         .arg(rows->Value(3).toDouble());
        return found.join(QLatin1Char(' '));
    }

    // The keys of the addresses flagged 'J', in key order, as in "1,3".
    QString obliged()
    {
        QStringList found;
        const DBRecordsetPtr rows =
            db().OpenRecordset(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE ARBD_JN = 'J' ORDER BY ADR_INR"),
                               QStringLiteral("Test"), QStringLiteral("obliged"));
        for (; rows && !rows->Eof(); rows->MoveNext())
            found << QString::number(rows->Value(0).toInt());
        return found.join(QLatin1Char(','));
    }

    // Made anew for every test in SetUp, because the object keeps the range names it has looked
    // up.
    std::shared_ptr<clsARBEITSDIENST_SETZEN> run;
};

// Needs no club, since the builder is only asked for its text. A bound of -1 counts as not set: 4
// and -1 give "= 4", and two of them give no condition. 0 is a real bound, because the main club
// has that number.
TEST(WorkDutyStatement, RangeConditionsAndOrder)
{
    const struct
    {
        qint16 typ;
        qint32 von, bis;
        QString condition;
    } cases[] = {
        {3, 2, 5, QStringLiteral(" WHERE ABTEILUNGEN.NR_ABTEILUNG >= 2 AND ABTEILUNGEN.NR_ABTEILUNG <= 5")},
        {3, 12, 3, QStringLiteral(" WHERE ABTEILUNGEN.NR_ABTEILUNG >= 3 AND ABTEILUNGEN.NR_ABTEILUNG <= 12")},
        {3, 4, -1, QStringLiteral(" WHERE ABTEILUNGEN.NR_ABTEILUNG = 4")},
        {3, -1, 6, QStringLiteral(" WHERE ABTEILUNGEN.NR_ABTEILUNG = 6")},
        {3, 0, 0, QStringLiteral(" WHERE ABTEILUNGEN.NR_ABTEILUNG >= 0 AND ABTEILUNGEN.NR_ABTEILUNG <= 0")},
        {3, -1, -1, QString()},
        {4, 7, 8, QStringLiteral(" WHERE BEITRAGSSCHLUESSEL.NR_BS >= 7 AND BEITRAGSSCHLUESSEL.NR_BS <= 8")},
        {4, -1, 9, QStringLiteral(" WHERE BEITRAGSSCHLUESSEL.NR_BS = 9")},
        {1, 2, 5, QString()},
    };
    for (const auto &c : cases) {
        // Type 3 reads the department bounds and type 4 those of the dues keys. The case of type 1
        // fills the dues key bounds with 2 and 5 to show that they are ignored there.
        clsSQL builder;
        (c.typ == 3 ? builder.AbtVon : builder.BSVon) = c.von;
        (c.typ == 3 ? builder.AbtBis : builder.BSBis) = c.bis;
        QString count;
        const QString rows = builder.ErzeugeSQL(&count, c.typ);
        const QString tail = c.condition + QStringLiteral(" ORDER BY ADRESSEN.NAME1 ASC, ADRESSEN.VORNAME ASC");
        // Only the end is compared, which fixes the place of the condition: after the last join
        // and before the order. The counting statement must carry the same condition but no order.
        EXPECT_TRUE(rows.endsWith(QStringLiteral("(BEITRAGSSCHLUESSEL.NR_BS = STAMM1.NR)") + tail))
            << c.typ << ' ' << c.von << ' ' << c.bis << ": " << rows.toStdString();
        EXPECT_TRUE(count.startsWith(QStringLiteral("SELECT COUNT(ADRESSEN.ADR_INR) AS ANZAHL FROM ((ADRESSEN")));
        EXPECT_TRUE(count.endsWith(QStringLiteral("STAMM1.NR)") + c.condition));
    }
    // A reversed range stays swapped in the builder.
    clsSQL builder;
    builder.AbtVon = 12;
    builder.AbtBis = 3;
    // The count is optional: a null pointer asks for the row statement alone.
    builder.ErzeugeSQL(nullptr, 3);
    EXPECT_EQ(builder.AbtVon, 3);
    EXPECT_EQ(builder.AbtBis, 12);
}

// The statement over a few columns walks the rows of the whole statement in its order, for each kind of run.
TEST_F(WorkDutyRun, AFewColumnsOfTheStatementWalkItsRowsInItsOrder)
{
    // Namesakes whose order only the database's walk decides, and more rows per membership.
    addAddress(4, QStringLiteral("Adler"), QStringLiteral("Anna"));
    // Addresses 1, 4 and 5 now share both sort columns, so the ORDER BY leaves their order open.
    // The short statement must still meet them in the same order as the whole one.
    addAddress(5, QStringLiteral("Adler"), QStringLiteral("Anna"));
    addMembership(5, 2);
    addMembership(4, 2);
    addMembership(4, 1);
    execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES "
                           "(3, 'B', 4, 2, 7), (4, 'B', 5, 2, 1)"));
    const QString columns = QStringLiteral("ADRESSEN.ADR_INR, ABTEILUNGEN.NR_ABTEILUNG, ABTEILUNGEN.ARBD_SOLL");
    // Columns are looked up by name, because they stand at different positions in the whole
    // statement and in the short one.
    const auto walk = [this](const QString &sql) {
        QStringList rows;
        db().ReadRows(sql, {}, QStringLiteral("Test"), QStringLiteral("walk"), [&rows](const DBRow &row) {
            rows << QStringLiteral("%1/%2/%3")
                        .arg(row.text(row.indexOf(QStringLiteral("ADR_INR"))),
                             row.text(row.indexOf(QStringLiteral("NR_ABTEILUNG"))),
                             row.text(row.indexOf(QStringLiteral("ARBD_SOLL"))));
            return true;
        });
        return rows;
    };
    for (const qint16 typ : {qint16(1), qint16(3), qint16(4)}) {
        SCOPED_TRACE(typ);
        clsSQL builder;
        builder.AbtVon = 1;
        builder.AbtBis = 2;
        builder.BSVon = 7;
        const QStringList whole = walk(builder.ErzeugeSQL(nullptr, typ));
        // Keeps two empty walks from passing as equal. The run by dues key has the fewest rows to
        // offer: number 7 stands on three, two of Bernd's and one of address 4.
        EXPECT_GE(whole.size(), 3);
        EXPECT_EQ(walk(builder.ErzeugeSQL(typ, columns)), whole);
    }
}

// Bernd's tennis membership is walked twice, once per dues key, and must still end at 12 and not
// 24: a target is set, not added up. In the dues key case his main club membership stays at 0, as
// no key 7 belongs to it.
TEST_F(WorkDutyRun, TargetsReachCurrentMembershipsOfTheChosenMembers)
{
    const struct
    {
        qint32 typ;
        QString von, bis, departments;
        QString targets;
    } cases[] = {
        // The football membership has ended: it keeps its values.
        {1, {}, {}, {}, QStringLiteral("1/0=12x15 2/0=12x15 2/2=12x15")},
        // A department list restricts the memberships changed, not the members walked.
        {1, {}, {}, QStringLiteral("2, 1"), QStringLiteral("2/2=12x15")},
        // Reversed bounds are read as the range 0 to 2 … criteria start with their number.
        {3, QStringLiteral("2 Tennis"), QStringLiteral("0"), {}, QStringLiteral("1/0=12x15 2/0=12x15 2/2=12x15")},
        // Empty criteria read as 0: the main club alone.
        {3, {}, {}, {}, QStringLiteral("1/0=12x15 2/0=12x15")},
        {4, QStringLiteral("7"), QStringLiteral("7"), {}, QStringLiteral("2/2=12x15")},
    };
    for (const auto &c : cases) {
        // All cases share one club, so the values of the case before must go first.
        execute(QStringLiteral("UPDATE ABTEILUNGEN SET ARBD_SOLL = 0, ARBD_GELDWERT = 0"));
        run->SELEKTIONSTYP = c.typ;
        // Criteria 1 and 2 bound the departments, 3 and 4 the dues keys. Both pairs get the same
        // text, and the type decides which one counts.
        run->SELKRITERIUM1 = run->SELKRITERIUM3 = c.von;
        run->SELKRITERIUM2 = run->SELKRITERIUM4 = c.bis;
        run->SelektionsAbteilungen = c.departments;
        run->Execute(nullptr, 0);
        EXPECT_EQ(errors.Count(), 0) << errorText();
        EXPECT_EQ(targets(), c.targets) << c.typ << ' ' << c.von.toStdString() << ' ' << c.departments.toStdString();
    }
}

// Action 1 writes the flag to the address itself, so Clara is reached although she has no
// membership.
TEST_F(WorkDutyRun, ObligationFlagReachesAddressesWithoutMemberships)
{
    run->SELEKTIONSTYP = 1;
    run->ARBEITSDIENST = true;
    run->Execute(nullptr, 1);
    EXPECT_EQ(obliged(), QStringLiteral("1,2,3"));

    // Builds on the run before: all three are flagged, so clearing Bernd alone leaves "1,3". Type
    // 2 takes its members from the selection handed to Execute.
    run->ARBEITSDIENST = false;
    run->SELEKTIONSTYP = 2;
    FixedSelection bernd(QStringLiteral("2"));
    run->Execute(&bernd, 1);
    EXPECT_EQ(obliged(), QStringLiteral("1,3"));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(WorkDutyRun, SelectionWithoutMembersChangesNothing)
{
    run->SELEKTIONSTYP = 2;
    run->ARBEITSDIENST = true;
    // The braces matter: with round brackets this line would declare a function instead of an
    // object.
    FixedSelection nobody{QString()};
    for (const qint16 action : {0, 1, 2})
        run->Execute(&nobody, action);
    // A missing selection must behave like an empty one. Were it read as no restriction, the whole
    // club would be flagged and obliged() would give "1,2,3".
    run->Execute(nullptr, 1);
    EXPECT_EQ(obliged(), QString());
    EXPECT_EQ(targets(), QString());
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// Both lists are text that ends up in a statement. This one would close a bracket and add a
// condition true for every row, so the run has to report an error and write nothing.
TEST_F(WorkDutyRun, ListsThatAreNoNumbersAreRefused)
{
    run->SELEKTIONSTYP = 1;
    run->SelektionsAbteilungen = QStringLiteral("1) OR (1=1");
    run->Execute(nullptr, 0);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->DescriptionOriginal,
              QStringLiteral("Die Abteilungen 1) OR (1=1 sind keine Liste von Abteilungsnummern."));
    // Cleared so that the count of 1 below belongs to the second run alone.
    errors.Clear();

    run->SELEKTIONSTYP = 2;
    run->ARBEITSDIENST = true;
    FixedSelection injected(QStringLiteral("1) OR (1=1"));
    run->Execute(&injected, 1);
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_EQ(obliged(), QString());
    // Checked once at the end, this covers the department list run as well.
    EXPECT_EQ(targets(), QString());
}

TEST_F(WorkDutyRun, AFailingStatementRollsTheWholeActionBack)
{
    // ABORT takes back only the statement that hit the trigger and leaves the transaction open.
    // Undoing what was written for Anna before is therefore up to the run.
    execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF ARBD_SOLL ON ABTEILUNGEN WHEN NEW.ADR_INR = 2 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    run->SELEKTIONSTYP = 1;
    run->Execute(nullptr, 0);
    EXPECT_GE(errors.Count(), 1);
    EXPECT_EQ(targets(), QString()); // Anna, walked first, is unchanged too
}

// An unset criterion and "-1" give an empty name that is not kept, so " 1 " is still looked up
// afterwards, blanks ignored. Once found, "Fußball" stays even when the criterion changes to 2.
// Each of the bounds keeps a name of its own.
TEST_F(WorkDutyRun, RangeNamesAreLookedUpOnceAndKept)
{
    EXPECT_EQ(run->ABTEILUNGVon(), QString());
    run->SELKRITERIUM1 = QStringLiteral("-1");
    EXPECT_EQ(run->ABTEILUNGVon(), QString());
    run->SELKRITERIUM1 = QStringLiteral(" 1 ");
    EXPECT_EQ(run->ABTEILUNGVon(), QStringLiteral("Fußball"));
    run->SELKRITERIUM1 = QStringLiteral("2");
    EXPECT_EQ(run->ABTEILUNGVon(), QStringLiteral("Fußball"));
    run->SELKRITERIUM2 = QStringLiteral("2");
    EXPECT_EQ(run->ABTEILUNGBis(), QStringLiteral("Tennis"));
    run->SELKRITERIUM3 = QStringLiteral("7");
    EXPECT_EQ(run->BSVon(), QStringLiteral("Jugend"));
    run->SELKRITERIUM4 = QStringLiteral("1"); // a department, not a dues key
    EXPECT_EQ(run->BSBis(), QString());
    // A number without a matching name gives an empty text and no error.
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

} // namespace
