/*
 * Shows one user's cursor and comma options and ties the four controls to two properties of a
 * clsUSERItem. The constructor creates and names the controls, then hands the bindings table to
 * the binder and the binder to the form as its page. The user arrives later through setParentObj,
 * and ParentObj reads it back from the binder, so the dialog keeps no pointer of its own. Saving
 * and closing run through the inherited XX_Speichern and XX_Schliessen.
 */
#include "admin/fMeineEinstellungen.h"

#include "controls/basisCheckbox.h"
#include "controls/DialogButtons.h"
#include "tavoro/core/clsUSERItem.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using forms::Format;

// The stored codes of FELDSELEKTIONSART are those of the text fields' TEXTBOXSEL; a code the dialog does not know
// selects no option, and saving without a choice keeps it. Only the commercial comma counts as an unsaved change.
const forms::Binding bindings[] = {
    {.control = "chkKomma", .property = clsUSERItem::Prop::KZKAUFMAENNISCHESKOMMA, .format = Format::Bool},
    {.control = "optLinks",
     .property = clsUSERItem::Prop::FELDSELEKTIONSART,
     .format = Format::Option,
     .flags = forms::NotInDirtyTest,
     .option = 1},
    {.control = "optRechts",
     .property = clsUSERItem::Prop::FELDSELEKTIONSART,
     .format = Format::Option,
     .flags = forms::NotInDirtyTest,
     .option = 0},
    {.control = "optMarkiert",
     .property = clsUSERItem::Prop::FELDSELEKTIONSART,
     .format = Format::Option,
     .flags = forms::NotInDirtyTest,
     .option = 2},
};

} // namespace

fMeineEinstellungen::fMeineEinstellungen(QWidget *parent)
    : EditDialog(QStringLiteral("fMeineEinstellungen"), parent), m_binder(*this, objectName())
{
    setWindowTitle(QStringLiteral("Meine Einstellungen"));
    auto *tab = new QTabWidget(this);
    tab->setObjectName(QStringLiteral("C1Tab"));
    auto *page = new QWidget(tab);
    tab->addTab(page, QStringLiteral("Einstellungen"));

    auto *cursorFrame = new QGroupBox(QStringLiteral("Cursorposition bei Textfeldern"), page);
    auto *cursorLayout = new QVBoxLayout(cursorFrame);
    // The group is exclusive, so checking one option unchecks the other two. It still allows none
    // to be checked at first, which an unknown stored code needs.
    auto *cursorGroup = new QButtonGroup(this);
    // Each row holds the address of a member pointer, so the loop can fill the member its getter
    // returns: the first turn sets m_optLinks to a button named "optLinks". The names must stay
    // equal to the control names in the bindings table.
    const std::tuple<QRadioButton **, const char *, const char *> options[] = {
        {&m_optLinks, "optLinks", "Linksbündig"},
        {&m_optRechts, "optRechts", "Rechtsbündig"},
        {&m_optMarkiert, "optMarkiert", "Markiert"}};
    // The order of the rows is the order on screen. Captions are decoded as UTF-8 because of their
    // umlauts; the plain ASCII names need no such care.
    for (const auto &[member, name, caption] : options) {
        *member = new QRadioButton(QString::fromUtf8(caption), cursorFrame);
        (*member)->setObjectName(QLatin1String(name));
        cursorGroup->addButton(*member);
        cursorLayout->addWidget(*member);
    }

    auto *accountingFrame = new QGroupBox(QStringLiteral("Finanzbuchhaltung"), page);
    m_chkKomma = new basisCheckbox(accountingFrame);
    m_chkKomma->setObjectName(QStringLiteral("chkKomma"));
    m_chkKomma->setCaption(QStringLiteral("Kaufmännisches Komma"));
    m_chkKomma->setIndentation(2500);
    (new QVBoxLayout(accountingFrame))->addWidget(m_chkKomma);

    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(cursorFrame);
    pageLayout->addWidget(accountingFrame);
    // Takes up the spare height, so that both frames stay at the top of the page.
    pageLayout->addStretch(1);

    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    m_cmdSpeichern = buttons.ok;
    m_cmdAbbrechen = buttons.cancel;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tab, 1);
    layout->addLayout(buttons.row);
    resize(360, 300);

    // Bound only here, after all four controls exist under the names the table refers to.
    m_binder.bind(bindings);
    m_binder.setItem(nullptr);
    form().addPage(m_binder);
    connect(buttons.ok, &QPushButton::clicked, this, &fMeineEinstellungen::XX_Speichern);
    // "Abbrechen" asks before it throws a changed comma away.
    connect(buttons.cancel, &QPushButton::clicked, this, &fMeineEinstellungen::XX_Schliessen);
}

std::shared_ptr<clsUSERItem> fMeineEinstellungen::ParentObj() const
{
    return m_binder.itemAs<clsUSERItem>();
}

// The binder and the form must hold the same user; giving it to only one of them would leave the
// other on the previous item.
void fMeineEinstellungen::setParentObj(const std::shared_ptr<clsUSERItem> &user)
{
    m_binder.setItem(user);
    form().setItem(user);
}
