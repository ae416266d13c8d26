#pragma once
// The catalogue window: one tab per catalogue of the club, each a page that maintains its catalogue itself. The
// window loads a page's catalogue the first time the page is shown and, when it closes, makes the business root
// forget every cached collection, so that the other screens read the catalogues anew.

#include "members/catalogues/CataloguePage.h"

#include <array>
#include <functional>
#include <memory>
#include <QDialog>

class QPushButton;
class QTabWidget;
class clsSTAMMDATEN;

namespace members::catalogues {

// A page that another part of the program provides for one Typ (the departments, dues keys, postal and bank codes).
using CataloguePageFactory = std::function<CataloguePage *(QWidget *parent)>;
void registerCataloguePage(qint32 typ, CataloguePageFactory factory);

class fStammdaten : public QDialog
{
    Q_OBJECT
public:
    static constexpr int PageCount = 12;

    explicit fStammdaten(QWidget *parent = nullptr);

    std::shared_ptr<clsSTAMMDATEN> ParentObj() const { return m_stammdaten; }
    void setParentObj(const std::shared_ptr<clsSTAMMDATEN> &stammdaten) { m_stammdaten = stammdaten; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }
    // Takes what the pages hold and saves every catalogue the cache has loaded.
    void Apply();
    // Brings the page of that kind to the front and gives it its catalogue; other values load nothing.
    void setTyp(qint32 typ);

    // The page of a Typ (nullptr for a kind no page is built for) and whether it holds its catalogue.
    CataloguePage *page(qint32 typ) const;
    bool isLoaded(qint32 typ) const;
    QTabWidget *tabs() const { return m_tab; }

    void cmdSchliessen_Click();
    void reject() override;

private:
    void loadPage(qint32 typ);
    void tabSwitched(int index);

    QTabWidget *m_tab = nullptr;
    QPushButton *m_cmdSchliessen = nullptr;
    std::array<CataloguePage *, PageCount> m_pages{};
    std::array<bool, PageCount> m_loaded{};
    std::shared_ptr<clsSTAMMDATEN> m_stammdaten;
    bool m_readOnly = false;
    bool m_selecting = false;
};

} // namespace members::catalogues
