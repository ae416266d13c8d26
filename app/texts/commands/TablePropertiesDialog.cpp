/*
 * Shows a table's border, cell padding, width and alignment and returns the table's format with
 * these values changed. Lengths pass through the centimetre field of the paragraph dialog and are
 * converted back in chosen(). The format given at the start is kept as the base of the result and
 * for comparing the width.
 */
#include "texts/commands/TablePropertiesDialog.h"

#include "platform/PlainText.h"
#include "texts/commands/DialogParts.h"
#include "texts/commands/ParagraphFormatDialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>

namespace texts {

TablePropertiesDialog::TablePropertiesDialog(const QTextTableFormat &current, QWidget *parent)
    : QDialog(parent), m_current(current)
{
    setObjectName(QStringLiteral("fTXTabelleneigenschaft"));
    setWindowTitle(QStringLiteral("Tabelleneigenschaft"));
    m_border = centimetreField(this, "txtRahmen", current.border());
    m_border->setDecimals(2);
    // Narrows the field's default range of 0 to 50 cm; a thicker border is clamped to 1 cm. A
    // border of 1 unit shows as 0,03 cm.
    m_border->setRange(0, 1);
    m_border->setSingleStep(0.01);
    m_padding = centimetreField(this, "txtInnenabstand", current.cellPadding());
    m_padding->setRange(0, 5);
    m_width = new QSpinBox(this);
    m_width->setObjectName(QStringLiteral("txtBreite"));
    m_width->setRange(1, 100);
    m_width->setSuffix(QStringLiteral(" %"));
    // Only a percentage can be shown; a table of fixed or variable width is preset to 100 %, which
    // chosen() then sets as its width.
    m_width->setValue(current.width().type() == QTextLength::PercentageLength ? int(current.width().rawValue()) : 100);
    m_alignment = alignmentBox(this, current.alignment(), false);

    auto *fields = new QFormLayout;
    fields->addRow(new platform::PlainLabel(QStringLiteral("Rahmenstärke:")), m_border);
    fields->addRow(new platform::PlainLabel(QStringLiteral("Abstand in den Zellen:")), m_padding);
    fields->addRow(new platform::PlainLabel(QStringLiteral("Breite:")), m_width);
    fields->addRow(new platform::PlainLabel(QStringLiteral("Ausrichtung:")), m_alignment);
    layOutAboveOkCancel(*this, fields);
}

QTextTableFormat TablePropertiesDialog::chosen() const
{
    // Starting from the old format keeps the properties this dialog does not show.
    QTextTableFormat format = m_current;
    format.setBorder(m_border->value() * UnitsPerCentimetre);
    // The style follows the thickness: 0 means no border at all.
    format.setBorderStyle(m_border->value() > 0 ? QTextFrameFormat::BorderStyle_Solid
                                                : QTextFrameFormat::BorderStyle_None);
    format.setCellPadding(m_padding->value() * UnitsPerCentimetre);
    const QTextLength width(QTextLength::PercentageLength, m_width->value());
    // Column widths of their own would hold the table at its old width.
    if (width != m_current.width())
        format.clearColumnWidthConstraints();
    format.setWidth(width);
    format.setAlignment(Qt::Alignment(m_alignment->currentData().toInt()));
    return format;
}

} // namespace texts
