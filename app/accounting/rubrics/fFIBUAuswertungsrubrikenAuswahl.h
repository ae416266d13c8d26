#pragma once
// The chooser of one rubric of a kind (1 profit and loss, 2 business evaluation, 3 budget plan, 4 plan/actual):
// the account dialog fills an account's rubric links with it. Any node may be chosen, a group as well as a line.

#include <QDialog>

#include <memory>

class clsFIBUBUCHUNGSJAHRItem;

namespace accounting::rubrics {

class bapiFIBUAuswertungsrubriken;

class fFIBUAuswertungsrubrikenAuswahl : public QDialog
{
    Q_OBJECT
public:
    explicit fFIBUAuswertungsrubrikenAuswahl(QWidget *parent = nullptr);

    // Set before ParentObj: the kind of tree, and the rubric the account already has.
    void setTyp(qint16 typ) { m_typ = typ; }
    void setAktuelleAuswahlID(qint32 id) { m_preselect = id; }
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> ParentObj() const { return m_year; }
    void setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> &year);
    bool ReadOnly() const;
    void setReadOnly(bool value);
    bool IsDirty() const { return false; }

    // True unless "OK" closed the chooser: closing it otherwise chooses nothing.
    bool Cancel() const { return m_cancel; }
    qint32 SelectedItemID() const;
    QString SelectedItemText() const;
    bapiFIBUAuswertungsrubriken *Tree() const { return m_tree; }

private:
    bapiFIBUAuswertungsrubriken *m_tree;
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> m_year;
    qint16 m_typ = 0;
    qint32 m_preselect = 0;
    bool m_cancel = true;
};

} // namespace accounting::rubrics
