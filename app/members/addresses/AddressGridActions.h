#pragma once
// The context menu of an address grid and the commands behind it: new addresses (blank, with default values, as a
// copy), the record read-only or editable, deleting, and the address export. Letters, labels, cards, the account
// sheet and manual bookings open screens of later work: their entries are there, disabled, and say so.

#include "members/AccountHooks.h"

#include <QObject>

class QAction;
class QMenu;
class bapiADRGrid;
class clsSELEKTIONENItem;
class QString;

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
    // Restricts the list to the addresses of a saved selection, after asking its key date and variables.
    void XX_Selektion(clsSELEKTIONENItem &selection, const QString &title);
    // The saved selections, one entry each, as the menu opens.
    void fillSelectionMenu();

private:
    enum class NewKind { Blank, Defaults, Copy };
    void newAddress(NewKind kind);
    QAction *addEntry(QMenu *menu, const char *name, const QString &caption);
    QAction *addLaterEntry(QMenu *menu, const char *name, const QString &caption);
    QAction *addAccountEntry(QMenu *menu, const char *name, const QString &caption,
                             const members::AddressAction &open);

    bapiADRGrid &m_grid;
    QMenu *m_menu;
    QMenu *m_selections = nullptr;
};

// Shows how the grid's list is restricted: in the grid's AktuelleSelektion and the frame header's sub-text.
void showRestriction(bapiADRGrid &grid, const QString &text);
// Opens the member record window on the grid's current address and refreshes the grid afterwards.
void openRecord(bapiADRGrid &grid, bool readOnly);

} // namespace members::addresses
