#include "bapiTEXTLVIEW.h"

#include "bapiTXOrdnerTreeView.h"
#include "forms/Layout.h"
#include "LetterRecipe.h"
#include "pattern/TableWatch.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "tavoro/texts/clsTXORDNER.h"
#include "TextScreenServices.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace textscreens {

namespace {

constexpr int DocumentPosition = Qt::UserRole + 1;

bool answeredYes(const QString &question)
{
    return platform::MsgBox(question, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                            platform::noticeTitle) == platform::vbYes;
}

} // namespace

bapiTEXTLVIEW::bapiTEXTLVIEW(QWidget *parent)
    : QWidget(parent), m_split(new QSplitter(Qt::Horizontal, this)), m_tree(new bapiTXOrdnerTreeView(m_split)),
      m_list(new QTreeWidget(m_split)), m_toolbar(new QToolBar(this))
{
    setObjectName(QStringLiteral("bapiTEXTLVIEW"));
    m_list->setObjectName(QStringLiteral("ListView"));
    m_list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Datum")});
    m_list->setColumnWidth(0, 235);
    m_list->setColumnWidth(1, 130);
    m_list->setRootIsDecorated(false);
    m_list->installEventFilter(this);
    m_split->setStretchFactor(1, 1);
    m_toolbar->setObjectName(QStringLiteral("Toolbar"));
    const auto button = [this](const char *key, QStyle::StandardPixmap picture, const QString &tip, auto slot) {
        QAction *action = m_toolbar->addAction(style()->standardIcon(picture), tip, this, slot);
        action->setObjectName(QLatin1String(key));
        action->setToolTip(platform::plainToolTip(tip));
        return action;
    };
    button("NEW", QStyle::SP_FileIcon, QStringLiteral("Neues Dokument"), &bapiTEXTLVIEW::NewDocument);
    button("DEL", QStyle::SP_TrashIcon, QStringLiteral("Benutzerdefinierter Ordner löschen"), &bapiTEXTLVIEW::Delete);
    QAction *view = button("VIEW", QStyle::SP_FileDialogDetailedView, QStringLiteral("Ansicht wählen"), [] {});
    auto *views = new QMenu(m_toolbar);
    for (const auto &[key, caption] : {std::pair{"SYMBOL", "Symbole"}, {"LIST", "Liste"}, {"DETAILS", "Details"}})
        views->addAction(QString::fromUtf8(caption), this, [this, key = QLatin1String(key)] { setView(key); })
            ->setObjectName(QLatin1String(key));
    view->setMenu(views);
    if (auto *viewButton = qobject_cast<QToolButton *>(m_toolbar->widgetForAction(view)))
        viewButton->setPopupMode(QToolButton::MenuButtonPopup);
    button("FOLDERUP", QStyle::SP_FileDialogToParent, QStringLiteral("Übergeordneter Ordner"),
           [this] { m_tree->FolderUp(); });
    forms::column(this, {m_toolbar, forms::wide(m_split)})->setContentsMargins(0, 0, 0, 0);

    connect(m_tree, &bapiTXOrdnerTreeView::NodeClick, this, &bapiTEXTLVIEW::XX_LoadListViewOrdner);
    connect(m_tree, &bapiTXOrdnerTreeView::RefreshListView, this, &bapiTEXTLVIEW::XX_LoadListViewOrdner);
    connect(m_tree, &bapiTXOrdnerTreeView::AddNewDocument, this, &bapiTEXTLVIEW::NewDocument);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &bapiTEXTLVIEW::OpenDocument);
}

void bapiTEXTLVIEW::ShowToolbar(bool show)
{
    m_toolbar->setVisible(show);
}

void bapiTEXTLVIEW::setParentObj(std::shared_ptr<clsADRESSENItem> address)
{
    m_tree->clear();
    m_list->clear();
    m_documents.reset();
    delete m_storedLetters;
    m_storedLetters = nullptr;
    m_address = std::move(address);
    if (!m_address)
        return;
    m_tree->setParentObj(m_address);
    // A letter or serial letter saved meanwhile, in the editor or by a run, is listed as soon as it is stored.
    m_storedLetters = new pattern::TableWatch(
        m_address->context(), {QStringLiteral("TXDOKUMENTE"), QStringLiteral("TXDOKUMENTE_DATASOURCE")},
        [this] { followStoredLetters(); }, this);
}

void bapiTEXTLVIEW::followStoredLetters()
{
    // The letter chosen stays chosen wherever it stands now.
    const auto chosen = selectedDocument();
    const qint32 id = chosen ? chosen->ID() : 0;
    RefreshListViewContent();
    for (int row = 0; id > 0 && m_documents && row < m_list->topLevelItemCount(); ++row) {
        QTreeWidgetItem *entry = m_list->topLevelItem(row);
        const auto document = m_documents->Item(entry->data(0, DocumentPosition).toInt());
        if (document && document->ID() == id)
            m_list->setCurrentItem(entry);
    }
}

void bapiTEXTLVIEW::setListViewPos(qint32 value)
{
    m_listViewPos = value;
    m_split->setOrientation(value == 0 ? Qt::Horizontal : Qt::Vertical);
}

void bapiTEXTLVIEW::RefreshListViewContent()
{
    XX_LoadListViewOrdner(m_tree->SelectedTreeViewItem());
}

void bapiTEXTLVIEW::XX_LoadListViewOrdner(QTreeWidgetItem *node)
{
    m_list->clear();
    m_documents.reset();
    const auto folder = m_tree->folderOf(node);
    if (!folder)
        return;
    m_documents = folder->TXDokumente();
    if (!m_documents)
        return;
    for (int position = 1; position <= m_documents->CountAll(); ++position) {
        const auto document = m_documents->Item(position);
        if (!document)
            continue;
        auto *entry = new QTreeWidgetItem(m_list);
        entry->setText(0, document->TITEL());
        entry->setIcon(
            0, style()->standardIcon(document->Dokumententyp() == docBrief ? QStyle::SP_FileIcon : QStyle::SP_DirIcon));
        entry->setText(1, document->Datum().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
        entry->setData(0, DocumentPosition, position);
    }
}

std::shared_ptr<clsTXDOKUMENTEItem> bapiTEXTLVIEW::selectedDocument() const
{
    const QTreeWidgetItem *entry = m_list->currentItem();
    if (!entry || !m_documents)
        return nullptr;
    return m_documents->Item(entry->data(0, DocumentPosition).toInt());
}

void bapiTEXTLVIEW::OpenDocument()
{
    if (const auto document = selectedDocument())
        openInEditor(document, QString(), m_mdiActivate, m_documents);
}

void bapiTEXTLVIEW::NewDocument()
{
    if (!m_address || !m_tree->SelectedTreeViewItem())
        return;
    writeLetter({m_address}, docBrief, m_tree->ID_ORDNER(), this);
}

void bapiTEXTLVIEW::Delete()
{
    if (m_list->hasFocus())
        XX_Delete();
    else if (m_tree->tree()->hasFocus())
        m_tree->DelFolder();
}

void bapiTEXTLVIEW::XX_Delete()
{
    if (!m_list->currentItem()) {
        platform::MsgBox(
            QStringLiteral("Es ist kein Dokument markiert. Bitte markieren Sie zuerst das Dokument was Sie "
                           "löschen möchten."),
            platform::vbInformation, platform::noticeTitle);
        return;
    }
    const auto document = selectedDocument();
    if (!document || !checkMay(*document, DocumentAction::Delete, currentLogin()))
        return;
    if (!answeredYes(QStringLiteral("Möchten Sie dieses Dokument wirklich unwiderruflich löschen?")))
        return;
    const auto rows = document->TXDatasource();
    const qint32 recipients = rows ? rows->CountAll() : 0;
    if (recipients > 1 &&
        !answeredYes(
            QStringLiteral("Achtung: Bei diesem Dokument handelt es sich um einen Serienbrief. Sind Sie sicher "
                           "das Sie diesen Serienbrief bei allen ") +
            QString::number(recipients) + QStringLiteral(" Mitgliedern entfernen möchten?")))
        return;
    if (!deleteDocument(*document))
        return;
    RefreshListViewContent();
}

bool bapiTEXTLVIEW::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace)
        m_tree->FolderUp();
    return QWidget::eventFilter(watched, event);
}

void bapiTEXTLVIEW::setView(const QString &key)
{
    const bool symbols = key == QLatin1String("SYMBOL");
    m_list->setIconSize(symbols ? QSize(32, 32) : QSize(16, 16));
    m_list->setHeaderHidden(key != QLatin1String("DETAILS"));
    m_list->setColumnHidden(1, key != QLatin1String("DETAILS"));
}

} // namespace textscreens
