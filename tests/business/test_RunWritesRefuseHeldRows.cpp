// What a run or a bulk change writes on rows a window can hold counts as a save of each row: a window that read the
// row before is refused on its save with "Die Daten wurden mittlerweile von einem anderen Benutzer geändert.", as
// after any other user's save, instead of writing back what the run changed. One case per such write, each held
// as its window holds it; the sqlite3 shell reads what stays stored.

#include "CollectionRunFixture.h"
#include "DebitPositionFixture.h"
#include "SqliteShell.h"

#include "platform/MessageBoxes.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/collection/CollectionBankFile.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsARBEITSDIENST_SETZEN.h"

#include <functional>
#include <ostream>

namespace {

class RunWritesRefuseHeldRows;

struct HeldRowCase
{
    const char *name;
    const char *table; // of the row held
    qint32 id;
    // What the club holds before the row is read; then the write of the run or the bulk change.
    std::function<void(RunWritesRefuseHeldRows &)> before;
    std::function<void(RunWritesRefuseHeldRows &)> write;
};

// The property each table's window changes on the held row, and its value.
struct Edited
{
    const char *table;
    const char *property;
};
constexpr Edited editedProperties[] = {
    {"ADRESSEN", "BEMERKUNG"},     {"BEITRAGSSCHLUESSEL", "ZEICHEN2"}, {"BJOURNAL", "Buch_Text"},
    {"RECHNUNGEN", "GRUPPIERUNG"}, {"ABTEILUNGEN", "ZEICHEN2"},
};

// A failing case names itself by its name.
void PrintTo(const HeldRowCase &c, std::ostream *os)
{
    *os << c.name;
}

const QString heldRowRefusal = QStringLiteral("Die Daten wurden mittlerweile von einem anderen Benutzer geändert.");

class RunWritesRefuseHeldRows : public CollectionRunFixture, public ::testing::WithParamInterface<HeldRowCase>
{
public:
    // The cases' writes reach the club as the test does.
    using ClubFixture::application;
    using ClubFixture::databasePath;
    using ClubFixture::execute;
    using ClubFixture::folder;

    void SetUp() override
    {
        CollectionRunFixture::SetUp();
        addPayersForEveryRun();
    }

    // The row as its window holds it: read through its table's list, kept until the test ends.
    std::shared_ptr<pattern::ItemBase> hold(const QString &table, qint32 id)
    {
        if (table == QLatin1String("ADRESSEN"))
            return heldRow<clsADRESSEN>(id);
        if (table == QLatin1String("BEITRAGSSCHLUESSEL"))
            return assignment(id);
        if (table == QLatin1String("BJOURNAL"))
            return heldRow<clsBJOURNAL>(id);
        if (table == QLatin1String("RECHNUNGEN"))
            return heldRow<clsRECHNUNGEN>(id);
        return membership(id);
    }

    std::shared_ptr<clsBEITRAGSEINZUEGEItem> directDebits()
    {
        const auto run = newRun(clsBEITRAGSEINZUEGEItem::Lastschrift);
        run->Execute(nullptr, false);
        return run;
    }

    std::shared_ptr<clsSOLLSTELLUNGENItem> debitPositions()
    {
        const auto run = debitposition::newDebitRun(*application, day(2026, 1, 15));
        run->Execute(nullptr, false);
        return run;
    }

    void dun()
    {
        const auto run = newRun(clsBEITRAGSEINZUEGEItem::Mahnlauf);
        run->setOPOSDATUM(conv::dateTime(platform::today()));
        run->Execute(nullptr, false);
    }

    // A catalogue entry of STAMM1 (a department 'A' or a dues key 'B') renumbered through the catalogue.
    void renumber(const QString &art, qint32 from, qint32 to)
    {
        const auto entries = art == QLatin1String("A") ? application->Stammdaten()->Abteilungen()
                                                       : application->Stammdaten()->Beitragsschluessel();
        for (const auto &item : entries->items()) {
            auto &entry = static_cast<clsSTAMM1Item &>(*item);
            if (entry.NR() == from) {
                entry.setNR(to);
                entry.Apply();
            }
        }
    }

    std::shared_ptr<clsBEITRAGSEINZUEGEItem> collection;
    std::shared_ptr<clsSOLLSTELLUNGENItem> debitRun;

private:
    // A membership as the member record's department tab holds it, and an assignment as its dues keys hold it:
    // below the member (whose address ID is his key in this club).
    std::vector<pattern::ItemPtr> memberships(const QString &table, qint32 id)
    {
        const qint32 member = scalar(QStringLiteral("SELECT ADR_INR FROM %1 WHERE ID = ?").arg(table), {id}).toInt();
        const auto address = heldRow<clsADRESSEN>(member);
        return address ? address->Abteilungen()->items() : std::vector<pattern::ItemPtr>();
    }
    pattern::ItemPtr membership(qint32 id)
    {
        for (const pattern::ItemPtr &row : memberships(QStringLiteral("ABTEILUNGEN"), id))
            if (row->ID() == id)
                return row;
        return nullptr;
    }
    pattern::ItemPtr assignment(qint32 id)
    {
        for (const pattern::ItemPtr &row : memberships(QStringLiteral("BEITRAGSSCHLUESSEL"), id)) {
            for (const pattern::ItemPtr &key : static_cast<clsABTEILUNGENItem &>(*row).Beitragsschluessel()->items())
                if (key->ID() == id)
                    return key;
        }
        return nullptr;
    }
};

TEST_P(RunWritesRefuseHeldRows, AWindowHoldingTheRowIsRefusedOnItsSave)
{
    const HeldRowCase &c = GetParam();
    if (c.before)
        c.before(*this);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    const QString table = QString::fromLatin1(c.table);
    const auto row = hold(table, c.id);
    ASSERT_TRUE(row);
    ASSERT_FALSE(row->IsChanged());
    const QString stamp =
        QStringLiteral("SELECT ZR_VERSION || '|' || LUSER FROM %1 WHERE ID = %2").arg(table).arg(c.id);
    const QString countBefore = sqliteshell::value(databasePath, stamp).section(QLatin1Char('|'), 0, 0);

    c.write(*this);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    // Counted once more and signed by the writer, as a save of the row is.
    EXPECT_EQ(sqliteshell::value(databasePath, stamp),
              QStringLiteral("%1|%2").arg(countBefore.toInt() + 1).arg(application->DBUsername()));
    EXPECT_TRUE(row->IsChanged());

    const auto edited = std::find_if(std::begin(editedProperties), std::end(editedProperties),
                                     [&table](const Edited &e) { return table == QLatin1String(e.table); });
    const QString property = QString::fromLatin1(edited->property);
    const QString column = row->layout().columns[size_t(row->layout().propertyIndex(property))].column;
    const QString storedValue = QStringLiteral("SELECT quote(%1) FROM %2 WHERE ID = %3").arg(column, table).arg(c.id);
    const QString stored = sqliteshell::value(databasePath, storedValue);
    row->letByName(property, table == QLatin1String("RECHNUNGEN") ? QVariant(99) : QVariant(QStringLiteral("Fenster")));
    const ValCollectionPtr rules = row->Validate();
    ASSERT_TRUE(!rules || rules->isEmpty()) << rules->first().Beschreibung.toStdString();
    row->Apply(nullptr);
    ASSERT_GE(errors.Count(), 1);
    EXPECT_TRUE(errors.Item(1)->DescriptionOriginal.startsWith(heldRowRefusal)) << errorText();
    errors.Clear();
    EXPECT_EQ(sqliteshell::value(databasePath, storedValue), stored) << "the window's copy was written";
}

const HeldRowCase heldRowCases[] = {
    {"DebitRunChargesAnAssignment", "BEITRAGSSCHLUESSEL", 110, nullptr,
     [](RunWritesRefuseHeldRows &t) { t.debitRun = t.debitPositions(); }},
    {"DebitRunWritesAnOpenBalance", "ADRESSEN", 4, nullptr,
     [](RunWritesRefuseHeldRows &t) { t.debitRun = t.debitPositions(); }},
    {"DebitRunUndoPutsAnAssignmentBack", "BEITRAGSSCHLUESSEL", 110,
     [](RunWritesRefuseHeldRows &t) { t.debitRun = t.debitPositions(); },
     [](RunWritesRefuseHeldRows &t) { t.debitRun->Undo(); }},
    {"DebitRunUndoPutsAnOpenBalanceBack", "ADRESSEN", 4,
     [](RunWritesRefuseHeldRows &t) { t.debitRun = t.debitPositions(); },
     [](RunWritesRefuseHeldRows &t) { t.debitRun->Undo(); }},
    {"DirectDebitRunCollectsABooking", "BJOURNAL", 106, nullptr,
     [](RunWritesRefuseHeldRows &t) { t.collection = t.directDebits(); }},
    {"DirectDebitUndoFreesABooking", "BJOURNAL", 106,
     [](RunWritesRefuseHeldRows &t) { t.collection = t.directDebits(); },
     [](RunWritesRefuseHeldRows &t) { t.collection->Undo(); }},
    {"BankFileBooksThePayersCredit", "ADRESSEN", 4, [](RunWritesRefuseHeldRows &t) { t.collection = t.directDebits(); },
     [](RunWritesRefuseHeldRows &t) {
         const collection::BankFile file = collection::writeBankFile(*t.collection, t.folder.path());
         EXPECT_TRUE(file.ok) << file.Fehler.join(u'\n').toStdString();
     }},
    {"DunningRaisesAnInvoice", "RECHNUNGEN", 70, nullptr, [](RunWritesRefuseHeldRows &t) { t.dun(); }},
    {"DunningMarksThePayer", "ADRESSEN", 3, nullptr, [](RunWritesRefuseHeldRows &t) { t.dun(); }},
    {"FormerMembersAreMarked", "ADRESSEN", 4,
     [](RunWritesRefuseHeldRows &t) {
         t.execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG) VALUES (40, 4, 0)"));
         t.execute(QStringLiteral("UPDATE ABTEILUNGEN SET AUSTRITT = ? WHERE ADR_INR = 4"), {day(2025, 12, 31)});
         t.execute(QStringLiteral("DELETE FROM BJOURNAL WHERE ADR_INR = 4"));
         t.execute(QStringLiteral("UPDATE ADRESSEN SET OFFEN = 0 WHERE ADR_INR = 4"));
     },
     [](RunWritesRefuseHeldRows &t) { EXPECT_GE(t.application->DoEhemalige(platform::vbNo, day(2026, 6, 1)), 1); }},
    {"ABankCodeChangesForEveryAddress", "ADRESSEN", 1, nullptr,
     [](RunWritesRefuseHeldRows &t) {
         EXPECT_GE(t.application->BankleitzahlAendern(QStringLiteral("50010517"), QStringLiteral("50010518"),
                                                      QStringLiteral("Neue Bank")),
                   1);
     }},
    {"WorkDutyTermsReachAMembership", "ABTEILUNGEN", 11, nullptr,
     [](RunWritesRefuseHeldRows &t) {
         const auto run = t.application->ARBEITSDIENST_SETZEN();
         run->SELEKTIONSTYP = 1;
         run->ANZSTUNDEN = 12;
         run->ERSATZLEISTUNG = 15;
         EXPECT_GE(run->Execute(nullptr, 0), 1);
     }},
    {"WorkDutyObligationReachesAnAddress", "ADRESSEN", 1, nullptr,
     [](RunWritesRefuseHeldRows &t) {
         const auto run = t.application->ARBEITSDIENST_SETZEN();
         run->SELEKTIONSTYP = 1;
         run->ARBEITSDIENST = true;
         EXPECT_GE(run->Execute(nullptr, 1), 1);
     }},
    {"ADuesKeyIsRenumbered", "BEITRAGSSCHLUESSEL", 110, nullptr,
     [](RunWritesRefuseHeldRows &t) { t.renumber(QStringLiteral("B"), 10, 11); }},
    {"ADepartmentIsRenumbered", "ABTEILUNGEN", 11, nullptr,
     [](RunWritesRefuseHeldRows &t) { t.renumber(QStringLiteral("A"), 1, 5); }},
};

INSTANTIATE_TEST_SUITE_P(Writes, RunWritesRefuseHeldRows, ::testing::ValuesIn(heldRowCases),
                         [](const ::testing::TestParamInfo<HeldRowCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
