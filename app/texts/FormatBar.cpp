/*
 * Keeps a row of formatting controls and one attached rich-text edit in step in both directions. A
 * focus change to a watched edit attaches it; from then on its format and cursor signals refresh
 * the controls through showFormat, while the controls send their changes back through
 * applyCharFormat. The flag m_showing separates the two directions, so a refresh is not taken for
 * a user's change. The bar stays disabled while no edit is attached or the attached one is
 * read-only.
 */
#include "texts/FormatBar.h"

#include "controls/ComboListWidth.h"
#include "platform/PlainText.h"

#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include <algorithm>

namespace texts {

FormatBar::FormatBar(QWidget *parent) : QWidget(parent), m_font(new QFontComboBox(this)), m_size(new QComboBox(this))
{
    setObjectName(QStringLiteral("tbarTEXT2"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_font->setObjectName(QStringLiteral("cboFont"));
    m_size->setObjectName(QStringLiteral("cboSize"));
    m_size->setEditable(true);
    m_size->setValidator(new QIntValidator(1, 999, m_size));
    for (const int size : QFontDatabase::standardSizes())
        m_size->addItem(QString::number(size));
    // The font's field as wide as a usual font's name whatever fonts the machine has, so that the editor's window
    // fits the frame's window area; the lists open as wide as their entries, however narrow the bar's window is.
    m_font->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_font->setMinimumContentsLength(12);
    controls::fitListToEntries(*m_font);
    controls::fitListToEntries(*m_size);
    layout->addWidget(m_font);
    layout->addWidget(m_size);
    m_bold = addButton("Bold", QStringLiteral("Fett"), true);
    m_italic = addButton("Italic", QStringLiteral("Kursiv"), true);
    m_underline = addButton("Underline", QStringLiteral("Unterstrichen"), true);
    const std::tuple<const char *, const char *, Qt::Alignment> alignments[] = {
        {"AlignLeft", "Linksbündig", Qt::AlignLeft},
        {"AlignCenter", "Zentriert", Qt::AlignHCenter},
        {"AlignRight", "Rechtsbündig", Qt::AlignRight},
        {"AlignJustify", "Blocksatz", Qt::AlignJustify}};
    for (const auto &[key, text, alignment] : alignments) {
        QToolButton *button = addButton(key, QString::fromUtf8(text), true);
        m_alignments.emplace_back(button, alignment);
        // The click has already toggled the checkable button by itself; showFormat then sets the
        // four from the paragraph's real alignment, so a second click on the pressed button leaves
        // it pressed.
        connect(button, &QToolButton::clicked, this, [this, alignment = alignment] {
            if (m_edit)
                m_edit->setAlignment(alignment);
            showFormat();
        });
    }
    layout->addStretch(1);

    // The buttons listen to clicked, which setChecked does not emit, so showFormat can set them
    // without coming back here. The font and size boxes do signal on such changes and rely on
    // m_showing.
    connect(m_bold, &QToolButton::clicked, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        applyCharFormat(format);
    });
    connect(m_italic, &QToolButton::clicked, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontItalic(on);
        applyCharFormat(format);
    });
    connect(m_underline, &QToolButton::clicked, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontUnderline(on);
        applyCharFormat(format);
    });
    connect(m_font, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        QTextCharFormat format;
        format.setFontFamilies({font.family()});
        applyCharFormat(format);
    });
    // This also arrives while a size is being typed; an emptied field converts to 0 and is left
    // out.
    connect(m_size, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        const double size = text.toDouble();
        if (size <= 0)
            return;
        QTextCharFormat format;
        format.setFontPointSize(size);
        applyCharFormat(format);
    });
    // Focus moving to the bar's own boxes changes nothing, since they are not in the watched list;
    // the edit stays attached while the user picks a font or size.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (std::find(m_watched.begin(), m_watched.end(), now) != m_watched.end())
            attach(static_cast<QTextEdit *>(now));
    });
    setEnabled(false);
}

QToolButton *FormatBar::addButton(const char *key, const QString &text, bool checkable)
{
    // The button joins the widget's layout at its end, so the layout must exist and the order of
    // calls is the order on the bar.
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(key));
    button->setText(text);
    button->setToolTip(platform::plainToolTip(text));
    button->setCheckable(checkable);
    layout()->addWidget(button);
    return button;
}

void FormatBar::watch(QTextEdit *edit)
{
    m_watched.push_back(edit);
    // The edit is already being destroyed at this signal; its pointer is only compared, never
    // followed.
    connect(edit, &QObject::destroyed, this, [this, edit] { std::erase(m_watched, edit); });
}

void FormatBar::attach(QTextEdit *edit)
{
    if (edit == m_edit)
        return;
    // The old edit's three connections go before the new one is tied, or its cursor would still
    // refresh the bar and its destruction would clear the new edit. A null edit is allowed and
    // leaves the bar disabled.
    disconnect(m_formatChanged);
    disconnect(m_cursorMoved);
    disconnect(m_gone);
    m_edit = edit;
    if (m_edit) {
        m_formatChanged = connect(m_edit, &QTextEdit::currentCharFormatChanged, this, &FormatBar::showFormat);
        m_cursorMoved = connect(m_edit, &QTextEdit::cursorPositionChanged, this, &FormatBar::showFormat);
        // No showFormat here, as it would read from the edit that is going away.
        m_gone = connect(m_edit, &QObject::destroyed, this, [this] {
            m_edit = nullptr;
            setEnabled(false);
        });
    }
    showFormat();
}

void FormatBar::applyCharFormat(const QTextCharFormat &format)
{
    if (!m_edit || m_showing)
        return;
    // Without a selection the change applies to the word at the cursor, as word processors do.
    QTextCursor cursor = m_edit->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    // The cursor is a copy, so selecting the word does not change the selection the user sees.
    // Merging touches only the properties set in the format: a click on bold keeps font and size.
    // The second merge makes text typed next carry the change too.
    cursor.mergeCharFormat(format);
    m_edit->mergeCurrentCharFormat(format);
}

void FormatBar::showFormat()
{
    // Showing the edit's format must not write it back.
    m_showing = true;
    setEnabled(m_edit && !m_edit->isReadOnly());
    if (m_edit) {
        const QTextCharFormat format = m_edit->currentCharFormat();
        m_font->setCurrentFont(format.font());
        m_size->setCurrentText(QString::number(format.font().pointSizeF()));
        m_bold->setChecked(format.fontWeight() >= QFont::Bold);
        m_italic->setChecked(format.fontItalic());
        m_underline->setChecked(format.fontUnderline());
        // Without the mask a vertical flag could come along; the buttons compare horizontal bits
        // only.
        const Qt::Alignment alignment = m_edit->alignment() & Qt::AlignHorizontal_Mask;
        for (const auto &[button, value] : m_alignments)
            button->setChecked(value == Qt::AlignLeft ? (alignment & (Qt::AlignLeft | Qt::AlignLeading)) != 0
                                                      : (alignment & value) == value);
    }
    m_showing = false;
}

} // namespace texts
