#pragma once
// The program windows of the open club. A program opens through Add only; a program without KZMULTIRUN has at most
// one open window, which a second opening brings forward. Wrappers are never removed: a position is a key.

#include <memory>
#include <QString>
#include <vector>

class clsMDI;
class clsMDIChild;
class clsPROGRAMMEItem;
class fMDIChild;

class clsMDIChilds
{
public:
    explicit clsMDIChilds(clsMDI *parent);
    ~clsMDIChilds();

    // Opens the program or brings its open window forward; nullptr without a program.
    fMDIChild *Add(const std::shared_ptr<clsPROGRAMMEItem> &Programm, const QString &HeaderCaption = QString(),
                   bool MDIActivate = true);
    // The wrapper at a position (from 1); nullptr for a position that does not exist.
    clsMDIChild *Item(qint32 index) const;
    // Wrappers ever opened, closed ones included.
    qint16 CountAll() const { return static_cast<qint16>(m_items.size()); }
    // The position of the open window showing the program, or 0 (also for a program that may run several times).
    qint16 AlreadyStarted(const QString &ProgID) const;
    // Closes the window at that position unless it is closed already; its content may still refuse.
    void Remove(qint32 index);
    clsMDI *Parent() const { return m_parent; }

private:
    clsMDI *m_parent;
    std::vector<std::unique_ptr<clsMDIChild>> m_items;
};
