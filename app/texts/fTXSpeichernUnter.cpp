/*
 * Lets the user pick a folder for a document and writes the choice into that same object, leaving
 * the storing to the caller. The folder tree and the document live in the panel, and the dialog
 * passes its accessors through to it. Both saving buttons clear m_cancel, let the panel write its
 * data and then accept; the template button also changes the document's kind and identity in
 * between. The caller's decision rests on m_cancel, not on the dialog's result code.
 */
#include "texts/fTXSpeichernUnter.h"

#include "platform/Dialogs.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/texts/clsTXDOKUMENTE_DATASOURCE.h"
#include "tavoro/texts/clsTXDOKUMENTEItem.h"
#include "tavoro/texts/clsTXORDNER.h"
#include "texts/bapiTXSpeichernUnter.h"
#include "texts/screens/TextScreenServices.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace texts {

namespace {

// The folder new letter templates are filed in: the club's standard folder for templates, which every club has
// ("Vorlagen"); the folder chosen in the tree when the club has lost it.
qint32 newTemplatesFolder(qint32 chosen)
{
    // Each step can yield nothing: no root, no folder list or no such folder. In all three cases
    // the passed folder is returned.
    clsApplication *root = textscreens::textRoot();
    const auto folders = root ? root->TXVorlagenOrdner() : nullptr;
    const auto folder = folders ? folders->Item(1) : nullptr;
    return folder ? folder->ID() : chosen;
}

} // namespace

fTXSpeichernUnter::fTXSpeichernUnter(QWidget *parent)
    : QDialog(parent), m_panel(new bapiTXSpeichernUnter),
      m_cmdSpeichernAlsVorlage(new QPushButton(QStringLiteral("Speichern als neue Vorlage")))
{
    setObjectName(QStringLiteral("fTXSpeichernUnter"));
    setWindowTitle(QStringLiteral("Speichern unter"));
    auto *tab = new QTabWidget;
    tab->setObjectName(QStringLiteral("C1Tab1"));
    tab->addTab(m_panel, QStringLiteral("Speichern unter"));
    auto *ok = new QPushButton(QStringLiteral("Speichern"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"));
    cancel->setObjectName(QStringLiteral("cmdAbbrechen"));
    m_cmdSpeichernAlsVorlage->setObjectName(QStringLiteral("cmdSpeichernAlsVorlage"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdSpeichernAlsVorlage);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tab, 1);
    layout->addLayout(buttons);
    resize(640, 420);
    connect(ok, &QPushButton::clicked, this, &fTXSpeichernUnter::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &fTXSpeichernUnter::cmdAbbrechen_Click);
    connect(m_cmdSpeichernAlsVorlage, &QPushButton::clicked, this, &fTXSpeichernUnter::cmdSpeichernAlsVorlage_Click);
}

clsTXDOKUMENTEItem *fTXSpeichernUnter::ParentObj() const
{
    return m_panel->ParentObj();
}

void fTXSpeichernUnter::setParentObj(clsTXDOKUMENTEItem *document)
{
    // The panel is emptied first, so a null document leaves it without one, with the title and the
    // template button unchanged.
    m_panel->setParentObj(nullptr);
    if (!document)
        return;
    setWindowTitle(QStringLiteral("Speichern"));
    // A document that is still new cannot be turned into a template here; the button needs one
    // whose status is something else.
    m_cmdSpeichernAlsVorlage->setEnabled(document->Status() != pattern::StatusNew);
    m_panel->setParentObj(document);
}

bool fTXSpeichernUnter::ReadOnly() const
{
    return m_panel->ReadOnly();
}

void fTXSpeichernUnter::setReadOnly(bool value)
{
    m_panel->setReadOnly(value);
}

void fTXSpeichernUnter::cmdOK_Click()
{
    // Without a folder the dialog stays open and m_cancel keeps its value, so closing it
    // afterwards still counts as cancelled.
    if (m_panel->SelectedTreeViewItem() <= 0) {
        platform::MsgBox(QStringLiteral("Bitte wählen Sie aus, in welchem Ordner Sie das Dokument speichern möchten."),
                         platform::vbInformation, platform::noticeTitle);
        return;
    }
    m_cancel = false;
    m_panel->DataToBapi();
    accept();
}

void fTXSpeichernUnter::cmdAbbrechen_Click()
{
    m_cancel = true;
    reject();
}

void fTXSpeichernUnter::cmdSpeichernAlsVorlage_Click()
{
    clsTXDOKUMENTEItem *document = m_panel->ParentObj();
    if (!document)
        return;
    m_cancel = false;
    m_panel->DataToBapi(); // without a chosen folder the template still goes to the templates' folder below
    // The merge rows belong to the letter and are dropped, so the template starts without
    // recipients.
    if (const auto rows = document->TXDatasource())
        rows->Clear();
    document->setART(txBriefvorlage);
    // This has to follow DataToBapi, because the folder in the document at this point is the
    // fallback. If it is 40 and the templates' folder has the ID 7, the document gets 7; if the
    // club has no such folder, it keeps 40.
    document->setID_ORDNER(newTemplatesFolder(document->ID_ORDNER()));
    // New status, ID 0 and an empty file name together detach the object from the stored document
    // it came from. Resetting only some of them would leave it half tied to the old one.
    document->setStatus(pattern::StatusNew);
    document->setID_MASTERDOC(0);
    document->setDATEINAME(QString());
    document->setKZERLAUBELOESCHEN(true);
    document->setID_VORLAGE(0);
    document->setID(0);
    accept();
}

// The dialog works on the caller's object directly, so after a true result the choices are already
// in it, and for a new template its kind and ID have changed too.
bool askSaveAs(clsTXDOKUMENTEItem &document, QWidget *parent)
{
    fTXSpeichernUnter dialog(parent);
    dialog.setParentObj(&document);
    platform::ShowModal(dialog);
    return !dialog.Cancel();
}

} // namespace texts
