#pragma once
// The print options of a letter ("Drucken"): all its pages or a range of them, and the number of copies. The range
// stays within the letter's pages and never runs backwards.

#include "texts/LetterPrint.h"

#include <QDialog>

class QRadioButton;
class QSpinBox;

namespace texts {

class LetterPrintOptions : public QDialog
{
    Q_OBJECT
public:
    explicit LetterPrintOptions(int pageCount, QWidget *parent = nullptr);

    // What was chosen; all pages once until the user changes it.
    PrintRange range() const;

private:
    QRadioButton *m_allPages;
    QRadioButton *m_pages;
    QSpinBox *m_from;
    QSpinBox *m_to;
    QSpinBox *m_copies;
};

} // namespace texts
