#include "bapiTEXTFeldauswahl.h"

#include "controls/basisMultiline.h"
#include "controls/basisTextbox.h"
#include "forms/Layout.h"
#include "PickerLists.h"
#include "platform/DataGrid.h"
#include "platform/PlainText.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/selection/clsFELDER.h"
#include "tavoro/texts/clsTXBAUSTEINE_FUNKTIONEN.h"
#include "tavoro/texts/clsTXBAUSTEINE_FUNKTIONENItem.h"
#include "TextScreenServices.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace textscreens {

namespace {

const QString fieldKey = QStringLiteral("FELD");
constexpr int CategoryIndentation = 1250; // twips
const QString blockKey = QStringLiteral("TEXTBAUSTEIN");

} // namespace

bapiTEXTFeldauswahl::bapiTEXTFeldauswahl(QWidget *parent)
    : QWidget(parent), m_category(new basisTextbox(this)),
      m_fields(pickerGrid(this, "GridEX", fieldKey, QStringLiteral("Feldname"))), m_tabs(new QTabWidget(this)),
      m_blocks(pickerGrid(this, "grdTextbausteine", blockKey, QStringLiteral("Textbaustein"))),
      m_functions(pickerGrid(this, "grdFunktionen", blockKey, QStringLiteral("Textbaustein"))),
      m_description(new basisMultiline(this))
{
    setObjectName(QStringLiteral("bapiTEXTFeldauswahl"));
    auto *heading = new platform::PlainLabel(QStringLiteral("Bitte ein Feld oder ein Textbaustein auswählen"), this);
    heading->setObjectName(QStringLiteral("lblUeberschrift"));
    heading->setWordWrap(true);
    m_category->setObjectName(QStringLiteral("txtKategorie"));
    m_category->setCaption(QStringLiteral("Kategorien:"));
    m_category->setTyp(1);
    m_category->setAuswahlSQL(
        QStringLiteral("SELECT DISTINCT SPARTE FROM FELDER WHERE KZMASKE = TRUE ORDER BY SPARTE ASC"));
    m_category->setAuswahlReturnField(QStringLiteral("SPARTE"));
    // The categories get the pane's width beside their caption.
    m_category->setIndentation(CategoryIndentation);
    auto *fieldsLabel = new platform::PlainLabel(QStringLiteral("Feldnamen:"), this);
    fieldsLabel->setObjectName(QStringLiteral("lblFelder"));
    m_tabs->setObjectName(QStringLiteral("C1Tab"));
    m_tabs->addTab(m_blocks, QStringLiteral("Textbausteine"));
    m_tabs->addTab(m_functions, QStringLiteral("Funktionen"));
    QGroupBox *frame = descriptionFrame(*m_description);
    forms::column(this, {heading, m_category, fieldsLabel, forms::wide(m_fields, 2), forms::wide(m_tabs, 2), frame});

    connect(m_category, &basisTextbox::ItemSelected, this, [this](const QVariant &item, bool &) {
        chooseCategory(item.isValid() && !item.toString().isEmpty() ? item.toString() : m_category->Text());
    });
    const auto wire = [this](platform::DataGrid *grid, auto raise) {
        connect(grid, &platform::DataGrid::RowColChange, this,
                [this, grid](int lastRow) { showDescription(*grid, lastRow); });
        connect(grid, &platform::DataGrid::DblClick, this, raise);
    };
    wire(m_fields, [this] {
        if (!m_fieldList)
            return;
        const int position = CurrentColIndex();
        if (const auto item = position > 0 ? m_fieldList->Item(position) : nullptr)
            Q_EMIT DblClick(item.get());
    });
    wire(m_blocks, [this] {
        const int position = CurrentColIndexBaustein();
        if (const auto item = m_blockList && position > 0 ? m_blockList->Item(position) : nullptr)
            Q_EMIT DblClickBaustein(item.get());
    });
    wire(m_functions, [this] {
        const int position = CurrentColIndexFunktionen();
        if (const auto item = m_functionList && position > 0 ? m_functionList->Item(position) : nullptr)
            Q_EMIT DblClickFunktion(item.get());
    });
}

bapiTEXTFeldauswahl::~bapiTEXTFeldauswahl() = default;

void bapiTEXTFeldauswahl::setParentObj(clsTXDOKUMENTEItem *document)
{
    m_parentObj = document;
    if (document)
        XX_DataToForm();
    else
        XX_ClearForm();
}

int bapiTEXTFeldauswahl::CurrentColIndex() const
{
    return currentPickerPosition(*m_fields);
}

int bapiTEXTFeldauswahl::CurrentColIndexBaustein() const
{
    return currentPickerPosition(*m_blocks);
}

int bapiTEXTFeldauswahl::CurrentColIndexFunktionen() const
{
    return currentPickerPosition(*m_functions);
}

void bapiTEXTFeldauswahl::chooseCategory(const QString &category)
{
    m_fieldList = std::make_shared<clsFELDER>();
    // The category is a value of the statement, never a part of its text.
    m_fieldList->OpenCollection(
        QStringLiteral("SELECT * FROM FELDER WHERE SPARTE = ? AND KZMASKE=TRUE ORDER BY CAPTION ASC"),
        QVariantList{category});
    showPickerEntries(*m_fields, m_fieldList, fieldKey);
}

void bapiTEXTFeldauswahl::XX_DataToForm()
{
    m_category->setNotNull(true);
    m_category->LoadDataForCombo();
    m_category->MoveToColindex(0);
    if (!m_fieldList && !m_category->Text().isEmpty())
        chooseCategory(m_category->Text());
    clsApplication *root = textRoot();
    m_blockList = root ? root->TXBausteine() : nullptr;
    m_functionList = root ? root->TXFunktionen() : nullptr;
    showPickerEntries(*m_blocks, m_blockList, blockKey);
    showPickerEntries(*m_functions, m_functionList, blockKey);
    // A club without text blocks finds its functions at once.
    const bool noBlocks = !m_blockList || m_blockList->CountAll() == 0;
    m_tabs->setCurrentWidget(noBlocks && m_functionList && m_functionList->CountAll() > 0 ? m_functions : m_blocks);
}

void bapiTEXTFeldauswahl::XX_ClearForm()
{
    m_fieldList.reset();
    m_blockList.reset();
    m_functionList.reset();
    showPickerEntries(*m_fields, nullptr, fieldKey);
    showPickerEntries(*m_blocks, nullptr, blockKey);
    showPickerEntries(*m_functions, nullptr, blockKey);
    m_description->setText(QString());
    m_category->setText(QString());
    m_category->setCaption2(QString());
}

void bapiTEXTFeldauswahl::showDescription(platform::DataGrid &grid, int lastRow)
{
    if (lastRow == grid.Row())
        return;
    const int position = currentPickerPosition(grid);
    if (position <= 0)
        return;
    QString text;
    if (&grid == m_fields) {
        const auto item = m_fieldList ? m_fieldList->Item(position) : nullptr;
        if (!item)
            return;
        text = item->Beschreibung();
    } else {
        const auto &list = &grid == m_blocks ? m_blockList : m_functionList;
        const auto item = list ? list->Item(position) : nullptr;
        if (!item)
            return;
        text = item->Beschreibung();
    }
    m_description->setText(text);
}

} // namespace textscreens
