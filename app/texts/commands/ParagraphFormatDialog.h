#pragma once
// The paragraph format dialog ("Absatz"): alignment, indents, the space above and below and the line spacing of
// the paragraphs of the selection, lengths in centimetres.

#include <QDialog>
#include <QTextBlockFormat>

class QComboBox;
class QDoubleSpinBox;

namespace texts {

// Lengths of the body's layout (96 units per inch) and centimetres.
constexpr double UnitsPerCentimetre = 96.0 / 2.54;

class ParagraphFormatDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ParagraphFormatDialog(const QTextBlockFormat &current, QWidget *parent = nullptr);

    // The format to merge into the paragraphs.
    QTextBlockFormat chosen() const;

private:
    QComboBox *m_alignment = nullptr;
    QDoubleSpinBox *m_left = nullptr;
    QDoubleSpinBox *m_right = nullptr;
    QDoubleSpinBox *m_firstLine = nullptr;
    QDoubleSpinBox *m_above = nullptr;
    QDoubleSpinBox *m_below = nullptr;
    QComboBox *m_lineSpacing = nullptr;
};

// A length field in centimetres, named and preset.
QDoubleSpinBox *centimetreField(QWidget *parent, const char *name, double units, double minimum = 0);

} // namespace texts
