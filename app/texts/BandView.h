#pragma once
// The band view of the text editor: the page header above the body and the page footer below it, each under its
// caption (" Seitenkopf", " Detailbereich", " Fussbereich"); the caption of the part that has the input focus is
// marked grey with white text.

#include <QObject>

class QLabel;
class QTextDocument;
class QTextEdit;
class QWidget;

namespace texts {

class TextEditorWindow;

class BandView : public QObject
{
    Q_OBJECT
public:
    explicit BandView(TextEditorWindow &window);

    // Shows the two parts; a read-only part can be read and copied, not changed. No document empties its editor.
    void showParts(QTextDocument *header, QTextDocument *footer, bool readOnly);
    void setCaptions(const QString &header, const QString &footer);
    void setVisible(bool visible);
    bool isVisible() const { return m_visible; }

    QTextEdit *headerEdit() const { return m_headerEdit; }
    QTextEdit *footerEdit() const { return m_footerEdit; }

private:
    void markFocus(QWidget *now);

    TextEditorWindow &m_window;
    QWidget *m_above;
    QWidget *m_below;
    QLabel *m_headerCaption;
    QLabel *m_bodyCaption;
    QLabel *m_footerCaption;
    QTextEdit *m_headerEdit;
    QTextEdit *m_footerEdit;
    QTextDocument *m_emptyPart;
    bool m_visible = false;
};

} // namespace texts
