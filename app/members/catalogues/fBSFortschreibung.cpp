/*
 * Builds a dialog around the page of progression rules, with an explanation above the list and
 * buttons for saving and closing. The dialog does little itself: it tells the edit form how to
 * take over the page's input, when something has changed, which right to test and how to discard.
 * setParentObj hands the same rules to the page, the form and the discard step, so all three work
 * on one collection.
 */
#include "members/catalogues/fBSFortschreibung.h"

#include "controls/DialogButtons.h"
#include "forms/Layout.h"
#include "members/catalogues/bapiBSFORTSCHREIBUNG.h"
#include "members/MemberRights.h"
#include "members/MemberRows.h"
#include "tavoro/dues/clsBSFORTSCHREIBUNG.h"

#include <QLabel>
#include <QTabWidget>

namespace members::catalogues {

fBSFortschreibung::fBSFortschreibung(QWidget *parent) : EditDialog(QStringLiteral("fBSFortschreibung"), parent)
{
    setWindowTitle(QStringLiteral("Fortschreibung der Beitragsschlüssel"));
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("C1Tab"));
    auto *tab = new QWidget(tabs);
    tabs->addTab(tab, QStringLiteral("Fortschreibungen"));
    m_page = new bapiBSFORTSCHREIBUNG(tab);
    auto *explanation = new QLabel(
        QStringLiteral("In dieser Tabelle werden für die Fälle, in denen bei der Sollstellung altersabhängige "
                       "Beitragsschlüssel bei einem Mitglied wegen Überschreitung des für den Schlüssel zulässigen "
                       "Alters zu einem Fehlerprotokoll führen, automatisch auf den nächsten Beitragsschlüssel "
                       "fortgeschrieben."),
        tab);
    explanation->setWordWrap(true);
    forms::column(tab, {explanation, forms::wide(m_page)});
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    forms::column(this, {forms::wide(tabs), buttons.row});
    resize(640, 480);

    // The page takes a begun row when it is complete; the right is needed only when something is to be written.
    form().addPage([this] { return m_page->DataToBapi(); }, [this] { return m_page->IsDirty(); });
    // An unchanged page passes without asking for the right, so a user who lacks it can still
    // leave by "Speichern". With changes, a false result from mayChange stops the save.
    form().setFieldChecks([this] { return !m_page->IsDirty() || members::mayChange(members::RechtBSFortschreibung); });
    form().setDiscard([this] {
        // The rules are looked up when the step runs, not when it is set up here, since the
        // constructor finishes before setParentObj is called. Without rules there is nothing to
        // drop.
        if (m_rules)
            members::dropUnsavedRows(*m_rules);
    });
    connect(buttons.ok, &QPushButton::clicked, this, &fBSFortschreibung::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fBSFortschreibung::XX_Schliessen);
}

void fBSFortschreibung::setParentObj(const std::shared_ptr<clsBSFORTSCHREIBUNG> &rules)
{
    m_rules = rules;
    m_page->setParentObj(rules);
    form().setRows(rules);
}

} // namespace members::catalogues
