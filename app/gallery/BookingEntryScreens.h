#pragma once
// The booking entry on the sample club's accounting, for the screenshot tool.

class QString;
class clsDatenbank;
class fMDI;

// buchungserfassung.png (the program window in the frame, as the batch list opens it on a batch with its bookings,
// the new line in the form) and buchungserfassung_spende.png (a stored donation of a member chosen in the grid).
void saveBookingEntryScreens(clsDatenbank &club, fMDI &frame, const QString &folder);
