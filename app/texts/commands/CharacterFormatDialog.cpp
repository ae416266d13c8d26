/*
 * Shows the character format at the cursor and hands back only the differences from it. The
 * constructor fills the fields from the given format, which is kept in m_current; chosen()
 * compares each field with that copy and leaves a property out when both agree. Merging the result
 * therefore changes nothing the user left alone.
 */
#include "texts/commands/CharacterFormatDialog.h"

#include "platform/PlainText.h"
#include "texts/commands/DialogParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace texts {

CharacterFormatDialog::CharacterFormatDialog(const QTextCharFormat &current, QWidget *parent)
    : QDialog(parent), m_current(current)
{
    setObjectName(QStringLiteral("fTXZeichen"));
    setWindowTitle(QStringLiteral("Zeichen"));
    m_font = new QFontComboBox(this);
    m_font->setObjectName(QStringLiteral("cboSchriftart"));
    m_font->setCurrentFont(current.font());
    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("cboSchriftgrad"));
    m_size->setEditable(true);
    for (const int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72})
        m_size->addItem(QString::number(size));
    // A font sized in pixels reports -1 as its point size; the box then starts at 10.
    const double points = current.font().pointSizeF() > 0 ? current.font().pointSizeF() : 10;
    // Written with the German comma ("10,5"), as chosen() reads it back with the same locale.
    m_size->setCurrentText(QLocale(QLocale::German).toString(points));
    const auto box = [this](const char *name, const char *caption, bool on) {
        auto *b = new QCheckBox(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(on);
        return b;
    };
    m_bold = box("chkFett", "Fett", current.fontWeight() >= QFont::Bold);
    m_italic = box("chkKursiv", "Kursiv", current.fontItalic());
    m_underline = box("chkUnterstrichen", "Unterstrichen", current.fontUnderline());
    m_strikeOut = box("chkDurchgestrichen", "Durchgestrichen", current.fontStrikeOut());

    auto *fields = new QFormLayout;
    fields->addRow(new platform::PlainLabel(QStringLiteral("Schriftart:")), m_font);
    fields->addRow(new platform::PlainLabel(QStringLiteral("Schriftgrad:")), m_size);
    for (QCheckBox *b : {m_bold, m_italic, m_underline, m_strikeOut})
        fields->addRow(new platform::PlainLabel(QString()), b);
    layOutAboveOkCancel(*this, fields);
}

QTextCharFormat CharacterFormatDialog::chosen() const
{
    QTextCharFormat format;
    if (m_font->currentFont().family() != m_current.font().family())
        format.setFontFamilies({m_font->currentFont().family()});
    bool ok = false;
    const double size = QLocale(QLocale::German).toDouble(m_size->currentText(), &ok);
    // A text that is no number, or a size of zero or less, counts as no choice and leaves the size
    // as it is.
    if (ok && size > 0 && size != m_current.font().pointSizeF())
        format.setFontPointSize(size);
    // Compared as bold or not bold, not by weight: a half-bold text (600) shows an unchecked box
    // and keeps its weight if the box stays so.
    if (m_bold->isChecked() != (m_current.fontWeight() >= QFont::Bold))
        format.setFontWeight(m_bold->isChecked() ? QFont::Bold : QFont::Normal);
    if (m_italic->isChecked() != m_current.fontItalic())
        format.setFontItalic(m_italic->isChecked());
    if (m_underline->isChecked() != m_current.fontUnderline())
        format.setFontUnderline(m_underline->isChecked());
    if (m_strikeOut->isChecked() != m_current.fontStrikeOut())
        format.setFontStrikeOut(m_strikeOut->isChecked());
    return format;
}

} // namespace texts
