#pragma once
// The spooler's published enumerations, its unit and the error a lookup hands back to its caller.

#include <QString>

enum prnSeitenformat { prnDINA4Hoch = 0, prnDINA4Quer = 1 };
enum prnEinheit { prnCM = 0, prnTWIPS = 1 };
enum Inhaltstyp { prnTextzeile = 0, prnGrafik = 1 };

namespace spooler {

// Callers place everything in centimetres; the library counts in twips with this one factor everywhere.
constexpr float TwipsPerCm = 567.0f;

// The spooler's own error numbers.
enum Fehler {
    SeiteNichtGefunden = 7000,
    SeitenendeErreicht = 7001,
    DokumentNichtGefunden = 7002,
    ElementNichtGefunden = 7003,
    HeaderFooterGesperrt = 7005,
};

// The text of one of the error numbers above.
QString fehlerText(int nummer);

// An error that a lookup passes to its caller instead of recording it. A caller that hands no SpoolerError to
// such a lookup gets the error recorded in the spooler's error collection under the lookup's own name, so that
// nothing is lost; a caller that does hand one records it itself, under its own name, as it sees fit.
struct SpoolerError
{
    int Nummer = 0;
    QString Beschreibung;
    QString Quelle; // the library's product name
    bool isSet() const { return Nummer != 0; }
};

} // namespace spooler
