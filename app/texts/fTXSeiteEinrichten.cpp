/*
 * Edits a letter's page in text fields that hold centimetres, while all checks and comparisons run
 * on twips. The constructor fills the fields from the document; after that, each edit is converted
 * back to decide which entry the paper list shows and whether "Ok" can be pressed. Picking a paper
 * rewrites width and height, and typing either of them moves the list, so m_selecting blocks the
 * second direction while the first is at work. The document changes in btnOK_Click only;
 * cancelling leaves it as it was.
 */
#include "texts/fTXSeiteEinrichten.h"

#include "controls/basisTextbox.h"
#include "platform/PlainText.h"
#include "texts/basTEXT.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace texts {

namespace {

// The largest length of a page, in twips (57,79 cm).
constexpr qint32 LongestSide = 32767;
// Sizes this close to an entry's count as that entry.
constexpr qint32 PaperTolerance = 9;

// The field has no parent yet; the group box becomes its owner once addRow puts it into that box's
// grid.
basisTextbox *lengthField(const char *objectName)
{
    auto *field = new basisTextbox;
    field->setObjectName(QLatin1String(objectName));
    field->setShowLabel(false);
    field->setButtonCaption(QString()); // a length has nothing to look up
    return field;
}

// A caption, the field and "cm" in a grid row.
void addRow(QGridLayout *grid, int row, const QString &caption, basisTextbox *field)
{
    grid->addWidget(new platform::PlainLabel(caption), row, 0);
    grid->addWidget(field, row, 1);
    grid->addWidget(new platform::PlainLabel(QStringLiteral("cm")), row, 2);
}

} // namespace

// Sizes are in twips, 1440 to the inch: Letter's 8.5 by 11 inches give 12240 by 15840. The list
// box is filled in this order and its index is used directly as an index here. The last entry is
// treated as the one without a size, so a new paper belongs before it.
const std::vector<PaperSize> &paperSizes()
{
    static const std::vector<PaperSize> sizes = {{"A4", 11906, 16837},    {"A5", 8418, 11906},
                                                 {"B5", 9978, 14174},     {"Letter", 12240, 15840},
                                                 {"Legal", 12240, 20160}, {"User Defined", 0, 0}};
    return sizes;
}

bool PageSettingsValid(const richtext::PageSetup &page)
{
    // The margins have no upper limit of their own, so they are added as 64-bit values, where two
    // large ones cannot overflow. The comparison is strict: on A4, 11906 wide, two side margins of
    // 5953 add up to 11906 and are refused, while two of 5952 pass.
    return page.width > 0 && page.width <= LongestSide && page.height > 0 && page.height <= LongestSide &&
           page.marginLeft > 0 && page.marginRight > 0 && page.marginTop > 0 && page.marginBottom > 0 &&
           qint64(page.marginLeft) + page.marginRight < page.width &&
           qint64(page.marginTop) + page.marginBottom < page.height;
}

fTXSeiteEinrichten::fTXSeiteEinrichten(richtext::Document &tx, QWidget *parent)
    : QDialog(parent), m_tx(tx), m_cboPaperSize(new QComboBox), m_txtPaperWidth(lengthField("txtPaperWidth")),
      m_txtPaperHeight(lengthField("txtPaperHeight")), m_txtLeftMargin(lengthField("txtLeftMargin")),
      m_txtTopMargin(lengthField("txtTopMargin")), m_txtRightMargin(lengthField("txtRightMargin")),
      m_txtBottomMargin(lengthField("txtBottomMargin")), m_btnOK(new QPushButton(QStringLiteral("Ok")))
{
    setObjectName(QStringLiteral("fTXSeiteEinrichten"));
    setWindowTitle(QStringLiteral("Seite einrichten"));
    m_cboPaperSize->setObjectName(QStringLiteral("cboPaperSize"));
    for (const PaperSize &size : paperSizes())
        m_cboPaperSize->addItem(QString::fromLatin1(size.name));

    auto *paper = new QGroupBox(QStringLiteral("Papierformat"));
    auto *paperGrid = new QGridLayout(paper);
    paperGrid->addWidget(m_cboPaperSize, 0, 0, 1, 3);
    addRow(paperGrid, 1, QStringLiteral("Breite"), m_txtPaperWidth);
    addRow(paperGrid, 2, QStringLiteral("Höhe"), m_txtPaperHeight);
    auto *margins = new QGroupBox(QStringLiteral("Ränder"));
    auto *marginGrid = new QGridLayout(margins);
    addRow(marginGrid, 0, QStringLiteral("Links:"), m_txtLeftMargin);
    addRow(marginGrid, 1, QStringLiteral("Oben:"), m_txtTopMargin);
    addRow(marginGrid, 2, QStringLiteral("Rechts:"), m_txtRightMargin);
    addRow(marginGrid, 3, QStringLiteral("Unten:"), m_txtBottomMargin);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    m_btnOK->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOK);
    buttons->addWidget(cancel);
    auto *fields = new QHBoxLayout;
    fields->addWidget(paper);
    fields->addWidget(margins);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // The fields are filled before the signals are connected, so no handler judges a half-filled
    // form. The two calls after the filling then set the list and the button once.
    const richtext::PageSetup &page = tx.page;
    m_txtLeftMargin->setText(Twips2DlgString(page.marginLeft));
    m_txtTopMargin->setText(Twips2DlgString(page.marginTop));
    m_txtRightMargin->setText(Twips2DlgString(page.marginRight));
    m_txtBottomMargin->setText(Twips2DlgString(page.marginBottom));
    m_txtPaperWidth->setText(Twips2DlgString(page.width));
    m_txtPaperHeight->setText(Twips2DlgString(page.height));
    SelectNearestPaperSize();
    updateOk();

    // The activated signal comes from a choice by the user, not from setCurrentIndex. Otherwise
    // the index set by SelectNearestPaperSize would return as a paper choice and overwrite the
    // typed lengths.
    connect(m_cboPaperSize, &QComboBox::activated, this, &fTXSeiteEinrichten::cboPaperSize_Click);
    for (basisTextbox *field : {m_txtPaperWidth, m_txtPaperHeight})
        connect(field, &basisTextbox::Change, this, &fTXSeiteEinrichten::SelectNearestPaperSize);
    for (basisTextbox *field :
         {m_txtPaperWidth, m_txtPaperHeight, m_txtLeftMargin, m_txtTopMargin, m_txtRightMargin, m_txtBottomMargin})
        connect(field, &basisTextbox::Change, this, &fTXSeiteEinrichten::updateOk);
    connect(m_btnOK, &QPushButton::clicked, this, &fTXSeiteEinrichten::btnOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<richtext::PageSetup> fTXSeiteEinrichten::typedPage() const
{
    const auto width = DlgString2Twips(m_txtPaperWidth->Text());
    const auto height = DlgString2Twips(m_txtPaperHeight->Text());
    const auto left = DlgString2Twips(m_txtLeftMargin->Text());
    const auto top = DlgString2Twips(m_txtTopMargin->Text());
    const auto right = DlgString2Twips(m_txtRightMargin->Text());
    const auto bottom = DlgString2Twips(m_txtBottomMargin->Text());
    if (!width || !height || !left || !top || !right || !bottom)
        return std::nullopt;
    // The values go in by position, so this order has to match the order of the members of
    // PageSetup.
    return richtext::PageSetup{*width, *height, *left, *top, *right, *bottom};
}

void fTXSeiteEinrichten::updateOk()
{
    const std::optional<richtext::PageSetup> page = typedPage();
    // Without a page the condition ends at its first half, so the optional is not read while
    // empty.
    m_btnOK->setEnabled(page && PageSettingsValid(*page));
}

void fTXSeiteEinrichten::SelectNearestPaperSize()
{
    if (m_selecting)
        return;
    const auto width = DlgString2Twips(m_txtPaperWidth->Text());
    const auto height = DlgString2Twips(m_txtPaperHeight->Text());
    const auto &sizes = paperSizes();
    // The last entry stands for every page that matches no paper, and also for a width or height
    // that cannot be read.
    int chosen = int(sizes.size()) - 1;
    if (width && height) {
        // The lengths come from free text and can be large, so the difference is taken in 64 bits.
        // A page of 11900 by 16830 is 6 and 7 twips off A4 and still counts as A4.
        const auto near = [](qint32 a, qint32 b) { return std::abs(qint64(a) - b) <= PaperTolerance; };
        // The loop stops before the last entry, whose sizes of 0 would otherwise match a page of
        // nearly no size. Both sides must fit: 11906 is the width of A4 and also the height of A5,
        // so one side alone decides nothing.
        for (size_t i = 0; i + 1 < sizes.size(); ++i) {
            // A paper turned to landscape is still that paper.
            if ((near(*width, sizes[i].width) && near(*height, sizes[i].height)) ||
                (near(*width, sizes[i].height) && near(*height, sizes[i].width))) {
                chosen = int(i);
                break;
            }
        }
    }
    m_cboPaperSize->setCurrentIndex(chosen);
}

void fTXSeiteEinrichten::cboPaperSize_Click(int index)
{
    const auto &sizes = paperSizes();
    // Choosing the last entry changes no field, as it has no size to write.
    if (index < 0 || index + 1 >= int(sizes.size()))
        return;
    // The chosen paper keeps the page's orientation.
    const auto width = DlgString2Twips(m_txtPaperWidth->Text());
    const auto height = DlgString2Twips(m_txtPaperHeight->Text());
    // A width or height that cannot be read counts as portrait. With a page of 16837 by 11906,
    // choosing Letter writes 15840 as the width and 12240 as the height.
    const bool landscape = width && height && *width > *height;
    // Between the two writes the fields hold the new width with the old height. Going from A4 to
    // A5 that is 8418 by 16837, which fits no paper and would move the list to its last entry.
    m_selecting = true;
    m_txtPaperWidth->setText(Twips2DlgString(landscape ? sizes[size_t(index)].height : sizes[size_t(index)].width));
    m_txtPaperHeight->setText(Twips2DlgString(landscape ? sizes[size_t(index)].width : sizes[size_t(index)].height));
    m_selecting = false;
    updateOk();
}

void fTXSeiteEinrichten::btnOK_Click()
{
    const std::optional<richtext::PageSetup> page = typedPage();
    // The method is public and can be called without the button, so it does not rely on the
    // button's enabled state.
    if (!page || !PageSettingsValid(*page))
        return;
    m_tx.page = *page;
    accept();
}

} // namespace texts
