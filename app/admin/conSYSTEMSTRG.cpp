#include "admin/conSYSTEMSTRG.h"

#include "admin/fBenutzerRechteGrid.h"
#include "admin/fEinstellungen.h"
#include "admin/fEreignisprotokoll.h"
#include "admin/fMeineEinstellungen.h"
#include "lists/CollectionSource.h"
#include "platform/Dialogs.h"
#include "platform/ThemeIcons.h"
#include "shell/ContentFrameSettings.h"
#include "shell/ErrorSink.h"
#include "shell/fMDI.h"
#include "shell/FrameActions.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/core/sysSYSTEMSTEUERUNG.h"

#include <exception>
#include <QEvent>
#include <QListWidget>

namespace {

const QString conSYSTEMSTRGName = QStringLiteral("conSYSTEMSTRG");

// Runs one routine of the panel; a failure is reported under the routine's name and goes no further.
template <typename Routine> void guarded(const char *name, Routine &&routine)
{
    try {
        routine();
    } catch (const std::exception &e) {
        shell::ErrorSink::instance().ErrorHandling(0, QString::fromUtf8(e.what()), conSYSTEMSTRGName,
                                                   QLatin1String(name));
    }
}

} // namespace

conSYSTEMSTRG::conSYSTEMSTRG(QWidget *parent) : ContentControl(parent), m_listView(new platform::IconList(this))
{
    setObjectName(conSYSTEMSTRGName);
    m_listView->setObjectName(QStringLiteral("ListView"));
    // Large icons, in a size the icon theme draws its coloured pictures in (it has none of 32 pixels).
    m_listView->setIconSize(QSize(48, 48));
    m_listView->setGridSize(QSize(120, 96));
    m_listView->move(8, 8);
    // The double-click is taken from the viewport, so that one on empty space opens the still selected entry.
    m_listView->viewport()->installEventFilter(this);

    // The pictures the applets' LARGEICON numbers name (from 1), from the icon theme, each saying what its applet
    // of a new club does: users and rights, the club's settings, the user's own options, the log of the errors
    // recorded, a change of many rows at once.
    const char *const pictures[] = {"system-users", "preferences-desktop", "preferences-desktop-personal",
                                    "dialog-warning", "edit-find-replace"};
    QList<QIcon> images;
    for (const char *picture : pictures)
        images << platform::themeIcon(QString::fromLatin1(picture));
    m_listView->setImages(images);

    Init();
}

conSYSTEMSTRG::~conSYSTEMSTRG() = default;

void conSYSTEMSTRG::SetParentObj()
{
    guarded("SetParentObj", [this] {
        clsApplication *application = basAllgemein::currentApplication();
        setParentObj(application ? application->Systemsteuerung() : nullptr);
    });
}

void conSYSTEMSTRG::setParentObj(const std::shared_ptr<sysSYSTEMSTEUERUNG> &applets)
{
    guarded("ParentObj (Set)", [this, &applets] {
        m_applets = applets;
        if (m_applets)
            XX_DataToForm();
        else
            XX_ClearForm();
    });
}

void conSYSTEMSTRG::ApplyMenu(qint16 ProgKey)
{
    guarded("ApplyMenu", [ProgKey] { shell::ApplyViewOnlyMenu(ProgKey); });
}

void conSYSTEMSTRG::ApplyStatusbar()
{
    guarded("ApplyStatusbar", [] { shell::ApplyMemberStatusbar(basAllgemein::currentApplication()); });
}

void conSYSTEMSTRG::Reload()
{
    guarded("Reload", [this] {
        if (m_applets)
            m_applets->Refresh();
        XX_DataToForm();
    });
}

// The list shows the applets as the collection held them when it was filled, and the collection changes only when the
// list is filled again (ParentObj, Reload), so an entry's row is its applet's position.
std::shared_ptr<sysSYSTEMSTEUERUNGItem> conSYSTEMSTRG::AppletAt(int row) const
{
    return m_applets && row >= 0 && row < m_listView->count() ? m_applets->Item(row + 1) : nullptr;
}

void conSYSTEMSTRG::XX_DataToForm()
{
    m_listView->setSource(std::make_shared<lists::CollectionSource>(m_applets),
                          {QStringLiteral("TITEL"), QStringLiteral("LARGEICON"), QStringLiteral("Beschreibung")});
}

void conSYSTEMSTRG::XX_ClearForm()
{
    m_listView->setSource(nullptr, {});
}

void conSYSTEMSTRG::ListView_DblClick()
{
    guarded("ListView_DblClick", [this] {
        const QList<QListWidgetItem *> selected = m_listView->selectedItems();
        if (selected.isEmpty())
            return;
        const std::shared_ptr<sysSYSTEMSTEUERUNGItem> applet = AppletAt(m_listView->row(selected.first()));
        if (!applet)
            return;
        if (!openApplet(applet->PROGID().toUpper(), applet->TITEL()))
            return;
        if (applet->KZWINRESTART())
            platform::MsgBox(QStringLiteral("Bitte starten Sie Windows neu, um die Änderungen zu übernehmen."),
                             platform::vbInformation, QStringLiteral("Hinweis"));
        else if (applet->KZRESTART())
            platform::MsgBox(QStringLiteral("Bitte starten Sie Kalvera neu, um die Änderungen zu übernehmen."),
                             platform::vbInformation, QStringLiteral("Hinweis"));
    });
}

bool conSYSTEMSTRG::openApplet(const QString &key, const QString &title)
{
    clsApplication *application = basAllgemein::currentApplication();
    if (key == QLatin1String("RECHTE")) {
        fBenutzerRechteGrid list(this);
        list.setParentObj(application ? application->USER() : nullptr);
        platform::ShowModal(list);
        return true;
    }
    if (key == QLatin1String("MEINEEINSTELLUNGEN")) {
        fMeineEinstellungen options(this);
        options.setParentObj(application ? application->CurrentUserItem() : nullptr);
        platform::ShowModal(options);
        return true;
    }
    if (key == QLatin1String("PROTOKOLL")) {
        auto *eventLog = new fEreignisprotokoll(this);
        eventLog->setAttribute(Qt::WA_DeleteOnClose);
        eventLog->LoadData();
        eventLog->show();
        m_eventLog = eventLog;
        return true;
    }
    if (key == QLatin1String("GRUNDEINSTELLUNGEN")) {
        const auto settings = application ? application->Einstellungen() : nullptr;
        fEinstellungen dialog(this);
        dialog.setParentObj(settings && settings->CountAll() > 0 ? settings->Item(1) : nullptr);
        if (fMDI *frame = shell::CurrentFrame())
            connect(&dialog, &fEinstellungen::Saved, frame, &fMDI::SettingsSaved);
        platform::ShowModal(dialog);
        return true;
    }
    // The mass data maintenance is a screen of the member side, registered as a frame action; without it the applet
    // says that it is not available instead of doing nothing.
    if (key == QLatin1String("MASSENDATENPFLEGE")) {
        const shell::FrameAction run = shell::frameAction(key);
        fMDI *frame = shell::CurrentFrame();
        if (run && frame) {
            run(*frame);
            return true;
        }
        platform::MsgBox(QStringLiteral("\"%1\" ist in dieser Version noch nicht verfügbar.").arg(title),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return false;
    }
    return true;
}

bool conSYSTEMSTRG::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_listView->viewport() && event->type() == QEvent::MouseButtonDblClick)
        ListView_DblClick();
    return QWidget::eventFilter(watched, event);
}

void conSYSTEMSTRG::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QPoint margin = m_listView->pos();
    m_listView->resize(qMax(0, width() - 2 * margin.x()), qMax(0, height() - 2 * margin.y()));
}
