#pragma once
// The context menu of an address grid and the commands behind it: new addresses (blank, with default values, as a
// copy), the record read-only or editable, deleting, labels, membership cards, record cards and the address export.
// The account query and the manual booking open through the hooks the account screens register; letters open
// screens of later work: their entries are there, disabled, and say so.

#include "members/AccountHooks.h"
#include "members/LetterHooks.h"

#include <QList>
#include <QObject>

#include <memory>

class QAction;
class QMenu;
class bapiADRGrid;
class clsADRESSENItem;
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
    // A letter to the current address (mode 1) or a serial letter to the marked (2, after a question) or to all
    // addresses of the list (3), through the text screens' letter writer.
    void XX_SchreibeBrief(qint16 mode, const members::LetterWriter &write);
    // Every address of the list, or the marked ones: address labels on the first stored format (after the address
    // kind question), membership cards on the second (main address), record cards into the preview (the marked
    // ones after a question).
    void XX_Etiketten(bool markedOnly);
    void XX_Ausweise(bool markedOnly);
    void XX_DoPrintKarteiblatt(bool markedOnly);
    // Restricts the list to the addresses of a saved selection, after asking its key date and variables.
    void XX_Selektion(clsSELEKTIONENItem &selection, const QString &title);
    // The saved selections, one entry each, as the menu opens.
    void fillSelectionMenu();

private:
    enum class NewKind { Blank, Defaults, Copy };
    void newAddress(NewKind kind);
    QAction *addEntry(QMenu *menu, const char *name, const QString &caption);
    QAction *addLaterEntry(QMenu *menu, const char *name, const QString &caption);
    QAction *addLetterEntry(QMenu *menu, const char *name, const QString &caption, qint16 mode);
    QList<std::shared_ptr<clsADRESSENItem>> addressesConcerned(bool markedOnly) const;
    void printLabels(qint32 format, int AdressArt, bool markedOnly);
    QAction *addAccountEntry(QMenu *menu, const char *name, const QString &caption, const members::AddressAction &open);

    bapiADRGrid &m_grid;
    QMenu *m_menu;
    QMenu *m_selections = nullptr;
};

// Shows how the grid's list is restricted: in the grid's AktuelleSelektion and the frame header's sub-text.
void showRestriction(bapiADRGrid &grid, const QString &text);
// Whether another user deleted the grid's current address since the list was read: the user is told so and the list
// shows what is stored.
bool chosenAddressGone(bapiADRGrid &grid);
// Opens the member record window on the grid's current address and refreshes the grid afterwards.
void openRecord(bapiADRGrid &grid, bool readOnly);

} // namespace members::addresses
