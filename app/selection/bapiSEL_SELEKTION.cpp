/*
 * Edits the levels of a selection and their criteria as a tree of two tiers. XX_DataToForm
 * rebuilds the tree from m_levels and fills two maps from node to object, which the handlers use
 * to learn what the current node stands for. Edits go straight into those objects; then the tree
 * is rebuilt or its texts are renewed. A rebuild destroys the nodes, so a node pointer must not be
 * used across it; text keys stored in the nodes carry the selection over instead.
 */
#include "selection/bapiSEL_SELEKTION.h"

#include "controls/basisMultiline.h"
#include "forms/Layout.h"
#include "platform/Dialogs.h"
#include "platform/MessageBoxes.h"
#include "selection/DropOrMark.h"
#include "selection/fSelektionFeldkriterium.h"
#include "tavoro/selection/clsSELEKTIONEN_EBENEN.h"
#include "tavoro/selection/clsSELEKTIONEN_KRITERIEN.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace selectionscreens {

namespace {

// Holds a node's key: "E3" for the level with ColIndex 3, "F2.E3" for criterion 2 in it. Keys can
// still be compared after a rebuild, when the old nodes are gone.
constexpr int levelsPageKeyRole = Qt::UserRole;

// The operator joins a level to the one after it, so the last level is shown without one.
QString levelNodeText(clsSELEKTIONEN_EBENENItem &level, bool last)
{
    QString text = QStringLiteral("Ebene: \"%1\"").arg(level.CAPTION());
    if (!last)
        text += QLatin1Char(' ') + level.OPERANDNACHHER_FORMAT();
    return text;
}

QString criterionNodeText(clsSELEKTIONEN_KRITERIENItem &criterion, bool last)
{
    QString text = criterion.FormelDeutsch();
    if (!last)
        text += QLatin1Char(' ') + criterion.OPERANDNACHHER_FORMAT();
    return text;
}

void informLevelsPage(const char *text)
{
    platform::MsgBox(QString::fromUtf8(text), platform::vbInformation, QStringLiteral("Hinweis"));
}

bool askLevelsPage(const char *text)
{
    return platform::MsgBox(QString::fromUtf8(text),
                            platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                            QStringLiteral("Hinweis")) == platform::vbYes;
}

} // namespace

bapiSEL_SELEKTION::bapiSEL_SELEKTION(QWidget *parent) : RecordPage(parent)
{
    setObjectName(QStringLiteral("bapiSEL_SELEKTION"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("trvFelder"));
    m_tree->setHeaderHidden(true);
    const auto button = [this](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    m_cmdNeueEbene = button("cmdNeueEbene", "Ebene hinzufügen");
    m_cmdEbeneLoeschen = button("cmdEbeneLoeschen", "Ebene löschen");
    m_cmdFeldHinzufuegen = button("cmdFeldHinzufuegen", "Feld hinzufügen...");
    m_cmdFeldkriteriumAendern = button("cmdFeldkriteriumAendern", "Feldkriterium ändern");
    m_cmdFeldkriteriumLoeschen = button("cmdFeldkriteriumLoeschen", "Feldkriterium löschen");
    m_cmdUND = button("cmdUND", "UND");
    m_cmdODER = button("cmdODER", "ODER");
    m_cmdAUSSER = button("cmdAUSSER", "AUSSER");
    // These start disabled and are enabled by nodeClicked alone, since an operator needs a
    // neighbour to join.
    for (QPushButton *b : {m_cmdUND, m_cmdODER, m_cmdAUSSER})
        b->setEnabled(false);
    auto *buttons = new QWidget(this);
    forms::column(buttons, {m_cmdNeueEbene, m_cmdEbeneLoeschen, m_cmdFeldHinzufuegen, m_cmdFeldkriteriumAendern,
                            m_cmdFeldkriteriumLoeschen, forms::stretch, m_cmdUND, m_cmdODER, m_cmdAUSSER});
    forms::column(this,
                  {"Feldkriterien in folgender Reihenfolge anwenden:", forms::row({forms::wide(m_tree), buttons})});
    enableEditButtons(nullptr);

    connect(m_cmdNeueEbene, &QPushButton::clicked, this, &bapiSEL_SELEKTION::cmdNeueEbene);
    connect(m_cmdEbeneLoeschen, &QPushButton::clicked, this, &bapiSEL_SELEKTION::cmdEbeneLoeschen);
    connect(m_cmdFeldHinzufuegen, &QPushButton::clicked, this, &bapiSEL_SELEKTION::cmdFeldHinzufuegen);
    connect(m_cmdFeldkriteriumAendern, &QPushButton::clicked, this, &bapiSEL_SELEKTION::cmdFeldkriteriumAendern);
    connect(m_cmdFeldkriteriumLoeschen, &QPushButton::clicked, this, &bapiSEL_SELEKTION::cmdFeldkriteriumLoeschen);
    connect(m_cmdUND, &QPushButton::clicked, this, [this] { XX_ChangeOperator(QStringLiteral("AND")); });
    connect(m_cmdODER, &QPushButton::clicked, this, [this] { XX_ChangeOperator(QStringLiteral("OR")); });
    connect(m_cmdAUSSER, &QPushButton::clicked, this, [this] { XX_ChangeOperator(QStringLiteral("AND NOT")); });
    // Both signals lead to the same slot, which reads the current node itself. currentItemChanged
    // covers the keyboard, itemClicked a click on the node that is already current; running twice
    // does no harm, as the slot only sets button states.
    connect(m_tree, &QTreeWidget::itemClicked, this, &bapiSEL_SELEKTION::nodeClicked);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &bapiSEL_SELEKTION::nodeClicked);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *node) {
        if (criterionOf(node))
            cmdFeldkriteriumAendern();
    });
    // The tree always shows every criterion.
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem *node) { node->setExpanded(true); });
}

void bapiSEL_SELEKTION::setParentObj(const std::shared_ptr<QObject> &object)
{
    m_levels = std::dynamic_pointer_cast<clsSELEKTIONEN_EBENEN>(object);
    if (m_levels) {
        XX_DataToForm();
    } else {
        m_tree->clear();
        m_levelNodes.clear();
        m_criterionNodes.clear();
        enableEditButtons(nullptr);
    }
}

void bapiSEL_SELEKTION::setReadOnly(bool value)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_tree, m_cmdFeldHinzufuegen, m_cmdFeldkriteriumAendern,
                                                       m_cmdFeldkriteriumLoeschen, m_cmdEbeneLoeschen, m_cmdNeueEbene})
        w->setEnabled(!value);
}

// Asks the levels one by one, including those marked deleted, since a deletion is a change to save
// too. Without a collection there is nothing to save.
bool bapiSEL_SELEKTION::IsDirty() const
{
    if (!m_levels)
        return false;
    for (int i = 1; i <= m_levels->CountAll(); ++i)
        if (m_levels->Item(i)->IsDirty())
            return true;
    return false;
}

// Rebuilds the tree from m_levels, which must be set. Objects marked deleted stay in the
// collections but get no node. Afterwards the level in m_rememberedLevelKey is selected, or the
// first one if that level is not found, or none in an empty tree.
void bapiSEL_SELEKTION::XX_DataToForm()
{
    // Signals stay blocked while nodes go and come, because currentItemChanged would run
    // nodeClicked against maps that are empty or half filled. The maps are cleared with the tree,
    // as their keys are pointers to deleted nodes.
    const QSignalBlocker blocker(m_tree);
    m_tree->clear();
    m_levelNodes.clear();
    m_criterionNodes.clear();
    QTreeWidgetItem *remembered = nullptr;
    const int levelCount = m_levels->CountAll();
    for (int i = 1; i <= levelCount; ++i) {
        const auto level = m_levels->Item(i);
        if (level->Status() == pattern::StatusDeleted)
            continue;
        auto *node = new QTreeWidgetItem(m_tree, {levelNodeText(*level, i == levelCount)});
        const QString key = QStringLiteral("E%1").arg(level->ColIndex());
        node->setData(0, levelsPageKeyRole, key);
        QFont bold = node->font(0);
        bold.setBold(true);
        node->setFont(0, bold);
        node->setForeground(0, QColor(255, 0, 0));
        m_levelNodes[node] = level;
        if (!m_rememberedLevelKey.isEmpty() && key == m_rememberedLevelKey)
            remembered = node;
        const auto criteria = level->Kriterien();
        const int criterionCount = criteria->CountAll();
        for (int j = 1; j <= criterionCount; ++j) {
            const auto criterion = criteria->Item(j);
            if (criterion->Status() == pattern::StatusDeleted)
                continue;
            auto *child = new QTreeWidgetItem(node, {criterionNodeText(*criterion, j == criterionCount)});
            child->setData(0, levelsPageKeyRole,
                           QStringLiteral("F%1.E%2").arg(criterion->ColIndex()).arg(level->ColIndex()));
            m_criterionNodes[child] = criterion;
        }
        node->setExpanded(true);
    }
    if (!remembered && m_tree->topLevelItemCount() > 0)
        remembered = m_tree->topLevelItem(0);
    selectNode(remembered);
}

// Makes a node current and sets the buttons once. The inner scope ends the blocking before
// nodeClicked runs, and since QSignalBlocker restores the earlier state, a caller's own blocking
// stays in force. A null node leaves none current, which nodeClicked can handle.
void bapiSEL_SELEKTION::selectNode(QTreeWidgetItem *node)
{
    {
        const QSignalBlocker blocker(m_tree);
        m_tree->setCurrentItem(node);
    }
    nodeClicked();
}

std::shared_ptr<clsSELEKTIONEN_EBENENItem> bapiSEL_SELEKTION::levelOf(const QTreeWidgetItem *node) const
{
    const auto found = m_levelNodes.find(node);
    return found == m_levelNodes.end() ? nullptr : found->second;
}

std::shared_ptr<clsSELEKTIONEN_KRITERIENItem> bapiSEL_SELEKTION::criterionOf(const QTreeWidgetItem *node) const
{
    const auto found = m_criterionNodes.find(node);
    return found == m_criterionNodes.end() ? nullptr : found->second;
}

// Sets the buttons for the current node. UND and ODER apply to a criterion if its level shows at
// least two; AUSSER is for levels alone. Of three levels the first two get all three operators and
// the third none, as nothing follows it.
void bapiSEL_SELEKTION::nodeClicked()
{
    QTreeWidgetItem *node = m_tree->currentItem();
    bool und = false;
    bool ausser = false;
    if (criterionOf(node)) {
        und = node->parent()->childCount() >= 2;
    } else if (levelOf(node)) {
        const bool lastLevel = m_tree->indexOfTopLevelItem(node) == m_tree->topLevelItemCount() - 1;
        und = ausser = m_levels->CountAll() >= 2 && !lastLevel;
    }
    m_cmdUND->setEnabled(und);
    m_cmdODER->setEnabled(und);
    m_cmdAUSSER->setEnabled(ausser);
    enableEditButtons(node);
}

// Both lookups return null for a null node, so that case leaves just the button for a new level
// enabled.
void bapiSEL_SELEKTION::enableEditButtons(QTreeWidgetItem *node)
{
    const bool level = levelOf(node) != nullptr;
    const bool criterion = criterionOf(node) != nullptr;
    m_cmdFeldHinzufuegen->setEnabled(level);
    m_cmdFeldkriteriumAendern->setEnabled(criterion);
    m_cmdFeldkriteriumLoeschen->setEnabled(criterion);
    m_cmdNeueEbene->setEnabled(true);
    m_cmdEbeneLoeschen->setEnabled(level);
}

// Stores an operator for the current node. A level takes it alone, but a criterion passes it to
// its siblings too, so that the criteria shown in a level share one: choosing OR on one of three
// sets OR on all three. Texts are renewed in place, which keeps the nodes and the selection.
void bapiSEL_SELEKTION::XX_ChangeOperator(const QString &operand)
{
    QTreeWidgetItem *node = m_tree->currentItem();
    if (const auto level = levelOf(node)) {
        level->setOPERANDNACHHER(operand);
        // The last level does not get here, as its operator buttons are disabled, so the text is
        // built with the operator.
        node->setText(0, levelNodeText(*level, false));
    } else if (criterionOf(node)) {
        QTreeWidgetItem *levelNode = node->parent();
        for (int i = 0; i < levelNode->childCount(); ++i) {
            QTreeWidgetItem *child = levelNode->child(i);
            const auto criterion = criterionOf(child);
            criterion->setOPERANDNACHHER(operand);
            child->setText(0, criterionNodeText(*criterion, i == levelNode->childCount() - 1));
        }
    }
}

// Adds a level after asking for its name; an empty answer adds nothing. Apostrophes in the name
// are replaced by an acute accent.
void bapiSEL_SELEKTION::cmdNeueEbene()
{
    if (!m_levels)
        return;
    QString name = platform::InputBox(QStringLiteral("Name der neuen Ebene:"), QStringLiteral("Neue Ebene"));
    name.replace(QLatin1Char('\''), QString::fromUtf8("´"));
    if (name.isEmpty())
        return;
    const auto level = m_levels->Add(pattern::StatusNew);
    level->setCAPTION(name);
    level->setOPERANDNACHHER(QStringLiteral("AND"));
    XX_DataToForm();
    // XX_DataToForm has just selected the remembered or first level, so the new one, taken to be
    // the last node, is selected after it.
    selectNode(m_tree->topLevelItem(m_tree->topLevelItemCount() - 1));
    m_cmdFeldHinzufuegen->setFocus();
}

void bapiSEL_SELEKTION::cmdEbeneLoeschen()
{
    QTreeWidgetItem *node = m_tree->currentItem();
    if (!node)
        return;
    const auto level = levelOf(node);
    if (!level) {
        informLevelsPage("Bitte markieren Sie die Ebene, die Sie löschen möchten.");
        return;
    }
    if (!askLevelsPage("Möchten Sie diese Ebene inklusive der Kriterien entfernen?"))
        return;
    if (level->Status() == pattern::StatusNew)
        dropOrMark(*m_levels, *level);
    else
        level->Clear();
    XX_DataToForm();
}

void bapiSEL_SELEKTION::cmdFeldHinzufuegen()
{
    QTreeWidgetItem *node = m_tree->currentItem();
    const auto level = levelOf(node);
    if (!level) {
        informLevelsPage(m_tree->topLevelItemCount() == 0
                             ? "Bitte fügen Sie zunächst eine Ebene ein, bevor Sie Felder hinzufügen."
                             : "Bitte markieren Sie eine Ebene zu welcher Sie Felder einfügen möchten.");
        return;
    }
    const auto criteria = level->Kriterien();
    const auto criterion = criteria->Add(pattern::StatusNew);
    criterion->setREIHENFOLGE(criteria->CountAll() + 1);
    // CountAll already includes the criterion just added, so 1 means it is the first and starts
    // with AND. A later one takes the operator of the first, in line with the single operator per
    // level that XX_ChangeOperator keeps.
    criterion->setOPERANDNACHHER(criteria->CountAll() == 1 ? QStringLiteral("AND")
                                                           : criteria->Item(1)->OPERANDNACHHER());
    if (!editCriterion(criterion))
        return;
    // Read before the rebuild deletes node; XX_DataToForm then selects this level again. The key
    // stays set for later rebuilds too.
    m_rememberedLevelKey = node->data(0, levelsPageKeyRole).toString();
    XX_DataToForm();
}

void bapiSEL_SELEKTION::cmdFeldkriteriumAendern()
{
    QTreeWidgetItem *node = m_tree->currentItem();
    if (!node)
        return;
    const auto criterion = criterionOf(node);
    if (!criterion) {
        informLevelsPage("Bitte markieren Sie das Kriterium, das Sie ändern möchten.");
        return;
    }
    // Kept as text because the rebuild deletes node, and the loop below finds the new node by it.
    const QString key = node->data(0, levelsPageKeyRole).toString();
    if (editCriterion(criterion)) {
        XX_DataToForm();
        // The map's keys point to const nodes, hence the cast. Selecting a node changes neither
        // map, so it may happen inside the loop.
        for (const auto &[shown, item] : m_criterionNodes)
            if (shown->data(0, levelsPageKeyRole).toString() == key)
                selectNode(const_cast<QTreeWidgetItem *>(shown));
    }
    m_cmdFeldkriteriumAendern->setFocus();
}

void bapiSEL_SELEKTION::cmdFeldkriteriumLoeschen()
{
    QTreeWidgetItem *node = m_tree->currentItem();
    if (!node)
        return;
    const auto criterion = criterionOf(node);
    if (!criterion) {
        informLevelsPage("Bitte markieren Sie das Kriterium, das Sie löschen möchten.");
        return;
    }
    if (!askLevelsPage("Möchten Sie dieses Kriterium entfernen?"))
        return;
    // The criterion has to leave the collection of its own level, which the parent node leads to;
    // that lookup works only before the rebuild.
    dropOrMark(*levelOf(node->parent())->Kriterien(), *criterion);
    XX_DataToForm();
}

// Runs the modal dialog on a criterion and returns true only if it was accepted; after a false
// result the callers leave the tree as it is. The levels are handed over before the criterion, so
// the dialog has them when it receives it.
bool bapiSEL_SELEKTION::editCriterion(const std::shared_ptr<clsSELEKTIONEN_KRITERIENItem> &criterion)
{
    fSelektionFeldkriterium dialog(this);
    dialog.setLevels(m_levels);
    dialog.setParentObj(criterion);
    return platform::ShowModal(dialog) == QDialog::Accepted;
}

} // namespace selectionscreens
