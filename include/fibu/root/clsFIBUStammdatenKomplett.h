#pragma once
// The master data the root keeps of the master database: the account categories, read on first use.

#include <memory>
#include <QObject>
#include <QPointer>

class clsFIBUApplication;
class clsFIBUSTAMMDATEN;

class clsFIBUStammdatenKomplett
{
public:
    explicit clsFIBUStammdatenKomplett(clsFIBUApplication *parent) : m_parent(parent) {}

    clsFIBUApplication *Parent() const { return m_parent; }
    // The catalogue entries of kind 'KA' by number.
    std::shared_ptr<clsFIBUSTAMMDATEN> KontenKategorien();
    // Saves the categories when they are read; after a failure they show their saved values again.
    void Apply();
    void GetOldValues();
    void SetOldValues();

private:
    clsFIBUApplication *m_parent;
    std::shared_ptr<clsFIBUSTAMMDATEN> m_kontenKategorien;
};
