#pragma once
// Page "laufende Buchungsdaten" of the account dialog: the account's opening value, its debit and credit movements
// of the year and its balance, over posted bookings, by the accounting's one balance rule. Display only.

#include <memory>
#include <QWidget>

class QLabel;
class clsFIBUKONTENItem;

namespace accounting::chart {

class bapiFIBUKontenrahmenDetails3 : public QWidget
{
    Q_OBJECT

public:
    explicit bapiFIBUKontenrahmenDetails3(QWidget *parent = nullptr);

    void setParentObj(const std::shared_ptr<clsFIBUKONTENItem> &account);

    QLabel *lblEBWert = nullptr;
    QLabel *lblJVZS = nullptr;
    QLabel *lblJVZH = nullptr;
    QLabel *lblSaldo = nullptr;
};

} // namespace accounting::chart
