/*
 * Puts the backup program's window together from a hint and the two catalogue lists, and ties the
 * backup screens and their menu commands to the frame. A club comes in through SetParentObj, which
 * looks up the current one, or through setParentObj; both keep a copy in m_club and hand it to the
 * lists. Reload and ApplyStatusbar work from that copy, so they follow a change of club only after
 * it has been set again. registerScreens has to run before the frame can find the contents and
 * commands by their keys.
 */
#include "conDASI.h"

#include "backup/accounting/conFIBUDASI.h"
#include "backup/accounting/fFIBUDatenimport.h"
#include "bapiDatensicherungGrid.h"
#include "conDASIIM.h"
#include "forms/Layout.h"
#include "IdleViews.h"
#include "platform/PlainText.h"
#include "platform/ThemeIcons.h"
#include "platform/WaitIndicator.h"
#include "shell/clsMDIChilds.h"
#include "shell/ContentFrameSettings.h"
#include "shell/ContentRegistry.h"
#include "shell/fMDI.h"
#include "shell/FrameActions.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsPROGRAMME.h"

#include <QGroupBox>
#include <QLabel>

namespace backupscreens {

namespace {

constexpr int HintPictureSize = 32; // pixels

} // namespace

conDASI::conDASI(QWidget *parent) : ContentControl(parent), m_lists(new bapiDatensicherungGrid(this))
{
    setObjectName(QStringLiteral("conDASI"));
    auto *hint = new platform::PlainLabel(
        QStringLiteral("In diesem Bereich sichern und rücksichern Sie die Daten Ihrer Mitgliederverwaltung. Bitte "
                       "beachten Sie, dass die Daten der FIBU (sofern Sie diese nutzen) über einen separaten "
                       "Menüpunkt (Buchhaltung - Datensicherung) gesichert werden müssen."),
        this);
    hint->setObjectName(QStringLiteral("lblHinweis"));
    hint->setWordWrap(true);
    auto *picture = new platform::PlainLabel(this);
    picture->setObjectName(QStringLiteral("picHinweis"));
    picture->setPixmap(platform::themeIcon(QStringLiteral("dialog-information")).pixmap(HintPictureSize));
    picture->setAlignment(Qt::AlignTop);
    forms::column(this, {forms::group("Wußten Sie schon?", {forms::row({picture, forms::wide(hint)})}), m_lists});
}

void conDASI::SetParentObj()
{
    setParentObj(currentMemberBackupClub());
}

void conDASI::setParentObj(const MemberBackupClub &club)
{
    m_club = club;
    m_lists->setParentObj(club);
}

void conDASI::Reload()
{
    platform::ShowBitteWarten();
    // Handing over the club already kept makes the lists fill again; the current club is not
    // looked up anew here.
    m_lists->setParentObj(m_club);
    platform::HideBitteWarten();
}

void conDASI::ApplyMenu(qint16 ProgKey)
{
    shell::ApplyViewOnlyMenu(ProgKey);
}

void conDASI::ApplyStatusbar()
{
    shell::ApplyMemberStatusbar(m_club.members);
}

void registerScreens()
{
    shell::registerContent(QStringLiteral("Tavoro.conDASI"), [] { return new conDASI; });
    shell::registerContent(QStringLiteral("Tavoro.conDASIIM"), [] { return new conDASIIM; });
    shell::registerFrameAction(QStringLiteral("mnuDateiImport"), [](fMDI &frame) {
        // The club is looked up when the command runs, not at registration, so the import goes to
        // the club open at that moment.
        importOldVersion(currentMemberBackupClub(), &frame);
        // importOldVersion reports no result, so the frame reloads after a refused or cancelled
        // import as well.
        frame.Reload();
    });
    registerIdleViews();
    accounting::registerScreens();
    shell::registerFrameAction(QStringLiteral("mnuFibuExtrasDatensicherung"), [](fMDI &frame) {
        clsApplication *members = basAllgemein::currentApplication();
        const auto programs = members ? members->Programme() : nullptr;
        // Application, program list and window list may each be missing; one null along the chain
        // and the command does nothing.
        if (clsMDIChilds *windows = programs ? frame.MDIChilds() : nullptr)
            windows->Add(programs->Item(QStringLiteral("CONFIBUDASI")), QString(), true);
    });
    shell::registerFrameAction(QStringLiteral("mnuFibuDateiImportieren"),
                               [](fMDI &frame) { accounting::importOldAccounting(&frame); });
}

} // namespace backupscreens
