/*
 * Asks whether a new client's chart of accounts is based on a standard one or on that of an
 * existing client. Both lists come from the table MANDANTEN, split by number at 3000. DataToForm
 * fills them, the radio buttons decide which one takes input, and cmdOK_Click closes the dialog
 * only if the active list has an entry chosen. The caller gets the result as one text from
 * MyAuswahl().
 */
#include "fFIBUKontenrahmenAuswahl.h"

#include "ClientCommands.h"
#include "platform/PlainText.h"

#include "controls/basisTextbox.h"
#include "controls/InputField.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "forms/Layout.h"
#include "platform/MessageBoxes.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace accounting::window {

namespace {

// The chosen entry's client number; 0 when none is chosen.
int chosenNumber(const basisTextbox &field)
{
    const QComboBox *combo = field.comboBox();
    // An index of -1 means that no entry is selected. The number is taken from the entry's data
    // and not from the visible name.
    return combo && combo->currentIndex() >= 0 ? combo->currentData().toInt() : 0;
}

// The list shows the short name but carries NR as its key, so two clients with the same short name
// can still be told apart. The field settings must be complete before LoadDataForCombo(), which
// builds the list from them.
void prepareList(basisTextbox &field, const QString &sql)
{
    field.setTyp(1);
    field.setNotNull(true);
    field.setAuswahlSQL(sql);
    field.setAuswahlReturnField(QStringLiteral("KURZNAME"));
    field.setAuswahlDisplayFields(QStringLiteral("KURZNAME"));
    field.setAuswahlReturnKeyField(QStringLiteral("NR"));
    clsFIBUApplication *root = accountingRoot();
    field.LoadDataForCombo(root ? root->FIBU_DBLayer() : nullptr);
}

} // namespace

fFIBUKontenrahmenAuswahl::fFIBUKontenrahmenAuswahl(QWidget *parent)
    : QDialog(parent), m_optStandard(new QRadioButton(QStringLiteral("Standard"), this)),
      m_optMandant(new QRadioButton(QStringLiteral("Mandant"), this)),
      m_standard(controls::inputField(this, QStringLiteral("txtStandard"), QStringLiteral("Standard-Kontenrahmen"),
                                      controls::fmtChoice)),
      m_mandant(controls::inputField(this, QStringLiteral("txtMandant"), QStringLiteral("Mandanten-Auswahl"),
                                     controls::fmtChoice))
{
    setObjectName(QStringLiteral("fFIBUKontenrahmenAuswahl"));
    setWindowTitle(QStringLiteral("Kontenrahmen auswählen ..."));
    m_optStandard->setObjectName(QStringLiteral("optStandard"));
    m_optMandant->setObjectName(QStringLiteral("optMandant"));
    for (basisTextbox *field : {m_standard, m_mandant})
        field->setIndentation(3000);
    auto *description =
        new platform::PlainLabel(QStringLiteral("Sie können zwischen 2 Grundlagen für Ihren neuen Kontenrahmen "
                                                "wählen, entweder aus den Standardkontenrahmen oder vorhandenen "
                                                "Mandanten."),
                                 this);
    description->setObjectName(QStringLiteral("lblBeschriftung"));
    description->setWordWrap(true);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    forms::column(this, {description, forms::row({m_optStandard, forms::wide(m_standard)}),
                         forms::row({m_optMandant, forms::wide(m_mandant)}), forms::stretch,
                         forms::row({forms::stretch, ok})});
    resize(520, 220);
    // The two radio buttons exclude each other, so switching either one on also toggles this one,
    // and a single connection covers both directions.
    connect(m_optStandard, &QRadioButton::toggled, this, &fFIBUKontenrahmenAuswahl::optionChanged);
    connect(ok, &QPushButton::clicked, this, &fFIBUKontenrahmenAuswahl::cmdOK_Click);
    // Fills the lists without leaving out a client. A later call with the new client replaces
    // them.
    DataToForm(nullptr);
}

void fFIBUKontenrahmenAuswahl::DataToForm(const clsFIBUMANDANTENItem *newClient)
{
    m_optStandard->setChecked(true);
    // Called directly because setChecked() sends no signal when the button is already checked; the
    // two fields would then keep their old read-only state.
    optionChanged();
    // Number 2999 is offered here as a standard chart, while 3000 already belongs to the client
    // list below.
    prepareList(*m_standard, QStringLiteral("SELECT * FROM MANDANTEN WHERE NR < 3000 ORDER BY KURZNAME ASC"));
    // The new client is left out by its number, which no other client shares.
    prepareList(*m_mandant, newClient ? QStringLiteral("SELECT * FROM MANDANTEN WHERE NR >= 3000 AND NR <> %1 ORDER "
                                                       "BY KURZNAME ASC")
                                            .arg(newClient->NR())
                                      : QStringLiteral("SELECT * FROM MANDANTEN WHERE NR >= 3000 ORDER BY KURZNAME "
                                                       "ASC"));
}

bool fFIBUKontenrahmenAuswahl::HasChoices() const
{
    // One filled list is enough, even if it is not the one that is active at the moment.
    return m_standard->comboBox()->count() > 0 || m_mandant->comboBox()->count() > 0;
}

// Locks the list that is not active. An entry still selected there does no harm, as MyAuswahl()
// and cmdOK_Click() read only the active list.
void fFIBUKontenrahmenAuswahl::optionChanged()
{
    const bool standard = m_optStandard->isChecked();
    m_standard->setReadOnly(!standard);
    m_mandant->setReadOnly(standard);
}

// The text is the kind, a bar and the client number: the standard chart 4 gives "1|4" and the
// client 3005 gives "2|3005". Without a selection the number is 0, as in "1|0".
QString fFIBUKontenrahmenAuswahl::MyAuswahl() const
{
    const bool standard = m_optStandard->isChecked();
    return (standard ? QStringLiteral("1|") : QStringLiteral("2|")) +
           QString::number(chosenNumber(standard ? *m_standard : *m_mandant));
}

void fFIBUKontenrahmenAuswahl::cmdOK_Click()
{
    const bool standard = m_optStandard->isChecked();
    // Only the active list is tested. If nothing is selected there, the message names the missing
    // choice and the dialog stays open.
    if (chosenNumber(standard ? *m_standard : *m_mandant) <= 0) {
        platform::MsgBox(standard ? QStringLiteral("Sie müssen einen Standard-Kontenrahmen auswählen")
                                  : QStringLiteral("Sie müssen einen Mandanten-Kontenrahmen auswählen"),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    // Cleared before done(), so that the flag is already right when the caller continues after the
    // dialog.
    m_cancel = false;
    done(Accepted);
}

} // namespace accounting::window
