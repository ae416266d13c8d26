#pragma once
// The window "Kontoanzeige" around the account display. Openers set Kontonummer, then ParentObj (the bookings they
// hold, which only tell the display to load: it reads the account's bookings itself), and show it modally.

#include <memory>
#include <QDialog>

class clsFIBUBUCHUNGEN;

namespace accounting::chart {

class bapiFIBUKONTOANZEIGE;

class fFIBUKONTOANZEIGE : public QDialog
{
    Q_OBJECT

public:
    explicit fFIBUKONTOANZEIGE(QWidget *parent = nullptr);

    qint32 Kontonummer = 0;
    std::shared_ptr<clsFIBUBUCHUNGEN> ParentObj() const { return m_bookings; }
    void setParentObj(const std::shared_ptr<clsFIBUBUCHUNGEN> &bookings);
    bool ReadOnly() const;
    void setReadOnly(bool value);
    bool IsDirty() const { return false; }

    bapiFIBUKONTOANZEIGE *display() const { return m_display; }
    // "Schließen": errors collected meanwhile are shown first.
    void cmdOK_Click();

private:
    std::shared_ptr<clsFIBUBUCHUNGEN> m_bookings;
    bapiFIBUKONTOANZEIGE *m_display;
};

} // namespace accounting::chart
