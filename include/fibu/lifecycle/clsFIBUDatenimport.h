#pragma once
// The import of the previous generation's accounting: its dBASE files (a data folder with MANDANT.DBF, a folder per
// client named by its old number with BJ.DBF, and a folder per fiscal year with the tax keys, cost objects,
// accounts, fixed accounts, batches and bookings) become new clients with their fiscal years and year databases.
//
// Every file the import will use is read and checked first: a file that is missing where it is required, damaged,
// or names folders or files by anything but their numbers refuses the whole import before anything is written. Each
// fiscal year is then filled in one transaction of its database; a year that fails goes again with its database,
// and the report tells what was made and what was left out.

#include <functional>
#include <QDate>
#include <QString>
#include <QStringList>

class DbfTable;

class clsFIBUDatenimport
{
public:
    // "<old number> - <name>" of every client of MANDANT.DBF in the folder that has both; empty when the file
    // cannot be read (reported).
    QStringList MandantenDaten(const QString &Pfad);
    // The fiscal years of BJ.DBF in the folder (a client's folder).
    QStringList BuchungsjahreDaten(const QString &Pfad);

    // Imports from the data folder Pfad the client Mandant ("alle" or its old number) with the years Buchungsjahr
    // ("keine": only the current year, empty: the current year and every year of the client, "alle": every year,
    // or one year), with the batches and bookings when KZBuchungen. True when everything asked for was imported;
    // false, with the reason in the shared error collection and the report, when the files were refused or a client
    // or year could not be made.
    bool Datenimport(const QString &Pfad, const QString &Mandant, const QString &Buchungsjahr, bool KZBuchungen);

    // What the last import made and left out, one line each, for the user.
    const QStringList &Bericht() const { return m_bericht; }
    // Progress of a long import: a percentage and what is being done.
    void setFortschritt(std::function<void(int, const QString &)> handler) { m_fortschritt = std::move(handler); }

private:
    void report(const QString &description, const QString &routine) const;
    // The table of that name in the folder; false, reported, when it is missing or damaged.
    bool readTable(const QString &Pfad, const QString &name, DbfTable &table, const QString &routine) const;

    QStringList m_bericht;
    std::function<void(int, const QString &)> m_fortschritt;
};
