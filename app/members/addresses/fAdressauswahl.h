#pragma once
// Asks whether letters and labels go to the main address or to the deviating address of each member. It cannot be
// cancelled: "OK" keeps the choice, closing the window otherwise means the main address.

#include <QDialog>

class QRadioButton;

namespace members::addresses {

class fAdressauswahl : public QDialog
{
    Q_OBJECT
public:
    explicit fAdressauswahl(QWidget *parent = nullptr);
    // 1 for the deviating address, 0 for the main address.
    int AdressArt() const;

    // Asks through the modal seam and returns the address kind.
    static int ask(QWidget *parent = nullptr);

private:
    QRadioButton *m_optHauptadresse;
    QRadioButton *m_optAbweichendeAdresse;
};

} // namespace members::addresses
