#include "texts/TextEditorWindow.h"

#include "texts/bapiTEXTDatenquelle.h"
#include "texts/FormatBar.h"

#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace texts {

namespace {

// The editing toolbar's buttons: key (the command's name) and text.
const std::vector<std::pair<const char *, const char *>> ToolbarButtons = {
    {"Cut", "Ausschneiden"},
    {"Copy", "Kopieren"},
    {"Paste", "Einfügen"},
    {"Print", "Drucken"},
    {"Preview", "Druckvorschau"},
    {"Undo", "Rückgängig"},
    {"Redo", "Wiederherstellen"},
    {"ShowHeaderFooter", "Kopf- und Fußzeilen"},
    {"SwitchBetweenHeaderAndFooter", "Zwischen Kopf- und Fußzeile wechseln"},
    {"GoToFirstPage", "Erste Seite"},
    {"GoToDefault", "Folgeseiten"},
    {"InsertPageBreak", "Seitenumbruch"},
    {"Save", "Speichern"},
};

} // namespace

TextEditorWindow::TextEditorWindow(richtext::Document &document, std::vector<MergeEntry> entries,
                                   std::shared_ptr<clsTXDOKUMENTE_DATASOURCE> rows, QWidget *parent)
    : QWidget(parent), m_document(document), m_entries(std::move(entries)), m_rows(std::move(rows)),
      m_edit(new richtext::RichTextEdit(document, this)), m_commands(*m_edit)
{
    setObjectName(QStringLiteral("conTEXT"));
    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("tbarTEXT1"));
    for (const auto &[key, text] : ToolbarButtons) {
        QAction *action = m_toolbar->addAction(QString::fromUtf8(text));
        action->setObjectName(QString::fromLatin1(key));
        const QString command = QString::fromLatin1(key);
        connect(action, &QAction::triggered, this, [this, command] {
            m_commands.run(command);
            showBandButtons();
            enableToolbarButtons();
        });
    }
    m_formatBar = new FormatBar(this);
    m_formatBar->watch(m_edit);
    m_formatBar->attach(m_edit);

    m_pane = new QTabWidget(this);
    m_pane->setObjectName(QStringLiteral("basisDockable"));
    m_pane->setWindowTitle(QStringLiteral("QuickBar"));
    m_fields = new QListWidget(m_pane);
    m_fields->setObjectName(QStringLiteral("lstFelder"));
    for (const MergeEntry &entry : m_entries)
        m_fields->addItem(entry.mask);
    m_datasource = new bapiTEXTDatenquelle(m_pane);
    m_pane->addTab(m_fields, QStringLiteral("Felder"));
    m_pane->addTab(m_datasource, QString());
    // As wide as its pages' captions ask, the switch's frame "Felder im Dokument anzeigen als..." the widest.
    m_pane->setFixedWidth(std::max(220, m_pane->minimumSizeHint().width()));
    connect(m_fields, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { insertEntry(m_fields->row(item)); });
    connect(m_datasource, &bapiTEXTDatenquelle::Click, this, [this](int colIndex) { showRow(colIndex - 1); });
    connect(m_datasource, &bapiTEXTDatenquelle::ChangeView, this, &TextEditorWindow::setFieldView);

    auto *row = new QHBoxLayout;
    m_bodyColumn = new QVBoxLayout;
    m_bodyColumn->setContentsMargins(0, 0, 0, 0);
    m_bodyColumn->addWidget(m_edit, 3);
    row->addLayout(m_bodyColumn, 1);
    row->addWidget(m_pane);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_formatBar);
    layout->addLayout(row, 1);
    fitPageWidth();
    rowsChanged();
    connect(m_edit, &QTextEdit::cursorPositionChanged, this, [this] {
        m_commands.leaveBand();
        showBandButtons();
        enableToolbarButtons();
    });
    for (const auto changed : {&QTextEdit::selectionChanged, &QTextEdit::textChanged})
        connect(m_edit, changed, this, &TextEditorWindow::enableToolbarButtons);
    connect(m_edit, &QTextEdit::undoAvailable, this, &TextEditorWindow::enableToolbarButtons);
    connect(m_edit, &QTextEdit::redoAvailable, this, &TextEditorWindow::enableToolbarButtons);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TextEditorWindow::enableToolbarButtons);
    showBandButtons();
    enableToolbarButtons();
}

void TextEditorWindow::enableToolbarButtons()
{
    EditingCommands &editing = m_commands.editing();
    const bool canCopy = editing.canCopy();
    const std::pair<const char *, bool> buttons[] = {{"Save", true},
                                                     {"Cut", canCopy && !m_edit->isReadOnly()},
                                                     {"Copy", canCopy},
                                                     {"Paste", !m_edit->isReadOnly() && editing.canPaste()},
                                                     {"Print", true},
                                                     {"Preview", true},
                                                     {"Undo", editing.canUndo() != 0},
                                                     {"Redo", editing.canRedo() != 0}};
    for (const auto &[name, enabled] : buttons)
        if (QAction *action = m_toolbar->findChild<QAction *>(QLatin1String(name)))
            action->setEnabled(enabled);
}

void TextEditorWindow::showBandButtons()
{
    const TextEditorCommands::BandButtons states = m_commands.bandButtons();
    const std::pair<const char *, bool> buttons[] = {{"HeaderProperties", states.properties},
                                                     {"SwitchBetweenHeaderAndFooter", states.switchParts},
                                                     {"GoToFirstPage", states.firstPage},
                                                     {"GoToDefault", states.followingPages}};
    for (const auto &[name, enabled] : buttons)
        if (QAction *action = m_toolbar->findChild<QAction *>(QLatin1String(name)))
            action->setEnabled(enabled);
}

TextEditorWindow::~TextEditorWindow() = default;

void TextEditorWindow::placeAroundBody(QWidget *above, QWidget *below)
{
    m_bodyColumn->insertWidget(0, above, 1);
    m_bodyColumn->addWidget(below, 1);
}

void TextEditorWindow::chooseRow(int row)
{
    if (m_rows && row >= 0 && row < m_rows->CountAll())
        m_datasource->setCurrentColIndex(row + 1);
}

void TextEditorWindow::rowsChanged()
{
    const qint32 count = m_rows ? m_rows->CountAll() : 0;
    m_pane->setTabText(m_pane->indexOf(m_datasource), QStringLiteral("Adressen (%1)").arg(count));
    if (m_currentRow >= count)
        m_currentRow = -1;
    if (m_datasource->ParentObj() == m_rows)
        m_datasource->refresh();
    else
        m_datasource->setParentObj(m_rows);
}

void TextEditorWindow::fitPageWidth()
{
    // Twips at 96 dots per inch.
    const auto &page = m_document.page;
    m_edit->setLineWrapMode(QTextEdit::FixedPixelWidth);
    m_edit->setLineWrapColumnOrWidth((page.width - page.marginLeft - page.marginRight) / 15);
}

void TextEditorWindow::showRow(int row)
{
    // The row is fetched from its collection for this merge only: the letter may drop its rows at any time.
    const auto shown = m_rows && row >= 0 ? m_rows->Item(row + 1) : nullptr;
    if (!shown)
        return;
    m_currentRow = row;
    DocumentMergeTarget target(m_document);
    const bool wasModified = m_document.body().isModified();
    applyDatasource(*shown, rowsOf(m_rows.get()), m_entries, m_rows->FieldView(), target);
    // Looking at another member's letter is no change of the letter.
    m_document.body().setModified(wasModified);
}

void TextEditorWindow::setFieldView(qint16 fieldView)
{
    if (!m_rows)
        return;
    m_rows->setFieldView(fieldView);
    m_datasource->showView(fieldView);
    showRow(m_currentRow);
}

void TextEditorWindow::insertEntry(int entry)
{
    if (entry < 0 || entry >= int(m_entries.size()))
        return;
    if (m_edit->insertMergeField(m_entries[size_t(entry)].key, m_entries[size_t(entry)].mask) != 0)
        showRow(m_currentRow);
}

} // namespace texts
