/*
 * Edits how far a document's header and footer stand from the page edge and whether the first page
 * has its own pair. Distances are shown in whole millimetres and kept in twips, so they are
 * converted once when the dialog opens and once on "OK". The document is held by reference, must
 * outlive the dialog, and is written in cmdOK_Click only.
 */
#include "texts/frmHeaderProperties.h"

#include "platform/PlainText.h"
#include "texts/basTEXT.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace texts {

namespace {

QSpinBox *distanceField(const char *objectName, qint32 twips)
{
    auto *field = new QSpinBox;
    field->setObjectName(QLatin1String(objectName));
    // The range must be set before the value, since a spin box starts with an upper limit of 99
    // and would cut 120 mm down to it. Values beyond 200 mm are shown as 200.
    field->setRange(0, 200);
    field->setSuffix(QStringLiteral(" mm"));
    // Rounding goes to the nearest millimetre: 720 twips are 12.7 mm and show as 13, which "OK"
    // writes back as 737 twips.
    field->setValue(int(std::lround(twips / TwipsPerMillimetre)));
    return field;
}

} // namespace

frmHeaderProperties::frmHeaderProperties(richtext::Document &tx, QWidget *parent)
    : QDialog(parent), m_tx(tx), m_chkFirstPageDifferent(new QCheckBox(QStringLiteral("Erste Seite anders"))),
      m_txtHeader(distanceField("txtHeader", tx.bandDistance(richtext::Band::Header))),
      m_txtFooter(distanceField("txtFooter", tx.bandDistance(richtext::Band::Footer)))
{
    setObjectName(QStringLiteral("frmHeaderProperties"));
    setWindowTitle(QStringLiteral("Headers and Footers Properties"));
    m_chkFirstPageDifferent->setObjectName(QStringLiteral("chkFirstPageDifferent"));
    // The bands come as a bit mask. The first page's header alone decides the tick, as "OK" adds
    // or removes its header and footer together.
    m_chkFirstPageDifferent->setChecked(tx.presentBands() & int(richtext::Band::FirstHeader));
    auto *distances = new QGroupBox(QStringLiteral("Abstand vom Seitenrand"));
    auto *form = new QFormLayout(distances);
    form->addRow(new platform::PlainLabel(QStringLiteral("Kopfzeile")), m_txtHeader);
    form->addRow(new platform::PlainLabel(QStringLiteral("Fußzeile")), m_txtFooter);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_chkFirstPageDifferent);
    layout->addWidget(distances);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &frmHeaderProperties::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmHeaderProperties::cmdOK_Click()
{
    m_tx.setBandDistance(richtext::Band::Header, qint32(std::lround(m_txtHeader->value() * TwipsPerMillimetre)));
    m_tx.setBandDistance(richtext::Band::Footer, qint32(std::lround(m_txtFooter->value() * TwipsPerMillimetre)));
    // The ordinary header and footer are added whatever the tick says; only the first page's pair
    // depends on it.
    m_tx.addBand(richtext::Band::Header);
    m_tx.addBand(richtext::Band::Footer);
    if (m_chkFirstPageDifferent->isChecked()) {
        m_tx.addBand(richtext::Band::FirstHeader);
        m_tx.addBand(richtext::Band::FirstFooter);
    } else {
        // Clearing the tick takes both first-page bands out of the document, not just out of view.
        m_tx.removeBand(richtext::Band::FirstHeader);
        m_tx.removeBand(richtext::Band::FirstFooter);
    }
    accept();
}

} // namespace texts
