#include "accounting/printing/fFIBUDruckeigenschaftenKostenarten.h"

#include "accounting/printing/CostPrintPeriod.h"
#include "controls/basisTextbox.h"
#include "controls/DialogButtons.h"
#include "controls/InputField.h"
#include "forms/Layout.h"
#include "platform/DataGrid.h"
#include "platform/Dialogs.h"
#include "platform/PlainText.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace accounting::printing {

namespace {

// A range bound as typed; the field's own first value when it holds no number.
qint32 costTypeBound(const basisTextbox &field, qint32 otherwise)
{
    bool ok = false;
    const qint32 value = field.Text().trimmed().toInt(&ok);
    return ok ? value : otherwise;
}

} // namespace

fFIBUDruckeigenschaftenKostenarten::fFIBUDruckeigenschaftenKostenarten(const accreports::AccountingClub &club,
                                                                       QWidget *parent)
    : QDialog(parent), m_club(club), m_year(accreports::fiscalBounds(club))
{
    setObjectName(QStringLiteral("fFIBUDruckeigenschaftenKostenarten"));
    setWindowTitle(QStringLiteral("Druckeigenschaften Kostenarten-/Kostenstellenliste"));
    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    m_grid = new platform::DataGrid(page);
    m_kontoVon = controls::inputField(page, QStringLiteral("txtKostenartVON"), QStringLiteral("Kostenart von"),
                                      controls::fmtInteger);
    m_kontoBis =
        controls::inputField(page, QStringLiteral("txtKostenartBIS"), QStringLiteral("bis"), controls::fmtInteger);
    m_von = controls::inputField(page, QStringLiteral("txtKostenstelleVON"), QStringLiteral("Kostenstellen von"),
                                 controls::fmtInteger);
    m_bis =
        controls::inputField(page, QStringLiteral("txtKostenstelleBIS"), QStringLiteral("bis"), controls::fmtInteger);
    m_datumVon =
        controls::inputField(page, QStringLiteral("txtDatumVON"), QStringLiteral("Datum von"), controls::fmtDate);
    m_datumBis = controls::inputField(page, QStringLiteral("txtDatumBIS"), QStringLiteral("bis"), controls::fmtDate);
    for (basisTextbox *field : {m_kontoVon, m_kontoBis}) {
        field->setMaxLength(4);
        field->setNumericMax(9999);
    }
    for (basisTextbox *field : {m_von, m_bis}) {
        field->setMaxLength(7);
        field->setNumericMax(9999999);
    }
    m_kontoVon->setText(QStringLiteral("1"));
    m_kontoBis->setText(QStringLiteral("9999"));
    m_von->setText(QStringLiteral("1"));
    m_bis->setText(QStringLiteral("9999999"));
    auto *description =
        new platform::PlainLabel(QStringLiteral("Bitte wählen Sie aus den bereits verbuchten Abrechnungsnummern "
                                                "eine oder mehrere aus, die für den Druck der Liste berücksichtigt "
                                                "werden soll(en)."),
                                 page);
    description->setWordWrap(true);
    forms::column(page, {description, forms::wide(m_grid),
                         forms::group(QStringLiteral("Einschränkungen"),
                                      {m_kontoVon, m_kontoBis, m_von, m_bis, m_datumVon, m_datumBis})});
    tabs->addTab(page, QStringLiteral("Auswahl"));
    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Vorschau"), QStringLiteral("cmdVorschau"));
    forms::column(this, {forms::wide(tabs), buttons.row});
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUDruckeigenschaftenKostenarten::cmdVorschau_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, [this] {
        m_cancel = true;
        reject();
    });
    resize(560, 520);
    setBatches({});
}

void fFIBUDruckeigenschaftenKostenarten::SetKostenart(qint16 art)
{
    m_von->setCaption(art == 1 ? QStringLiteral("Kostenstellen von") : QStringLiteral("Kostenträger von"));
}

void fFIBUDruckeigenschaftenKostenarten::setBatches(const std::vector<BatchRow> &rows)
{
    m_rows = rows;
    setUpBatchGrid(*m_grid, m_rows, false);
    m_grid->SelectAll();
    m_datumVon->setText(QString());
    m_datumBis->setText(QString());
}

accreports::CostTypeChoice fFIBUDruckeigenschaftenKostenarten::choice() const
{
    accreports::CostTypeChoice result;
    result.batches = selectedBatchIds(*m_grid, m_rows);
    result.von = fieldDate(*m_datumVon);
    result.bis = fieldDate(*m_datumBis);
    result.kontoFrom = costTypeBound(*m_kontoVon, 1);
    result.kontoTo = costTypeBound(*m_kontoBis, 9999);
    result.from = costTypeBound(*m_von, 1);
    result.to = costTypeBound(*m_bis, 9999999);
    return result;
}

void fFIBUDruckeigenschaftenKostenarten::cmdVorschau_Click()
{
    if (!periodAccepted(fieldDate(*m_datumVon), fieldDate(*m_datumBis), m_year))
        return;
    m_cancel = false;
    accept();
}

bool printKostenartenListe(const accreports::AccountingClub &club, qint32 typ, QWidget *parent)
{
    fFIBUDruckeigenschaftenKostenarten dialog(club, parent);
    if (typ != 1)
        dialog.setWindowTitle(QStringLiteral("Druckeigenschaften Kostenarten-/Kostenträgerliste"));
    dialog.SetKostenart(qint16(typ));
    dialog.setBatches(closedBatches(club));
    platform::ShowModal(dialog);
    if (dialog.result() != QDialog::Accepted || dialog.Cancel())
        return true;
    accreports::printKostenartenListe(club, typ, dialog.choice());
    return false;
}

} // namespace accounting::printing
