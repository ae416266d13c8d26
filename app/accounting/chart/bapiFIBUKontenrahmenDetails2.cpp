/*
 * Edits the rubrics under which an account is counted in four evaluations. Each field keeps the
 * rubric's id in Caption2 and shows its name as text; setParentObj fills both, chooseRubric
 * replaces them, and DataToBapi stores the ids. Ticking the checkbox only changes the title and
 * locks two fields; the matching rubrics are looked up in the current year's database when
 * DataToBapi runs.
 */
#include "accounting/chart/bapiFIBUKontenrahmenDetails2.h"

#include "accounting/chart/ChartAccess.h"
#include "accounting/chart/ChartHooks.h"
#include "controls/basisCheckbox.h"
#include "controls/basisTextbox.h"
#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/Layout.h"
#include "forms/NextField.h"

#include <QGroupBox>
#include <QLabel>

namespace accounting::chart {

namespace {

// Kept as a constant because allTheSame has to restore this title when the checkbox is cleared.
const QString guvCaption = QStringLiteral("Gewinn und Verlust (GuV)");

// An empty or non-numeric caption gives 0, which stands for no rubric and is stored as such.
qint32 rubricOf(const basisTextbox &field)
{
    return field.Caption2().trimmed().toInt();
}

} // namespace

bapiFIBUKontenrahmenDetails2::bapiFIBUKontenrahmenDetails2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bapiFIBUKontenrahmenDetails2"));
    // The number passed as typ goes to the rubric chooser and tells it which evaluation is meant.
    // For budget plan and plan/actual, 3 and 4 are also the digits DataToBapi hands to
    // counterpart.
    const auto rubricField = [this](const char *name, int typ) {
        auto *field = new basisTextbox(this);
        field->setObjectName(QLatin1String(name));
        field->setCaption(QStringLiteral("Rubrik"));
        field->setButtonCaption(QStringLiteral("wählen"));
        connect(field, &basisTextbox::ButtonClick, this, [this, field, typ] { chooseRubric(field, typ); });
        // Clearing the name must clear the id too; otherwise the removed rubric would be saved
        // again from Caption2.
        connect(field, &basisTextbox::MyValidate, this, [field](bool &) {
            if (field->Text().trimmed().isEmpty())
                field->setCaption2(QString());
        });
        forms::enterMovesOn(*field);
        // Without the rubric chooser the field offers no button that would do nothing.
        if (!rubricChooser())
            field->setButtonCaption(QString());
        return field;
    };
    Fields &f = m_fields;
    f.txtGUV = rubricField("txtGUV", 1);
    f.txtBWA = rubricField("txtBWA", 2);
    f.txtHAUSHALT = rubricField("txtHAUSHALT", 3);
    f.txtPLANIST = rubricField("txtPLANIST", 4);
    f.chkAlleGleich = new basisCheckbox(this);
    f.chkAlleGleich->setObjectName(QStringLiteral("chkAlleGleich"));
    f.chkAlleGleich->setCaption(QStringLiteral("Alle Bereiche haben die gleiche Auswertungsrubrik"));
    f.chkAlleGleich->setIndentation(4800);
    connect(f.chkAlleGleich, &basisCheckbox::Click, this, &bapiFIBUKontenrahmenDetails2::allTheSame);
    auto *hint = new QLabel(QStringLiteral("Geben Sie hier bitte die zugeordneten Rubriken für die Auswertungslisten "
                                           "GuV, BWA, Haushalt und Plan-IST ein."),
                            this);
    hint->setWordWrap(true);
    m_guvFrame = forms::group(guvCaption, {f.txtGUV});
    forms::column(this, {hint, f.chkAlleGleich, m_guvFrame,
                         forms::group(QStringLiteral("Betriebswirtschaftliche Auswertungen (BWA)"), {f.txtBWA}),
                         forms::group(QStringLiteral("Haushaltsplan"), {f.txtHAUSHALT}),
                         forms::group(QStringLiteral("Plan-IST Vergleich"), {f.txtPLANIST}), forms::stretch});
}

// A null account empties all four fields. The checkbox starts cleared for each account because
// DataToBapi acts on it but does not store it.
void bapiFIBUKontenrahmenDetails2::setParentObj(const std::shared_ptr<clsFIBUKONTENItem> &account)
{
    m_account = account;
    m_fields.chkAlleGleich->setValue(QStringLiteral("0"));
    const std::pair<basisTextbox *, qint32> rubrics[] = {{m_fields.txtGUV, account ? account->ID_GUV() : 0},
                                                         {m_fields.txtBWA, account ? account->ID_BWA() : 0},
                                                         {m_fields.txtHAUSHALT, account ? account->ID_HAUSHALT() : 0},
                                                         {m_fields.txtPLANIST, account ? account->ID_PLANIST() : 0}};
    // The account is dereferenced only for an id above 0, which a null account cannot supply, as
    // its ids were all set to 0 above.
    for (const auto &[field, id] : rubrics) {
        field->setCaption2(id > 0 ? QString::number(id) : QString());
        field->setText(id > 0 ? account->AuswertungsrubrikText(id) : QString());
    }
}

// Hands the chooser the id now held by the field. If it returns nothing, id and name stay as they
// were; otherwise both are replaced together, so they keep describing the same rubric.
void bapiFIBUKontenrahmenDetails2::chooseRubric(basisTextbox *field, int typ)
{
    if (!rubricChooser())
        return;
    if (const auto chosen = rubricChooser()(typ, rubricOf(*field), this)) {
        field->setCaption2(QString::number(chosen->id));
        field->setText(chosen->name);
    }
}

// The two followers are locked and taken out of the tab order but go on showing their previous
// rubrics, since their new ids are found only on saving. The BWA field stays open, as it does not
// follow.
void bapiFIBUKontenrahmenDetails2::allTheSame()
{
    const bool same = m_fields.chkAlleGleich->Value() == QStringLiteral("1");
    m_guvFrame->setTitle(same ? QStringLiteral("Alle Rubriken") : guvCaption);
    for (basisTextbox *follower : {m_fields.txtHAUSHALT, m_fields.txtPLANIST}) {
        follower->setReadOnly(same);
        follower->setFocusPolicy(same ? Qt::NoFocus : Qt::StrongFocus);
    }
}

// Finds the rubric of another evaluation through its key: for a profit-and-loss key "1050" and
// kind '3', the first character is dropped and "3050" is looked up. The result is 0 without a year
// or database layer, for an id of 0 or less, for an empty key and when no row matches.
qint32 bapiFIBUKontenrahmenDetails2::counterpart(qint32 guvRubric, QChar kind) const
{
    const auto year = currentYear();
    clsDbLayer *layer = year ? year->myDbLayer() : nullptr;
    if (!layer || guvRubric <= 0)
        return 0;
    const QString objekt = objectName();
    const DBRecordsetPtr guv = layer->OpenRecordset(QStringLiteral("SELECT KEY FROM AUSWERTUNGSGRUPPEN WHERE ID = ?"),
                                                    {guvRubric}, objekt, QStringLiteral("DataToBapi"));
    const QString key = guv && guv->RecordCount() > 0 ? guv->Value(0).toString() : QString();
    if (key.isEmpty())
        return 0;
    const DBRecordsetPtr found =
        layer->OpenRecordset(QStringLiteral("SELECT ID FROM AUSWERTUNGSGRUPPEN WHERE KEY = ?"),
                             {QString(kind + key.mid(1))}, objekt, QStringLiteral("DataToBapi"));
    return found && found->RecordCount() > 0 ? found->Value(0).toInt() : 0;
}

bool bapiFIBUKontenrahmenDetails2::DataToBapi()
{
    if (!m_account)
        return false;
    clsFIBUKONTENItem &account = *m_account;
    // The profit-and-loss id must be set before the checkbox is handled, because counterpart is
    // called with the id read back from the account.
    account.setID_GUV(rubricOf(*m_fields.txtGUV));
    account.setID_BWA(rubricOf(*m_fields.txtBWA));
    account.setID_HAUSHALT(rubricOf(*m_fields.txtHAUSHALT));
    account.setID_PLANIST(rubricOf(*m_fields.txtPLANIST));
    if (m_fields.chkAlleGleich->Value() == QStringLiteral("1")) {
        // A counterpart of 0 skips the assignment, so the account keeps the id just taken from the
        // field itself.
        if (const qint32 budget = counterpart(account.ID_GUV(), QLatin1Char('3')))
            account.setID_HAUSHALT(budget);
        if (const qint32 planActual = counterpart(account.ID_GUV(), QLatin1Char('4')))
            account.setID_PLANIST(planActual);
    }
    return true;
}

} // namespace accounting::chart
