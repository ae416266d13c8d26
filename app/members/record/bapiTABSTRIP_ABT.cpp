/*
 * Keeps one collection of memberships and one position in it, and passes both to the four
 * sub-pages, so they cannot show different memberships. A position counts from 1, and 0 stands for
 * no membership. The toolbar and the department menu lead to XX_AddNew and XX_Delete, which change
 * the collection, renumber it when a row goes, move the position and rebuild the menu. Before a
 * new membership takes the place of the one shown, the sub-pages hand over what was typed. Signals
 * from the "Abt" page start the carrying over of the main club's exit date.
 */
#include "members/record/bapiTABSTRIP_ABT.h"

#include "dblayer/clsDbLayer.h"
#include "forms/Layout.h"
#include "members/catalogues/CatalogueWindow.h"
#include "members/MemberRights.h"
#include "members/MemberRows.h"
#include "members/PageToolbar.h"
#include "members/record/bapiABT.h"
#include "members/record/bapiAD.h"
#include "members/record/bapiBSGrid.h"
#include "members/record/bapiFREI.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "shell/ErrorSink.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/members/clsABTEILUNGEN.h"

#include <QMenu>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace members::record {

namespace {

const QString bapiTABSTRIP_ABTReadOnly =
    QStringLiteral("Sie sind im Lesemodus, bitte wechseln Sie erst in den Bearbeitungsmodus.");
// Read by the same rule as the department keys: "A7" gives department 7, while "A-1" gives -1,
// which no listed department is expected to have.
const QString bapiTABSTRIP_ABTMaintain = QStringLiteral("A-1");

// The second button, No, is the default, so pressing Enter without reading leaves the data
// unchanged.
bool bapiTABSTRIP_ABTAsk(const QString &question)
{
    return platform::MsgBox(question, platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                            QStringLiteral("Frage")) == platform::vbYes;
}

} // namespace

bapiTABSTRIP_ABT::bapiTABSTRIP_ABT(QWidget *parent) : RecordPage(parent)
{
    setObjectName(QStringLiteral("bapiTABSTRIP_ABT"));
    m_toolbar = members::pageToolbar(
        this, {{"NEW", "Hinzufügen", "Hinzufügen einer Abteilung"}, {"DEL", "Löschen", "Löschen der Abteilung"}},
        [this](const QString &key) { Toolbar_ButtonClick(key); });
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("mnuAbteilungen"));
    QToolButton *add = members::toolbarButton(m_toolbar, QStringLiteral("NEW"));
    add->setMenu(m_menu);
    // Splits the button: its arrow opens the department menu, while a click on the button itself
    // runs the toolbar action, which explains where to choose.
    add->setPopupMode(QToolButton::MenuButtonPopup);
    m_tab = new QTabWidget(this);
    m_tab->setObjectName(QStringLiteral("C1Tab"));
    m_abt = new bapiABT(m_tab);
    m_frei = new bapiFREI(m_tab);
    m_bs = new bapiBSGrid(m_tab);
    m_ad = new bapiAD(m_tab);
    m_tab->addTab(m_abt, QStringLiteral("Abt"));
    m_tab->addTab(m_frei, QStringLiteral("Frei"));
    m_tab->addTab(m_bs, QStringLiteral("BS"));
    m_tab->addTab(m_ad, QStringLiteral("AD"));
    forms::column(this, {m_toolbar, forms::wide(m_tab)});
    for (MembershipPage *page : pages()) {
        // A sub-page that receives the focus brings its own tab to the front, so a field reached
        // from elsewhere is not left hidden behind another tab.
        connect(page, &forms::RecordPage::PageFocused, this, [this, page] { m_tab->setCurrentWidget(page); });
        connect(page, &forms::RecordPage::RowsChanged, this, &forms::RecordPage::RowsChanged);
    }
    connect(m_abt, &bapiABT::IstAusgetreten, this, &bapiTABSTRIP_ABT::mainClubLeft);
    connect(m_abt, &bapiABT::IstNichtAusgetreten, this, &bapiTABSTRIP_ABT::mainClubBack);
}

std::array<MembershipPage *, 4> bapiTABSTRIP_ABT::pages() const
{
    return {m_abt, m_frei, m_bs, m_ad};
}

void bapiTABSTRIP_ABT::setParentObj(const std::shared_ptr<QObject> &object)
{
    m_memberships = std::dynamic_pointer_cast<clsABTEILUNGEN>(object);
    if (!m_memberships) {
        for (MembershipPage *page : {static_cast<MembershipPage *>(m_abt), static_cast<MembershipPage *>(m_frei),
                                     static_cast<MembershipPage *>(m_bs)})
            page->setParentObj(nullptr);
        return;
    }
    // With position 3 and a new member who has five memberships, the third is shown. If he has
    // only two, the position goes back to 0 and XX_DataToForm makes it 1.
    if (m_pos > m_memberships->CountAll())
        m_pos = 0;
    XX_DataToForm();
}

// Hands the collection to each sub-page before the position, because the position only has meaning
// within that collection. The menu is rebuilt afterwards, as it depends on which departments the
// member has. Needs a collection to be set.
void bapiTABSTRIP_ABT::XX_DataToForm()
{
    if (m_pos == 0 && m_memberships->CountAll() > 0)
        m_pos = 1;
    for (MembershipPage *page : pages()) {
        page->setParentObj(m_memberships);
        page->setPos(m_pos);
    }
    XX_LoadButtonMenu();
}

void bapiTABSTRIP_ABT::setPos(qint32 value)
{
    // Without a collection the count is 0, so there is no position to move to. Neither the
    // collection nor the menu is touched here.
    m_pos = clampedPosition(value, m_memberships ? m_memberships->CountAll() : 0);
    for (MembershipPage *page : {static_cast<MembershipPage *>(m_abt), static_cast<MembershipPage *>(m_bs),
                                 static_cast<MembershipPage *>(m_frei), static_cast<MembershipPage *>(m_ad)})
        page->setPos(m_pos);
}

// The toolbar stays as it is; its handlers look at m_readOnly and answer with a notice while the
// tab is locked.
void bapiTABSTRIP_ABT::setReadOnly(bool value)
{
    m_readOnly = value;
    for (MembershipPage *page : pages())
        page->setReadOnly(value);
}

// Stops at the first sub-page that refuses a value. Pages before it have already handed over
// theirs, so a false result does not mean that nothing was taken.
bool bapiTABSTRIP_ABT::DataToBapi()
{
    for (MembershipPage *page : pages()) {
        if (!page->DataToBapi())
            return false;
    }
    return true;
}

bool bapiTABSTRIP_ABT::IsDirty() const
{
    return m_abt->IsDirty() || m_frei->IsDirty() || m_bs->IsDirty();
}

void bapiTABSTRIP_ABT::UpdateHeader()
{
    for (MembershipPage *page : {static_cast<MembershipPage *>(m_abt), static_cast<MembershipPage *>(m_frei),
                                 static_cast<MembershipPage *>(m_bs)})
        page->UpdateHeader();
}

// Answers only for "aktiv", in upper or lower case, and returns false for other names. The tab is
// brought forward before the field is asked for.
bool bapiTABSTRIP_ABT::GoToField(const QString &field)
{
    if (field.toLower() != QLatin1String("aktiv"))
        return false;
    m_tab->setCurrentWidget(m_abt);
    return m_abt->GoToField(field);
}

void bapiTABSTRIP_ABT::XX_LoadButtonMenu()
{
    // The menu is rebuilt many times over the life of the tab, so the old entries go first;
    // otherwise they would pile up.
    m_menu->clear();
    // The departments the member is not in yet, by number.
    QString sql = QStringLiteral("SELECT NAME, NR FROM STAMM1 WHERE ART='A'");
    QVariantList numbers;
    // The exclusion is added only when there are memberships, because an empty NOT IN list is not
    // valid SQL. Departments 0, 4 and 7 give "NOT IN (?,?,?)" with three bound values, so marks
    // and values must stay equal in number.
    if (m_memberships && m_memberships->CountAll() > 0) {
        QStringList marks;
        for (const auto &each : m_memberships->items()) {
            numbers.append(static_cast<const clsABTEILUNGENItem &>(*each).NR_ABTEILUNG());
            marks.append(QStringLiteral("?"));
        }
        sql += QStringLiteral(" AND NR NOT IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    sql += QStringLiteral(" ORDER BY NR ASC");
    // Without a database layer or a result, the menu still gets its last entry for maintaining
    // departments.
    if (clsDbLayer *layer = basAllgemein::DBLayer()) {
        const DBRecordsetPtr rows =
            layer->OpenRecordset(sql, numbers, objectName(), QStringLiteral("XX_LoadButtonMenu"));
        for (; rows && !rows->Eof(); rows->MoveNext()) {
            const qint32 number = qint32(rows->FieldValue(QStringLiteral("NR")).toDouble());
            // The number is padded to four digits, so department 7 begins with "(0007)". The
            // object name set below carries it unpadded as "A7", and that is what ButtonMenuClick
            // reads.
            QAction *entry = m_menu->addAction(QStringLiteral("(%1) %2")
                                                   .arg(number, 4, 10, QLatin1Char('0'))
                                                   .arg(rows->FieldValue(QStringLiteral("NAME")).toString()));
            entry->setObjectName(QStringLiteral("A%1").arg(number));
        }
    }
    QAction *maintain = m_menu->addAction(QStringLiteral("Abteilungen anlegen/bearbeiten"));
    maintain->setObjectName(bapiTABSTRIP_ABTMaintain);
    // Runs after the maintenance entry was added, so that entry is connected too. The key is
    // copied into the handler.
    for (QAction *entry : m_menu->actions()) {
        const QString key = entry->objectName();
        connect(entry, &QAction::triggered, this, [this, key] { ButtonMenuClick(key); });
    }
}

void bapiTABSTRIP_ABT::Toolbar_ButtonClick(const QString &key)
{
    if (m_readOnly) {
        platform::MsgBox(bapiTABSTRIP_ABTReadOnly, platform::vbInformation, platform::noticeTitle);
        return;
    }
    // Adding needs a department, which the button alone does not give, so it only points to the
    // menu.
    if (key == QLatin1String("new"))
        platform::MsgBox(QStringLiteral("Bitte wählen Sie rechts aus der Auswahlliste eine Abteilung aus, die Sie "
                                        "hinzufügen möchten."),
                         platform::vbInformation, platform::noticeTitle);
    else if (key == QLatin1String("del"))
        XX_Delete();
}

void bapiTABSTRIP_ABT::ButtonMenuClick(const QString &key)
{
    if (m_readOnly) {
        platform::MsgBox(bapiTABSTRIP_ABTReadOnly, platform::vbInformation, platform::noticeTitle);
        return;
    }
    const qint32 department = key.mid(1).toInt();
    // Department 0 is the main club and can be added like the others, so only a negative number
    // means maintenance. The menu is reloaded after the catalogue window, since departments may
    // have been created or renamed there.
    if (department < 0) {
        members::catalogues::showCatalogueWindow(members::catalogues::TypAbteilungen, this);
        XX_LoadButtonMenu();
        return;
    }
    XX_AddNew(department);
}

// Adds a membership in a fixed order: right, typed values, new row with its defaults, position,
// and then the write if the member is already stored. A refusal in the first two steps leaves the
// collection as it was.
void bapiTABSTRIP_ABT::XX_AddNew(qint32 department)
{
    if (!m_memberships)
        return;
    const bool stored = memberIsStored(*m_memberships);
    // Written at once, the membership is a change of the member.
    if (stored && !members::mayChange(members::RechtAdresseAendern))
        return;
    // What was typed for the membership shown goes into it before the new one takes its place: the record's save
    // writes it. A value refused there keeps that membership shown.
    if (!DataToBapi())
        return;
    // Kept for the way back: if the write is refused, the tab returns to the membership shown
    // before.
    const qint32 shownBefore = m_pos;
    const auto membership = m_memberships->Add(pattern::StatusNew);
    if (!membership)
        return;
    membership->setNR_ABTEILUNG(department);
    membership->setART(QStringLiteral("A"));
    const QDate today = platform::now().date();
    // Entry is set to the first of the current month at midnight, so adding on 17 March gives 1
    // March.
    membership->setEINTRITT(QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)));
    // A status the new row already has is kept.
    if (membership->AKTIV().isEmpty())
        membership->setAKTIV(QStringLiteral("A"));
    setPos(membership->ColIndex());
    // A member not saved yet has no key to write the membership under: his save writes it after his own row.
    if (stored) {
        {
            // What refuses the row is shown when the write is over, before the record acts on it.
            const shell::ErrorOperation operation;
            // Apply's result is read from the row: while its status is still new, it was not
            // stored.
            membership->Apply();
        }
        // Refused because another user deleted the member (the record leaves him) or the department (the menu
        // offers it no more): the row that was not stored goes.
        if (membership->Status() == pattern::StatusNew) {
            // The row is removed first and the rest renumbered, because setPos relies on positions
            // without a gap. The menu is rebuilt so that it matches the departments that are left.
            m_memberships->Remove(membership->ColIndex());
            m_memberships->RefreshColIndex();
            setPos(shownBefore);
            XX_LoadButtonMenu();
            Q_EMIT RowsChanged();
            return;
        }
    }
    // Reached by a stored membership and by one that waits for the member's own save, so listeners
    // cannot take this signal as proof of a write.
    Q_EMIT AddNew(m_pos);
    Q_EMIT DataChanged();
    XX_LoadButtonMenu();
    m_tab->setCurrentWidget(m_abt);
    m_abt->SetFocus();
}

void bapiTABSTRIP_ABT::XX_Delete()
{
    // Position 0, a position beyond the end and a missing collection all give no membership, and
    // then nothing is asked or deleted.
    const auto membership =
        m_memberships && m_pos >= 1 && m_pos <= m_memberships->CountAll() ? m_memberships->Item(m_pos) : nullptr;
    if (!membership)
        return;
    // Checked before the question, so the user does not confirm something that is then refused.
    if (membership->NR_ABTEILUNG() == 0) {
        platform::MsgBox(QStringLiteral("Der Hauptverein kann nicht gelöscht werden."), platform::vbInformation,
                         platform::noticeTitle);
        return;
    }
    if (!bapiTABSTRIP_ABTAsk(QStringLiteral("Sind Sie sicher, dass Sie die aktuelle Zuordnung zu dieser Abteilung "
                                            "löschen möchten?")))
        return;
    // The row leaves the collection only after the deletion went through; if it did not, the
    // collection and the display stay as they were.
    if (!members::deleteAtOnce(*membership, members::RechtAdresseAendern))
        return;
    m_memberships->Remove(m_pos);
    m_memberships->RefreshColIndex();
    // Zero makes XX_DataToForm choose the first membership left. After deleting the third of
    // three, the first is shown; after deleting the only one, the position stays 0.
    m_pos = 0;
    XX_DataToForm();
    Q_EMIT DataChanged();
    Q_EMIT RowsChanged();
}

// Reacts only to department 0, so leaving a single department has no effect on the others. On Yes,
// each membership gets this exit date, and one that had ended earlier with its own date is
// overwritten too.
void bapiTABSTRIP_ABT::mainClubLeft(qint32 department, const QDateTime &exit)
{
    if (department != 0 || !m_memberships)
        return;
    if (!bapiTABSTRIP_ABTAsk(QStringLiteral("Sie haben das Austrittsdatum vom Hauptverein geändert. Sollen auch alle "
                                            "anderen Abteilungen darauf angepasst werden?")))
        return;
    for (const auto &each : m_memberships->items())
        static_cast<clsABTEILUNGENItem &>(*each).setAUSTRITT(exit);
}

// The way back from mainClubLeft, but narrower: only exits equal to the main club's former one are
// cleared. If that was 31 December, a department left on 31 December is open again, while one left
// on 30 June keeps its date.
void bapiTABSTRIP_ABT::mainClubBack(qint32 department, const QDateTime &exitBefore)
{
    if (department != 0 || !m_memberships)
        return;
    if (!bapiTABSTRIP_ABTAsk(
            QStringLiteral("Sie haben das Austrittsdatum vom Hauptverein geleert. Sollen alle "
                           "anderen Abteilungen mit gleichem Austrittsdatum darauf angepasst werden?")))
        return;
    for (const auto &each : m_memberships->items()) {
        auto &membership = static_cast<clsABTEILUNGENItem &>(*each);
        // Compares date and time together, so the same day with another time does not count as
        // equal.
        if (membership.AUSTRITT() == exitBefore)
            membership.setAUSTRITT(QDateTime());
    }
}

} // namespace members::record
