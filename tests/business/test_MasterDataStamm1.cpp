// Departments and dues keys: validation, number issuing, the renumbering of every reference (all or nothing),
// the values the load and the getters give, and the export line.

#include "ClubFixture.h"

#include "tavoro/masterdata/clsSTAMM1.h"

#include <QFile>
#include <QSignalSpy>

namespace {

class MasterDataStamm1 : public ClubFixture
{
protected:
    // A row as older data or other programs leave it; the amounts are 0 because a NULL amount stops the load.
    void addRow(qint32 id, const QString &art, double nr, const QString &name, const QVariant &abteilung = 0,
                double zw = 1, const QString &buchtext = QStringLiteral("Beitrag"))
    {
        execute(
            QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, ABTEILUNG_NR, ZW, ZEICHEN1, BEITR_ART, "
                           "BERECH_ART, JB, JB2, JB3, JB4, JB5) VALUES (?, ?, ?, ?, ?, ?, ?, 1, '1', 120, 0, 0, 0, 0)"),
            {id, art, nr, name, abteilung, zw, buchtext});
    }

    std::shared_ptr<clsSTAMM1> load(const QString &where)
    {
        auto rows = std::make_shared<clsSTAMM1>();
        rows->OpenCollection(QStringLiteral("SELECT * FROM STAMM1 WHERE ") + where + QStringLiteral(" ORDER BY ID"));
        return rows;
    }

    std::shared_ptr<clsSTAMM1Item> newKey(clsSTAMM1 &rows, double nr)
    {
        auto key = rows.Add(pattern::StatusNew);
        key->setART(QStringLiteral("B"));
        key->setNR(nr);
        key->setNAME(QStringLiteral("Jugend"));
        key->setABTEILUNG_NR(0);
        key->setZW(1);
        key->setZEICHEN1(QStringLiteral("Jugendbeitrag"));
        return key;
    }

    QStringList numbersOf(const QString &sql)
    {
        QStringList numbers;
        const DBRecordsetPtr rows = db().OpenRecordset(sql, {}, QStringLiteral("Test"), QStringLiteral("numbersOf"));
        for (; rows && !rows->Eof(); rows->MoveNext())
            numbers << rows->Value(0).toString();
        return numbers;
    }

    // A trigger that refuses changes of the table (or of one column of it), to make one statement of a save fail.
    void refuseUpdatesOf(const QString &table, const QString &column = QString())
    {
        const QString of = column.isEmpty() ? QString() : QStringLiteral("OF ") + column + QLatin1Char(' ');
        ASSERT_TRUE(db().ExecuteNative(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE UPDATE %2ON %1 BEGIN "
                                                      "SELECT RAISE(ABORT, 'gesperrt'); END")
                                           .arg(table, of),
                                       {}, QStringLiteral("Test"), QStringLiteral("refuseUpdatesOf")))
            << errorText();
    }
};

TEST_F(MasterDataStamm1, ValidationMessagesInTheirOrder)
{
    addRow(501, QStringLiteral("A"), 3, QStringLiteral("Fußball"));
    addRow(502, QStringLiteral("B"), 3, QStringLiteral("Erwachsene"));
    addRow(503, QStringLiteral("B"), 4, QStringLiteral("Kinder"));
    auto rows = load(QStringLiteral("ID IN (501, 502, 503)"));
    auto abteilung = rows->Item("501");
    auto beitrag = rows->Item("502");
    auto kinder = rows->Item("503");

    // A dues key without department, payment rhythm and booking text: three messages in this order.
    beitrag->setABTEILUNG_NR(-1);
    beitrag->setZW(0);
    beitrag->setZEICHEN1(QString());
    EXPECT_EQ(
        texts(*beitrag->Validate()),
        (QStringList{QStringLiteral("ABTEILUNG_NR:0:Bitte weisen Sie dem Beitragsschlüssel eine Abteilung zu."),
                     QStringLiteral("ZW:0:Bitte weisen Sie dem Beitragsschlüssel eine Zahlweise zu."),
                     QStringLiteral("BUCHTEXT:0:Bitte weisen Sie dem Beitragsschlüssel einen Buchungstext zu.")}));

    // A duplicate department number is reported by the department rule, before the name.
    auto neueAbteilung = rows->Add(pattern::StatusNew);
    neueAbteilung->setART(QStringLiteral("A"));
    neueAbteilung->setNR(3);
    EXPECT_EQ(texts(*neueAbteilung->Validate()),
              (QStringList{QStringLiteral("NR:2:Die Abteilungs-Nr 3 ist bereits vergeben."),
                           QStringLiteral("NAME:0:Bitte geben Sie einen Namen ein.")}));

    // A duplicate dues-key number only when nothing else failed, messages of the caller included.
    kinder->setNR(3);
    EXPECT_EQ(texts(*kinder->Validate()), QStringList{QStringLiteral("NR:2:Die Nr 3 ist bereits vergeben.")});
    kinder->setNAME(QString());
    EXPECT_EQ(texts(*kinder->Validate()), QStringList{QStringLiteral("NAME:0:Bitte geben Sie einen Namen ein.")});
    kinder->setNAME(QStringLiteral("Kinder"));
    auto brought = std::make_shared<ValCollection>();
    brought->append({QStringLiteral("anderes"), QStringLiteral("X"), vartFalscheingabe});
    EXPECT_EQ(kinder->Validate(brought)->size(), 1);

    // Numbers are unique per ART: a dues key may have a department's number; -1 and -2 are requests, -3 is not.
    kinder->setNR(4);
    EXPECT_TRUE(kinder->Validate()->isEmpty());
    EXPECT_TRUE(abteilung->Validate()->isEmpty());
    for (double request : {-1.0, -2.0}) {
        kinder->setNR(request);
        EXPECT_TRUE(kinder->Validate()->isEmpty()) << request;
    }
    kinder->setNR(-3);
    EXPECT_EQ(texts(*kinder->Validate()), QStringList{QStringLiteral("NR:0:Bitte geben Sie eine gültige Nr ein.")});

    // A department's bank data typed in must fit the bank file its dues go into.
    abteilung->setBLZ(QStringLiteral("02050353"));
    abteilung->setKONTONUMMER(QStringLiteral("0"));
    EXPECT_EQ(texts(*abteilung->Validate()),
              (QStringList{QStringLiteral("BLZ:1:Die Bankleitzahl „02050353“ beginnt mit 0; keine Bankleitzahl "
                                          "beginnt mit 0 oder 9."),
                           QStringLiteral("KONTONUMMER:1:Die Kontonummer „0“ ist 0.")}));
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(MasterDataStamm1, NumbersAreIssuedOrMarkedAsUsed)
{
    auto rows = std::make_shared<clsSTAMM1>();

    // A number typed by the user is marked as used: after its row is gone it is still not handed out as free.
    auto typed = newKey(*rows, 1);
    typed->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(typed->Status(), pattern::StatusUnchanged);
    EXPECT_FALSE(typed->IsDirty()) << "a saved row takes its saved copy";
    execute(QStringLiteral("DELETE FROM STAMM1 WHERE ART='B'"));

    auto nextFree = newKey(*rows, -1);
    nextFree->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(nextFree->NR(), 2);

    addRow(601, QStringLiteral("B"), 40, QStringLiteral("Förderer"));
    auto nextHigher = newKey(*rows, -2);
    nextHigher->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(nextHigher->NR(), 41);

    // A gap is filled by the next free number.
    auto gap = newKey(*rows, -1);
    gap->Apply();
    EXPECT_EQ(gap->NR(), 3);

    EXPECT_EQ(numbersOf(QStringLiteral("SELECT NR FROM STAMM1 WHERE ART='B' ORDER BY NR")),
              (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("40"), QStringLiteral("41")}));

    // The request is replaced in an update as well.
    nextFree->setNR(-2);
    nextFree->Apply();
    EXPECT_EQ(nextFree->NR(), 42);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NR FROM STAMM1 WHERE ID=?"), {nextFree->ID()}).toInt(), 42);
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

// A club with dues key 3 and department 3 and everything that refers to them, including donation bookings whose
// donation kind 3 ("Sachspende") has the same number as the dues key.
class MasterDataStamm1Renumbering : public MasterDataStamm1
{
protected:
    void SetUp() override
    {
        MasterDataStamm1::SetUp();
        addRow(701, QStringLiteral("A"), 3, QStringLiteral("Tennis"));
        addRow(702, QStringLiteral("B"), 3, QStringLiteral("Tennis Erwachsene"), 3);
        addRow(703, QStringLiteral("B"), 5, QStringLiteral("Tennis Jugend"), 3);
        addRow(704, QStringLiteral("B"), 6, QStringLiteral("Hauptverein"), 0);
        for (const auto &[id, abteilung] : {std::pair{1, 3}, {2, 3}, {3, 0}})
            execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG) VALUES (?, 10, ?)"),
                    {id, abteilung});
        for (const auto &[id, abteilung, key] : {std::tuple{1, 3, 3}, {2, 3, 5}, {3, 0, 6}, {4, 0, 3}})
            execute(QStringLiteral(
                        "INSERT INTO BEITRAGSSCHLUESSEL (ID, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES (?, 10, ?, ?)"),
                    {id, abteilung, key});
        for (const auto &[id, from, to] : {std::tuple{1, 3, 5}, {2, 6, 3}, {3, 5, 6}})
            execute(QStringLiteral("INSERT INTO BSFORTSCHREIBUNG (ID, BSNR_VON, BSNR_BIS) VALUES (?, ?, ?)"),
                    {id, from, to});
        for (const auto &[id, art, key] :
             {std::tuple{1, "1", 3}, {2, "2", 3}, {3, "3", 3}, {4, "4", 3}, {5, "2", 3}, {6, "1", 5}})
            execute(QStringLiteral(
                        "INSERT INTO BJOURNAL (ID, ADR_INR, ART, BS_NR, SOLL, HABEN) VALUES (?, 10, ?, ?, 10, 0)"),
                    {id, QString::fromLatin1(art), key});
    }

    QStringList journal() { return numbersOf(QStringLiteral("SELECT ART & ':' & BS_NR FROM BJOURNAL ORDER BY ID")); }
};

TEST_F(MasterDataStamm1Renumbering, DuesKeyMovesItsReferencesButNotTheDonations)
{
    auto rows = load(QStringLiteral("ID = 702"));
    auto key = rows->Item(1);
    key->setNR(18);
    key->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(key->Status(), pattern::StatusUnchanged);
    EXPECT_FALSE(key->IsDirty());

    EXPECT_EQ(scalar(QStringLiteral("SELECT NR FROM STAMM1 WHERE ID=702")).toInt(), 18);
    EXPECT_EQ(numbersOf(QStringLiteral("SELECT NR_BS FROM BEITRAGSSCHLUESSEL ORDER BY ID")),
              (QStringList{QStringLiteral("18"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("18")}));
    EXPECT_EQ(numbersOf(QStringLiteral("SELECT BSNR_VON & '>' & BSNR_BIS FROM BSFORTSCHREIBUNG ORDER BY ID")),
              (QStringList{QStringLiteral("18>5"), QStringLiteral("6>18"), QStringLiteral("5>6")}));
    // Dues bookings follow the key; the donation bookings keep their donation kind 3.
    EXPECT_EQ(journal(), (QStringList{QStringLiteral("1:18"), QStringLiteral("2:3"), QStringLiteral("3:18"),
                                      QStringLiteral("4:18"), QStringLiteral("2:3"), QStringLiteral("1:5")}));
    // The department with the same number and its memberships are no dues key's business.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NR FROM STAMM1 WHERE ID=701")).toInt(), 3);
    EXPECT_EQ(numbersOf(QStringLiteral("SELECT NR_ABTEILUNG FROM BEITRAGSSCHLUESSEL ORDER BY ID")),
              (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("0")}));
}

TEST_F(MasterDataStamm1Renumbering, DepartmentMovesMembershipsAssignmentsAndItsDuesKeys)
{
    auto rows = load(QStringLiteral("ID = 701"));
    auto department = rows->Item(1);
    department->setNR(7);
    department->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    EXPECT_EQ(numbersOf(QStringLiteral("SELECT NR_ABTEILUNG FROM ABTEILUNGEN ORDER BY ID")),
              (QStringList{QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("0")}));
    EXPECT_EQ(numbersOf(QStringLiteral("SELECT NR_ABTEILUNG FROM BEITRAGSSCHLUESSEL ORDER BY ID")),
              (QStringList{QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(numbersOf(QStringLiteral("SELECT ABTEILUNG_NR FROM STAMM1 WHERE ART='B' ORDER BY ID")),
              (QStringList{QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("0")}));
    // The dues key numbered 3 is not the department.
    EXPECT_EQ(numbersOf(QStringLiteral("SELECT NR_BS FROM BEITRAGSSCHLUESSEL ORDER BY ID")),
              (QStringList{QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("3")}));
}

TEST_F(MasterDataStamm1Renumbering, AFailingReferenceRollsTheRenumberingBack)
{
    refuseUpdatesOf(QStringLiteral("BJOURNAL"));
    auto rows = load(QStringLiteral("ID = 702"));
    auto key = rows->Item(1);

    // Without a number change no reference is touched, so the refusing table does not matter.
    key->setNAME(QStringLiteral("Tennis Erwachsene ab 18"));
    key->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();

    key->setNR(18);
    key->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("XX_Update"));
    // Nothing of the renumbering stays: not the row, not the references written before the failure.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NR FROM STAMM1 WHERE ID=702")).toInt(), 3);
    EXPECT_EQ(numbersOf(QStringLiteral("SELECT NR_BS FROM BEITRAGSSCHLUESSEL ORDER BY ID")),
              (QStringList{QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("3")}));
    EXPECT_EQ(numbersOf(QStringLiteral("SELECT BSNR_VON & '>' & BSNR_BIS FROM BSFORTSCHREIBUNG ORDER BY ID")),
              (QStringList{QStringLiteral("3>5"), QStringLiteral("6>3"), QStringLiteral("5>6")}));
    // The item shows what the database holds again.
    EXPECT_EQ(key->NR(), 3);
    EXPECT_EQ(key->NAME(), QStringLiteral("Tennis Erwachsene ab 18"));
    EXPECT_EQ(db().TransactionLevel(), 0);

    // A department whose third statement fails keeps its memberships too.
    errors.Clear();
    refuseUpdatesOf(QStringLiteral("STAMM1"), QStringLiteral("ABTEILUNG_NR"));
    auto departments = load(QStringLiteral("ID = 701"));
    departments->Item(1)->setNR(7);
    departments->Item(1)->Apply();
    EXPECT_EQ(errors.Count(), 1) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NR FROM STAMM1 WHERE ID=701")).toInt(), 3);
    EXPECT_EQ(numbersOf(QStringLiteral("SELECT NR_ABTEILUNG FROM ABTEILUNGEN ORDER BY ID")),
              (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("0")}));
}

// A dues key given to members is not deleted, whichever road asks (the catalogue asks first); once no member holds
// it, it goes alone and changes no other table.
TEST_F(MasterDataStamm1Renumbering, DeletingAKeyInUseIsRefusedAndOneNotInUseChangesNoOtherTable)
{
    auto rows = load(QStringLiteral("ID = 702"));
    EXPECT_TRUE(rows->Item(1)->KZinUSE());
    rows->Item(1)->setStatus(pattern::StatusDeleted);
    rows->Item(1)->Apply();
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->KZHinweis);
    EXPECT_EQ(errors.Item(1)->DescriptionFrontend,
              QStringLiteral("Der Stammdatensatz kann nicht gelöscht werden, da er schon zugewiesen ist!"));
    errors.Clear();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ID FROM STAMM1 WHERE ID=702")).isValid());

    execute(QStringLiteral("DELETE FROM BEITRAGSSCHLUESSEL WHERE NR_BS=3"));
    const QStringList booked = journal();
    rows = load(QStringLiteral("ID = 702"));
    rows->Item(1)->setStatus(pattern::StatusDeleted);
    rows->Item(1)->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_FALSE(scalar(QStringLiteral("SELECT ID FROM STAMM1 WHERE ID=702")).isValid());
    EXPECT_EQ(journal(), booked);
}

TEST_F(MasterDataStamm1, DepartmentHeadZeroIsWrittenAsNullOnUpdate)
{
    auto rows = std::make_shared<clsSTAMM1>();
    auto department = rows->Add(pattern::StatusNew);
    department->setART(QStringLiteral("A"));
    department->setNR(8);
    department->setNAME(QStringLiteral("Turnen"));
    department->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ABT_ADINR FROM STAMM1 WHERE ID=?"), {department->ID()}).toInt(), 0);

    department->setABT_ADINR(17);
    department->Apply();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ABT_ADINR FROM STAMM1 WHERE ID=?"), {department->ID()}).toInt(), 17);
    department->setABT_ADINR(0);
    department->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ABT_ADINR FROM STAMM1 WHERE ID=?"), {department->ID()}).isNull());
}

TEST_F(MasterDataStamm1, LoadRulesAndNameGetters)
{
    execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, ZW, BEITR_ART, BERECH_ART, ZEICHEN1, JB, JB2, JB3, "
                           "JB4, JB5) VALUES (801, 'B', 9, 'Ohne Abteilung', 4, 2, ' 3 ', 'x', 0, 0, 0, 0, 0)"));
    auto rows = load(QStringLiteral("ID = 801"));
    auto key = rows->Item(1);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->ABTEILUNG_NR(), -1) << "a NULL department is none assigned";
    EXPECT_EQ(key->Abteilung(), QStringLiteral("_ nicht zugewiesen"));
    EXPECT_EQ(texts(*key->Validate()).value(0).left(13), QStringLiteral("ABTEILUNG_NR:"));
    EXPECT_FALSE(key->KZinUSE()) << "an unassigned dues key";
    EXPECT_EQ(key->Zahlweise(), QStringLiteral("monatlich"));
    EXPECT_EQ(key->BEITRAGSART(), QStringLiteral("Spende"));
    EXPECT_EQ(key->Berechnungsart(), QStringLiteral("Zählerstand"));

    // The names are kept for their numbers; a new number reads its name anew.
    execute(QStringLiteral("UPDATE STAMM2 SET NAME='Monat' WHERE ART='ZAHLW' AND NR=4"));
    EXPECT_EQ(key->Zahlweise(), QStringLiteral("monatlich"));
    key->setZW(1);
    EXPECT_EQ(key->Zahlweise(), QStringLiteral("jährlich"));
    key->setABTEILUNG_NR(0);
    EXPECT_EQ(key->Abteilung(), QStringLiteral("Hauptverein"));

    // The main club is always in use.
    auto mainClub = load(QStringLiteral("ART='A' AND NR=0"));
    ASSERT_EQ(mainClub->CountAll(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ABTEILUNGEN")).toInt(), 0);
    EXPECT_TRUE(mainClub->Item(1)->KZinUSE());

    // A NULL amount ends the load at its row; the rows read before it stay.
    execute(QStringLiteral("UPDATE STAMM1 SET JB3 = NULL WHERE ID = 801"));
    auto broken = load(QStringLiteral("ART='A' OR ID=801"));
    EXPECT_EQ(broken->CountAll(), 1);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->Routine, QStringLiteral("OpenCollection"));
}

TEST_F(MasterDataStamm1, AccountNumberIsReadWithoutSeparators)
{
    addRow(901, QStringLiteral("A"), 4, QStringLiteral("Schwimmen"));
    execute(QStringLiteral("UPDATE STAMM1 SET KONTONUMMER='12 345-67' WHERE ID=901"));
    auto rows = load(QStringLiteral("ID = 901"));
    auto department = rows->Item(1);
    EXPECT_FALSE(department->IsDirty());
    QSignalSpy changed(department.get(), &pattern::ItemBase::Changed);
    EXPECT_EQ(department->KONTONUMMER(), QStringLiteral("1234567"));
    EXPECT_TRUE(department->IsDirty());
    EXPECT_EQ(department->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(changed.count(), 0);

    // Saved with any other change, the tidied number is written.
    department->setINSTITUT(QStringLiteral("Sparkasse"));
    department->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT KONTONUMMER FROM STAMM1 WHERE ID=901")).toString(),
              QStringLiteral("1234567"));
}

TEST_F(MasterDataStamm1, TheUnitIsAnnouncedByItsPropertyAndExportedThirtieth)
{
    addRow(902, QStringLiteral("B"), 12, QStringLiteral("Strom"));
    auto rows = load(QStringLiteral("ID = 902"));
    auto key = rows->Item(1);
    QSignalSpy changed(key.get(), &pattern::ItemBase::Changed);
    key->setMEE(QStringLiteral("kWh"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("MEE"));
    EXPECT_EQ(key->Status(), pattern::StatusChanged);
    key->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ME FROM STAMM1 WHERE ID=902")).toString(), QStringLiteral("kWh"));

    const QString file = folder.filePath(QStringLiteral("stamm1.txt"));
    ASSERT_TRUE(rows->SaveToFile(file));
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QStringList values = QString::fromLatin1(exported.readAll()).trimmed().split(QLatin1Char(';'));
    ASSERT_EQ(values.size(), 41);
    EXPECT_EQ(values.at(29), QStringLiteral("kWh"));
    EXPECT_EQ(values.at(0), QStringLiteral("902"));
}

} // namespace

namespace {

TEST_F(MasterDataStamm1, TheCalculationKindFixesIntervalAndWorkDutyValues)
{
    const struct
    {
        const char *kind;
        double zw, jb, bisAlter;
        const char *unit;
    } cases[] = {
        {"1", 4, 120, 18, "kg"}, {"2", 1, 120, 18, "kg"}, {"3", 1, 120, 18, "kg"},
        {"4", 4, 120, 18, "kg"}, {"5", 1, 0, 0, ""},
    };
    auto rows = std::make_shared<clsSTAMM1>();
    for (const auto &c : cases) {
        auto key = newKey(*rows, 5);
        key->setBERECH_ART(QString::fromLatin1(c.kind));
        key->setZW(4);
        key->setJB(120);
        key->setBIS_ALTER(18);
        key->setMEE(QStringLiteral("kg"));
        key->applyCalculationKind();
        EXPECT_EQ(key->ZW(), c.zw) << c.kind;
        EXPECT_EQ(key->JB(), c.jb) << c.kind;
        EXPECT_EQ(key->BIS_ALTER(), c.bisAlter) << c.kind;
        EXPECT_EQ(key->MEE(), QString::fromLatin1(c.unit)) << c.kind;
    }
}

} // namespace
