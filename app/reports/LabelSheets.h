#pragma once
// Sheets of address labels and membership cards: one label or card per merge row, row by row from the top of an
// A4 sheet, left to right within a row, a new sheet when one is full. The geometry is the label format's.

#include <QDateTime>
#include <QList>
#include <QString>

class clsADRESSENItem;
class clsETIKETTENItem;

namespace reports {

struct ReportClub;

// A label or card format (a row of ETIKETTEN) with the print options the label dialog adds. Lengths in cm.
struct LabelFormat
{
    QString CAPTION;
    double ANZBAHNEN = 0;           // label rows on a sheet
    double ANZETIKETTENPROBAHN = 0; // labels in a row
    double ETIKETTENHOEHE = 0;
    double ETIKETTENBREITE = 0;
    double RANDLINKS = 0;
    double RANDOBEN = 0;
    double RANDRECHTS = 0;
    double RANDUNTEN = 0;
    double ABSTANDVERTIKAL = 0;   // between two rows
    double ABSTANDHORIZONTAL = 0; // between two labels of a row
    double INNENRANDLINKS = 0;
    double INNENRANDRECHTS = 0;
    double INNENRANDOBEN = 0;
    double INNENRANDUNTEN = 0;
    qint32 Typ = 0; // 0 address labels, else membership cards
    bool KZGEBURTSTAG = false;
    QDateTime GUELTIGBIS; // the zero date or none: no validity printed
    // Print options, not stored with the format.
    QString Verein;
    QString Absender;
    bool KZDruckMitglNr = false;
};

// One label's data: the address as the label prints it.
struct LabelRow
{
    QString ANREDE, VORNAME, NAME1, NAME2, NAME3, STRASSE, PLZ, Ort, LAND, MITGL_NR, GEBTAG;
    bool KZIstAbweichendeAdresse = false; // the row holds the alternative postal address
};

// The stored format's values; the print options (club, sender, member number) are the caller's.
LabelFormat labelFormatOf(const clsETIKETTENItem &format);

// The merge row of an address. With AdressArt 1 and an alternative postal address entered, salutation, names,
// street, country, postal code and town come from the alternative address lines.
LabelRow labelRowOf(clsADRESSENItem &address, int AdressArt = 0);

// The procedures the label dialog calls after clearing the spooler; it opens the preview afterwards. Etiketten
// records an error and goes on, Ausweise stops at its first error. A format without a whole label per row or
// column is refused with an error entry, and nothing is printed.
void Etiketten(const ReportClub &club, const LabelFormat &format, const QList<LabelRow> &rows);
void Ausweise(const ReportClub &club, const LabelFormat &format, const QList<LabelRow> &rows);

} // namespace reports
