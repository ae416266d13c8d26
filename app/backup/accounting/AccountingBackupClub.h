#pragma once
// What the accounting backup screens work with of the open club: the member root (rights, login), the accounting
// root (clients, fiscal years, the backup catalogue) and the club's accounting backup folder. The program fills it
// from the frame's club; tests fill it from their own club.

#include <memory>
#include <QString>
#include <QtGlobal>

class clsApplication;
class clsFIBUApplication;
class clsFIBUMANDANTENItem;

namespace backupscreens::accounting {

// Making an accounting backup (and deleting a backup entry); putting one back, which replaces fiscal years.
constexpr qint16 RechtFibuDatensicherung = 132;
constexpr qint16 RechtFibuDatenruecksicherung = 133;

struct AccountingBackupClub
{
    clsApplication *members = nullptr;
    clsFIBUApplication *accounting = nullptr;
    QString backupFolder; // the club's "DASI\FIBU"
    QString user;
};

// The frame's open club; empty roots when no club is open.
AccountingBackupClub currentAccountingBackupClub();

// The accounting's client of that number; none when there is none.
std::shared_ptr<clsFIBUMANDANTENItem> clientByNumber(clsFIBUApplication &root, qint32 nr);

} // namespace backupscreens::accounting
