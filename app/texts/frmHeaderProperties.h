#pragma once
// The distances of header and footer from the page's edge, in millimetres, and whether the first page has parts of
// its own. "OK" always leaves the document with a header and a footer.

#include "platform/RichTextDocument.h"

#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace texts {

class frmHeaderProperties : public QDialog
{
    Q_OBJECT
public:
    explicit frmHeaderProperties(richtext::Document &tx, QWidget *parent = nullptr);

    void cmdOK_Click();

private:
    richtext::Document &m_tx;
    QCheckBox *m_chkFirstPageDifferent;
    QSpinBox *m_txtHeader;
    QSpinBox *m_txtFooter;
};

} // namespace texts
