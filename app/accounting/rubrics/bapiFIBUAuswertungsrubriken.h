#pragma once
// One rubric tree of the evaluations, edited in place: new groups and evaluation lines, renaming by editing a
// node's label, deleting with the subtree, replacing the budget or plan/actual tree by the profit-and-loss tree,
// and printing it. Every change is saved when it is made. In the chooser (Auswahl) it only shows the tree.

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPushButton;
class QTreeWidgetItem;
class clsFIBUAUSWERTUNGSGRUPPEN;

namespace accounting::rubrics {

class RubricTree;

class bapiFIBUAuswertungsrubriken : public QWidget
{
    Q_OBJECT
public:
    explicit bapiFIBUAuswertungsrubriken(QWidget *parent = nullptr);

    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> ParentObj() const { return m_rubrics; }
    void setParentObj(const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> &rubrics);
    // Set before ParentObj: the evaluation line selected while the tree loads.
    void setAktuelleAuswahlID(qint32 id) { m_preselect = id; }
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool value) { m_readOnly = value; }
    bool IsDirty() const { return false; }
    // "GUV", "HH" or "PI" (any case): the tree's area, which sets up the copy button.
    void setBereich(const QString &area);
    QString Bereich() const { return m_area; }
    // The chooser shows the tree without its menu.
    void setAuswahl(bool chooser) { m_chooser = chooser; }

    qint32 SelectedItemID() const;
    QString SelectedItemText() const;

    RubricTree *Tree() const { return m_tree; }
    QMenu *PopUp() const { return m_popUp; }
    // Prepares the menu for a node as a right click does; false when no menu opens there.
    bool preparePopUp(QTreeWidgetItem *node);

    void mnuPopUpUntergruppe_Click();
    void mnuPopUpAuswertung_Click();
    void mnuPopUpUmbenennen_Click();
    void XX_Delete();
    void cmdUebernahme_Click();

    // How the rubric tree of an area is printed; until one is installed the print button is disabled.
    using Printer = std::function<void(const QString &area)>;
    static Printer setPrinter(Printer printer);

private:
    void addRubric(qint32 typ, const QString &name);
    void labelEdited(QTreeWidgetItem *node, int column);

    RubricTree *m_tree;
    QAction *m_print;
    QPushButton *m_cmdUebernahme;
    QMenu *m_popUp;
    QAction *m_newGroup;
    QAction *m_newLine;
    std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> m_rubrics;
    QString m_area;
    qint32 m_preselect = 0;
    bool m_readOnly = true;
    bool m_chooser = false;
    bool m_filling = false;
};

} // namespace accounting::rubrics
