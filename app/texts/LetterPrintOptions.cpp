/*
 * Asks which pages of a letter to print and how many copies, and gives the answer as a PrintRange.
 * The constructor fills the controls first and connects the two page boxes last, so that setting
 * their first values does not switch the choice from all pages to a range. range() reads the
 * controls at the moment it is called; printLetters does so once the dialog was accepted.
 */
#include "texts/LetterPrintOptions.h"

#include "controls/DialogButtons.h"
#include "platform/PlainText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace texts {

namespace {

constexpr int MostCopies = 999;

QSpinBox *numberBox(QWidget *parent, const char *name, int last, int value)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // The range comes before the value: a new spin box only takes 0 to 99, so 120 as the last page
    // would be cut to 99.
    box->setRange(1, last);
    box->setValue(value);
    return box;
}

} // namespace

LetterPrintOptions::LetterPrintOptions(int pageCount, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fTXDrucken"));
    setWindowTitle(QStringLiteral("Drucken"));
    // A count of 0 still gives the valid range 1 to 1.
    const int last = std::max(1, pageCount);

    auto *pages = new QGroupBox(QStringLiteral("Seitenbereich"), this);
    m_allPages = new QRadioButton(QStringLiteral("Alle Seiten"), pages);
    m_allPages->setObjectName(QStringLiteral("optAlleSeiten"));
    m_allPages->setChecked(true);
    m_pages = new QRadioButton(QStringLiteral("Seiten"), pages);
    m_pages->setObjectName(QStringLiteral("optSeiten"));
    m_from = numberBox(pages, "txtVon", last, 1);
    m_to = numberBox(pages, "txtBis", last, last);
    auto *pagesLayout = new QGridLayout(pages);
    pagesLayout->addWidget(m_allPages, 0, 0, 1, 5);
    pagesLayout->addWidget(m_pages, 1, 0);
    pagesLayout->addWidget(new platform::PlainLabel(QStringLiteral("von"), pages), 1, 1);
    pagesLayout->addWidget(m_from, 1, 2);
    pagesLayout->addWidget(new platform::PlainLabel(QStringLiteral("bis"), pages), 1, 3);
    pagesLayout->addWidget(m_to, 1, 4);

    auto *copies = new QGroupBox(QStringLiteral("Kopien"), this);
    m_copies = numberBox(copies, "txtKopien", MostCopies, 1);
    auto *copiesLayout = new QHBoxLayout(copies);
    copiesLayout->addWidget(new platform::PlainLabel(QStringLiteral("Anzahl Exemplare:"), copies));
    copiesLayout->addWidget(m_copies);

    const DialogButtons buttons = okCancelRow(this, true, QStringLiteral("Drucken"));
    connect(buttons.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttons.cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(copies);
    layout->addLayout(buttons.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Typing a page number means a range; the range never runs backwards.
    connect(m_from, &QSpinBox::valueChanged, this, [this](int from) {
        // Unticks "Alle Seiten" too, as both buttons share a parent. With 2 to 3 chosen, typing 5
        // here moves the end to 5; the other handler then finds 5 to 5 and changes nothing, so the
        // two do not call each other endlessly.
        m_pages->setChecked(true);
        if (m_to->value() < from)
            m_to->setValue(from);
    });
    connect(m_to, &QSpinBox::valueChanged, this, [this](int to) {
        m_pages->setChecked(true);
        if (m_from->value() > to)
            m_from->setValue(to);
    });
}

PrintRange LetterPrintOptions::range() const
{
    // The end 0 lets each merged letter print to its own last page, even where it is longer than
    // the letter counted for this dialog.
    if (m_allPages->isChecked())
        return {1, 0, m_copies->value()};
    return {m_from->value(), m_to->value(), m_copies->value()};
}

} // namespace texts
