#pragma once
// The account query: every address of the club with its open amount, last payment and last dunning date; the user
// finds a member by name and opens his account sheet. The frame's dues menu sets ParentObj to the root's addresses
// and shows it modally.

#include "platform/Amount.h"

#include <memory>
#include <QDialog>
#include <QHash>

class clsADRESSEN;
class QObject;

namespace platform {
class DataGrid;
}

namespace accounts::sheet {

class fKontoabfrage : public QDialog
{
    Q_OBJECT

public:
    explicit fKontoabfrage(QWidget *parent = nullptr);

    std::shared_ptr<clsADRESSEN> ParentObj() const { return m_addresses; }
    void setParentObj(const std::shared_ptr<clsADRESSEN> &addresses);

    platform::DataGrid *Grid() const { return m_grid; }
    // "Suchen": asks for a name and moves to the first address whose last name begins with it.
    void Suchen();
    // "Buchungen": the account sheet of the current address; the list follows what it stores.
    void Kontoabfrage();

private:
    // The addresses and their open amounts read again, in the list's order and on its current address.
    void Rebind();
    // The open amounts of every account, read by one statement whenever the list is read.
    void readOpenAmounts();
    QString offen(qint32 adrInr) const;

    std::shared_ptr<clsADRESSEN> m_addresses;
    QHash<qint32, money::Amount> m_offen;
    platform::DataGrid *m_grid;
    QObject *m_storedRows = nullptr;
};

} // namespace accounts::sheet
