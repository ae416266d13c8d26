/*
 * Connects the template grid with the frame's commands and the letter editor, for letter or list
 * templates depending on m_art. The grid shows the list held in m_parentObj, while new and open
 * each work on a list fetched by freshList and hand it to the editor with the template. Storing is
 * left to the editor, deleting to the grid. The grid reads its rows again when the window gets the
 * focus.
 */
#include "conTEXTTEMPLATE.h"

#include "bapiTEXTVORLAGEN.h"
#include "forms/Layout.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/WaitIndicator.h"
#include "shell/basisToolbar.h"
#include "shell/ContentFrameSettings.h"
#include "shell/fMDI.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "TextScreenServices.h"

#include <QAction>
#include <QToolBar>

namespace textscreens {

conTEXTTEMPLATE::conTEXTTEMPLATE(qint32 art, QWidget *parent)
    : ContentControl(parent), m_art(art), m_grid(new bapiTEXTVORLAGEN(this))
{
    setObjectName(art == txListenvorlage ? QStringLiteral("conTEXTTEMPLATELISTE") : QStringLiteral("conTEXTTEMPLATE"));
    // Without a focus policy the window would not take the focus by click or Tab, and focusInEvent
    // renews the grid.
    setFocusPolicy(Qt::StrongFocus);
    forms::column(this, {m_grid})->setContentsMargins(0, 0, 0, 0);
    connect(m_grid, &bapiTEXTVORLAGEN::DblClick, this, [this](int) { ShowProperties(); });
}

// Gives nullptr without an application object; callers check for it or pass it on to the grid as
// an empty source.
std::shared_ptr<clsTXDOKUMENTE> conTEXTTEMPLATE::freshList() const
{
    clsApplication *root = textRoot();
    if (!root)
        return nullptr;
    return m_art == txListenvorlage ? root->TXVorlagenListen() : root->TXVorlagenBriefe();
}

void conTEXTTEMPLATE::SetParentObj()
{
    setParentObj(freshList());
}

void conTEXTTEMPLATE::setParentObj(std::shared_ptr<clsTXDOKUMENTE> templates)
{
    m_parentObj = std::move(templates);
    m_grid->setParentObj(m_parentObj);
}

void conTEXTTEMPLATE::setReadOnly(bool value)
{
    m_readOnly = value;
    m_grid->setReadOnly(value);
}

void conTEXTTEMPLATE::AddNew(bool /*Buchungsjahr*/)
{
    const std::shared_ptr<clsTXDOKUMENTE> list = freshList();
    if (!list)
        return;
    const auto item = list->Add(pattern::StatusNew);
    item->setBENUTZER(currentLogin());
    item->setART(m_art);
    item->setTITEL(m_art == txListenvorlage ? QStringLiteral("Neue Listenvorlage") : QStringLiteral("Neue Vorlage"));
    // The date is kept without a time: a template made at 14:35 carries 00:00 of that day.
    item->setDatum(QDateTime(platform::now().date(), QTime(0, 0)));
    // Only letter templates start with printing, export, mailing and deleting allowed.
    if (m_art == txBriefvorlage) {
        item->setKZERLAUBEDRUCK(true);
        item->setKZERLAUBEEXPORT(true);
        item->setKZERLAUBESENDMAIL(true);
        item->setKZERLAUBELOESCHEN(true);
    }
    // Nothing is stored here: the editor saves the template.
    openInEditor(item, QString(), true, list);
}

void conTEXTTEMPLATE::ShowProperties()
{
    const qint32 id = m_grid->CurrentID();
    if (id <= 0)
        return;
    // Found by its ID in a list read afresh: the grid's position may name another template by now.
    const std::shared_ptr<clsTXDOKUMENTE> list = freshList();
    // The ID goes in as text, because a plain number is taken as a position in the list.
    const auto item = list ? list->Item(QVariant(QString::number(id))) : nullptr;
    if (!item)
        return;
    // The record can outlast its text file; the editor is not opened then, and the notice names
    // the path.
    if (!bodyExists(*item)) {
        const clsApplication *root = textRoot();
        const QString path = root ? root->PfadTEXTE() + item->DATEINAME() : item->DATEINAME();
        platform::MsgBox(QStringLiteral("Die Datei \"") + path.toUpper() +
                             QStringLiteral("\" konnte nicht gefunden werden."),
                         platform::vbInformation, platform::noticeTitle);
        return;
    }
    openInEditor(item, item->TITEL(), true, list);
}

void conTEXTTEMPLATE::Delete()
{
    m_grid->Delete();
}

void conTEXTTEMPLATE::Reload()
{
    platform::ShowBitteWarten();
    setParentObj(freshList());
    platform::HideBitteWarten();
}

void conTEXTTEMPLATE::ApplyMenu(qint16 ProgKey)
{
    // List templates take the plain main menu and leave before the printing entries are touched.
    if (m_art == txListenvorlage) {
        shell::ApplyMainMenu(ProgKey);
        return;
    }
    shell::ApplyListMenu(ProgKey);
    // Templates are printed from the editor only.
    fMDI *frame = shell::CurrentFrame();
    if (!frame)
        return;
    // The menu entry and the toolbar button are looked up and switched off separately.
    if (QAction *print = frame->MenuItem(QStringLiteral("mnuDateiDrucken")))
        print->setEnabled(false);
    if (auto *bar = qobject_cast<QToolBar *>(frame->Toolbar()->GetToolbar(QStringLiteral("tbarMain"))))
        for (QAction *button : bar->actions())
            if (button->objectName() == QLatin1String("PRINT"))
                button->setEnabled(false);
}

void conTEXTTEMPLATE::ApplyStatusbar()
{
    shell::ApplyMemberStatusbar(textRoot());
}

void conTEXTTEMPLATE::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Changes made while another window had the focus, such as in the editor, show up on return.
    m_grid->Rebind();
}

} // namespace textscreens
