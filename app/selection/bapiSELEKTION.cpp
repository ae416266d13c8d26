/*
 * Translates between four radio options with their fields and the kind and criteria the hosts work
 * with. applyOption is the central step: it checks one option, unlocks the fields belonging to it
 * and empties the others. SetData fills the public members and passes them to the controls through
 * XX_DataToForm, whereas the user's changes reach the members only when DataToBapi is called. A
 * field's text is the name shown and its Caption2 the key that becomes a criterion.
 * setKZNurAbteilung narrows the form to a single department or dues key.
 */
#include "selection/bapiSELEKTION.h"

#include "controls/basisTextbox.h"
#include "controls/InputField.h"
#include "forms/Layout.h"

#include <QGroupBox>
#include <QRadioButton>

namespace selectionscreens {

namespace {

// Builds a choice field over the STAMM1 entries of one ART; the constructor passes 'A' for
// departments and 'B' for dues keys. NAME is returned as the text and NR as the key.
basisTextbox *catalogueRangeField(QWidget *parent, const char *name, const char *caption, char art)
{
    basisTextbox *field =
        controls::inputField(parent, QLatin1String(name), QString::fromUtf8(caption), controls::fmtChoice);
    field->setIndentation(1400);
    field->setButtonCaption(QString::fromUtf8("Wählen"));
    field->setAuswahlSQL(
        QStringLiteral("Select NR, NAME from STAMM1 WHERE ART=\"%1\" ORDER BY NAME ASC").arg(QLatin1Char(art)));
    field->setAuswahlReturnField(QStringLiteral("NAME"));
    field->setAuswahlReturnKeyField(QStringLiteral("NR"));
    field->setAuswahlDisplayFields(QStringLiteral("NR;Nummer|NAME;Name"));
    return field;
}

// The key of a range field, "-1" while it shows no text.
QString rangeCriterion(const basisTextbox &field)
{
    // The text decides: a key left in Caption2 without a text is ignored.
    return field.Text().isEmpty() ? QStringLiteral("-1") : field.Caption2();
}

} // namespace

bapiSELEKTION::bapiSELEKTION(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bapiSELEKTION"));
    const auto option = [this](const char *name, const char *caption) {
        auto *button = new QRadioButton(QString::fromUtf8(caption), this);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    m_optAlle = option("optAlleMitglieder", "Alle Mitglieder");
    m_optSelektion = option("optSelektion", "Selektion");
    m_optAbteilung = option("optAbteilung", "Nach Abteilung");
    m_optBS = option("optBS", "Nach Beitragsschlüssel");
    m_abtVon = catalogueRangeField(this, "txtAbteilungVon", "Abteilung von", 'A');
    m_abtBis = catalogueRangeField(this, "txtAbteilungBis", "Abteilung bis", 'A');
    m_bsVon = catalogueRangeField(this, "txtBSVon", "BS von", 'B');
    m_bsBis = catalogueRangeField(this, "txtBSBis", "BS bis", 'B');
    m_selektion = controls::inputField(this, QStringLiteral("txtSelektion"), QString(), controls::fmtChoice);
    m_selektion->setIndentation(50);
    m_selektion->setButtonCaption(QString::fromUtf8("Wählen"));
    QGroupBox *frame =
        forms::group(QStringLiteral("Datenauswahl"), {m_optAlle, forms::row({m_optSelektion, forms::wide(m_selektion)}),
                                                      m_optAbteilung, m_abtVon, m_abtBis, m_optBS, m_bsVon, m_bsBis});
    frame->setObjectName(QStringLiteral("fraSelektion"));
    forms::column(this, {frame});
    for (basisTextbox *field : {m_abtVon, m_abtBis, m_bsVon, m_bsBis, m_selektion})
        field->setButtonAutoEnable(true);
    // clicked fires for the user's click but not for setChecked, so applyOption can check the
    // button itself without being called again.
    connect(m_optAlle, &QRadioButton::clicked, this, [this] { applyOption(AllMembers); });
    connect(m_optSelektion, &QRadioButton::clicked, this, [this] { applyOption(StoredSelection); });
    connect(m_optAbteilung, &QRadioButton::clicked, this, [this] { applyOption(DepartmentRange); });
    connect(m_optBS, &QRadioButton::clicked, this, [this] { applyOption(DuesKeyRange); });
    connect(m_selektion, &basisTextbox::ButtonClick, this, &bapiSELEKTION::txtSelektion_ButtonClick);
    // Comes last because it needs all the fields. With the default kind it checks "Alle
    // Mitglieder" and locks the range fields and the selection field.
    XX_DataToForm();
}

// Text and key are reset together; emptying only the text would leave the old key in Caption2.
void bapiSELEKTION::emptyField(basisTextbox &field)
{
    field.setText(QString());
    field.setCaption2(QStringLiteral("-1"));
}

// A kind other than the first three is treated as the dues key range. Changing from departments to
// dues keys empties and locks both department fields and unlocks both dues key fields; a range
// that stays unlocked keeps its content.
void bapiSELEKTION::applyOption(int kind)
{
    QRadioButton *chosen = kind == AllMembers        ? m_optAlle
                           : kind == StoredSelection ? m_optSelektion
                           : kind == DepartmentRange ? m_optAbteilung
                                                     : m_optBS;
    chosen->setChecked(true);
    const bool departments = kind == DepartmentRange;
    const bool duesKeys = kind == DuesKeyRange;
    const auto range = [](basisTextbox *field, bool editable) {
        field->setReadOnly(!editable);
        if (!editable)
            emptyField(*field);
    };
    range(m_abtVon, departments);
    range(m_abtBis, departments);
    // Restricted to one department, only the "von" field may be filled. This has to follow the
    // range calls, which have just unlocked the "bis" field.
    if (departments && m_nurAbteilung)
        m_abtBis->setReadOnly(true);
    range(m_bsVon, duesKeys);
    range(m_bsBis, duesKeys);
    if (duesKeys && m_nurAbteilung)
        m_bsBis->setReadOnly(true);
    // The option empties the selection's text only: its key still names the selection picked before.
    m_selektion->setReadOnly(kind != StoredSelection);
    m_selektion->setText(QString());
}

void bapiSELEKTION::setReadOnly(bool value)
{
    m_readOnly = value;
    for (QRadioButton *option : {m_optAlle, m_optSelektion, m_optAbteilung, m_optBS})
        option->setEnabled(!value);
    m_selektion->setReadOnly(value);
}

// The first two criteria are the keys for the department names, the last two those for the dues
// key names. For example, kind 3 with the names "Fußball" and "Tennis" and criteria "4" and "9"
// shows both names, and DataToBapi then returns "4" and "9" in SelKriterium1 and SelKriterium2.
void bapiSELEKTION::SetData(qint16 selektionstyp, const QString &abtVon, const QString &abtBis, const QString &bsVon,
                            const QString &bsBis, const QString &kriterium1, const QString &kriterium2,
                            const QString &kriterium3, const QString &kriterium4)
{
    Selektionstyp = selektionstyp;
    AbteilungVon = abtVon;
    AbteilungBis = abtBis;
    BSVon = bsVon;
    BSBis = bsBis;
    SelKriterium1 = kriterium1;
    SelKriterium2 = kriterium2;
    SelKriterium3 = kriterium3;
    SelKriterium4 = kriterium4;
    XX_DataToForm();
}

void bapiSELEKTION::XX_DataToForm()
{
    switch (Selektionstyp) {
    case AllMembers:
    case StoredSelection:
        applyOption(Selektionstyp);
        break;
    case DepartmentRange:
        applyOption(DepartmentRange);
        m_abtVon->setText(AbteilungVon);
        m_abtVon->setCaption2(SelKriterium1);
        m_abtBis->setText(AbteilungBis);
        m_abtBis->setCaption2(SelKriterium2);
        break;
    case DuesKeyRange:
        applyOption(DuesKeyRange);
        m_bsVon->setText(BSVon);
        m_bsVon->setCaption2(SelKriterium3);
        m_bsBis->setText(BSBis);
        m_bsBis->setCaption2(SelKriterium4);
        break;
    // An unknown kind leaves the controls as they were.
    default:
        break;
    }
}

// Touches the four range fields only: the chosen option, the selection field and the public
// members keep their values. The fields are unlocked again by the next applyOption for their kind.
void bapiSELEKTION::ClearForm()
{
    for (basisTextbox *field : {m_abtVon, m_abtBis, m_bsVon, m_bsBis}) {
        field->setReadOnly(true);
        emptyField(*field);
    }
}

// Reads back the kind and the criteria; AbteilungVon and the other name members keep what SetData
// gave them.
void bapiSELEKTION::DataToBapi()
{
    // Reset first so that no criterion of an earlier kind survives: after a department range of
    // "4" to "9", changing to all members yields "-1" four times.
    SelKriterium1 = SelKriterium2 = SelKriterium3 = SelKriterium4 = QStringLiteral("-1");
    if (m_optAlle->isChecked()) {
        Selektionstyp = AllMembers;
    } else if (m_optSelektion->isChecked()) {
        Selektionstyp = StoredSelection;
        // Taken without looking at the text, unlike the range fields, so the key of an earlier
        // pick still counts after applyOption has emptied the text.
        SelKriterium1 = m_selektion->Caption2();
    } else if (m_optAbteilung->isChecked()) {
        Selektionstyp = DepartmentRange;
        SelKriterium1 = rangeCriterion(*m_abtVon);
        SelKriterium2 = rangeCriterion(*m_abtBis);
    } else if (m_optBS->isChecked()) {
        Selektionstyp = DuesKeyRange;
        SelKriterium3 = rangeCriterion(*m_bsVon);
        SelKriterium4 = rangeCriterion(*m_bsBis);
    }
}

std::shared_ptr<clsSELEKTIONENItem> bapiSELEKTION::Selektion()
{
    return m_picked.Selektion(*m_selektion);
}

// When pick returns false, the key date and the range fields stay untouched.
void bapiSELEKTION::txtSelektion_ButtonClick()
{
    // A pick always starts without a key date; the variable questions set the selection's own.
    if (!m_picked.pick(*m_selektion, Abteilungen, AskForAbteilung, this))
        return;
    Stichtag = QDateTime();
    for (basisTextbox *field : {m_abtVon, m_abtBis, m_bsVon, m_bsBis})
        emptyField(*field);
}

// Switching on keeps what the "Abteilung von" field holds and empties the other three range
// fields; switching off goes back to all members and empties all four. The public members follow
// only at the next DataToBapi.
void bapiSELEKTION::setKZNurAbteilung(bool value)
{
    if (value) {
        applyOption(DepartmentRange);
        m_abtVon->setReadOnly(false);
        for (basisTextbox *field : {m_abtBis, m_bsVon, m_bsBis}) {
            field->setReadOnly(true);
            emptyField(*field);
        }
        m_selektion->setReadOnly(true);
        m_optAlle->setEnabled(false);
        m_optSelektion->setEnabled(false);
        m_optBS->setEnabled(true);
    } else {
        applyOption(AllMembers);
        for (basisTextbox *field : {m_abtVon, m_abtBis, m_bsVon, m_bsBis, m_selektion})
            field->setReadOnly(true);
        emptyField(*m_bsVon);
        emptyField(*m_bsBis);
        m_optAlle->setEnabled(true);
        m_optSelektion->setEnabled(true);
        m_optBS->setEnabled(true);
    }
    // Set last, so applyOption above still worked with the previous value; that is why the "bis"
    // fields are locked explicitly here. Later clicks on an option find the new value and lock
    // them in applyOption.
    m_nurAbteilung = value;
}

QString bapiSELEKTION::InhaltAbteilungVon() const
{
    return m_abtVon->Text();
}

} // namespace selectionscreens
