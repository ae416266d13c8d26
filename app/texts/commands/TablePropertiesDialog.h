#pragma once
// The table properties dialog ("Tabelleneigenschaft"): the border, the space inside the cells, the width and the
// alignment of the table at the input position.

#include <QDialog>
#include <QTextTableFormat>

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

namespace texts {

class TablePropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TablePropertiesDialog(const QTextTableFormat &current, QWidget *parent = nullptr);

    // The table's format with the values of the dialog.
    QTextTableFormat chosen() const;

private:
    QTextTableFormat m_current;
    QDoubleSpinBox *m_border = nullptr;
    QDoubleSpinBox *m_padding = nullptr;
    QSpinBox *m_width = nullptr;
    QComboBox *m_alignment = nullptr;
};

} // namespace texts
