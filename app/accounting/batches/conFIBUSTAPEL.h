#pragma once
// The program window of the batches: the batch list over the current client's open fiscal year.

#include "shell/ContentControl.h"

#include <memory>

class clsFIBUMANDANTENItem;

namespace accounting::batches {

class bapiFIBUSTAPEL;

class conFIBUSTAPEL : public shell::ContentControl
{
    Q_OBJECT
public:
    explicit conFIBUSTAPEL(QWidget *parent = nullptr);

    void SetParentObj() override;
    void setParentObj(const std::shared_ptr<clsFIBUMANDANTENItem> &client);
    std::shared_ptr<clsFIBUMANDANTENItem> ParentObj() const { return m_client; }
    void Reload() override;
    // Ctrl+N and the tool bar's "Neu": a new batch, as the list's "Neu".
    void AddNew(bool Buchungsjahr = false) override;
    void ApplyMenu(qint16 ProgKey) override;
    void ApplyStatusbar() override;

    bapiFIBUSTAPEL *list() const { return m_list; }

private:
    void XX_DataToFormMandant();

    bapiFIBUSTAPEL *m_list;
    std::shared_ptr<clsFIBUMANDANTENItem> m_client;
};

// Registers the batch screens with the shell.
void registerScreens();

} // namespace accounting::batches
