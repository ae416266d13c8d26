#pragma once
// The context menu of an address grid and the commands behind it: new addresses (blank, with default values, as a
// copy), the record read-only or editable, deleting, and the address export. Letters, labels, cards, the account
// sheet and manual bookings open screens of later work: their entries are there, disabled, and say so.

#include <QObject>

class QAction;
class QMenu;
class bapiADRGrid;

namespace members::addresses {

class AddressGridActions : public QObject
{
    Q_OBJECT
public:
    // Attaches to the grid (a child of it, named "AddressGridActions").
    explicit AddressGridActions(bapiADRGrid &grid);

    QMenu *Menu() const { return m_menu; }
    // Sets the entries' enabled states from the number of selected rows, as opening the menu does.
    void updateMenu();
    QAction *action(const QString &objectName) const;

    void XX_NeuanlageBlanko();
    void XX_NeuanlageVorbelegungen();
    void XX_NeuanlageKopie();
    void XX_Aendern();
    void XX_Loeschen();
    void XX_Export();

private:
    enum class NewKind { Blank, Defaults, Copy };
    void newAddress(NewKind kind);
    QAction *addEntry(QMenu *menu, const char *name, const QString &caption);
    QAction *addLaterEntry(QMenu *menu, const char *name, const QString &caption);

    bapiADRGrid &m_grid;
    QMenu *m_menu;
};

// Opens the member record window on the grid's current address and refreshes the grid afterwards.
void openRecord(bapiADRGrid &grid, bool readOnly);

} // namespace members::addresses
