#pragma once
// The text editor's formatting bar: font, size, bold, italic, underline and the paragraph alignment. It works on
// whichever of the editor's rich-text edits last had the focus and shows the format at that edit's cursor.

#include <QWidget>

#include <vector>

class QComboBox;
class QFontComboBox;
class QTextCharFormat;
class QTextEdit;
class QToolButton;

namespace texts {

class FormatBar : public QWidget
{
    Q_OBJECT
public:
    explicit FormatBar(QWidget *parent = nullptr);

    // The bar follows this edit from the moment it gets the focus.
    void watch(QTextEdit *edit);
    // Ties the bar to this edit now (the body, before anything has the focus).
    void attach(QTextEdit *edit);
    QTextEdit *attached() const { return m_edit; }

private:
    QToolButton *addButton(const char *key, const QString &text, bool checkable);
    void applyCharFormat(const QTextCharFormat &format);
    void showFormat();

    std::vector<QTextEdit *> m_watched;
    QTextEdit *m_edit = nullptr;
    QFontComboBox *m_font;
    QComboBox *m_size;
    QToolButton *m_bold;
    QToolButton *m_italic;
    QToolButton *m_underline;
    std::vector<std::pair<QToolButton *, Qt::Alignment>> m_alignments;
    QMetaObject::Connection m_formatChanged;
    QMetaObject::Connection m_cursorMoved;
    QMetaObject::Connection m_gone;
    bool m_showing = false;
};

} // namespace texts
