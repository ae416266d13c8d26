/*
 * Edits number and name of one catalogue entry and adapts its title and locks to the entry's kind.
 * The constructor makes the fields from a table, binds them to the item's properties and registers
 * them with the edit form, which saves under the master-data right. setParentObj then supplies the
 * entry to binder and form. Contribution kinds stay locked, which both setParentObj and
 * setReadOnly enforce through lockContributionKind.
 */
#include "members/catalogues/fSTAMM2Details.h"

#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "forms/FieldTable.h"
#include "forms/Layout.h"
#include "members/MemberFields.h"
#include "members/MemberRights.h"
#include "tavoro/masterdata/clsSTAMM2Item.h"

#include <QLabel>

namespace members::catalogues {

namespace {

// The control names must match the object names of the fields, as the table refers to the boxes by
// text alone. A misspelt name is not noticed by the compiler.
const forms::Binding fSTAMM2DetailsBindings[] = {
    {.control = "txtNR",
     .property = clsSTAMM2Item::Prop::NR,
     .format = forms::Format::Integer,
     .flags = forms::Required},
    {.control = "txtNAME", .property = clsSTAMM2Item::Prop::NAME, .flags = forms::Required},
};

const forms::FieldRow<fSTAMM2Details::Fields> fSTAMM2DetailsFields[] = {
    {FIELD(fSTAMM2Details, txtNR), {"Nr", 4, 1}},
    {FIELD(fSTAMM2Details, txtNAME), {"Name", 50}},
};

// Pairs a kind's code with the noun that starts the window title.
struct fSTAMM2DetailsCaption
{
    const char *art;
    const char *name;
};

const fSTAMM2DetailsCaption fSTAMM2DetailsCaptions[] = {
    {"eh", "Ehrung"},   {"titel", "Titel"},   {"anrede", "Anrede"},        {"ba", "Beitragsart"},
    {"fu", "Funktion"}, {"wo", "Wohngebiet"}, {"km", "Kommunikationsart"}, {"me", "Merkmal"},
};

bool fSTAMM2DetailsIsContributionKind(const clsSTAMM2Item *entry)
{
    // No entry counts as not being a contribution kind, so the lock can be asked for before
    // setParentObj. Case is ignored: "ba" and "BA" both match.
    return entry && entry->ART().compare(QLatin1String("BA"), Qt::CaseInsensitive) == 0;
}

} // namespace

fSTAMM2Details::fSTAMM2Details(QWidget *parent)
    : EditDialog(QStringLiteral("fSTAMM2Details"), parent), m_binder(*this, QStringLiteral("bapiSTAMM2Details"))
{
    setWindowTitle(QStringLiteral("Stammdaten"));
    forms::makeFields(m_fields, fSTAMM2DetailsFields, [this](const char *name, const forms::FieldLook &look) {
        return members::newField(this, name, look.caption, look.input, look.maxLength);
    });
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Speichern"), QStringLiteral("cmdSpeichern"));
    forms::column(this, {QStringLiteral("Hier pflegen Sie die Stammdatendetails"), m_fields.txtNR, m_fields.txtNAME,
                         forms::stretch, buttons.row});
    resize(420, 170);

    // The binding comes after makeFields, because the table names boxes that must exist by then.
    m_binder.bind(fSTAMM2DetailsBindings);
    form().addPage(m_binder);
    form().setRight(members::RechtStammdaten);
    connect(buttons.ok, &QPushButton::clicked, this, &fSTAMM2Details::XX_Speichern);
    // "Abbrechen" never asks: what was typed is given back and the dialog closes.
    connect(buttons.cancel, &QPushButton::clicked, this, &fSTAMM2Details::XX_Abbrechen);
}

QString fSTAMM2Details::captionFor(const QString &art, bool isNew)
{
    // The code is compared without regard to case: "EH" for a new entry gives "Ehrung neu
    // anlegen", for an existing one "Ehrung bearbeiten". A code not in the table gives plain
    // "Stammdaten", new or not.
    for (const fSTAMM2DetailsCaption &entry : fSTAMM2DetailsCaptions)
        if (art.compare(QLatin1String(entry.art), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(entry.name) +
                   (isNew ? QStringLiteral(" neu anlegen") : QStringLiteral(" bearbeiten"));
    return QStringLiteral("Stammdaten");
}

void fSTAMM2Details::setParentObj(const std::shared_ptr<clsSTAMM2Item> &entry)
{
    m_entry = entry;
    m_binder.setItem(entry);
    form().setItem(entry);
    // Without an entry the title stays as it was.
    if (entry)
        setWindowTitle(captionFor(entry->ART(), entry->Status() == pattern::StatusNew));
    lockContributionKind();
}

void fSTAMM2Details::setReadOnly(bool value)
{
    EditDialog::setReadOnly(value);
    // The base class sets the state for the whole dialog, so a call with false could open the
    // locked boxes. The lock therefore has to follow it.
    lockContributionKind();
}

void fSTAMM2Details::lockContributionKind()
{
    // The kinds of contribution are fixed by the program: number and name stay.
    if (fSTAMM2DetailsIsContributionKind(m_entry.get())) {
        // This step just locks and never opens a box; for other kinds the state set by setReadOnly
        // stands.
        for (basisTextbox *box : {m_fields.txtNR, m_fields.txtNAME})
            box->setReadOnly(true);
    }
}

} // namespace members::catalogues
