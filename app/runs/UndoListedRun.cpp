#include "runs/UndoListedRun.h"

#include "pattern/CollectionBase.h"
#include "pattern/DataContext.h"
#include "platform/clsErrors.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "shell/ErrorSink.h"
#include "tavoro/core/basAllgemein.h"

namespace runs {

bool undoListedRun(pattern::CollectionBase &runs, int position, int lockColumn, const RunUndoTexts &texts,
                   const std::function<bool()> &allowed, const std::function<void(pattern::ItemBase &run)> &undo)
{
    if (platform::MsgBox(texts.question, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2) !=
        platform::vbYes)
        return false;
    const pattern::ItemPtr run = runs.ItemAt(position);
    if (!run)
        return false;
    const auto locked = [&] {
        if (!run->get(lockColumn).toBool())
            return false;
        platform::MsgBox(texts.lockedNotice, platform::vbInformation, QStringLiteral("Hinweis"));
        return true;
    };
    if (locked() || (allowed && !allowed()))
        return false;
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
        return false;
    }
    if (locked())
        return false;
    // The undone run is gone from the list at once; the list follows what else the undo stored.
    runs.Remove(position);
    runs.RefreshColIndex();
    platform::MsgBox(texts.done, platform::vbInformation, QStringLiteral("Hinweis"));
    return true;
}

} // namespace runs
