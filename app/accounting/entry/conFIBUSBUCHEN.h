#pragma once
// The booking entry program: the content of the program window in which the bookings of one batch are entered. It
// hosts the booking entry over its whole area, hands it the batch's bookings and answers the frame's commands. The
// window is opened on a batch with openBookingEntry, under the program registry's entry "CONFIBUSBUCHEN".

#include "shell/ContentControl.h"

#include <memory>
#include <QPointer>

class clsFIBUBUCHUNGEN;
class clsFIBUSTAPELItem;
class fMDI;
class fMDIChild;

namespace accounting::entry {

class bapiFIBUSTAPELBUCHUNGEN;

class conFIBUSBUCHEN : public shell::ContentControl
{
    Q_OBJECT
public:
    explicit conFIBUSBUCHEN(QWidget *parent = nullptr);
    ~conFIBUSBUCHEN() override;

    std::shared_ptr<clsFIBUBUCHUNGEN> ParentObj() const { return m_bookings; }
    // The batch's bookings; nullptr empties the entry form.
    void setParentObj(std::shared_ptr<clsFIBUBUCHUNGEN> bookings);
    // The frame hands the bookings over through openBookingEntry, not through the command chain.
    void SetParentObj() override {}
    // The flag goes to the entry, which keeps only the kind and dues-key fields locked.
    void setReadOnly(bool value) override;
    // Whether the booking in the form holds what was typed and not saved: the frame asks before it closes.
    bool IsDirty() const override;
    // Saves the booking in the form (the frame's "save first").
    void Apply() override;
    // Reads the batch's bookings again into the collection the entry holds, which keeps its batch, the line being
    // typed and the cursor.
    void Reload() override;
    void ApplyMenu(qint16 ProgKey) override;
    void ApplyStatusbar() override;

    bapiFIBUSTAPELBUCHUNGEN *Entry() const { return m_entry; }
    void setCameFrom(QWidget *window) { m_cameFrom = window; }

Q_SIGNALS:
    // The entry ended with "Beenden" outside a program window (a window closes itself).
    void Finished();

private:
    void closeWindow();

    std::shared_ptr<clsFIBUBUCHUNGEN> m_bookings;
    // The program window the entry was opened from: "Beenden" goes back there.
    QPointer<QWidget> m_cameFrom;
    bapiFIBUSTAPELBUCHUNGEN *m_entry;
};

// The program key of the booking entry in the program registry.
inline constexpr const char *bookingEntryProgram = "CONFIBUSBUCHEN";

// Opens a program window of the frame with the booking entry of the batch; nullptr when the user may not run the
// program or there is no batch.
fMDIChild *openBookingEntry(fMDI &frame, const std::shared_ptr<clsFIBUSTAPELItem> &batch);

// Registers the booking entry's content with the frame; the program calls it once at its start.
void registerScreens();

} // namespace accounting::entry
