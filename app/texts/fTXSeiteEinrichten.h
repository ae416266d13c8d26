#pragma once
// "Seite einrichten": paper size and margins of a letter in centimetres. "Ok" is enabled exactly while the values
// make a page that has room for text; a page wider than high is printed landscape.

#include "platform/RichTextDocument.h"

#include <QDialog>

class basisTextbox;
class QComboBox;
class QPushButton;

namespace texts {

// The paper sizes offered, in list order, portrait; the last entry ("User Defined") has none.
struct PaperSize
{
    const char *name;
    qint32 width;
    qint32 height;
};
const std::vector<PaperSize> &paperSizes();

// Whether the page (twips) can be printed: each length above 0, width and height at most 32767, and the margins of
// each direction together narrower than the paper.
bool PageSettingsValid(const richtext::PageSetup &page);

class fTXSeiteEinrichten : public QDialog
{
    Q_OBJECT
public:
    // Shows the page of the document; "Ok" writes the fields back into it.
    explicit fTXSeiteEinrichten(richtext::Document &tx, QWidget *parent = nullptr);

    // The fields' page; none while a field holds no number.
    std::optional<richtext::PageSetup> typedPage() const;

    void btnOK_Click();

private:
    void SelectNearestPaperSize();
    void cboPaperSize_Click(int index);
    void updateOk();

    richtext::Document &m_tx;
    QComboBox *m_cboPaperSize;
    basisTextbox *m_txtPaperWidth;
    basisTextbox *m_txtPaperHeight;
    basisTextbox *m_txtLeftMargin;
    basisTextbox *m_txtTopMargin;
    basisTextbox *m_txtRightMargin;
    basisTextbox *m_txtBottomMargin;
    QPushButton *m_btnOK;
    bool m_selecting = false;
};

} // namespace texts
