#pragma once
// The panel of one user: login, a new password typed twice, and the tree of rights with a check box per right.
// The stored password is never shown: the password fields start empty and only a typed password replaces it.
// Ticking a right writes it at once, after the right to edit users has been tested again.

#include "forms/Binder.h"

#include <memory>
#include <QWidget>
#include <vector>

class basisTextbox;
class clsApplication;
class clsUSERItem;
class QTreeWidget;
class QTreeWidgetItem;

class bapiBenutzerRechteDetails : public QWidget
{
public:
    explicit bapiBenutzerRechteDetails(QWidget *parent = nullptr);

    forms::Binder &binder() { return m_binder; }
    std::shared_ptr<clsUSERItem> ParentObj() const;
    // Fills the controls from the user, or empties them for nullptr.
    void setParentObj(const std::shared_ptr<clsUSERItem> &user);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value);
    // The right every write of the panel needs (the rights tree); the window sets the right it was opened with.
    qint16 GuardRight() const { return m_guardRight; }
    void setGuardRight(qint16 value) { m_guardRight = value; }

    basisTextbox *txtLOGIN() const { return m_txtLOGIN; }
    basisTextbox *txtPasswort() const { return m_txtPasswort; }
    basisTextbox *txtPWD2() const { return m_txtPWD2; }
    QTreeWidget *TreeView() const { return m_tree; }

private:
    // A password typed into either field, with its repetition; both empty keep the stored one.
    void takePasswords(const QString &password);
    void fillTree();
    void TreeView_NodeCheck(QTreeWidgetItem *node);
    void XX_ChangeCheck(QTreeWidgetItem *root);
    // Grants or withdraws the nodes' rights of the user, as the tick shows; false when the write failed.
    bool writeRights(const std::vector<QTreeWidgetItem *> &nodes, bool checked);
    void setCheck(QTreeWidgetItem *node, bool checked);
    void applyReadOnly();
    clsApplication *application() const;

    forms::Binder m_binder;
    bool m_readOnly = false;
    qint16 m_guardRight;
    bool m_filling = false;
    basisTextbox *m_txtLOGIN;
    basisTextbox *m_txtPasswort;
    basisTextbox *m_txtPWD2;
    QTreeWidget *m_tree;
};
