#pragma once
// The errors of one step of an accounting screen over the member database and the current fiscal year's file: a read
// that failed is no answer, so the step judges by them before what it read counts (an empty list, an account not
// found), and it names the files in use when another user or program held one of them beyond the wait, so that the
// user tries again in a moment. The cash book's booking dialog checks its fields in the linked year too, so this
// lives with the forms both the accounting and the member accounts build on.

#include "pattern/DataContext.h"

#include <QString>

#include <functional>

class clsApplication;
class clsDbLayer;
class clsFIBUBUCHUNGSJAHRItem;

namespace accounting {

// The context of the year's file, whose errors tell whether a read of it failed: the year's own once its database
// is open, else the one the year item was read in.
pattern::DataContext &yearFileContext(clsFIBUBUCHUNGSJAHRItem &year);

// Tells the user that a check of what was typed could not read what it checks by, in place of the refusal the
// failed read would have led to: the files are in use when another user or program held one (`held`), else that they
// could not be read. The field keeps what was typed.
void tellUnchecked(bool held);
// The reads a check of a typed entry judges by, made in `file` (the year's file or the member database): false when
// one failed, the user told as by tellUnchecked, and what was read no answer.
bool readForCheck(pattern::DataContext &file, const std::function<void()> &read);

class StepErrors
{
public:
    StepErrors(clsApplication &members, clsFIBUBUCHUNGSJAHRItem &year);

    // Whether an error was raised on either file since the step began.
    bool failed() const { return m_members.failed() || m_year.failed(); }
    // Whether another user or program held one of the files beyond the wait.
    bool held() const { return m_members.fileHeldByOthers() || m_year.fileHeldByOthers(); }
    // The file another user or program holds now, named as every such message names it (fibu::filesInUse); asked
    // once the step's writes have ended.
    QString filesHeld() const;
    // Takes back the step's error entries once the step's last message has told why it stopped, so that no error
    // window follows it (their lines stay in the error log).
    void withdraw() const;

private:
    clsDbLayer *m_memberFile;
    clsDbLayer *m_yearFile;
    const clsFIBUBUCHUNGSJAHRItem *m_yearItem;
    pattern::ErrorScope m_members;
    pattern::ErrorScope m_year;
};

} // namespace accounting
