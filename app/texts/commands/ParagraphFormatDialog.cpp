/*
 * Shows a paragraph format in centimetres and builds a new one from the values entered. The
 * constructor divides layout units by UnitsPerCentimetre, and chosen() multiplies by it again.
 * Alignment and line spacing travel as the item data of their combo boxes. The length field made
 * here also serves the tab stop and table dialogs.
 */
#include "texts/commands/ParagraphFormatDialog.h"

#include "platform/PlainText.h"
#include "texts/commands/DialogParts.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include <array>

namespace texts {

namespace {

// Percent of the normal line height, kept as item data, and the caption shown for it.
const std::array<std::pair<int, const char *>, 3> LineSpacings = {{
    {100, "Einfach"},
    {150, "1,5 Zeilen"},
    {200, "Doppelt"},
}};

} // namespace

QDoubleSpinBox *centimetreField(QWidget *parent, const char *name, double units, double minimum)
{
    auto *field = new QDoubleSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setLocale(QLocale(QLocale::German));
    field->setDecimals(2);
    // The range must be set before the value, because setValue() clamps to it and rounds to two
    // decimals. So 100 units show as 2,65 cm and come back as about 100.16 units.
    field->setRange(minimum, 50);
    field->setSingleStep(0.1);
    field->setSuffix(QStringLiteral(" cm"));
    field->setValue(units / UnitsPerCentimetre);
    return field;
}

ParagraphFormatDialog::ParagraphFormatDialog(const QTextBlockFormat &current, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fTXAbsatz"));
    setWindowTitle(QStringLiteral("Absatz"));
    m_alignment = alignmentBox(this, current.alignment(), true);
    m_left = centimetreField(this, "txtEinzugLinks", current.leftMargin());
    m_right = centimetreField(this, "txtEinzugRechts", current.rightMargin());
    // May be negative, for a first line that starts to the left of the rest.
    m_firstLine = centimetreField(this, "txtErsteZeile", current.textIndent(), -50);
    m_above = centimetreField(this, "txtAbstandVor", current.topMargin());
    m_below = centimetreField(this, "txtAbstandNach", current.bottomMargin());
    m_lineSpacing = new QComboBox(this);
    m_lineSpacing->setObjectName(QStringLiteral("cboZeilenabstand"));
    for (const auto &[percent, caption] : LineSpacings) {
        m_lineSpacing->addItem(QString::fromUtf8(caption), percent);
        // Only a proportional height of exactly a listed percentage selects its entry; anything
        // else leaves the first one, "Einfach", current.
        if (current.lineHeightType() == QTextBlockFormat::ProportionalHeight && int(current.lineHeight()) == percent)
            m_lineSpacing->setCurrentIndex(m_lineSpacing->count() - 1);
    }

    auto *fields = new QFormLayout;
    fields->addRow(new platform::PlainLabel(QStringLiteral("Ausrichtung:")), m_alignment);
    fields->addRow(new platform::PlainLabel(QStringLiteral("Einzug links:")), m_left);
    fields->addRow(new platform::PlainLabel(QStringLiteral("Einzug rechts:")), m_right);
    fields->addRow(new platform::PlainLabel(QStringLiteral("Erste Zeile:")), m_firstLine);
    fields->addRow(new platform::PlainLabel(QStringLiteral("Abstand vor:")), m_above);
    fields->addRow(new platform::PlainLabel(QStringLiteral("Abstand nach:")), m_below);
    fields->addRow(new platform::PlainLabel(QStringLiteral("Zeilenabstand:")), m_lineSpacing);
    layOutAboveOkCancel(*this, fields);
}

QTextBlockFormat ParagraphFormatDialog::chosen() const
{
    // Starts empty and sets only the properties of this dialog, so merging it leaves others, such
    // as tab stops, as they were.
    QTextBlockFormat format;
    format.setAlignment(Qt::Alignment(m_alignment->currentData().toInt()));
    format.setLeftMargin(m_left->value() * UnitsPerCentimetre);
    format.setRightMargin(m_right->value() * UnitsPerCentimetre);
    format.setTextIndent(m_firstLine->value() * UnitsPerCentimetre);
    format.setTopMargin(m_above->value() * UnitsPerCentimetre);
    format.setBottomMargin(m_below->value() * UnitsPerCentimetre);
    format.setLineHeight(m_lineSpacing->currentData().toInt(), QTextBlockFormat::ProportionalHeight);
    return format;
}

} // namespace texts
