#include "texts/TextEditorWindow.h"

#include "texts/bapiTEXTDatenquelle.h"
#include "texts/FormatBar.h"
#include "texts/screens/bapiTEXTFeldauswahl.h"

#include "platform/ThemeIcons.h"
#include "tavoro/selection/clsFELDERItem.h"
#include "tavoro/texts/clsTXBAUSTEINE_FUNKTIONENItem.h"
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

// A button of the editing toolbar: its key, the command it runs, its text and its picture (a name of the icon
// theme, and the style's standard picture where the theme has none).
struct ToolbarButton
{
    const char *key;
    const char *command;
    const char *text;
    const char *icon;
    QStyle::StandardPixmap fallback;
};

const ToolbarButton ToolbarButtons[] = {
    {"Save", "Save", "Speichern", "document-save", QStyle::SP_DialogSaveButton},
    {"Cut", "Cut", "Ausschneiden", "edit-cut", QStyle::SP_CustomBase},
    {"Copy", "Copy", "Kopieren", "edit-copy", QStyle::SP_CustomBase},
    {"Paste", "Paste", "Einfügen", "edit-paste", QStyle::SP_CustomBase},
    {"Print", "Print", "Drucken", "document-print", QStyle::SP_CustomBase},
    {"PrintPreview", "Preview", "Druckvorschau", "document-print-preview", QStyle::SP_FileDialogContentsView},
    {"Find", "Find", "Suchen", "edit-find", QStyle::SP_FileDialogContentsView},
    {"Undo", "Undo", "Rückgängig", "edit-undo", QStyle::SP_ArrowBack},
    {"Redo", "Redo", "Wiederherstellen", "edit-redo", QStyle::SP_ArrowForward},
    {"InsertPageBreak", "InsertPageBreak", "Seitenumbruch", "insert-object", QStyle::SP_CustomBase},
    {"ShowHeaderFooter", "ShowHeaderFooter", "Kopf- und Fußzeilen", "go-top", QStyle::SP_ArrowUp},
    {"HeaderProperties", "HeaderProperties", "Eigenschaften von Kopf- und Fußzeilen", "document-properties",
     QStyle::SP_FileDialogDetailedView},
    {"SwitchBetweenHeaderAndFooter", "SwitchBetweenHeaderAndFooter", "Zwischen Kopf- und Fußzeile wechseln",
     "object-flip-vertical", QStyle::SP_BrowserReload},
    {"GoToFirstPage", "GoToFirstPage", "Kopf- bzw. Fußzeile der ersten Seite", "go-first",
     QStyle::SP_MediaSkipBackward},
    {"GoToDefault", "GoToDefault", "Kopf- bzw. Fußzeile der Folgeseiten", "go-last", QStyle::SP_MediaSkipForward},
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
    m_toolbar->setIconSize(QSize(16, 16));
    for (const ToolbarButton &button : ToolbarButtons) {
        const QIcon icon = platform::themeIcon(QString::fromLatin1(button.icon), button.fallback);
        // A button without a picture (no theme has it, nor the style) shows its text.
        QAction *action = m_toolbar->addAction(icon, QString::fromUtf8(button.text));
        action->setObjectName(QString::fromLatin1(button.key));
        const QString command = QString::fromLatin1(button.command);
        connect(action, &QAction::triggered, this, [this, command] {
            if (command == QLatin1String("Preview"))
                withRowOnPaper([this, command] { m_commands.run(command); });
            else
                m_commands.run(command);
            showBandButtons();
            enableToolbarButtons();
        });
    }
    // The bar keeps every button in view: the window is never narrower than the bar (a program window takes its
    // content's width also where the frame tiles it).
    m_toolbar->setMinimumWidth(m_toolbar->sizeHint().width());
    m_formatBar = new FormatBar(this);
    m_formatBar->watch(m_edit);
    m_formatBar->attach(m_edit);

    m_pane = new QTabWidget(this);
    m_pane->setObjectName(QStringLiteral("basisDockable"));
    m_pane->setWindowTitle(QStringLiteral("QuickBar"));
    m_fields = new textscreens::bapiTEXTFeldauswahl(m_pane);
    m_datasource = new bapiTEXTDatenquelle(m_pane);
    m_pane->addTab(m_fields, QStringLiteral("Felder"));
    m_pane->addTab(m_datasource, QString());
    // As wide as its pages' captions ask, the switch's frame "Felder im Dokument anzeigen als..." the widest.
    m_pane->setFixedWidth(std::max(240, m_pane->minimumSizeHint().width()));
    connect(m_fields, &textscreens::bapiTEXTFeldauswahl::DblClick, this,
            [this](clsFELDERItem *field) { insertField(field->KEY(), field->MASKE()); });
    connect(m_fields, &textscreens::bapiTEXTFeldauswahl::DblClickBaustein, this,
            [this](clsTXBAUSTEINE_FUNKTIONENItem *block) { insertBlock(*block, false); });
    connect(m_fields, &textscreens::bapiTEXTFeldauswahl::DblClickFunktion, this,
            [this](clsTXBAUSTEINE_FUNKTIONENItem *function) { insertBlock(*function, true); });
    connect(m_datasource, &bapiTEXTDatenquelle::Click, this, [this](int colIndex) { showRow(colIndex - 1); });
    connect(m_datasource, &bapiTEXTDatenquelle::ChangeView, this, &TextEditorWindow::setFieldView);

    auto *row = new QHBoxLayout;
    m_bodyColumn = new QVBoxLayout;
    m_bodyColumn->setContentsMargins(0, 0, 0, 0);
    m_bodyColumn->addWidget(m_edit, 3);
    row->addLayout(m_bodyColumn, 1);
    row->addWidget(m_pane);
    auto *layout = new QVBoxLayout(this);
    // Narrow margins: the program window already frames the editor, which is to fit the frame's window area.
    layout->setContentsMargins(2, 2, 2, 2);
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
                                                     {"PrintPreview", true},
                                                     {"Find", true},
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
    m_edit->fitPageWidth();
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

void TextEditorWindow::withRowOnPaper(const std::function<void()> &work)
{
    const bool masksOfARow = m_rows && m_rows->FieldView() == 1 && m_currentRow >= 0 && m_rows->Item(m_currentRow + 1);
    if (masksOfARow)
        setFieldView(2);
    work();
    if (masksOfARow)
        setFieldView(1);
}

void TextEditorWindow::insertEntry(int entry)
{
    if (entry >= 0 && entry < int(m_entries.size()))
        insertField(m_entries[size_t(entry)].key, m_entries[size_t(entry)].mask);
}

void TextEditorWindow::insertField(const QString &key, const QString &mask)
{
    // A write-protected text takes nothing from the picker either.
    if (m_edit->isReadOnly())
        return;
    // The new field shows the value of the member shown, as the others do.
    if (m_edit->insertMergeField(key, mask) != 0)
        showRow(m_currentRow);
    m_edit->setFocus();
}

void TextEditorWindow::insertBlock(const clsTXBAUSTEINE_FUNKTIONENItem &entry, bool function)
{
    if (m_edit->isReadOnly())
        return;
    m_commands.editing().insertBlock(entry.KEY(), entry.MASKE(), entry.KZMULTI(), function);
    m_edit->setFocus();
}

void TextEditorWindow::showAddresses(bool shown)
{
    m_pane->setTabVisible(m_pane->indexOf(m_datasource), shown);
}

} // namespace texts
