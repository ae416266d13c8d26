#include "TextScreenServices.h"

#include "pattern/CollectionBase.h"
#include "pattern/DataContext.h"
#include "platform/ClubFolder.h"
#include "platform/HookRegistry.h"
#include "platform/MessageBoxes.h"
#include "shell/ErrorSink.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/texts/clsTXDOKUMENTEItem.h"

#include <QFileInfo>
#include <QWidget>

namespace textscreens {

namespace {

struct TextScreenHooks
{
    EditorOpener editorOpener;
};
using TextScreenHookRegistry = platform::HookRegistry<TextScreenHooks>;

bool isTemplate(const clsTXDOKUMENTEItem &document)
{
    return document.ART() == txBriefvorlage || document.ART() == txListenvorlage;
}

// Why the action is refused; empty when it is allowed.
QString refusal(const clsTXDOKUMENTEItem &document, DocumentAction action, const QString &login)
{
    const bool own = !login.isEmpty() && document.BENUTZER().compare(login, Qt::CaseInsensitive) == 0;
    switch (action) {
    case DocumentAction::Delete:
        if (isTemplate(document))
            return document.KZERLAUBELOESCHEN() && own
                       ? QString()
                       : QStringLiteral("Diese Vorlage kann nicht gelöscht werden. Sie können nur eigene Vorlagen "
                                        "löschen.");
        if (document.KZREADONLY())
            return QStringLiteral("Dieses Dokument ist schreibgeschützt und kann nicht gelöscht werden.");
        if (!document.KZERLAUBELOESCHEN())
            return QStringLiteral("Das Löschen dieses Dokuments ist nicht erlaubt.");
        if (!own)
            return QStringLiteral("Dieses Dokument kann nicht gelöscht werden. Sie können nur eigene Dokumente "
                                  "löschen.");
        return {};
    case DocumentAction::Print:
        return document.KZERLAUBEDRUCK() ? QString()
                                         : QStringLiteral("Das Drucken dieses Dokuments ist nicht erlaubt.");
    case DocumentAction::Export:
        return document.KZERLAUBEEXPORT() ? QString()
                                          : QStringLiteral("Das Exportieren dieses Dokuments ist nicht erlaubt.");
    }
    return {};
}

} // namespace

clsApplication *textRoot()
{
    return basAllgemein::currentApplication();
}

QString currentLogin()
{
    const clsApplication *root = textRoot();
    return root ? root->LOGIN() : QString();
}

EditorOpener setEditorOpener(EditorOpener opener)
{
    return TextScreenHookRegistry::install(&TextScreenHooks::editorOpener, std::move(opener));
}

QWidget *openInEditor(const std::shared_ptr<clsTXDOKUMENTEItem> &document, const QString &headerCaption, bool activate,
                      std::shared_ptr<pattern::CollectionBase> list)
{
    const EditorOpener &opener = TextScreenHookRegistry::installed(&TextScreenHooks::editorOpener);
    if (!opener) {
        platform::MsgBox(QStringLiteral("Die Textverarbeitung steht in dieser Version nicht zur Verfügung."),
                         platform::vbInformation, platform::noticeTitle);
        return nullptr;
    }
    QWidget *window = opener(document, headerCaption, activate);
    if (window && list)
        QObject::connect(window, &QObject::destroyed, [list] {});
    return window;
}

bool mayDo(const clsTXDOKUMENTEItem &document, DocumentAction action, const QString &login)
{
    return refusal(document, action, login).isEmpty();
}

bool checkMay(const clsTXDOKUMENTEItem &document, DocumentAction action, const QString &login)
{
    const QString why = refusal(document, action, login);
    if (why.isEmpty())
        return true;
    platform::MsgBox(why, platform::vbInformation, platform::noticeTitle);
    return false;
}

bool deleteDocument(clsTXDOKUMENTEItem &document)
{
    clsApplication *root = textRoot();
    if (!root)
        return false;
    shell::ErrorOperation operation;
    pattern::ErrorScope scope(root->context());
    const qint16 status = document.Status();
    document.setStatus(pattern::StatusDeleted);
    document.Apply(nullptr);
    if (!scope.failed())
        return true;
    // The row stands: the entry stays with what it held, and the error window shows why once the operation ends.
    document.setStatus(status);
    return false;
}

bool bodyExists(const clsTXDOKUMENTEItem &document)
{
    const clsApplication *root = textRoot();
    if (!root || root->PfadTEXTE().isEmpty() || document.DATEINAME().isEmpty())
        return false;
    return platform::entryAt(document.BodyPath()) == platform::HeldFolder::Entry::File;
}

} // namespace textscreens
