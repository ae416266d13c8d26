#pragma once
// The pages of one document in order; a page's index is its position from 1.

#include "spooler/SpoolerTypes.h"

#include <memory>
#include <vector>

class clsDokument;
class clsSeite;

class clsSeiten : public std::enable_shared_from_this<clsSeiten>
{
public:
    clsSeiten() = default;
    ~clsSeiten();

    std::shared_ptr<clsDokument> Parent() const { return m_parent.lock(); }
    void setParent(const std::shared_ptr<clsDokument> &value) { m_parent = value; }
    // Page-number offset handed to every page made afterwards.
    qint32 Startseite() const { return m_startseite; }
    void setStartseite(qint32 value) { m_startseite = value; }

    // The page at a 1-based position; nullptr and error 7000 for any other index (see SpoolerError).
    std::shared_ptr<clsSeite> Item(qint32 Index, spooler::SpoolerError *error = nullptr) const;
    // Appends a page, makes it the document's current page, starts its fill level afresh; returns the page count.
    qint16 Add();
    qint32 Count() const { return qint32(m_items.size()); }

private:
    std::weak_ptr<clsDokument> m_parent;
    std::vector<std::shared_ptr<clsSeite>> m_items;
    qint32 m_startseite = 0;
};
