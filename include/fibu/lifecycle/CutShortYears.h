#pragma once
// A new fiscal year comes in two steps that the program's end may cut short: its database put in the client's folder
// with its row, then the take-over of master data from an earlier year. Each keeps a mark beside the year's database
// while it runs, a lock the system lets go with the program; its file stays where the program ended midway. A making
// found so is cleared at the year's next making and at the client's next opening (the database left without its row,
// the copy of the empty year and its temporary files go); a take-over found so is finished at the year's next
// opening. A program at work on the same year holds the mark, so that nothing of its work is taken for a leftover.

#include "platform/HeldFolder.h"
#include "platform/LockFiles.h"

#include <QString>
#include <QStringList>

#include <functional>

class clsFIBUMANDANTENItem;

namespace fibu {

// Whether the client `clientId` has a row of the year `jahr` (true also when that cannot be read: nothing of a year
// whose row may be there is taken for a leftover).
bool yearRowExists(qint32 clientId, qint32 jahr);

// The making of the year `jahr`'s database `name` ("2029.mdb") in the client folder held as `folder`, held while it
// lasts.
class YearMaking
{
public:
    // Takes the making: false, with `refusal`, while another program makes the same year or the mark cannot be
    // taken. A mark found there was left by a making that ended midway: what it left goes (the database only while
    // `rowExists` says the year has no row), and `cleared` says so for the user.
    bool take(const platform::HeldFolder &folder, const QString &name, qint32 jahr,
              const std::function<bool()> &rowExists, QString *refusal, QString *cleared);
    // The making has ended, its row written or not: the mark goes.
    void release() { m_mark.release(); }

private:
    platform::LockFile m_mark;
};

// What makings that ended midway left in the client folder held as `folder`, cleared as YearMaking::take clears it,
// except where another program makes that year now; `rowExists` tells of a year whether it has its row. A notice
// for each year cleared.
QStringList clearCutShortMakings(const platform::HeldFolder &folder, const std::function<bool(qint32)> &rowExists);
// The same in the folder of the client, as the client's opening clears it.
QStringList clearCutShortMakings(const clsFIBUMANDANTENItem &client);

// The take-over of master data into the year's database `name` in the client folder held as `folder`.
class TakeOverRecord
{
public:
    // Records, before anything is copied, the source year and the areas taken over; false, with the reason, when the
    // record cannot be written.
    bool begin(const platform::HeldFolder &folder, const QString &name, qint32 source, const QStringList &areas,
               QString *failure);
    // A take-over into that year that ended midway, held from here on as this one's: false when there is none, or
    // another program is at work on it now.
    bool takeCutShort(const platform::HeldFolder &folder, const QString &name, qint32 *source, QStringList *areas);
    // The take-over is done: the record goes.
    void end() { m_mark.release(); }

private:
    platform::LockFile m_mark;
};

} // namespace fibu
