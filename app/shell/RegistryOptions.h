#pragma once
// The per-user options remembered between program runs, kept as text in the user's settings of "KESTRA VEREIN",
// group "OPTIONEN": the text field's cursor placement and the booking-date range of account sheets, letters,
// invoices, collection and dunning runs.

#include <memory>
#include <QDateTime>
#include <QSettings>
#include <QtGlobal>

namespace shell {

// The current user's options of the program (application and organisation "KESTRA VEREIN"); keys are
// "OPTIONEN/<name>".
std::unique_ptr<QSettings> ProgramOptions();

// "TEXTBOXSEL": 0 cursor after the text, 1 at its start, 2 the whole text selected (the default).
qint16 TextboxSel();
void setTextboxSel(qint16 value);

// "BUCHUNGSDATUMVON": today less 90 days when missing or the zero date; what is returned is stored back.
QDateTime BuchungsdatumVon();
void setBuchungsdatumVon(const QDateTime &value);

// "BUCHUNGSDATUMBIS": today when missing or the zero date, the present moment when earlier than that; what is
// returned is stored back.
QDateTime BuchungsdatumBis();
void setBuchungsdatumBis(const QDateTime &value);

// A stored text that is no date is reported and both getters return the zero date then, storing nothing.

} // namespace shell
