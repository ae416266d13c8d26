#include "bapiTEXTFunktionen.h"

#include "controls/basisMultiline.h"
#include "forms/Layout.h"
#include "PickerLists.h"
#include "platform/DataGrid.h"
#include "platform/PlainText.h"
#include "tavoro/texts/clsTXBAUSTEINE_FUNKTIONEN.h"
#include "tavoro/texts/clsTXBAUSTEINE_FUNKTIONENItem.h"

#include <QGroupBox>
#include <QLabel>

namespace textscreens {

namespace {

const QString functionColumn = QStringLiteral("FELD");

} // namespace

bapiTEXTFunktionen::bapiTEXTFunktionen(QWidget *parent)
    : QWidget(parent), m_grid(pickerGrid(this, "GridEX", functionColumn, QStringLiteral("Feldname"))),
      m_description(new basisMultiline(this))
{
    setObjectName(QStringLiteral("bapiTEXTFunktionen"));
    auto *heading = new platform::PlainLabel(QStringLiteral("Bitte wählen Sie eine Funktion aus."), this);
    heading->setObjectName(QStringLiteral("lblUeberschrift"));
    heading->setWordWrap(true);
    auto *listLabel = new platform::PlainLabel(QStringLiteral("Funktionsnamen:"), this);
    listLabel->setObjectName(QStringLiteral("lblFelder"));
    forms::column(this, {heading, listLabel, forms::wide(m_grid, 1), descriptionFrame(*m_description)});

    connect(m_grid, &platform::DataGrid::RowColChange, this, &bapiTEXTFunktionen::showDescription);
    connect(m_grid, &platform::DataGrid::DblClick, this, [this] {
        if (const auto function = current())
            Q_EMIT DblClick(function.get());
    });
}

bapiTEXTFunktionen::~bapiTEXTFunktionen() = default;

void bapiTEXTFunktionen::setParentObj(const std::shared_ptr<clsTXBAUSTEINE_FUNKTIONEN> &functions)
{
    m_functions = functions;
    showPickerEntries(*m_grid, m_functions, functionColumn);
}

int bapiTEXTFunktionen::CurrentColIndex() const
{
    return currentPickerPosition(*m_grid);
}

std::shared_ptr<clsTXBAUSTEINE_FUNKTIONENItem> bapiTEXTFunktionen::current() const
{
    const int position = CurrentColIndex();
    return m_functions && position > 0 ? m_functions->Item(position) : nullptr;
}

void bapiTEXTFunktionen::showDescription(int lastRow)
{
    // Moving between the columns of one row leaves the description as it is.
    if (lastRow == m_grid->Row())
        return;
    if (const auto function = current())
        m_description->setText(function->Beschreibung());
}

} // namespace textscreens
