#include "fFIBUBJAuswahl.h"

#include "controls/DialogButtons.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/Layout.h"
#include "forms/RowGrid.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/RowSource.h"

#include <QLabel>

namespace accounting::window {

fFIBUBJAuswahl::fFIBUBJAuswahl(QWidget *parent) : QDialog(parent), m_grid(forms::newRowGrid(this))
{
    setObjectName(QStringLiteral("fFIBUBJAuswahl"));
    setWindowTitle(QStringLiteral("Auswahl des Buchungsjahres"));
    m_grid->AddColumn(clsFIBUBUCHUNGSJAHRItem::Prop::JAHR, QStringLiteral("Jahr"));
    m_grid->AddColumn(clsFIBUBUCHUNGSJAHRItem::Prop::LAENDERUNG, QStringLiteral("Erstellt am"))
        .setFormat(QStringLiteral("dd.mm.yyyy"));
    m_grid->AddColumn(QStringLiteral("GEBUCHT_BIS"), QStringLiteral("Gebucht bis"));
    m_grid->AddColumn(QStringLiteral("LETZTER_STAPEL"), QStringLiteral("Letzter Stapel"));
    m_grid->AddColumn(QStringLiteral("LETZTER_ZEITRAUM"), QStringLiteral("Letzter Zeitraum")).setWidth(160);
    auto *label = new platform::PlainLabel(QStringLiteral("Bitte wählen Sie das zu öffnenden Buchungsjahr aus:"), this);
    const DialogButtons buttons = okCancelRow(this);
    forms::column(this, {label, forms::wide(m_grid), buttons.row});
    resize(620, 340);
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUBJAuswahl::cmdOK_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &fFIBUBJAuswahl::reject);
    connect(m_grid, &platform::DataGrid::DblClick, this, &fFIBUBJAuswahl::cmdOK_Click);
}

void fFIBUBJAuswahl::setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSJAHR> &years, qint32 currentJahr)
{
    m_years = years;
    m_rows.clear();
    const qint32 count = years ? years->CountAll() : 0;
    qint32 current = 0;
    for (qint32 i = 1; i <= count; ++i) {
        const auto year = years->Item(i);
        auto row = std::make_shared<Row>();
        row->jahr = year->JAHR();
        row->shown = year->KZABWEICHEND() ? year->NAME() : QString::number(year->JAHR());
        row->erstellt = year->LAENDERUNG();
        row->gebuchtBis = year->GebuchtBis();
        if (const auto batch = year->LetzterStapel()) {
            row->letzterStapel = batch->FormattedNumber();
            row->letzterZeitraum = batch->Zeitraum();
        }
        // Only the year worked in keeps its database open.
        if (year->JAHR() != currentJahr)
            year->Terminate();
        else
            current = i;
        m_rows.push_back(row);
    }
    auto source = std::make_shared<platform::ObjectRowSource<Row>>(
        [this] { return int(m_rows.size()); },
        [this](int row) { return row >= 1 && row <= int(m_rows.size()) ? m_rows[size_t(row - 1)] : nullptr; });
    source->addField(QStringLiteral("JAHR"), &Row::shown)
        .addField(QStringLiteral("LAENDERUNG"), &Row::erstellt)
        .addField(QStringLiteral("GEBUCHT_BIS"), &Row::gebuchtBis)
        .addField(QStringLiteral("LETZTER_STAPEL"), &Row::letzterStapel)
        .addField(QStringLiteral("LETZTER_ZEITRAUM"), &Row::letzterZeitraum)
        .addField(QStringLiteral("ID"), &Row::jahr);
    m_grid->setSource(source);
    m_grid->Refetch();
    if (current > 0)
        forms::showPosition(*m_grid, current);
}

int fFIBUBJAuswahl::CurrentColIndex() const
{
    return forms::currentPosition(*m_grid);
}

void fFIBUBJAuswahl::cmdOK_Click()
{
    const int position = CurrentColIndex();
    if (position <= 0 || position > int(m_rows.size())) {
        platform::MsgBox(QStringLiteral("Ihre Auswahl ist nicht gültig, bitte versuchen Sie es erneut."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    m_chosen = m_rows[size_t(position - 1)]->jahr;
    m_cancel = false;
    done(Accepted);
}

void fFIBUBJAuswahl::reject()
{
    m_cancel = true;
    QDialog::reject();
}

} // namespace accounting::window
