#pragma once
// The client list "Auswahl der Mandanten": the caller reads the position of the chosen client in the client list.
// It opens on the current client and closes only with a client chosen.

#include "forms/ListChooser.h"

#include <memory>

class clsFIBUMANDANTEN;

namespace accounting::window {

class fFIBUAuswahlmandant : public forms::ListChooser
{
    Q_OBJECT
public:
    explicit fFIBUAuswahlmandant(QWidget *parent = nullptr);

    // The clients; the cursor goes to the client numbered currentNr.
    void setParentObj(const std::shared_ptr<clsFIBUMANDANTEN> &clients, qint32 currentNr = 0);

    void cmdOK_Click();
    // The close box does nothing: a client must be chosen.
    void reject() override {}
};

} // namespace accounting::window
