#pragma once
// Copies of a fiscal year's master data from one year database into another (takeover by a client, consolidation,
// a new year's takeover from an earlier one). Each copy replaces the target's rows of its tables by the source's in
// one transaction of the target, after the source has been read whole: a source that cannot be read leaves the
// target as it was. Record IDs belong to their database: the target issues its own, and every link between rows
// (a group's parent, an account's main account, group and rubrics, a planned amount's rubric) is carried over by
// the linked row's natural key (group and rubric key, account number).

#include <QString>
#include <QVariantList>

class clsDbLayer;

namespace fibu {

enum class MasterTable {
    Kontenrahmen,     // account groups and accounts
    Steuersaetze,     // tax keys
    Steuerfestkonten, // fixed tax accounts
    Auswertungen,     // evaluation rubrics (the planned amounts stay with the target's rubrics of the same key)
    Buchungsvorlagen, // booking templates
    Kostengruppen,    // cost centres and cost units
};

struct MasterCopyOptions
{
    // Accounts: the running and the coming year's budget as they stand in the source.
    bool budget = true;
    // Accounts: the budget moves on one year (running year = the source's coming year, coming year 0).
    bool budgetMovesOn = false;
    // Cost centres and units: the client they are written for (0: as in the source) and the user named on them
    // (empty: the current user).
    qint32 clientId = 0;
    QString user;
    // Adds the source's rows that the target lacks, by their natural key (group and rubric key, account and tax
    // key number, fixed account by kind and number, template by text, amount and accounts, cost object by kind
    // and number) instead of replacing the target's rows; a row the target has stays as it is, but an account
    // takes the later of the two last-posting dates.
    bool merge = false;
};

// Replaces the target's rows of the table(s) by the source's (or merges them in). False, with the error in the shared
// collection, when the source could not be read (the target is untouched) or a write failed (everything is rolled
// back).
bool copyMasterData(clsDbLayer &target, clsDbLayer &source, MasterTable table, const MasterCopyOptions &options,
                    const QString &objekt, const QString &routine);

// The target's accounts take the rubric links of the source's account of the same number (links the source leaves
// empty stay); the rubrics are found in the target by their kind and key. False when a statement failed.
bool updateAccountRubrics(clsDbLayer &target, clsDbLayer &source, const QString &objekt, const QString &routine);

// Carries the fixed assets of a year database into another year's: every asset whose inventory number the target
// lacks, its year-end values as the new year's opening values, under an ID of the target; an asset the target holds
// stays as it is. The source is read whole first, the target written in one transaction. `carried` receives the
// source IDs of the assets written. False (reported) when the source could not be read or a write failed; the
// target then holds none of them.
bool copyAssets(clsDbLayer &target, clsDbLayer &source, const QString &objekt, const QString &routine,
                QVariantList *carried);

} // namespace fibu
