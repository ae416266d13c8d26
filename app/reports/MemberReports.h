#pragma once
// The printouts of the member side that screens call with the business objects they print. Each one builds its
// document in the club's spooler (reports/ReportFrame.h tells who clears the spooler and who opens the preview) and
// records its errors in the club's error collection; none returns an error to its caller.

#include "ReportFrame.h"

class clsADRESSENItem;

namespace reports {

// The record card of one member, a document of its own behind those already in the spooler. Callers clear the
// spooler before a run of cards and open the preview after the last one.
void Karteiblatt(const ReportClub &club, clsADRESSENItem &member);

// The association report: the memberships on the key date by age group (the club's ALTER1 to ALTER10) and gender,
// one block per department (Verbandsmeldung) or per association number (VerbandsmeldungVERBAND), then one over
// departments 1 to 999 and one for department 0. NurAktive 1 counts active memberships only. ADR_INRs (a selection's
// address keys) and Abteilungen (one department) are comma lists of numbers, empty for all. Clears the spooler; the
// caller opens the preview.
void Verbandsmeldung(const ReportClub &club, int NurAktive, const QDateTime &Stichtag, const QString &ADR_INRs,
                     const QString &Abteilungen);
void VerbandsmeldungVERBAND(const ReportClub &club, int NurAktive, const QDateTime &Stichtag,
                            const QString &ADR_INRs, const QString &Abteilungen);

} // namespace reports
