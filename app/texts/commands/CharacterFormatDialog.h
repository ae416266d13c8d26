#pragma once
// The character format dialog ("Zeichen"): font, size and the font styles of the selection. Only what the user
// sets is applied, so fields keep what makes them fields and a selection of several fonts keeps them where the
// font was not chosen.

#include <QDialog>
#include <QTextCharFormat>

class QCheckBox;
class QComboBox;
class QFontComboBox;

namespace texts {

class CharacterFormatDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CharacterFormatDialog(const QTextCharFormat &current, QWidget *parent = nullptr);

    // The format to merge into the selection.
    QTextCharFormat chosen() const;

private:
    QTextCharFormat m_current;
    QFontComboBox *m_font = nullptr;
    QComboBox *m_size = nullptr;
    QCheckBox *m_bold = nullptr;
    QCheckBox *m_italic = nullptr;
    QCheckBox *m_underline = nullptr;
    QCheckBox *m_strikeOut = nullptr;
};

} // namespace texts
