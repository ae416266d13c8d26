#include "runs/UndoListedRun.h"

#include "pattern/CollectionBase.h"
#include "pattern/DataContext.h"
#include "platform/clsErrors.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "shell/ErrorSink.h"
#include "tavoro/core/basAllgemein.h"

namespace runs {

RunUndoOutcome undoListedRun(pattern::CollectionBase &runs, int position, int lockColumn, const RunUndoTexts &texts,
                             const std::function<bool()> &allowed,
                             const std::function<void(pattern::ItemBase &run)> &undo)
{
    const pattern::ItemPtr run = runs.ItemAt(position);
    if (!run)
        return RunUndoOutcome::NotUndone;
    const auto locked = [&] {
        if (!run->get(lockColumn).toBool())
            return false;
        platform::MsgBox(texts.lockedNotice, platform::vbInformation, QStringLiteral("Hinweis"));
        return true;
    };
    // A run the list shows locked (after its bank file, or a later run) is refused before anything is asked.
    if (locked())
        return RunUndoOutcome::NotUndone;
    if (platform::MsgBox(texts.question, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2) !=
        platform::vbYes)
        return RunUndoOutcome::NotUndone;
    // Undone by another user since the list was read (before the undo, or under its lock, which then wrote nothing).
    const auto gone = [&] {
        if (!run->RowGone())
            return false;
        platform::MsgBox(texts.goneNotice, platform::vbInformation, QStringLiteral("Hinweis"));
        runs.Refresh();
        return true;
    };
    if (gone())
        return RunUndoOutcome::GoneMeanwhile;
    if (allowed && !allowed())
        return RunUndoOutcome::NotUndone;
    // The error window shows what this undo raised, nothing older.
    if (basAllgemein::Errors())
        basAllgemein::Errors()->Clear();
    const pattern::ErrorScope judged(run->context());
    platform::ShowBitteWarten();
    undo(*run);
    platform::HideBitteWarten();
    if (judged.failed()) {
        run->setStatus(pattern::StatusUnchanged);
        shell::ErrorSink::instance().ShowErrors(basAllgemein::Errors());
        return RunUndoOutcome::NotUndone;
    }
    // An undo that wrote nothing found the run undone or locked meanwhile, under its own lock.
    if (run->Status() != pattern::StatusDeleted) {
        if (gone())
            return RunUndoOutcome::GoneMeanwhile;
        if (locked())
            return RunUndoOutcome::NotUndone;
    }
    // The undone run is gone from the list at once; the list follows what else the undo stored.
    runs.Remove(position);
    runs.RefreshColIndex();
    platform::MsgBox(texts.done, platform::vbInformation, QStringLiteral("Hinweis"));
    return RunUndoOutcome::Undone;
}

} // namespace runs
