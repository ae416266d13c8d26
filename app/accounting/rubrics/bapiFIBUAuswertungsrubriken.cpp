/*
 * Edits one tree of evaluation rubrics and writes each change through to the rubric objects at
 * once. The menu actions work on the tree's current node, which preparePopUp sets before the menu
 * opens. A new or renamed label comes back through the tree's itemChanged signal to labelEdited,
 * which does the saving. Code that changes nodes itself therefore blocks the tree's signals first,
 * or its own changes would be taken for the user's.
 */
#include "accounting/rubrics/bapiFIBUAuswertungsrubriken.h"

#include "accounting/masterdata/MasterData.h"
#include "accounting/rubrics/RubricTree.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPENItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/DeleteAtOnce.h"
#include "forms/Layout.h"
#include "pattern/DataContext.h"
#include "platform/HookRegistry.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/WaitIndicator.h"
#include "shell/ErrorSink.h"
#include "tavoro/members/clsHISTORY.h"

#include <QMenu>
#include <QPushButton>
#include <QToolBar>

namespace accounting::rubrics {

namespace {

struct RubricListHooks
{
    bapiFIBUAuswertungsrubriken::Printer printer;
};
using RubricListHookRegistry = platform::HookRegistry<RubricListHooks>;

// The list a new child of the rubric goes into: the rubric's children of its own kind, so that the new rubric
// becomes its child when saved and never stands among the top-level rubrics in memory.
std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> childrenOfKind(clsFIBUAUSWERTUNGSGRUPPENItem &rubric)
{
    // The numbers are the rubric's ART; cmdUebernahme_Click uses the same 1, 3 and 4 for the copy.
    // Any other value gives no list, and addRubric then adds nothing.
    switch (rubric.ART()) {
    case 1:
        return rubric.AuswertungsrubrikenGUV();
    case 2:
        return rubric.AuswertungsrubrikenBWA();
    case 3:
        return rubric.AuswertungsrubrikenHH();
    case 4:
        return rubric.AuswertungsrubrikenPI();
    default:
        return nullptr;
    }
}

} // namespace

bapiFIBUAuswertungsrubriken::bapiFIBUAuswertungsrubriken(QWidget *parent)
    : QWidget(parent), m_tree(new RubricTree(this)), m_popUp(new QMenu(this))
{
    setObjectName(QStringLiteral("bapiFIBUAuswertungsrubriken"));
    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar"));
    m_print = toolbar->addAction(QStringLiteral("Drucken"));
    m_print->setObjectName(QStringLiteral("Print"));
    m_print->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // Asked once while the widget is built, so a printer has to be installed before that for the
    // button to be enabled.
    const bool printable = bool(RubricListHookRegistry::installed(&RubricListHooks::printer));
    m_print->setEnabled(printable);
    m_print->setToolTip(platform::plainToolTip(
        printable ? QStringLiteral("Auswertungsrubriken ausdrucken")
                  : QStringLiteral("Der Ausdruck der Auswertungsrubriken folgt in einer späteren Version.")));
    // The printer is looked up again at each click and gets the area set at that moment.
    connect(m_print, &QAction::triggered, this, [this] {
        if (const Printer &printer = RubricListHookRegistry::installed(&RubricListHooks::printer))
            printer(m_area);
    });

    m_cmdUebernahme = new QPushButton(this);
    m_cmdUebernahme->setObjectName(QStringLiteral("cmdUebernahme"));
    // Stays hidden until setBereich names an area that has a copy button.
    m_cmdUebernahme->hide();
    connect(m_cmdUebernahme, &QPushButton::clicked, this, &bapiFIBUAuswertungsrubriken::cmdUebernahme_Click);

    m_popUp->setObjectName(QStringLiteral("mnuPopUp"));
    m_newGroup = m_popUp->addAction(QStringLiteral("Neue Untergruppe"));
    m_newGroup->setObjectName(QStringLiteral("mnuPopUpUntergruppe"));
    m_newLine = m_popUp->addAction(QStringLiteral("Neue Auswertung"));
    m_newLine->setObjectName(QStringLiteral("mnuPopUpAuswertung"));
    m_popUp->addSeparator();
    QAction *rename = m_popUp->addAction(QStringLiteral("Umbenennen"));
    rename->setObjectName(QStringLiteral("mnuPopUpUmbenennen"));
    m_popUp->addSeparator();
    QAction *remove = m_popUp->addAction(QStringLiteral("Löschen"));
    remove->setObjectName(QStringLiteral("mnuPopUpLoeschen"));
    connect(m_newGroup, &QAction::triggered, this, &bapiFIBUAuswertungsrubriken::mnuPopUpUntergruppe_Click);
    connect(m_newLine, &QAction::triggered, this, &bapiFIBUAuswertungsrubriken::mnuPopUpAuswertung_Click);
    connect(rename, &QAction::triggered, this, &bapiFIBUAuswertungsrubriken::mnuPopUpUmbenennen_Click);
    connect(remove, &QAction::triggered, this, &bapiFIBUAuswertungsrubriken::XX_Delete);

    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint &point) {
        if (preparePopUp(m_tree->itemAt(point)))
            m_popUp->popup(m_tree->viewport()->mapToGlobal(point));
    });
    // Emitted for any change to a node, by the user or by code, not only for a finished label
    // edit.
    connect(m_tree, &QTreeWidget::itemChanged, this, &bapiFIBUAuswertungsrubriken::labelEdited);

    forms::column(this, {toolbar, forms::wide(m_tree), forms::row({forms::stretch, m_cmdUebernahme})});
}

bapiFIBUAuswertungsrubriken::Printer bapiFIBUAuswertungsrubriken::setPrinter(Printer printer)
{
    return RubricListHookRegistry::install(&RubricListHooks::printer, std::move(printer));
}

void bapiFIBUAuswertungsrubriken::setParentObj(const std::shared_ptr<clsFIBUAUSWERTUNGSGRUPPEN> &rubrics)
{
    m_rubrics = rubrics;
    // Building the nodes sets texts and data, and each of these would otherwise call labelEdited.
    // Selecting the preselected line stays silent too.
    const QSignalBlocker quiet(m_tree);
    m_tree->load(rubrics, {.filtered = false, .preselect = m_preselect});
}

// The case of the area does not matter: "pi" becomes "PI" and the button reads "PI aus GUV". For
// GUV the button is visible but disabled, since that tree is the source of the copy; any other
// area hides it.
void bapiFIBUAuswertungsrubriken::setBereich(const QString &area)
{
    m_area = area;
    const QString kind = area.toUpper();
    if (kind == u"GUV") {
        m_cmdUebernahme->setText(QStringLiteral("GUV aus GUV"));
        m_cmdUebernahme->setEnabled(false);
    } else if (kind == u"HH" || kind == u"PI") {
        m_cmdUebernahme->setText(kind + QStringLiteral(" aus GUV"));
        m_cmdUebernahme->setEnabled(true);
    } else {
        m_cmdUebernahme->hide();
        return;
    }
    m_cmdUebernahme->show();
}

qint32 bapiFIBUAuswertungsrubriken::SelectedItemID() const
{
    const auto rubric = m_tree->selectedRubric();
    // 0 stands for no selection, as it does for the preselection.
    return rubric ? rubric->ID() : 0;
}

QString bapiFIBUAuswertungsrubriken::SelectedItemText() const
{
    const QTreeWidgetItem *node = m_tree->currentItem();
    return node ? node->text(0) : QString();
}

bool bapiFIBUAuswertungsrubriken::preparePopUp(QTreeWidgetItem *node)
{
    const auto rubric = m_tree->rubricOf(node);
    // A click beside the nodes gives no node and therefore no rubric, so no menu opens there.
    if (m_chooser || !rubric)
        return false;
    // The menu actions read currentItem and not the clicked node, so the two have to be made the
    // same here.
    m_tree->setCurrentItem(node);
    // Only a group can take children. On a line, both "new" entries are greyed out, while renaming
    // and deleting remain available.
    m_newGroup->setEnabled(rubric->TYP() == RubricGroup);
    m_newLine->setEnabled(rubric->TYP() == RubricGroup);
    return true;
}

void bapiFIBUAuswertungsrubriken::mnuPopUpUntergruppe_Click()
{
    addRubric(RubricGroup, QStringLiteral("Neue Untergruppe"));
}

void bapiFIBUAuswertungsrubriken::mnuPopUpAuswertung_Click()
{
    addRubric(RubricLine, QStringLiteral("Neue Auswertung"));
}

// Saves a new rubric below the current one and then opens its label for editing. The node is
// created only after the save succeeded, so a failure leaves the tree as it was.
void bapiFIBUAuswertungsrubriken::addRubric(qint32 typ, const QString &name)
{
    QTreeWidgetItem *parentNode = m_tree->currentItem();
    const auto parent = m_tree->rubricOf(parentNode);
    const auto siblings = parent ? childrenOfKind(*parent) : nullptr;
    if (!siblings)
        return;
    const shell::ErrorOperation operation;
    // Opened before the key is fetched and the rubric is saved, so that failed() below can report
    // an error from the saving.
    const pattern::ErrorScope saving(parent->context());
    const QString key = parent->GetNextKey(parent->Key(), parent->ID());
    // An empty key, or one equal to the parent's, means there is no usable key for a child;
    // nothing has been created yet at this point.
    if (key.isEmpty() || key == parent->Key())
        return;
    auto rubric = siblings->Add(pattern::StatusNew);
    rubric->setKey(key);
    // The child takes its link and its kind from the parent, so it belongs to the same tree.
    rubric->setID_ID(parent->ID());
    rubric->setNAME(name);
    rubric->setART(parent->ART());
    rubric->setTYP(typ);
    clsHISTORY history;
    rubric->Apply(&history);
    if (saving.failed()) {
        // Add has already put the rubric into the list in memory, so it has to come out again. The
        // count serves as the position of the last entry: with five entries after Add, number 5 is
        // removed.
        siblings->Remove(siblings->CountAll());
        return;
    }
    rubric->SetOldValues();
    // Keeps the new node's text and data from reaching labelEdited. The block ends with this
    // method, while the editor opened below stays open, so the name the user types does arrive
    // there.
    const QSignalBlocker quiet(m_tree);
    QTreeWidgetItem *node = m_tree->addRubric(parentNode, rubric);
    m_tree->setCurrentItem(node);
    m_tree->scrollToItem(node);
    m_tree->editItem(node);
}

void bapiFIBUAuswertungsrubriken::mnuPopUpUmbenennen_Click()
{
    if (QTreeWidgetItem *node = m_tree->currentItem())
        m_tree->editItem(node);
}

// Saves a changed label as the rubric's name, or puts the old name back if the new one is empty or
// cannot be saved.
void bapiFIBUAuswertungsrubriken::labelEdited(QTreeWidgetItem *node, int column)
{
    const auto rubric = m_tree->rubricOf(node);
    // Changes that leave the text equal to the stored name, such as a new icon, end here without
    // saving.
    if (!rubric || column != 0 || node->text(0) == rubric->NAME())
        return;
    // The setText calls below would otherwise call this method again.
    const QSignalBlocker quiet(m_tree);
    const QString name = node->text(0).trimmed();
    if (name.isEmpty()) {
        node->setText(0, rubric->NAME());
        return;
    }
    const shell::ErrorOperation operation;
    const pattern::ErrorScope renaming(rubric->context());
    const QString before = rubric->NAME();
    rubric->KontenGruppenNameSetzen(name);
    if (renaming.failed()) {
        // Both the object and the label go back to the old name, so they still agree after the
        // failure.
        rubric->setNAME(before);
        node->setText(0, before);
        return;
    }
    // Shows the name as the rubric now holds it: " Miete " typed with blanks was trimmed before it
    // was set.
    node->setText(0, rubric->NAME());
}

void bapiFIBUAuswertungsrubriken::XX_Delete()
{
    if (platform::MsgBox(QStringLiteral("Wollen Sie diesen Eintrag wirklich löschen?"),
                         platform::vbYesNo | platform::vbInformation, QStringLiteral("Frage")) != platform::vbYes)
        return;
    QTreeWidgetItem *node = m_tree->currentItem();
    const auto rubric = m_tree->rubricOf(node);
    if (!rubric)
        return;
    // Standard entries are refused after the question was answered, with a hint instead of a
    // deletion.
    if (rubric->KZSTANDARD()) {
        platform::MsgBox(QStringLiteral("Eintrag ist ein Standardeintrag und kann somit nicht gelöscht werden."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    // The node goes only after the rubric itself was deleted; if that fails, the tree keeps
    // showing it.
    if (!forms::deleteAtOnce(*rubric))
        return;
    const QSignalBlocker quiet(m_tree);
    // Takes the subtree's nodes along and drops their rubrics from the tree's map. The local
    // pointer keeps the deleted rubric's object alive until the method ends.
    m_tree->removeRubric(node);
}

// Replaces the HH or PI rubrics with a copy of the GUV rubrics and shows the result.
void bapiFIBUAuswertungsrubriken::cmdUebernahme_Click()
{
    const QString kind = m_area.toUpper();
    // HH gives 3 and PI gives 4; every other area gives 0, which ends the method before the rights
    // check and the question.
    const qint32 target = kind == u"HH" ? 3 : kind == u"PI" ? 4 : 0;
    clsFIBUApplication *root = accounts::cashbook::accountingRoot();
    if (target == 0 || !root || !masterdata::mayChangeMasterData())
        return;
    // The second button, No, is the default, so pressing Enter by mistake does not discard the
    // current rubrics.
    if (platform::MsgBox(QStringLiteral("Sind Sie sicher, dass Sie die aktuellen Rubriken löschen möchten und die "
                                        "von der GuV übernehmen wollen?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Frage")) != platform::vbYes)
        return;
    platform::ShowBitteWarten();
    const shell::ErrorOperation operation;
    root->CopyAuswertungsRubrik_AnachB(1, target);
    // Fetched after the copy, so that the lists taken from the year are asked for only once the
    // new rubrics exist. setParentObj then replaces both the tree and the list that ParentObj
    // returns.
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = root->MyBuchungsjahr();
    if (year)
        setParentObj(target == 3 ? year->AuswertungsrubrikenHH() : year->AuswertungsrubrikenPI());
    platform::HideBitteWarten();
}

} // namespace accounting::rubrics
