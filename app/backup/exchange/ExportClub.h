#pragma once
// What the accounting's exports work with of the open club: the member root (rights, the club's name), the
// accounting root (client, fiscal year, bookings), the club's export folder and the program's version. The program
// fills it from the frame's club; tests fill it from their own club.

#include "platform/HeldFolder.h"

#include <functional>
#include <QString>
#include <QtGlobal>

class clsApplication;
class clsFIBUApplication;

namespace exchange {

// The right to hand the club's data to others; checked when the command is chosen and again before it writes.
constexpr qint16 RechtDatenexport = 117;

struct ExportClub
{
    clsApplication *members = nullptr;
    clsFIBUApplication *accounting = nullptr;
    QString exportFolder; // the club's "EXPORT/", ending in "/"
    QString version;      // major.minor.revision
};

// The frame's open club; empty roots when no club is open.
ExportClub currentExportClub();

// A message of the exports under "Hinweis", with that icon.
void hinweis(const QString &text, int icon);

// The export's last steps: the right once more (it may have been withdrawn while a question or the chooser was open),
// the folder made and held, and `write` run under the wait indicator, writing into the folder held (HeldFolder.h).
// False when one of them failed, or the folder no longer lies at its path once the files are written (renamed away,
// a link put in its place); the message said why, a failed write as `failedText` followed by the reason, and the
// folders the export made go again while they hold no file.
bool writeExport(const ExportClub &club, const QString &folder,
                 const std::function<bool(const platform::HeldFolder &folder, QString &failure)> &write,
                 const QString &failedText);

// The club's name from the first settings row; "" without one.
QString clubName(const ExportClub &club);

} // namespace exchange
