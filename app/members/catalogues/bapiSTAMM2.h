#pragma once
// One simple catalogue of numbered names (honours, functions, kinds of communication, ...; rows of STAMM2 of one
// kind), listed by number, with new entries, changes and deletions written at once through the entry dialog. The
// kinds of contribution are fixed: their page offers no new entry and no deletion, and their names stay as they are.

#include "members/catalogues/CataloguePage.h"

#include <memory>
#include <QPointer>
#include <QString>

class QToolBar;
class clsSTAMM2;
class clsSTAMM2Item;
namespace platform {
class DataGrid;
}

namespace members::catalogues {

class bapiSTAMM2 : public CataloguePage
{
    Q_OBJECT
public:
    bapiSTAMM2(const QString &art, QWidget *parent = nullptr);

    void setParentObj(const std::shared_ptr<QObject> &collection) override;
    std::shared_ptr<clsSTAMM2> ParentObj() const { return m_catalogue; }
    QString Art() const { return m_art; }
    void setCol1Caption(const QString &caption);
    void setCol2Caption(const QString &caption);
    // The position of the current row's entry in the catalogue; 0 without one.
    int CurrentColIndex() const;
    platform::DataGrid *grid() const { return m_grid; }
    QToolBar *toolbar() const { return m_toolbar; }

    // The toolbar's commands (keys in lower case) and the double-click; each edit tests right 104 first.
    void Toolbar_ButtonClick(const QString &key);
    void XX_Neuanlage();
    void XX_ShowProperties();
    void XX_Loeschen();
    void XX_Drucken();

private:
    bool mayEdit() const;
    void XX_DataToForm();
    // Opens the entry dialog on the entry at that position; false when the user left it without saving.
    bool showEntry(int position);
    void selectPosition(int position);

    QString m_art;
    std::shared_ptr<clsSTAMM2> m_catalogue;
    platform::DataGrid *m_grid = nullptr;
    QPointer<QObject> m_storedRows;
    QToolBar *m_toolbar = nullptr;
};

} // namespace members::catalogues
