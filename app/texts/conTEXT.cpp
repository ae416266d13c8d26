#include "texts/conTEXT.h"

#include "forms/EditForm.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "shell/basisContainer.h"
#include "shell/clsMDIChilds.h"
#include "shell/ContentFrameSettings.h"
#include "shell/ContentRegistry.h"
#include "shell/ErrorSink.h"
#include "shell/fMDI.h"
#include "shell/fMDIChild.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"
#include "tavoro/selection/clsFELDER.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "tavoro/texts/clsTXDOKUMENTEItem.h"
#include "tavoro/texts/TextFolder.h"
#include "texts/BandView.h"
#include "texts/BodyFiles.h"
#include "texts/commands/UndoKinds.h"
#include "texts/fTXSpeichernUnter.h"
#include "texts/LetterPrint.h"
#include "texts/screens/bapiTEXTFeldauswahl.h"
#include "texts/screens/fTEXTVorlagen.h"
#include "texts/screens/LetterRecipe.h"
#include "texts/screens/TextScreenServices.h"
#include "texts/TemplateChoice.h"
#include "texts/TextEditorWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QToolBar>
#include <QVBoxLayout>

namespace texts {

namespace {

const QString editorName = QStringLiteral("conTEXT");
const QString editorTitle = QStringLiteral("Kalvera Textverarbeitung");

// A file of the text folder, or the reason why its name cannot be one.
QString pathInTextFolder(const QString &name, QString *failure)
{
    return textlib::pathInFolder(textlib::textFolder(), name, failure);
}

// Reads one file of a document: a missing file is named as the user knows it, with the folder.
bool readFile(const QString &name, const std::function<bool(const QString &path, QString *error)> &read)
{
    QString error;
    const QString path = pathInTextFolder(name, &error);
    // Only a file that is not there is said not to be found; a link at its name or anything else that is refused is
    // named as what it is.
    if (!path.isEmpty() && !textlib::entryInFolder(textlib::textFolder(), name)) {
        platform::MsgBox(QStringLiteral("Die angegebene Datei %1 konnte nicht auf der Festplatte gefunden werden.")
                             .arg(QDir::toNativeSeparators(path)),
                         platform::vbExclamation, platform::noticeTitle);
        return false;
    }
    if (path.isEmpty() || !read(path, &error)) {
        platform::MsgBox(error, platform::vbInformation, editorTitle);
        return false;
    }
    return true;
}

} // namespace

conTEXT::conTEXT(QWidget *parent) : ContentControl(parent), m_text(std::make_unique<richtext::Document>())
{
    setObjectName(editorName);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    showEditor(std::make_unique<richtext::Document>());
}

conTEXT::~conTEXT()
{
    // The edits must lose the focus while the documents they show still live.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

QObject *conTEXT::ParentObj() const
{
    return m_item.get();
}

void conTEXT::setParentObj(QObject *value)
{
    auto *document = qobject_cast<clsTXDOKUMENTEItem *>(value);
    // The opener keeps the document alive while the editor shows it.
    setDocument(document ? std::shared_ptr<clsTXDOKUMENTEItem>(document, [](clsTXDOKUMENTEItem *) {}) : nullptr);
}

void conTEXT::setDocument(std::shared_ptr<clsTXDOKUMENTEItem> document)
{
    m_item = std::move(document);
    if (m_item)
        XX_DataToForm();
}

void conTEXT::setReadOnly(bool value)
{
    m_readOnly = value;
    if (m_editor)
        m_editor->body().setReadOnly(value || m_unreadableBody ||
                                     (m_item && m_item->KZREADONLY() && m_item->Status() != pattern::StatusNew));
}

bool conTEXT::IsDirty() const
{
    bool dirty = m_text->body().isModified();
    for (const richtext::Band part :
         {richtext::Band::Header, richtext::Band::FirstHeader, richtext::Band::Footer, richtext::Band::FirstFooter})
        if (const QTextDocument *band = m_text->band(part))
            dirty = dirty || band->isModified();
    return dirty;
}

void conTEXT::setClean()
{
    m_text->body().setModified(false);
    for (const richtext::Band part :
         {richtext::Band::Header, richtext::Band::FirstHeader, richtext::Band::Footer, richtext::Band::FirstFooter})
        if (QTextDocument *band = m_text->band(part))
            band->setModified(false);
}

void conTEXT::setCaptions()
{
    basisContainer *container = nullptr;
    for (QWidget *up = parentWidget(); up && !container; up = up->parentWidget())
        container = dynamic_cast<basisContainer *>(up);
    if (!container || !m_item)
        return;
    const QString caption = m_item->Status() == pattern::StatusNew && m_item->ART() != txDokument
                                ? QStringLiteral("Neue Vorlage")
                                : m_item->TITEL();
    container->SetCaption(caption);
    container->SetHeaderCaption(caption);
}

void conTEXT::XX_DataToForm()
{
    setCaptions();
    auto text = std::make_unique<richtext::Document>();
    XX_LoadDocument(*text); // what could not be read stays empty; the editor shows what was loaded
    const bool stored = m_item->Status() != pattern::StatusNew;
    showEditor(std::move(text));
    if (stored)
        setClean();
    else
        m_text->body().setModified(true);
    if (m_item->ART() == txListenvorlage)
        setView(2);
    else
        showBands();
}

bool conTEXT::XX_LoadDocument(richtext::Document &text)
{
    const bool stored = m_item->Status() != pattern::StatusNew;
    bool read = true;
    m_unreadableBody = false;
    m_listHeader.reset();
    m_listFooter.reset();
    if (stored) {
        if (m_item->ART() == txListenvorlage) {
            // Header and footer of a list template lie in files of their own, which the editor never writes.
            const auto readPart = [&](const QString &prefix) {
                auto part = std::make_unique<richtext::Document>();
                const bool ok = readFile(prefix + m_item->DATEINAME(),
                                         [&](const QString &path, QString *error) { return part->load(path, error); });
                return ok ? std::move(part) : nullptr;
            };
            m_listFooter = readPart(QStringLiteral("f_~"));
            m_listHeader = readPart(QStringLiteral("h_~"));
        }
        read = readFile(m_item->DATEINAME(),
                        [&](const QString &path, QString *error) { return readBodyFile(text, path, error); });
        // A body that is there but was not read (a link in its place too) is never written over.
        m_unreadableBody = !read && textlib::entryInFolder(textlib::textFolder(), m_item->DATEINAME());
    }
    // Only a new document gets a template: applying one replaces the text, which a stored letter keeps.
    if (!stored && m_item->ART() != txBriefvorlage) {
        std::shared_ptr<clsTXDOKUMENTEItem> vorlage = m_item->ID_VORLAGE() != 0 ? m_item->Vorlage() : nullptr;
        if (!vorlage)
            vorlage = chooseLetterTemplate(this);
        if (vorlage)
            read = XX_SetVorlage(text, *vorlage) && read;
    } else if (stored && m_item->ART() == txBriefvorlage) {
        m_item->setID_VORLAGE(m_item->ID());
    }
    return read;
}

bool conTEXT::XX_SetVorlage(richtext::Document &text, clsTXDOKUMENTEItem &vorlage)
{
    m_item->setID_VORLAGE(vorlage.ID());
    return readFile(vorlage.DATEINAME(),
                    [&](const QString &path, QString *error) { return readBodyFile(text, path, error); });
}

void conTEXT::showEditor(std::unique_ptr<richtext::Document> text)
{
    const auto rows = m_item ? m_item->TXDatasource() : nullptr;
    std::vector<MergeEntry> entries;
    if (rows)
        if (const auto dictionary = rows->Felder())
            entries = mergeEntriesOf(*dictionary);
    // The window works on the document it was made with: a document read anew gets a window of its own.
    auto *editor = new TextEditorWindow(*text, std::move(entries), rows, this);
    if (m_editor) {
        // The layout hands back the item that held the old window, which is the caller's to free.
        delete layout()->replaceWidget(m_editor, editor);
        delete m_editor;
    } else {
        layout()->addWidget(editor);
    }
    m_editor = editor;
    m_text = std::move(text);
    m_bands = new BandView(*m_editor);
    m_bands->setVisible(m_view == 2);
    m_editor->picker().setParentObj(m_item.get());
    m_editor->showAddresses(m_item && m_item->ART() == txDokument);
    setReadOnly(m_readOnly);
    if (auto *toolbar = m_editor->findChild<QToolBar *>(QStringLiteral("tbarTEXT1"))) {
        connect(toolbar, &QToolBar::actionTriggered, this, [this](QAction *button) {
            // Saving and printing are the program window's business, not editing commands.
            if (button->objectName() == QLatin1String("Save"))
                Apply();
            else if (button->objectName() == QLatin1String("Print"))
                DoPrint();
            else
                showBands();
        });
    }
    m_editor->commands().setPreviewPrint([this] {
        if (allows(int(textscreens::DocumentAction::Print)))
            printLetter(false);
    });
}

void conTEXT::showBands()
{
    if (!m_bands)
        return;
    if (m_item && m_item->ART() == txListenvorlage) {
        m_bands->setCaptions(QStringLiteral(" Seitenkopf"), QStringLiteral(" Fussbereich"));
        m_bands->showParts(m_listHeader ? &m_listHeader->body() : nullptr,
                           m_listFooter ? &m_listFooter->body() : nullptr, true);
        return;
    }
    // The part chosen with the header and footer commands: the first page's or that of the other pages.
    const bool firstPage = m_editor->commands().bandKind() == 2 || m_editor->commands().bandKind() == 8;
    const richtext::Band header = firstPage ? richtext::Band::FirstHeader : richtext::Band::Header;
    const richtext::Band footer = firstPage ? richtext::Band::FirstFooter : richtext::Band::Footer;
    if (m_view == 2) {
        m_text->addBand(header);
        m_text->addBand(footer);
    }
    const QString suffix = firstPage ? QStringLiteral(" (erste Seite)") : QString();
    m_bands->setCaptions(QStringLiteral(" Seitenkopf") + suffix, QStringLiteral(" Fussbereich") + suffix);
    m_bands->showParts(m_text->band(header), m_text->band(footer), m_readOnly);
}

void conTEXT::setView(qint16 value)
{
    m_view = value;
    if (value == 1)
        return;
    m_bands->setVisible(value == 2);
    showBands();
}

void conTEXT::run(const QString &command, const QString &argument)
{
    if (!m_editor)
        return;
    // A command may take a header or footer part away: the band editors let go of them first.
    m_bands->showParts(nullptr, nullptr, true);
    m_editor->commands().run(command, argument);
    m_editor->fitPageWidth();
    showBands();
}

void conTEXT::Apply()
{
    if (!m_item)
        return;
    if (m_item->KZREADONLY() && m_item->Status() != pattern::StatusNew) {
        platform::MsgBox(QStringLiteral("Dieses Dokument ist schreibgeschützt und kann nicht editiert werden."),
                         platform::vbInformation, platform::noticeTitle);
        return;
    }
    if (m_unreadableBody) {
        platform::MsgBox(QStringLiteral("Der Text dieses Dokuments konnte nicht gelesen werden. Es wird nicht "
                                        "gespeichert, damit seine Datei erhalten bleibt."),
                         platform::vbInformation, platform::noticeTitle);
        return;
    }
    // The document is stored with the fields' masks, not with one member's values.
    const auto rows = m_item->TXDatasource();
    const qint16 fieldView = rows ? rows->FieldView() : 0;
    m_editor->setFieldView(1);
    // A text its reader would refuse is not stored, before the user is asked where: it stays open as it is. A new
    // document gets a file of the editor's own format.
    const bool ownFormat =
        m_item->Status() == pattern::StatusNew || formatOfName(m_item->DATEINAME()) == BodyFormat::Own;
    const QString refusal = ownFormat ? m_text->storeRefusal() : QString();
    if (!refusal.isEmpty())
        platform::MsgBox(refusal, platform::vbInformation, editorTitle);
    // A cancelled dialog leaves the text as it is, changes and change flag included.
    else if (askSaveAs(*m_item, this))
        XX_Save();
    // "Speichern als neue Vorlage" drops the letter's rows: the address list shows what is left.
    m_editor->rowsChanged();
    if (rows && rows->FieldView() != fieldView)
        m_editor->setFieldView(fieldView);
}

bool conTEXT::XX_Save()
{
    QString error;
    const std::optional<QByteArray> body = bodyBytes(*m_text, formatOfName(m_item->DATEINAME()), &error);
    if (!body) {
        platform::MsgBox(error, platform::vbInformation, editorTitle);
        return false;
    }
    bool saved = false;
    forms::EditForm form(editorName, this, [](bool) {});
    form.setItem(m_item);
    form.setWrite([&] {
        platform::ShowBitteWarten();
        saved = m_item->ApplyWithBody(*body);
        platform::HideBitteWarten();
    });
    form.setAfterSave([&] {
        setClean();
        setCaptions();
    });
    return form.save() && saved;
}

void conTEXT::Reload()
{
    // The frame reloads every window after changes made elsewhere: a text being edited is not read over.
    if (!m_item || IsDirty())
        return;
    platform::ShowBitteWarten();
    m_item->Refresh();
    XX_DataToForm();
    platform::HideBitteWarten();
}

void conTEXT::ApplyStatusbar()
{
    shell::ApplyMemberStatusbar(basAllgemein::currentApplication());
}

void conTEXT::ApplyMenu(qint16 ProgKey)
{
    shell::ApplyViewOnlyMenu(ProgKey);
}

void conTEXT::Search(const QString &)
{
    run(QStringLiteral("Find"));
}

void conTEXT::Preview()
{
    m_editor->withRowOnPaper([this] { run(QStringLiteral("Preview")); });
}

bool conTEXT::allows(int action) const
{
    // A document of no list (the editor opened empty) belongs to nobody and is the user's own text.
    return !m_item || textscreens::checkMay(*m_item, textscreens::DocumentAction(action), textscreens::currentLogin());
}

void conTEXT::Export(const QString &format)
{
    if (!m_editor || !allows(int(textscreens::DocumentAction::Export)))
        return;
    // A serial letter's PDF is what its printout would be: every member's letter when the user wants them all.
    TextEditorCommands &commands = m_editor->commands();
    const bool everyRow = format.compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0 &&
                          everyRowWanted(QStringLiteral("Möchten Sie alle Datensätze exportieren? Bei Nein wird nur "
                                                        "der aktuelle Datensatz exportiert."));
    commands.setExportTitle(printoutTitle(everyRow));
    if (everyRow)
        commands.setPdfWriter([this](const QString &path, QString *error) {
            bool written = false;
            withEveryRow(
                [&](const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows, const std::vector<MergeEntry> &entries) {
                    written = printLettersToPdf(*m_text, rows, entries, path, error);
                });
            return written;
        });
    // A file written for a member carries their data, as their printout does, whatever the pane shows.
    m_editor->withRowOnPaper([this, &format] { run(QStringLiteral("Export"), format); });
    commands.setPdfWriter(nullptr);
    commands.setExportTitle(QString());
}

void conTEXT::InsertPageNumber(qint16 Typ)
{
    run(QStringLiteral("InsertPageNumber"), QString::number(Typ));
}

void conTEXT::DoPrint()
{
    if (!m_editor || !allows(int(textscreens::DocumentAction::Print)))
        return;
    const bool allRows = everyRowWanted(QStringLiteral("Möchten Sie alle Datensätze drucken? Bei Nein wird nur der "
                                                       "aktuelle Datensatz gedruckt."));
    m_editor->withRowOnPaper([this, allRows] { printLetter(allRows); });
}

bool conTEXT::everyRowWanted(const QString &question) const
{
    const auto rows = m_item ? m_item->TXDatasource() : nullptr;
    return rows && rows->CountAll() > 1 &&
           platform::MsgBox(question, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                            QStringLiteral("Frage")) == platform::vbYes;
}

void conTEXT::withEveryRow(const std::function<void(const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows,
                                                    const std::vector<MergeEntry> &entries)> &write)
{
    const auto rows = m_item ? m_item->TXDatasource() : nullptr;
    std::vector<MergeEntry> entries;
    if (rows)
        if (const auto dictionary = rows->Felder())
            entries = mergeEntriesOf(*dictionary);
    const bool wasModified = m_text->body().isModified();
    write(rowsOf(rows.get()), entries);
    // Every row was merged in turn: the letter shows the row chosen in the address list again.
    m_editor->showRow(m_editor->currentRow());
    m_text->body().setModified(wasModified);
}

QString conTEXT::printoutTitle(bool allRows) const
{
    if (!m_item)
        return QString();
    QString title = m_item->TITEL().trimmed();
    // A letter without a title of its own goes by its kind: a serial letter is one, whatever template it was written
    // on ("Rechnung" of a new club); a letter to one member by its template's title.
    if ((title.isEmpty() || title == textscreens::newLetterTitle()) && m_item->Dokumententyp() >= docSerienbrief)
        title = QStringLiteral("Serienbrief");
    else if (title.isEmpty() || title == textscreens::newLetterTitle())
        if (const auto base = m_item->ID_VORLAGE() > 0 ? m_item->Vorlage() : nullptr;
            base && !base->TITEL().trimmed().isEmpty())
            title = base->TITEL().trimmed();
    const auto rows = m_item->TXDatasource();
    const int count = rows ? rows->CountAll() : 0;
    const int row = count == 1 ? 0 : allRows || !m_editor ? -1 : m_editor->currentRow();
    const auto shown = row >= 0 && row < count ? rows->Item(row + 1) : nullptr;
    const QString name = shown ? QString(shown->VORNAME() + QLatin1Char(' ') + shown->NAME1()).simplified() : QString();
    return name.isEmpty() ? title : QString(title + QLatin1Char(' ') + name).trimmed();
}

void conTEXT::printLetter(bool allRows)
{
    const QString title = printoutTitle(allRows);
    if (!allRows) {
        printLetters(*m_text, {}, {}, title);
        return;
    }
    withEveryRow(
        [this, &title](const std::vector<clsTXDOKUMENTE_DATASOURCEItem *> &rows,
                       const std::vector<MergeEntry> &entries) { printLetters(*m_text, rows, entries, title); });
}

qint16 conTEXT::CanUndo() const
{
    return qint16(m_editor->commands().editing().canUndo());
}

qint16 conTEXT::CanRedo() const
{
    return qint16(m_editor->commands().editing().canRedo());
}

QString conTEXT::UndoActionName(qint16 code) const
{
    return undoActionName(code);
}

QString conTEXT::RedoActionName(qint16 code) const
{
    return redoActionName(code);
}

bool conTEXT::CanCopy() const
{
    return m_editor->commands().editing().canCopy();
}

bool conTEXT::CanPaste() const
{
    return !m_editor->body().isReadOnly() && m_editor->commands().editing().canPaste();
}

QVariantMap conTEXT::TableMenuStates() const
{
    const texts::TableMenuStates states = m_editor->commands().editing().tableMenuStates();
    return {
        {QStringLiteral("mnuTabelleTXEinfuegen"), states.insertTable},
        {QStringLiteral("mnuTabelleTXEinfuegenTabelle"), states.insertTable},
        {QStringLiteral("mnuTabelleTXEinfuegenSpaltelinks"), states.insertColumns},
        {QStringLiteral("mnuTabelleTXEinfuegenSpalterechts"), states.insertColumns},
        {QStringLiteral("mnuTabelleTXEinfuegenZeileOberhalb"), states.insertRows},
        {QStringLiteral("mnuTabelleTXEinfuegenZeileUnterhalb"), states.insertRows},
        {QStringLiteral("mnuTabelleTXLoeschen"), states.inTable},
        {QStringLiteral("mnuTabelleTXLoeschenTabelle"), states.deleteRows},
        {QStringLiteral("mnuTabelleTXLoeschenZeilen"), states.deleteRows},
        {QStringLiteral("mnuTabelleTXLoeschenSpalten"), states.deleteColumns},
        {QStringLiteral("mnuTabelleTXMarkieren"), states.inTable},
        {QStringLiteral("mnuTabelleTXMarkierenTabelle"), states.inTable},
        {QStringLiteral("mnuTabelleTXMarkierenSpalte"), states.inTable},
        {QStringLiteral("mnuTabelleTXMarkierenZeile"), states.inTable},
        {QStringLiteral("mnuTabelleTXGitternetz"), states.inTable},
        {QStringLiteral("mnuTabelleTXTabelleneigenschaft"), states.inTable},
    };
}

void conTEXT::MoveFirst()
{
    m_editor->chooseRow(0);
}

void conTEXT::MovePrevious()
{
    m_editor->chooseRow(m_editor->currentRow() - 1);
}

void conTEXT::MoveNext()
{
    m_editor->chooseRow(m_editor->currentRow() + 1);
}

void conTEXT::MoveLast()
{
    const auto rows = m_item ? m_item->TXDatasource() : nullptr;
    m_editor->chooseRow(rows ? rows->CountAll() - 1 : -1);
}

conTEXT *openTextEditor(std::shared_ptr<clsTXDOKUMENTEItem> document, const QString &headerCaption, bool activate)
{
    fMDI *frame = shell::CurrentFrame();
    clsApplication *root = basAllgemein::currentApplication();
    // A user whose rights were all withdrawn meanwhile sees no program, the editor neither.
    const auto programs = root ? root->Programme() : nullptr;
    if (!frame || !programs || !frame->MDIChilds())
        return nullptr;
    fMDIChild *window = frame->MDIChilds()->Add(programs->Item(QStringLiteral("CONTEXT")), headerCaption, activate);
    auto *editor = window ? qobject_cast<conTEXT *>(window->Container()->CurObject()) : nullptr;
    if (editor)
        editor->setDocument(std::move(document));
    return editor;
}

void registerScreens()
{
    shell::registerContent(QStringLiteral("Tavoro.conTEXT"), [] { return new conTEXT; });
    // The text screens open their documents here; the editor lives as long as its program window.
    textscreens::setEditorOpener(
        [](const std::shared_ptr<clsTXDOKUMENTEItem> &document, const QString &headerCaption, bool activate) {
            return static_cast<QWidget *>(openTextEditor(document, headerCaption, activate));
        });
    setTemplateChooser([](QWidget *parent) { return textscreens::chooseLetterTemplate(parent); });
}

} // namespace texts
