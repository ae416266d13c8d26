/*
 * Supplies the fixed list of writes that the watch accepts, each with the reason why it is right.
 * First come entries recognised by the opening of a database or by the class a statement runs for,
 * then tables and columns that may be written without a new stamp, then references that may
 * outlive the row they name. An entry excuses only the checks it names, so a row it lets through
 * is still judged by the others. NamedRowsStored is excused only where an entry says EveryCheck.
 */
#include "WriteCheckExceptions.h"

namespace writecheck {

// Each call returns the same table, so a caller may keep the reference or a pointer to an entry;
// the entries' texts are string literals, which nobody has to free.
const std::vector<Exception> &exceptions()
{
    // Built on the first call, so it is ready even for code that runs while a library loads,
    // before main. The values fill Exception by position: checks, whileOpening, table, columns,
    // writtenFor, reason. For example, the entry for ADRESSEN with OFFEN, OFFEN_ZAHLER and
    // LZT_ZAHL excuses an update that changes OFFEN alone, whichever class writes it, but not one
    // that also changes NAME1.
    static const std::vector<Exception> table = {
        {EveryCheck, true, nullptr, nullptr, nullptr,
         "the opening's own work on a database: the indexes of its sort order rebuilt and the schema upgrade with its "
         "repairs, in a transaction of their own before any window holds one of its rows"},
        {EveryCheck, false, nullptr, nullptr, "clsDDCApplication",
         "the schema upgrade and its repairs, also of a copy brought up to date before it takes a database's place "
         "(a restore) and of the fiscal years' databases the upgrade reaches, before any window holds their rows"},
        {InsideAUnit, false, "HISTORY", nullptr, "clsHISTORYItem",
         "a row of the change history written alone, by one statement: the accounting records the saves of its own "
         "files in the member database, where their units of work, on the year's file, cannot hold it"},
        {EveryCheck, false, nullptr, nullptr, "Galerie",
         "the screenshot tool's sample club, planted by statement as a test's fixture is (app/gallery); the "
         "program's own roads the tool walks on it are judged"},
        {NewStamp, false, "ADRESSEN", "OFFEN OFFEN_ZAHLER LZT_ZAHL", nullptr,
         "the open amounts and the date of the last payment, derived from the journal as part of a booking's save "
         "(journal::OpenAmountsStamp::None): the record shows them read-only and its save writes them anew, and a "
         "stamp would refuse the very record whose account took the booking"},
        {NewStamp, false, "ADRESSEN", "ABW_ZAHLER NAME_ABW_ZAHLER MITGL_NR_ABW_ZAHLER", nullptr,
         "the payer's name and member number shown on the addresses he pays for, derived from his row when his number "
         "changes: the record shows them read-only and its own save derives them anew, and a stamp would refuse a "
         "record whose own columns nobody changed"},
        {NewStamp, false, nullptr, "KEYZAEHLER", nullptr,
         "the counter of a tree's child keys (clsDbLayer::NextChildKey), read and raised under the write lock; no "
         "window writes it"},
        {NewStamp, false, "SOLLSTELLUNG_BS", nullptr, nullptr,
         "a debit-position run's copy of an assignment as it stood before the run, for its undo: its LAENDERUNG and "
         "LUSER are the assignment's, which the undo writes back"},
        {NewStamp, false, "BEITRAGSSCHLUESSEL", nullptr, "clsSOLLSTELLUNGENItem.Undo",
         "the undo of a debit-position run puts an assignment the run deleted back whole, as it was read before the "
         "run, its stamp and count included: a window that held it then saves it as before"},
        {NewStamp, false, "ADRESSEN_RECENT", nullptr, nullptr,
         "a recently opened address carries the stamp of the address it names (tavoro::addRecentRow)"},
        {NewStamp, false, "TXDOKUMENTE_RECENT", nullptr, nullptr,
         "a recently opened letter carries the stamp of the letter it names (tavoro::addRecentRow)"},
        {NamedRowsKept, false, "PLANBETRAEGE", "ID_AUSWERTUNGSGRUPPE", nullptr,
         "the planned amounts of a deleted rubric's subtree stay as the year's record of its plan"},
        {NamedRowsKept, false, "USERGRUPPENZUWEISUNG", "ID_USER ID_GRUPPE", nullptr,
         "user groups grant nothing: the delete of a user or of a group leaves the memberships as they were"},
        {NamedRowsKept, false, "RECHTEZUORDNUNG", "ID_USERGRUPPE", nullptr,
         "user groups grant nothing: a group's delete leaves the rights rows that name it as they were"},
        {NamedRowsKept, false, "KASSE_BUCHUNGEN", "ID_KASSE", nullptr,
         "a cash box's bookings that were posted in the accounting stay after the box goes, as the accounting's "
         "record of them"},
    };
    return table;
}

} // namespace writecheck
