/*
 * Keeps the list of members picked by hand for a selection. A search starts in prepareSearch,
 * which sets the statement and its bound value before the pick list opens; the chosen key comes
 * back through ItemSelected to addPick. Adding and removing both change m_picks and then rebuild
 * the list through XX_DataToForm, so the list is just a view and the collection holds the state.
 */
#include "selection/bapiSEL_MANUELL.h"

#include "controls/basisTextbox.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "platform/MessageBoxes.h"
#include "selection/DropOrMark.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/selection/clsSELEKTIONEN_MANUELL.h"

#include <QListWidget>
#include <QPushButton>

namespace selectionscreens {

namespace {

// Ends in WHERE, so a condition must follow. ADR_INR has to stay among the columns, as it is the
// key field the search box returns.
const QString picksSearchColumns =
    QStringLiteral("SELECT ADRESSEN.VORNAME, ADRESSEN.NAME1, ADRESSEN.STRASSE, ADRESSEN.LAND, ADRESSEN.PLZ, "
                   "ADRESSEN.ORT, ADRESSEN.ADR_INR FROM ADRESSEN WHERE ");

} // namespace

bapiSEL_MANUELL::bapiSEL_MANUELL(QWidget *parent) : RecordPage(parent)
{
    setObjectName(QStringLiteral("bapiSEL_MANUELL"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstAdressen"));
    m_search = controls::inputField(this, QStringLiteral("txtFAM_NR"), QStringLiteral("Suchbegriff"));
    m_search->setMaxLength(30);
    m_search->setButtonCaption(QStringLiteral("Wählen"));
    m_search->setButtonPicture(3);
    m_search->setAuswahlReturnField(QStringLiteral("ADRESSEN.NAME1"));
    m_search->setAuswahlReturnKeyField(QStringLiteral("ADR_INR"));
    m_search->setAuswahlDisplayFields(QStringLiteral("ADRESSEN.VORNAME;Vorname|ADRESSEN.Name1;Nachname|ADRESSEN."
                                                     "STRASSE;Strasse|ADRESSEN.Land;Land|ADRESSEN.PLZ;PLZ|ADRESSEN.ORT;"
                                                     "Ort"));
    m_cmdRemove = new QPushButton(QStringLiteral("Mitglied entfernen"), this);
    m_cmdRemove->setObjectName(QStringLiteral("cmdMitgliedLoeschen"));
    forms::column(this, {"Gewählte Mitglieder", forms::wide(m_list), forms::row({forms::wide(m_search), m_cmdRemove})});

    connect(m_search, &basisTextbox::BeforeButtonClick, this,
            [this](clsDbLayer *&, bool &cancel) { cancel = !prepareSearch(); });
    // The key goes to addPick, so the box's default handling is switched off. A key that is no
    // number converts to 0, which addPick ignores.
    connect(m_search, &basisTextbox::ItemSelected, this, [this](const QVariant &item, bool &useDefault) {
        useDefault = false;
        addPick(item.toInt());
    });
    connect(m_cmdRemove, &QPushButton::clicked, this, &bapiSEL_MANUELL::cmdMitgliedLoeschen);
}

// Null or an object of another type leaves m_picks empty, and the list is then just cleared.
void bapiSEL_MANUELL::setParentObj(const std::shared_ptr<QObject> &object)
{
    m_picks = std::dynamic_pointer_cast<clsSELEKTIONEN_MANUELL>(object);
    m_search->setText(QString());
    XX_DataToForm();
}

void bapiSEL_MANUELL::setReadOnly(bool value)
{
    m_list->setEnabled(!value);
    m_cmdRemove->setEnabled(!value);
    m_search->setReadOnly(value);
}

void bapiSEL_MANUELL::XX_DataToForm()
{
    m_list->clear();
    if (!m_picks)
        return;
    for (int i = 1; i <= m_picks->CountAll(); ++i) {
        const auto pick = m_picks->Item(i);
        if (pick->Status() == pattern::StatusDeleted)
            continue;
        const auto address = pick->Adresse();
        // Surname and first name go in with one arg call, so a percent sign and digit inside the
        // surname are not taken for a place marker.
        const QString text =
            address ? QStringLiteral("[%1] %2 %3").arg(address->MITGL_NR()).arg(address->NAME1(), address->VORNAME())
                    : QStringLiteral("[?] (Adresse %1 nicht gefunden)").arg(pick->ID_ADRESSE());
        auto *line = new QListWidgetItem(text, m_list);
        // The collection position is stored because list rows differ from it once a deleted pick
        // is skipped: with the second of three deleted, rows 0 and 1 carry 1 and 3.
        line->setData(Qt::UserRole, pick->ColIndex());
    }
}

// Decides by the text what is searched: "1234" converts as a whole and looks for that member
// number, while "12a" does not and looks for surnames beginning with it. A false result cancels
// the button click.
bool bapiSEL_MANUELL::prepareSearch()
{
    const QString text = m_search->Text().trimmed();
    if (text.isEmpty()) {
        platform::MsgBox(QStringLiteral("Bitte geben Sie einen Suchbegriff ein."), platform::vbInformation,
                         QStringLiteral("Hinweis"));
        m_search->setFocus();
        return false;
    }
    bool numeric = false;
    const qlonglong number = text.toLongLong(&numeric);
    // The search text is bound, never written into the statement.
    if (numeric) {
        m_search->setAuswahlSQL(picksSearchColumns + QStringLiteral("(MITGL_NR = ?) ORDER BY NAME1 ASC"));
        m_search->setAuswahlValues(QVariantList{QVariant(number)});
    } else {
        clsApplication *application = basAllgemein::currentApplication();
        const QString wildcard = application ? application->Asterix() : QStringLiteral("*");
        m_search->setAuswahlSQL(picksSearchColumns + QStringLiteral("(NAME1 LIKE ?) ORDER BY NAME1 ASC"));
        m_search->setAuswahlValues(QVariantList{QVariant(text + wildcard)});
    }
    return true;
}

void bapiSEL_MANUELL::addPick(qint32 adrInr)
{
    if (!m_picks || adrInr <= 0)
        return;
    m_picks->Add(pattern::StatusNew)->setID_ADRESSE(adrInr);
    XX_DataToForm();
    m_search->setText(QString());
}

// Removal needs a Yes, and No is the default button. The pick is found by the position stored in
// its line, and the rebuild afterwards gives the remaining lines their current positions.
void bapiSEL_MANUELL::cmdMitgliedLoeschen()
{
    QListWidgetItem *line = m_list->currentItem();
    if (!line || !m_picks)
        return;
    if (platform::MsgBox(QStringLiteral("Möchten Sie die aktuelle Zuweisung entfernen?"),
                         platform::vbYesNo | platform::vbQuestion | platform::vbDefaultButton2,
                         QStringLiteral("Hinweis")) != platform::vbYes)
        return;
    const auto pick = m_picks->Item(line->data(Qt::UserRole).toInt());
    dropOrMark(*m_picks, *pick);
    XX_DataToForm();
}

} // namespace selectionscreens
