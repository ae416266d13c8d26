#pragma once
// What a content list holds: a text line or a rule.

#include "spooler/SpoolerTypes.h"

#include <memory>

class clsInhalte;

class InhaltsElement
{
public:
    virtual ~InhaltsElement() = default;
    virtual Inhaltstyp Typ() const = 0;

    std::shared_ptr<clsInhalte> Parent() const { return m_parent.lock(); }
    void setParent(const std::shared_ptr<clsInhalte> &value) { m_parent = value; }
    qint16 ColIndex() const { return m_colIndex; }
    void setColIndex(qint16 value) { m_colIndex = value; }

private:
    std::weak_ptr<clsInhalte> m_parent;
    qint16 m_colIndex = 0;
};
