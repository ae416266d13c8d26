#pragma once
// The accounting program window: a page of links to everything the accounting does for the current client and
// fiscal year (clients and years, master data, bookings, evaluations), which the status bar names. Without a client
// it asks for one, and while there is none it shows only a warning with the button that adds one.

#include "shell/ContentControl.h"

#include <map>
#include <memory>

class QAbstractButton;
class QFrame;
class QLabel;
class clsFIBUMANDANTEN;

namespace accounting::window {

class conFIBU : public shell::ContentControl
{
    Q_OBJECT
public:
    explicit conFIBU(QWidget *parent = nullptr);
    ~conFIBU() override;

    void SetParentObj() override;
    // The clients of the open club's accounting; the window fills itself. None leaves it as it is.
    void setParentObj(const std::shared_ptr<clsFIBUMANDANTEN> &clients);
    std::shared_ptr<clsFIBUMANDANTEN> ParentObj() const { return m_clients; }
    void Reload() override;
    void ApplyMenu(qint16 ProgKey) override;
    void ApplyStatusbar() override;
    // A new client (false) or a new fiscal year (true).
    void AddNew(bool Buchungsjahr) override;

    // A link by its object name; nullptr for an unknown name.
    QAbstractButton *link(const QString &name) const;
    // Whether the window shows the warning that there is no client instead of its links.
    bool showsWarning() const;

private:
    void XX_DataToForm();
    void XX_DataToFormMandant();
    void XX_AddNewMandant();
    void showPanels(bool validClient);
    // The frame's cost menu entries follow the client's cost accounting, as the cost links do.
    void applyCostMenus() const;
    void lblMandantenBearbeiten_Click();
    void lblMandantWechseln_Click();
    QAbstractButton *addLink(QWidget *panel, const QString &name, const QString &caption);

    std::shared_ptr<clsFIBUMANDANTEN> m_clients;
    QWidget *m_naviLeft;
    QWidget *m_naviRight;
    QFrame *m_warning;
    std::map<QString, QAbstractButton *> m_links;
};

// Registers the accounting window and the frame's commands of clients and fiscal years.
void registerScreens();

} // namespace accounting::window
