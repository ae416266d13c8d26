#pragma once
// What the catalogue window asks of every page on its tabs: the page takes its catalogue once, shows it, and writes
// every change itself at once (the window has no save of its own and drops the catalogue cache when it closes).
// The simple catalogues, the departments, the dues keys, the postal and bank codes are all pages on this contract.

#include <memory>
#include <QWidget>

class QObject;

namespace members::catalogues {

class CataloguePage : public QWidget
{
public:
    explicit CataloguePage(QWidget *parent = nullptr) : QWidget(parent) {}

    // The catalogue's collection from the cache (nullptr empties the page). The window hands it over at most once
    // per opening, when the page is first shown.
    virtual void setParentObj(const std::shared_ptr<QObject> &collection) = 0;
    // Writes what a control still holds into the collection; pages that write through their dialogs do nothing.
    virtual void DataToBapi() {}
    bool ReadOnly() const { return m_readOnly; }
    virtual void setReadOnly(bool value) { m_readOnly = value; }
    // A page never holds unsaved changes of its own: every change is written when it is made.
    virtual bool IsDirty() const { return false; }

private:
    bool m_readOnly = false;
};

} // namespace members::catalogues
