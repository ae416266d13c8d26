#pragma once
// The levels page of the selection editor: the selection's levels as a tree, each with its field criteria, the
// operators that join them, and the buttons that add, change and delete levels and criteria. Every change goes
// into the items of the levels collection at once; the editor's save writes them.

#include "forms/RecordPage.h"

#include <unordered_map>

class clsSELEKTIONEN_EBENEN;
class clsSELEKTIONEN_EBENENItem;
class clsSELEKTIONEN_KRITERIENItem;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace selectionscreens {

class bapiSEL_SELEKTION : public forms::RecordPage
{
    Q_OBJECT
public:
    explicit bapiSEL_SELEKTION(QWidget *parent = nullptr);
    void setParentObj(const std::shared_ptr<QObject> &object) override;
    void setReadOnly(bool value) override;
    bool IsDirty() const override;
    QTreeWidget *tree() const { return m_tree; }

    void cmdNeueEbene();
    void cmdEbeneLoeschen();
    void cmdFeldHinzufuegen();
    void cmdFeldkriteriumAendern();
    void cmdFeldkriteriumLoeschen();
    void XX_ChangeOperator(const QString &operand);

private:
    void XX_DataToForm();
    void nodeClicked();
    void enableEditButtons(QTreeWidgetItem *node);
    std::shared_ptr<clsSELEKTIONEN_EBENENItem> levelOf(const QTreeWidgetItem *node) const;
    std::shared_ptr<clsSELEKTIONEN_KRITERIENItem> criterionOf(const QTreeWidgetItem *node) const;
    // Opens the criterion dialog; false when the user cancelled it.
    bool editCriterion(const std::shared_ptr<clsSELEKTIONEN_KRITERIENItem> &criterion);
    void selectNode(QTreeWidgetItem *node);

    std::shared_ptr<clsSELEKTIONEN_EBENEN> m_levels;
    QTreeWidget *m_tree;
    QPushButton *m_cmdNeueEbene;
    QPushButton *m_cmdEbeneLoeschen;
    QPushButton *m_cmdFeldHinzufuegen;
    QPushButton *m_cmdFeldkriteriumAendern;
    QPushButton *m_cmdFeldkriteriumLoeschen;
    QPushButton *m_cmdUND;
    QPushButton *m_cmdODER;
    QPushButton *m_cmdAUSSER;
    QString m_rememberedLevelKey;
    // The item each node stands for, valid until the tree is built again.
    std::unordered_map<const QTreeWidgetItem *, std::shared_ptr<clsSELEKTIONEN_EBENENItem>> m_levelNodes;
    std::unordered_map<const QTreeWidgetItem *, std::shared_ptr<clsSELEKTIONEN_KRITERIENItem>> m_criterionNodes;
};

} // namespace selectionscreens
