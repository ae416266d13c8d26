#pragma once
// The start of the main program: the program's singleton, its folders from kalvera.ini, and the routine that
// chooses the club to open from the command line and the club list.

#include <QString>

class clsApp;
class clsDatenbank;

namespace kalvera {

// The program's one clsApp, created on first use.
clsApp *AppTavoro();
// Ends the singleton (at the end of the program, and between tests).
void releaseAppTavoro();

// The program folder, ending in a separator.
QString PfadPROGRAMM();
// The data folder holding Daten.ini and, as a rule, the club folders: key DATENPFAD of section INSTALLATION in
// the program folder's kalvera.ini (a relative one below the program folder), else $KALVERA_DATEN, else
// ~/Kalvera/Daten; read anew on every call, ending in a separator.
QString PfadDATEN();

// A value of a Windows profile file ("[section]" lines, "key=value" lines; sections and keys without regard to
// case), at most 254 characters; the default when the file, the section or the key is missing, and when the file
// cannot be read (a pipe or device at its name, a file larger than a profile file can be): `failure` then says why.
QString IniRead(const QString &section, const QString &key, const QString &defaultValue, const QString &file,
                QString *failure = nullptr);

// The start routine after the splash: reads the switches, refuses a kalvera.ini it cannot read, a data folder
// another user of the machine may change and a club list it does not read, creates "MeinVerein" when the club list is
// empty, picks the club named on the command line (else the first) and opens it. Returns the opened club, or nullptr
// when the program is to end.
clsDatenbank *Main(const QString &commandLine);

} // namespace kalvera
