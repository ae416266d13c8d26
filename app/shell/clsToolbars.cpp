/*
 * Keeps, for one program window, wrappers for bars that live in the frame's toolbar area.
 * clsToolbars::Add creates a wrapper and fills its key table from the bar's actions; later calls
 * look buttons up there and pass visibility on to the area by bar name. Area and actions are held
 * weakly, so the wrappers own neither.
 */
#include "shell/clsToolbars.h"

#include "shell/basisToolbar.h"
#include "shell/ErrorSink.h"

#include <QAction>
#include <QToolBar>

namespace {

void report(qint32 number, const QString &description, const QString &objekt, const QString &routine)
{
    shell::ErrorSink::instance().ErrorHandling(number, description, objekt, routine);
}

const QString kInvalidArgument = QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument");
const QString kKeyTaken = QStringLiteral("Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet");

} // namespace

clsToolbar::clsToolbar(basisToolbar *host) : m_host(host) {}

void clsToolbar::setVisible(bool value)
{
    // Stored even when the area is gone, so Visible() answers the last request rather than the
    // bar's real state.
    m_visible = value;
    if (m_host)
        m_host->SetVisible(m_name, value);
}

QAction *clsToolbar::Button(const QString &key) const
{
    const auto found = m_buttons.constFind(key.toCaseFolded());
    // An action destroyed since it was added leaves a null pointer under its key and is reported
    // like an unknown key.
    if (found == m_buttons.constEnd() || !found.value()) {
        report(5, kInvalidArgument, QStringLiteral("clsToolbar"), QStringLiteral("Button (Get)"));
        return nullptr;
    }
    return found.value();
}

void clsToolbar::AddButton(const QString &key, QAction *button)
{
    const QString folded = key.toCaseFolded();
    // The first button keeps the key; "Save" and "SAVE" fold to the same one, so the second is
    // reported and dropped.
    if (m_buttons.contains(folded)) {
        report(457, kKeyTaken, QStringLiteral("clsToolbar"), QStringLiteral("AddButton"));
        return;
    }
    m_buttons.insert(folded, button);
}

clsToolbars::clsToolbars(basisToolbar *host) : m_host(host) {}

std::shared_ptr<clsToolbar> clsToolbars::Add(const QString &name)
{
    if (Item(name)) {
        report(457, kKeyTaken, QStringLiteral("clsToolbars"), QStringLiteral("Add"));
        return nullptr;
    }
    auto toolbar = std::make_shared<clsToolbar>(m_host);
    toolbar->setName(name);
    m_items.push_back(toolbar);
    // Counted after the push, so the first bar gets 1, matching Item(1).
    toolbar->Colindex = CountAll();

    // The editor's formatting place is no toolbar and has no buttons to know.
    if (auto *bar = qobject_cast<QToolBar *>(m_host ? m_host->GetToolbar(name) : nullptr)) {
        // Actions without an object name have no key to be found by and are skipped.
        for (QAction *button : bar->actions())
            if (!button->objectName().isEmpty())
                toolbar->AddButton(button->objectName(), button);
    }
    return toolbar;
}

std::shared_ptr<clsToolbar> clsToolbars::Item(int position) const
{
    if (position < 1 || position > int(m_items.size()))
        return nullptr;
    return m_items[size_t(position - 1)];
}

std::shared_ptr<clsToolbar> clsToolbars::Item(const QString &name) const
{
    // Ignores case as Add's duplicate test needs: with "tbarMain" listed, "TBARMAIN" counts as
    // taken.
    for (const std::shared_ptr<clsToolbar> &toolbar : m_items)
        if (toolbar->Name().compare(name, Qt::CaseInsensitive) == 0)
            return toolbar;
    return nullptr;
}
