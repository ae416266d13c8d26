#pragma once
// The event log: today's error log of the open club, looked at again every five seconds. It works on a collection of
// its own, filled from the file's newest records (admin::EventLogFile); the shared collection is not touched.

#include "admin/EventLogFile.h"

#include <memory>
#include <QDialog>

class QLabel;
class QTimer;
class clsErrors;

namespace platform {
class DataGrid;
}

class fEreignisprotokoll : public QDialog
{
    Q_OBJECT
public:
    explicit fEreignisprotokoll(QWidget *parent = nullptr);
    ~fEreignisprotokoll() override;

    // Reads today's log file of the club folder into the list, its newest records (admin::EventLogFile::mostShown),
    // and says so where older ones are left out; the list stays as it is while the file is unchanged. A missing file
    // gives an empty list, and so does one that is no log (a pipe or device at its name, a file larger than a day's
    // log), whose refusal the window shows.
    void LoadData();
    // The "COLINDEX" value of the current row (the entry's position in the collection read).
    int CurrentColIndex() const;
    // The collection read from the file; nullptr before the first reading.
    clsErrors *Entries() const { return m_errors.get(); }
    // Today's log file of the open club, "" without an open club.
    static QString LogFilePath();

private:
    void cmdClear_Click();
    void cmdDrucken_Click();
    void Grid_DblClick();

    platform::DataGrid *m_grid;
    QLabel *m_lblHinweis;
    QTimer *m_timer;
    std::unique_ptr<clsErrors> m_errors;
    admin::EventLogFile m_file;
};
