#pragma once
// The booking entry on the sample club's accounting, for the screenshot tool.

class QString;
class QWidget;
class clsDatenbank;

// buchungserfassung.png (a batch with its bookings, the new line in the form) and buchungserfassung_spende.png (a
// stored donation of a member chosen in the grid).
void saveBookingEntryScreens(clsDatenbank &club, QWidget *frame, const QString &folder);
