#include "members/catalogues/fBSFortschreibung.h"

#include "controls/DialogButtons.h"
#include "forms/Layout.h"
#include "members/MemberRights.h"
#include "members/MemberRows.h"
#include "members/catalogues/bapiBSFORTSCHREIBUNG.h"
#include "pattern/DataContext.h"
#include "platform/MessageBoxes.h"
#include "shell/ErrorSink.h"
#include "shell/SaveQuestion.h"
#include "tavoro/dues/clsBSFORTSCHREIBUNG.h"
#include "tavoro/members/clsHISTORY.h"

#include <QLabel>
#include <QTabWidget>

namespace members::catalogues {

fBSFortschreibung::fBSFortschreibung(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fBSFortschreibung"));
    setModal(true);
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
    const DialogButtons buttons = okCancelRow(this, false, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    forms::column(this, {forms::wide(tabs), buttons.row});
    resize(640, 480);
    connect(buttons.ok, &QPushButton::clicked, this, &fBSFortschreibung::XX_Speichern);
    connect(buttons.cancel, &QPushButton::clicked, this, &fBSFortschreibung::XX_Schliessen);
}

void fBSFortschreibung::setParentObj(const std::shared_ptr<clsBSFORTSCHREIBUNG> &rules)
{
    m_rules = rules;
    m_page->setParentObj(rules);
}

bool fBSFortschreibung::IsDirty() const
{
    return m_page->IsDirty();
}

bool fBSFortschreibung::XX_Speichern()
{
    if (!m_rules || !m_page->DataToBapi())
        return false;
    {
        // The errors of the save reach the error window once it is over.
        shell::ErrorOperation operation;
        if (IsDirty() && !members::mayChange(members::RechtBSFortschreibung))
            return false;
        const pattern::ErrorScope judged(m_rules->context());
        clsHISTORY history;
        m_rules->Apply(&history);
        // A failed save keeps the dialog open with every rule as the user left it.
        if (judged.failed())
            return false;
    }
    m_readOnly = true;
    m_page->setReadOnly(true);
    done(Accepted);
    return true;
}

void fBSFortschreibung::XX_Schliessen()
{
    if (m_readOnly || !IsDirty()) {
        discard();
        return;
    }
    const int answer = shell::askToSaveChanges();
    if (answer == platform::vbYes)
        XX_Speichern();
    else if (answer == platform::vbNo)
        discard();
}

void fBSFortschreibung::discard()
{
    if (m_rules)
        members::dropUnsavedRows(*m_rules);
    done(Rejected);
}

} // namespace members::catalogues
