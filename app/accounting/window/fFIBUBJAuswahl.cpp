/*
 * Copies what the list shows of each fiscal year into its own Row objects, so that the grid no
 * longer needs the years once it is filled. setParentObj builds the rows, closes the databases of
 * the other years and gives the grid a source that reads m_rows. cmdOK_Click turns the cursor
 * position back into a row and stores its year before the chooser closes.
 */
#include "fFIBUBJAuswahl.h"

#include "controls/DialogButtons.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "forms/Layout.h"
#include "platform/DataGrid.h"
#include "platform/DataGridColumn.h"
#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "platform/RowSource.h"

#include <QLabel>

namespace accounting::window {

fFIBUBJAuswahl::fFIBUBJAuswahl(QWidget *parent) : forms::ListChooser(parent)
{
    setObjectName(QStringLiteral("fFIBUBJAuswahl"));
    setWindowTitle(QStringLiteral("Auswahl des Buchungsjahres"));
    platform::DataGrid *list = grid();
    list->AddColumn(clsFIBUBUCHUNGSJAHRItem::Prop::JAHR, QStringLiteral("Jahr"));
    list->AddColumn(clsFIBUBUCHUNGSJAHRItem::Prop::LAENDERUNG, QStringLiteral("Erstellt am"))
        .setFormat(QStringLiteral("dd.mm.yyyy"));
    // This key and the two after it must match the field names that setParentObj registers with
    // addField.
    list->AddColumn(QStringLiteral("GEBUCHT_BIS"), QStringLiteral("Gebucht bis"));
    list->AddColumn(QStringLiteral("LETZTER_STAPEL"), QStringLiteral("Letzter Stapel"));
    list->AddColumn(QStringLiteral("LETZTER_ZEITRAUM"), QStringLiteral("Letzter Zeitraum")).setWidth(160);
    auto *label = new platform::PlainLabel(QStringLiteral("Bitte wählen Sie das zu öffnenden Buchungsjahr aus:"), this);
    const DialogButtons buttons = okCancelRow(this);
    forms::column(this, {label, forms::wide(list), buttons.row});
    resize(620, 340);
    connect(buttons.ok, &QPushButton::clicked, this, &fFIBUBJAuswahl::cmdOK_Click);
    connect(buttons.cancel, &QPushButton::clicked, this, &fFIBUBJAuswahl::reject);
    connect(list, &platform::DataGrid::DblClick, this, &fFIBUBJAuswahl::cmdOK_Click);
}

void fFIBUBJAuswahl::setParentObj(const std::shared_ptr<clsFIBUBUCHUNGSJAHR> &years, qint32 currentJahr)
{
    // A second call replaces the rows and does not append to them.
    m_rows.clear();
    const qint32 count = years ? years->CountAll() : 0;
    qint32 current = 0;
    for (qint32 i = 1; i <= count; ++i) {
        const auto year = years->Item(i);
        auto row = std::make_shared<Row>();
        row->jahr = year->JAHR();
        row->shown = year->YearText();
        row->erstellt = year->LAENDERUNG();
        // These values have to be copied before Terminate() below closes the year's database.
        row->gebuchtBis = year->GebuchtBis();
        // A year without a batch keeps both texts empty.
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
    // The source reads m_rows through this, so it must not be used after the dialog is gone. Grid
    // rows count from 1: row 1 is m_rows[0], and a row outside the range gives nullptr.
    auto source = std::make_shared<platform::ObjectRowSource<Row>>(
        [this] { return int(m_rows.size()); },
        [this](int row) { return row >= 1 && row <= int(m_rows.size()) ? m_rows[size_t(row - 1)] : nullptr; });
    // The visible year is the text from YearText(), while the plain number is offered under "ID".
    source->addField(QStringLiteral("JAHR"), &Row::shown)
        .addField(QStringLiteral("LAENDERUNG"), &Row::erstellt)
        .addField(QStringLiteral("GEBUCHT_BIS"), &Row::gebuchtBis)
        .addField(QStringLiteral("LETZTER_STAPEL"), &Row::letzterStapel)
        .addField(QStringLiteral("LETZTER_ZEITRAUM"), &Row::letzterZeitraum)
        .addField(QStringLiteral("ID"), &Row::jahr);
    showRows(source);
    // With the years 2021, 2022 and 2023 and currentJahr 2022 this is position 2. It is 0 if the
    // current year is not in the list.
    showPosition(current);
}

void fFIBUBJAuswahl::cmdOK_Click()
{
    const int position = CurrentColIndex();
    // Without a valid row the user gets a message and the list stays open.
    if (position <= 0 || position > int(m_rows.size())) {
        platform::MsgBox(QStringLiteral("Ihre Auswahl ist nicht gültig, bitte versuchen Sie es erneut."),
                         platform::vbInformation, QStringLiteral("Hinweis"));
        return;
    }
    // Stored before choose(), so that ChosenJahr() is already right when the caller goes on.
    // Position 2 reads m_rows[1].
    m_chosen = m_rows[size_t(position - 1)]->jahr;
    choose();
}

} // namespace accounting::window
