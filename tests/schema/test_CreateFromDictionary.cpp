// A club database made from nothing by the upgrade with the real dictionary, the way the build makes the templates
// that every new club is copied from.
#include "SchemaFixture.h"

#include <gtest/gtest.h>

using namespace schematest;

namespace {

class CreateFromRealDictionary : public SchemaTest
{
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        QString failure;
        ASSERT_TRUE(m_text.load(realDictionaryFolder(), &failure)) << str(failure);
        ASSERT_TRUE(buildDictionary(realDictionaryFolder()));
    }

    const ddc::DictionaryArea &area(const char *name) const
    {
        for (const ddc::DictionaryArea &area : m_text.areas()) {
            if (area.name == QLatin1String(name))
                return area;
        }
        static const ddc::DictionaryArea none;
        ADD_FAILURE() << "no area " << name;
        return none;
    }

    // An empty file opened as the program opens a club: the upgrade runs on it and creates everything.
    std::unique_ptr<clsDbLayer> createAndOpen(const QString &file)
    {
        clsDbLayer maker;
        maker.setErrors(&m_errors);
        if (!maker.CreateDatabase(file, QStringLiteral("Test"), QStringLiteral("createAndOpen")))
            return nullptr;
        return open(file);
    }

    // Every table of the area with its fields in order, their types and sizes, and its indexes.
    void expectStructure(clsDbLayer &db, const ddc::DictionaryArea &wanted)
    {
        for (const TableDef &table : wanted.tables) {
            const std::optional<TableDef> found = db.tableDefs().table(table.name);
            ASSERT_TRUE(found) << str(table.name);
            EXPECT_EQ(found->name, table.name);
            ASSERT_EQ(found->fields.size(), table.fields.size()) << str(table.name);
            for (size_t f = 0; f < table.fields.size(); ++f) {
                const FieldDef &field = table.fields[f];
                EXPECT_EQ(found->fields[f].name, field.name) << str(table.name);
                EXPECT_EQ(found->fields[f].type, field.type) << str(table.name) << "." << str(field.name);
                EXPECT_EQ(found->fields[f].size, field.size) << str(table.name) << "." << str(field.name);
            }
            ASSERT_EQ(found->indexes.size(), table.indexes.size()) << str(table.name);
            for (const IndexDef &index : table.indexes) {
                const IndexDef *made = found->index(index.name);
                ASSERT_TRUE(made) << str(table.name) << "." << str(index.name);
                EXPECT_EQ(made->primary, index.primary) << str(table.name) << "." << str(index.name);
                EXPECT_EQ(made->unique, index.unique) << str(table.name) << "." << str(index.name);
                EXPECT_EQ(made->ignoreNulls, index.ignoreNulls) << str(table.name) << "." << str(index.name);
                EXPECT_EQ(made->fields, index.fields) << str(table.name) << "." << str(index.name);
                EXPECT_EQ(made->condition, index.condition) << str(table.name) << "." << str(index.name);
            }
        }
        EXPECT_EQ(db.tableDefs().read().size(), wanted.tables.size());
    }

    ddc::DictionaryText m_text;
};

// SQLite's plan of a query, its steps joined by "|".
QString queryPlan(clsDbLayer &db, const QString &query)
{
    const DBRecordsetPtr steps = db.OpenNative(QStringLiteral("EXPLAIN QUERY PLAN ") + query, {}, QString(), QString());
    QStringList details;
    for (; steps && !steps->Eof(); steps->MoveNext())
        details << steps->FieldValue(QStringLiteral("detail")).toString();
    return details.join(QLatin1Char('|'));
}

} // namespace

TEST_F(CreateFromRealDictionary, MemberDatabaseGetsEveryTableViewRequiredRowAndTheVersion)
{
    std::unique_ptr<clsDbLayer> db = createAndOpen(memberPath());
    ASSERT_TRUE(db) << str(errorText());
    EXPECT_EQ(m_errors.Count(), 0) << str(errorText());
    EXPECT_TRUE(db->DDCAusfuehren());
    EXPECT_TRUE(m_root.DDCAusfuehren());
    EXPECT_TRUE(m_root.Hinweise().isEmpty()) << str(m_root.Hinweise().join(QLatin1Char('\n')));

    const ddc::DictionaryArea &members = area("MITGLIEDER");
    expectStructure(*db, members);

    // The saved queries exist and run.
    EXPECT_EQ(count(*db, QStringLiteral("sqlite_master WHERE type='view'")), qint64(members.views.size()));
    for (const ddc::ViewDef &view : members.views) {
        EXPECT_TRUE(db->OpenRecordset(QStringLiteral("SELECT * FROM ") + view.name, QString(), QString()))
            << str(view.name) << str(errorText());
    }

    // Every required row once, found by the values of its key.
    QHash<QString, int> wantedRows;
    for (const ddc::RequiredRow &row : members.rows)
        ++wantedRows[row.table];
    for (auto it = wantedRows.cbegin(); it != wantedRows.cend(); ++it)
        EXPECT_EQ(count(*db, it.key()), it.value()) << str(it.key());
    EXPECT_EQ(count(*db, QStringLiteral("PROGRAMME")), 18);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT TITEL FROM PROGRAMME WHERE NAME='CONTODAY'")).toString(),
              QStringLiteral("Übersicht"));
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT PROGID FROM PROGRAMME WHERE NAME='CONADR'")).toString(),
              QStringLiteral("Tavoro.conADR"));
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT KZSEARCHABLE FROM PROGRAMME WHERE NAME='CONADR'")), QVariant(true));
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT CAPTION FROM RECHTE WHERE NR=101")).toString(),
              QStringLiteral("Adressen anlegen"));
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT NAME FROM STAMM2 WHERE ART='KM' AND NR=2")).toString(),
              QStringLiteral("Telefon geschäftlich"));
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT NAME FROM STAMM1 WHERE ART='A' AND NR=0")).toString(),
              QStringLiteral("Hauptverein"));
    EXPECT_EQ(dump(*db, QStringLiteral("SELECT ID FROM EINSTELLUNGEN")), QStringList{QStringLiteral("1")});
    // New keys are distinct and the counter knows them, so that the program's next key does not collide.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT COUNT(DISTINCT ID) FROM STAMM2")).toLongLong(),
              count(*db, QStringLiteral("STAMM2")));
    EXPECT_EQ(db->GetNewId(QStringLiteral("PROGRAMME"), QStringLiteral("ID"), QString(), QString()),
              scalar(*db, QStringLiteral("SELECT MAX(ID) FROM PROGRAMME")).toInt() + 1);

    EXPECT_EQ(db->DatabaseVersion(), m_text.version());
    EXPECT_EQ(count(*db, QStringLiteral("PARAMETER WHERE FELD='VERSION'")), 1);
}

// The start page counts the current contacts as every address less the former members, and the current members,
// each time a club opens: a new club answers both from indexes without reading an address. The index of the former
// members holds them alone, so that a query on the current addresses is not drawn to it.
TEST_F(CreateFromRealDictionary, CurrentContactsAndMembersAreCountedFromIndexes)
{
    std::unique_ptr<clsDbLayer> db = createAndOpen(memberPath());
    ASSERT_TRUE(db) << str(errorText());
    const auto plan = [&db](const QString &query) { return queryPlan(*db, query); };
    for (const QString &condition :
         {QStringLiteral("KZEHEMALIG <> 0"), QStringLiteral("MITGL_NR > 0 AND KZEHEMALIG=0")}) {
        const QString steps = plan(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE ") + condition);
        EXPECT_TRUE(steps.contains(QStringLiteral("ADRESSEN USING ")) && steps.contains(QStringLiteral("INDEX")))
            << str(condition) << ": " << str(steps);
    }
    const QString current = plan(QStringLiteral("SELECT * FROM ADRESSEN WHERE KZEHEMALIG=0 ORDER BY ADR_INR"));
    EXPECT_FALSE(current.contains(QStringLiteral("EHEMALIGE"))) << str(current);
}

// Every save of an address asks whether another current address has its name, first name and birthday, and the work
// duty charge asks it of a whole group at once: one search of the index finds the person, where a club's namesakes
// were each read for their birthday. Lists in name order still walk the same index without sorting.
TEST_F(CreateFromRealDictionary, TheDuplicateCheckFindsAPersonByNameFirstNameAndBirthdayInOneIndex)
{
    std::unique_ptr<clsDbLayer> db = createAndOpen(memberPath());
    ASSERT_TRUE(db) << str(errorText());
    const QString save =
        queryPlan(*db, QStringLiteral("Select ADR_INR from ADRESSEN WHERE KZEHEMALIG=FALSE AND ADR_INR <> 1 AND "
                                      "ADRESSEN.NAME1='Meier' AND ADRESSEN.VORNAME='Anna' AND ADRESSEN.GEBTAG = 0"));
    EXPECT_TRUE(save.contains(QStringLiteral("(NAME1=? AND VORNAME=? AND GEBTAG=?)"))) << str(save);
    const QString group = queryPlan(
        *db, QStringLiteral("SELECT A.ADR_INR FROM ADRESSEN AS A WHERE A.ADR_INR IN (1, 2) AND EXISTS (SELECT 1 FROM "
                            "ADRESSEN AS O WHERE O.KZEHEMALIG = 0 AND O.ADR_INR <> A.ADR_INR AND O.NAME1 = A.NAME1 "
                            "AND O.VORNAME = A.VORNAME AND O.GEBTAG = A.GEBTAG)"));
    EXPECT_TRUE(group.contains(QStringLiteral("(NAME1=? AND VORNAME=? AND GEBTAG=?)"))) << str(group);
    const QString list = queryPlan(*db, QStringLiteral("SELECT * FROM ADRESSEN ORDER BY NAME1, VORNAME"));
    EXPECT_FALSE(list.contains(QStringLiteral("TEMP B-TREE"))) << str(list);
}

TEST_F(CreateFromRealDictionary, OpeningAgainChangesNothingAndTakesNoSafetyCopy)
{
    ASSERT_TRUE(makeDatabase(memberPath()));
    ASSERT_EQ(m_errors.Count(), 0) << str(errorText());
    const QStringList filesBefore = filesIn(m_dir.path());
    const QByteArray before = bytesOf(memberPath());

    clsDDCApplication second; // a root that has run no upgrade yet
    second.setErrors(&m_errors);
    ASSERT_TRUE(second.Initialize(ddcPath()));
    clsDbLayer::setSchemaHook(&second);
    std::unique_ptr<clsDbLayer> db = open(memberPath());
    ASSERT_TRUE(db) << str(errorText());
    EXPECT_EQ(second.BringUpToDate(*db), DDCHook::Result::Unchanged);
    EXPECT_FALSE(second.AbgleichDDC(db.get()));
    db.reset();
    clsDbLayer::setSchemaHook(&m_root);

    EXPECT_FALSE(second.DDCAusfuehren());
    EXPECT_EQ(m_errors.Count(), 0) << str(errorText());
    EXPECT_EQ(filesIn(m_dir.path()), filesBefore);
    EXPECT_TRUE(bytesOf(memberPath()) == before) << "the file changed";
}

TEST_F(CreateFromRealDictionary, AccountingDatabasesGetTheirTablesAndTheVersion)
{
    const QString fiscalYear = path(QStringLiteral("2006.mdb"));
    for (const auto &[file, name] : {std::pair{fibuPath(), "FIBU"}, std::pair{fiscalYear, "MANDANTEN"}}) {
        std::unique_ptr<clsDbLayer> db = createAndOpen(file);
        ASSERT_TRUE(db) << name << str(errorText());
        expectStructure(*db, area(name));
        EXPECT_EQ(db->DatabaseVersion(), m_text.version()) << name;
        EXPECT_EQ(count(*db, QStringLiteral("sqlite_master WHERE type='view'")), 0) << name;
    }
    EXPECT_EQ(m_errors.Count(), 0) << str(errorText());
}

TEST_F(CreateFromRealDictionary, TemplatesOfTheProgramFolderAreUpToDate)
{
    const QString folder = path(QStringLiteral("voreinstellungen"));
    QString failure;
    ASSERT_TRUE(ddc::createTemplateDatabases(ddcPath(), folder, &m_errors, &failure)) << str(failure);
    // Only the three templates (the empty fiscal-year database among them): the safety copies of the empty files
    // are of no use.
    const QStringList templates = {QStringLiteral("XXXX.mdb"), QStringLiteral("tavoro2005.mdb"),
                                   QStringLiteral("tavorofibu2005.mdb")};
    EXPECT_EQ(filesIn(folder), templates);
    clsDbLayer probe;
    for (const QString &file : templates)
        EXPECT_EQ(probe.DatabaseVersion(QDir(folder).filePath(file)), m_text.version()) << str(file);
}
