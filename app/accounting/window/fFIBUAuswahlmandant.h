#pragma once
// The client list "Auswahl der Mandanten": the caller reads the position of the chosen client in the client list.
// It opens on the current client and closes only with a client chosen.

#include <memory>
#include <QDialog>

class clsFIBUMANDANTEN;

namespace platform {
class DataGrid;
}

namespace accounting::window {

class fFIBUAuswahlmandant : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUAuswahlmandant(QWidget *parent = nullptr);

    // The clients; the cursor goes to the client numbered currentNr.
    void setParentObj(const std::shared_ptr<clsFIBUMANDANTEN> &clients, qint32 currentNr = 0);
    // The position of the current row's client; 0 without a current row.
    int CurrentColIndex() const;
    bool Cancel() const { return m_cancel; }
    platform::DataGrid *grid() const { return m_grid; }

    void cmdOK_Click();
    // The close box does nothing: a client must be chosen.
    void reject() override {}

private:
    platform::DataGrid *m_grid;
    std::shared_ptr<clsFIBUMANDANTEN> m_clients;
    bool m_cancel = true;
};

} // namespace accounting::window
