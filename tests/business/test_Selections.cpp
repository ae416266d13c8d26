// Stored selections as records: saved whole with their levels, criteria, sort fields and picked addresses, or not
// at all; deleted with all of them in one transaction; copied; and taken by the runs over a group of members.

#include "SelectionFixture.h"

#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/members/clsARBEITSDIENST_SETZEN.h"
#include "tavoro/selection/clsSELEKTIONEN_SORT.h"

namespace {

// Builds a stored selection, puts it through save, delete, copy and the group runs, and checks
// each step both in the item and in the database rows. berlinOrHamburg() makes an unsaved
// selection, Apply() writes it, rows() and criteriaOf() count what reached the tables, and load()
// reads it back through a list of its own, so that a test sees stored values and not those still
// in memory. The error list is shared by a whole test: where an error is provoked it is counted
// and cleared before the next step.
class Selections : public SelectionFixture
{
protected:
    // A selection of Berlin's and Hamburg's members (one level, two criteria), sorted by name, with Koch picked.
    std::shared_ptr<clsSELEKTIONENItem> berlinOrHamburg()
    {
        const auto selection = newSelection();
        selection->setTITEL(QStringLiteral("Berlin oder Hamburg"));
        // Differs from the logged-in user on purpose: after a save the row must say admin while
        // the item still says jemand, which shows where the stored author comes from.
        selection->setAUTHOR(QStringLiteral("jemand"));
        const auto level = addLevel(*selection);
        // The OR is passed with the first of the two criteria and links it to the one added after
        // it; Hamburg, the last, is given none.
        addCriterion(*level, felder::ORT, QStringLiteral("="), QStringLiteral("Berlin"), QStringLiteral("OR"));
        addCriterion(*level, felder::ORT, QStringLiteral("="), QStringLiteral("Hamburg"));
        const auto sort = selection->Sortierfelder()->Add(pattern::StatusNew);
        sort->setFeld(QStringLiteral("Name"));
        sort->setREIHENFOLGE(1);
        pick(*selection, 7);
        return selection;
    }

    // Counts the rows of one child table that carry the selection's key. The table must have a
    // column ID_SELEKTION; criteria hang on a level instead and are counted by criteriaOf().
    qint32 rows(const char *table, qint32 selection)
    {
        // A table name cannot be bound as a parameter, so it is put into the text; the key is
        // bound.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ID_SELEKTION = ?").arg(QLatin1String(table)),
                      {selection})
            .toInt();
    }

    // Reaches the criteria through the levels of the selection. A criterion whose level row is
    // gone is therefore not counted, so 0 here does not rule out orphans; the delete test counts
    // the whole table as well.
    qint32 criteriaOf(qint32 selection)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM SELEKTIONEN_KRITERIEN WHERE ID_EBENE IN (SELECT ID FROM "
                                     "SELEKTIONEN_EBENEN WHERE ID_SELEKTION = ?)"),
                      {selection})
            .toInt();
    }

    std::shared_ptr<clsSELEKTIONENItem> load(qint32 id)
    {
        // A new list for each call, so nothing an earlier item holds in memory can pass for a
        // stored value.
        auto loaded = std::make_shared<clsSELEKTIONEN>();
        loaded->setParent(application.get());
        loaded->OpenCollection(QString(), id);
        held.push_back(loaded);
        // Positions count from 1. A key without a row gives nullptr, which a caller has to check
        // before using the item.
        return loaded->CountAll() > 0 ? loaded->Item(1) : nullptr;
    }

    // Keeps the lists opened by load() alive until the test object goes, since load() hands out
    // only one item of each.
    std::vector<std::shared_ptr<clsSELEKTIONEN>> held;
};

TEST_F(Selections, SavedWholeWithTheChildrenUnderTheirNewKeys)
{
    const auto selection = berlinOrHamburg();
    // Taken before the save, to show further down that the stored selection finds the same
    // addresses as the one built in memory.
    const QString before = selection->ADR_INRListe();
    selection->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();
    const qint32 id = selection->ID();
    ASSERT_GT(id, 0);
    EXPECT_EQ(selection->Status(), pattern::StatusUnchanged);
    // The author is who saved it; the item keeps what it held until it is read again.
    EXPECT_EQ(scalar(QStringLiteral("SELECT AUTHOR FROM SELEKTIONEN WHERE ID = ?"), {id}).toString(),
              QStringLiteral("admin"));
    EXPECT_EQ(selection->AUTHOR(), QStringLiteral("jemand"));
    EXPECT_EQ(rows("SELEKTIONEN_EBENEN", id), 1);
    EXPECT_EQ(criteriaOf(id), 2);
    EXPECT_EQ(rows("SELEKTIONEN_SORT", id), 1);
    EXPECT_EQ(rows("SELEKTIONEN_MANUELL", id), 1);
    // The children's own references stay as they were until they are read again.
    EXPECT_EQ(selection->Ebenen()->Item(1)->ID_SELEKTION(), 0);

    const auto loaded = load(id);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->TITEL(), QStringLiteral("Berlin oder Hamburg"));
    EXPECT_EQ(loaded->AUTHOR(), QStringLiteral("admin"));
    EXPECT_EQ(loaded->Ebenen()->Item(1)->ID_SELEKTION(), id);
    EXPECT_EQ(loaded->Ebenen()->Item(1)->Kriterien()->CountAll(), 2);
    EXPECT_EQ(loaded->Sortierfelder()->Item(1)->Feld(), QStringLiteral("Name"));
    EXPECT_EQ(loaded->ADR_INRListe(), before);
    // Ties the list to known keys: two equal but empty lists would pass the comparison above. 7 is
    // the address picked by hand.
    EXPECT_EQ(text(keys(before)), text({1, 2, 3, 7, 10}));
    EXPECT_EQ(loaded->Formel(), selection->Formel());

    // The root holds every selection by title until Reload.
    const auto all = application->Selektionen();
    EXPECT_EQ(all->CountAll(), 1);
    // The text argument looks the item up by its key; a number, as in Item(1), is a position.
    EXPECT_EQ(all->Item(QString::number(id))->TITEL(), QStringLiteral("Berlin oder Hamburg"));
    application->Reload();
    // Compares the lists themselves, not their contents: after Reload the root must hand out
    // another list.
    EXPECT_NE(application->Selektionen(), all);
}

// A selection or one of its criteria with a validation message is not saved at all: a criterion left out would
// leave the selection wider than the user made it.
TEST_F(Selections, NothingIsSavedWhileAMessageStands)
{
    const auto untitled = berlinOrHamburg();
    untitled->setTITEL(QString());
    const ValCollectionPtr messages = untitled->Validate();
    // The criteria are complete, so the missing title is the only message.
    ASSERT_EQ(messages->size(), 1);
    EXPECT_EQ(messages->at(0).KEY, QStringLiteral("TITEL"));
    EXPECT_EQ(messages->at(0).Beschreibung, QStringLiteral("Bitte geben Sie einen Titel ein."));
    untitled->Apply();
    // Still new means not written. A refusal by validation leaves no entry in the error list
    // either, which the last line of the test checks.
    EXPECT_EQ(untitled->Status(), pattern::StatusNew);

    const auto incomplete = berlinOrHamburg();
    const auto criterion = incomplete->Ebenen()->Item(1)->Kriterien()->Item(2);
    criterion->setFELD1(QString());
    criterion->setWERT1(QString());
    const ValCollectionPtr criterionMessages = incomplete->Validate();
    // The messages of a criterion come up through the selection's own Validate(), field before
    // value.
    ASSERT_EQ(criterionMessages->size(), 2);
    EXPECT_EQ(criterionMessages->at(0).KEY, QStringLiteral("FELD1"));
    EXPECT_EQ(criterionMessages->at(1).KEY, QStringLiteral("WERT1"));
    criterion->setOPERAND1(QStringLiteral("IN"));
    // With IN the message for the empty value goes and the one for the empty field stays: 2
    // becomes 1. That one is enough to refuse the save below.
    EXPECT_EQ(incomplete->Validate()->size(), 1) << "a value list may be empty";
    incomplete->Apply();
    EXPECT_EQ(incomplete->Status(), pattern::StatusNew);
    // A criterion marked for deletion is no reason not to save.
    criterion->setStatus(pattern::StatusDeleted);
    incomplete->Apply();
    EXPECT_EQ(incomplete->Status(), pattern::StatusUnchanged);
    // Two criteria were built and the one marked deleted was never stored, so only Berlin's is
    // written.
    EXPECT_EQ(criteriaOf(incomplete->ID()), 1);

    // Only the second selection got a row; the untitled one left nothing behind.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SELEKTIONEN")).toInt(), 1);
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
}

TEST_F(Selections, DeletedWithAllItsRowsInOneTransaction)
{
    const auto selection = berlinOrHamburg();
    selection->Apply();
    const qint32 id = selection->ID();
    // A second selection of the same shape, so that a delete reaching too far shows up in its
    // rows.
    const auto other = berlinOrHamburg();
    other->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();

    // The selection's own row refuses to go: nothing of it goes, and it stays marked for deletion.
    ASSERT_TRUE(db().ExecuteNative(QStringLiteral("CREATE TRIGGER KEEP_SELECTION BEFORE DELETE ON SELEKTIONEN BEGIN "
                                                  "SELECT RAISE(ABORT, 'bleibt'); END"),
                                   {}, QStringLiteral("Test"), QStringLiteral("trigger")));
    const auto loaded = load(id);
    loaded->setStatus(pattern::StatusDeleted);
    loaded->Apply();
    EXPECT_EQ(errors.Count(), 1);
    // Cleared so that the check after the second attempt sees only that attempt's errors.
    errors.Clear();
    // The mark has to survive the failure: the second Apply() below relies on it and does not set
    // it again.
    EXPECT_EQ(loaded->Status(), pattern::StatusDeleted);
    EXPECT_EQ(rows("SELEKTIONEN_EBENEN", id), 1);
    EXPECT_EQ(criteriaOf(id), 2);
    EXPECT_EQ(rows("SELEKTIONEN_SORT", id), 1);
    EXPECT_EQ(rows("SELEKTIONEN_MANUELL", id), 1);

    ASSERT_TRUE(db().ExecuteNative(QStringLiteral("DROP TRIGGER KEEP_SELECTION"), {}, QStringLiteral("Test"),
                                   QStringLiteral("trigger")));
    loaded->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SELEKTIONEN WHERE ID = ?"), {id}).toInt(), 0);
    EXPECT_EQ(rows("SELEKTIONEN_EBENEN", id), 0);
    EXPECT_EQ(criteriaOf(id), 0);
    EXPECT_EQ(rows("SELEKTIONEN_SORT", id), 0);
    EXPECT_EQ(rows("SELEKTIONEN_MANUELL", id), 0);
    // The other selection's rows stay.
    EXPECT_EQ(criteriaOf(other->ID()), 2);
    // Counts the whole table, because criteriaOf(id) would miss criteria left behind without their
    // level. Four were stored, two for each selection, and the other's two remain.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SELEKTIONEN_KRITERIEN")).toInt(), 2);
}

// An update that fails rolls back whatever it wrote, reports why, and keeps what the user typed, so that it can
// be saved again.
TEST_F(Selections, AFailedUpdateKeepsTheEdits)
{
    const auto saved = berlinOrHamburg();
    saved->Apply();
    const qint32 id = saved->ID();
    // Edits a copy read from the database, whose rows exist, so the save has to update them and
    // not insert them.
    const auto selection = load(id);
    selection->setTITEL(QStringLiteral("Nur Köln"));
    const auto criterion = selection->Ebenen()->Item(1)->Kriterien()->Item(1);
    criterion->setWERT1(QStringLiteral("Köln"));
    const auto added =
        addCriterion(*selection->Ebenen()->Item(1), felder::MITGL_NR, QStringLiteral(">"), QStringLiteral("100"));
    // Refuses only updates of criteria; inserting the added one is not blocked. ABORT takes back
    // just the failing statement and leaves the transaction open, so anything written before it
    // goes only if the save itself rolls back.
    ASSERT_TRUE(db().ExecuteNative(QStringLiteral("CREATE TRIGGER KEEP_CRITERIA BEFORE UPDATE ON "
                                                  "SELEKTIONEN_KRITERIEN BEGIN SELECT RAISE(ABORT, 'bleibt'); END"),
                                   {}, QStringLiteral("Test"), QStringLiteral("trigger")));
    selection->Apply();
    EXPECT_EQ(errors.Count(), 1);
    errors.Clear();
    EXPECT_EQ(selection->TITEL(), QStringLiteral("Nur Köln"));
    EXPECT_EQ(selection->Status(), pattern::StatusChanged);
    EXPECT_EQ(criterion->WERT1(), QStringLiteral("Köln"));
    EXPECT_EQ(criterion->Status(), pattern::StatusChanged);
    EXPECT_EQ(added->Status(), pattern::StatusNew);
    // A key kept from the failed attempt would name a row that does not exist. With status new and
    // key 0 the next save inserts the criterion.
    EXPECT_EQ(added->ID(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TITEL FROM SELEKTIONEN WHERE ID = ?"), {id}).toString(),
              QStringLiteral("Berlin oder Hamburg"));
    // Still the two stored at first: the added criterion has left no row.
    EXPECT_EQ(criteriaOf(id), 2);

    ASSERT_TRUE(db().ExecuteNative(QStringLiteral("DROP TRIGGER KEEP_CRITERIA"), {}, QStringLiteral("Test"),
                                   QStringLiteral("trigger")));
    selection->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT TITEL FROM SELEKTIONEN WHERE ID = ?"), {id}).toString(),
              QStringLiteral("Nur Köln"));
    // The two stored criteria, one of them updated, and the added one: 2 + 1 = 3.
    EXPECT_EQ(criteriaOf(id), 3);
    // 7 is the picked address, whose row none of these edits touched.
    EXPECT_EQ(text(keys(load(id)->ADR_INRListe())), text({2, 7}));
}

TEST_F(Selections, CopiesTakeLevelsCriteriaAndPicksButNoSortFields)
{
    const auto source = berlinOrHamburg();
    source->setKZSTANDARD(true);
    source->Apply();
    const auto copy = std::static_pointer_cast<clsSELEKTIONENItem>(
        selections->CreateCopy(selections.get(), selections->CountAll(), true));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Status(), pattern::StatusNew);
    EXPECT_EQ(copy->ID(), 0);
    EXPECT_EQ(copy->Ebenen()->CountAll(), 1);
    EXPECT_EQ(copy->Ebenen()->Item(1)->Kriterien()->CountAll(), 2);
    EXPECT_EQ(copy->Manuell()->CountAll(), 1);
    EXPECT_EQ(copy->Sortierfelder()->CountAll(), 0);
    // Compared as plain text, order included: the sort field missing from the copy makes no
    // difference to this list.
    EXPECT_EQ(copy->ADR_INRListe(), source->ADR_INRListe());
    copy->setKZSTANDARD(false);
    copy->setTITEL(QStringLiteral("Kopie"));
    copy->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();
    EXPECT_NE(copy->ID(), source->ID());
    EXPECT_EQ(criteriaOf(copy->ID()), 2);
    // The source keeps its criteria: the copy's are rows of its own, not the old ones moved to a
    // new level.
    EXPECT_EQ(criteriaOf(source->ID()), 2);
    EXPECT_EQ(rows("SELEKTIONEN_MANUELL", copy->ID()), 1);
}

TEST_F(Selections, LevelsAndTheirCriteria)
{
    const auto selection = berlinOrHamburg();
    const auto second = addLevel(*selection, QStringLiteral("AND NOT"));
    addCriterion(*second, felder::NAME1, QStringLiteral("="), QStringLiteral("Wolf"));
    selection->Apply();
    const auto loaded = load(selection->ID());
    const auto levels = loaded->Ebenen();
    struct Operand
    {
        const char *stored;
        const char *shown;
    };
    // The three known operands have a label; an empty one shows a bare question mark, and an
    // unknown one is shown behind it, so XOR gives [?XOR].
    for (const Operand &o : {Operand{"AND", "[UND]"}, Operand{"OR", "[ODER]"}, Operand{"AND NOT", "[AUSSER]"},
                             Operand{"", "[?]"}, Operand{"XOR", "[?XOR]"}}) {
        levels->Item(1)->setOPERANDNACHHER(QLatin1String(o.stored));
        EXPECT_EQ(levels->Item(1)->OPERANDNACHHER_FORMAT(), QLatin1String(o.shown));
    }
    // The position of the level is appended to the table name, so each level gets an alias of its
    // own.
    EXPECT_EQ(levels->Item(2)->TABELLE(QStringLiteral("EHRUNGEN")), QStringLiteral("EHRUNGEN2"));
    levels->Remove(1);
    // Gives the remaining level its new position after the removal: the former second becomes the
    // first, and its alias changes from EHRUNGEN2 to EHRUNGEN1.
    levels->RefreshColIndex();
    EXPECT_EQ(levels->Item(1)->TABELLE(QStringLiteral("EHRUNGEN")), QStringLiteral("EHRUNGEN1"));

    // Clearing marks every level and criterion deleted; the save deletes their rows.
    loaded->Ebenen()->Clear();
    // Items marked deleted stay in the list and still count in CountAll(), so the save can find
    // the rows it has to delete.
    EXPECT_EQ(loaded->Ebenen()->CountDeleted(), loaded->Ebenen()->CountAll());
    loaded->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText().toStdString();
    // The level taken out of the list is neither saved nor deleted: it stays with its two criteria.
    EXPECT_EQ(rows("SELEKTIONEN_EBENEN", selection->ID()), 1);
    // Three criteria were stored, two on the first level and one on the second; Wolf's went with
    // the second level.
    EXPECT_EQ(criteriaOf(selection->ID()), 2);
}

TEST_F(Selections, SortFieldsAndPickedAddresses)
{
    const auto selection = berlinOrHamburg();
    const auto second = selection->Sortierfelder()->Add(pattern::StatusNew);
    second->setFeld(QStringLiteral("Ort"));
    second->setREIHENFOLGE(2);
    pick(*selection, 8); // a former member
    selection->Apply();
    const auto loaded = load(selection->ID());
    const auto sort = loaded->Sortierfelder();
    ASSERT_EQ(sort->CountAll(), 2);
    EXPECT_EQ(sort->Item(1)->Feld(), QStringLiteral("Name"));
    // Moving a field up swaps the positions of two neighbours.
    sort->Item(1)->setREIHENFOLGE(2);
    // Only the numbers change, not the places in this list. The new order shows when the fields
    // are read again, which is why the check below loads the selection anew.
    sort->Item(2)->setREIHENFOLGE(1);
    loaded->Apply();
    EXPECT_EQ(load(selection->ID())->Sortierfelder()->Item(1)->Feld(), QStringLiteral("Ort"));

    const auto picks = loaded->Manuell();
    ASSERT_EQ(picks->CountAll(), 2);
    ASSERT_TRUE(picks->Item(1)->Adresse());
    EXPECT_EQ(picks->Item(1)->Adresse()->NAME1(), QStringLiteral("Koch"));
    // The pick itself is stored and counted; only the address behind it is not found.
    EXPECT_EQ(picks->Item(2)->Adresse(), nullptr) << "a former member is no address of the list";
    picks->Item(2)->setID_ADRESSE(1);
    // The address follows the new key even though the previous call found none.
    ASSERT_TRUE(picks->Item(2)->Adresse());
    EXPECT_EQ(picks->Item(2)->Adresse()->NAME1(), QStringLiteral("Müller"));
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
}

// The runs over a group of members take a stored selection as it is read from the database.
TEST_F(Selections, RunsTakeTheMembersOfAStoredSelection)
{
    const auto selection = berlinOrHamburg();
    selection->Apply();
    // The runs get the selection read back from the tables, not the one built in memory.
    const auto loaded = load(selection->ID());

    // Gives every address the same old value, so that 'neu' can come only from the run.
    execute(QStringLiteral("UPDATE ADRESSEN SET ZEITUNG = 'alt'"));
    // Field 34 of the dictionary: the club's newspaper.
    EXPECT_EQ(application->Massendatenpflege(loaded.get(), 34, QString(), QString(), QStringLiteral("neu"), QString()),
              5);
    // Reads the changed keys back from the table and joins them with commas, the form keys() takes
    // apart. The returned count of 5 alone would not tell which members were changed.
    EXPECT_EQ(text(keys([&] {
                  QStringList found;
                  const DBRecordsetPtr rows =
                      db().OpenRecordset(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE ZEITUNG = 'neu'"), {},
                                         QStringLiteral("Test"), QStringLiteral("keys"));
                  // A recordset that could not be opened skips the loop, and the comparison then
                  // fails on an empty list.
                  for (; rows && !rows->Eof(); rows->MoveNext())
                      found << rows->Value(0).toString();
                  return found.join(QLatin1Char(','));
              }())),
              text({1, 2, 3, 7, 10}));

    const auto run = application->ARBEITSDIENST_SETZEN();
    run->SELEKTIONSTYP = 2;
    run->ANZSTUNDEN = 12;
    run->ERSATZLEISTUNG = 15;
    run->Execute(loaded.get(), 1);
    EXPECT_EQ(errors.Count(), 0) << errorText().toStdString();
    // Looks at the members outside the selection: none of them may carry the 12 hours set above.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ABTEILUNGEN WHERE ARBD_SOLL = 12 AND ADR_INR NOT IN "
                                    "(1, 2, 3, 7, 10)"))
                  .toInt(),
              0);
}

} // namespace
