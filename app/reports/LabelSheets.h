#pragma once
// Sheets of address labels and membership cards: one label or card per merge row, row by row from the top of an
// A4 sheet, left to right within a row, a new sheet when one is full. The geometry is the label format's.

#include <QDateTime>
#include <QList>
#include <QString>

class clsETIKETTENItem;
class clsTXDOKUMENTE_DATASOURCE;

namespace reports {

struct ReportClub;

// A label or card format's values (a row of ETIKETTEN) with the run's print options, as the label dialog holds
// them while they are edited. Lengths in cm.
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

// The stored format's values and the run's print options (club, sender, member number) the format item carries.
LabelFormat labelFormatOf(const clsETIKETTENItem &format);

// The procedures the label dialog calls after clearing the spooler; it opens the preview afterwards. One label or
// card per merge row of the format's Datasource (filled by its LoadDataSource), printed with the format's values;
// the second form prints the same rows with values the caller holds. Etiketten records an error and goes on,
// Ausweise stops at its first error. A format without a whole label per row or column is refused with an error
// entry, and nothing is printed.
void Etiketten(const ReportClub &club, clsETIKETTENItem &format);
void Ausweise(const ReportClub &club, clsETIKETTENItem &format);
void Etiketten(const ReportClub &club, const LabelFormat &format, clsTXDOKUMENTE_DATASOURCE &rows);
void Ausweise(const ReportClub &club, const LabelFormat &format, clsTXDOKUMENTE_DATASOURCE &rows);

} // namespace reports
