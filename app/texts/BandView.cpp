/*
 * Stacks three captions and two editors around the window's body editor, in one widget above and
 * one below that are shown and hidden together. The header and footer editors work directly on the
 * documents showParts hands them, and take pasted content in through the body's letter. Focus
 * changes of the whole application reach markFocus, which moves the mark between the captions.
 * Both editors are also watched by the window's format bar.
 */
#include "texts/BandView.h"

#include "platform/PlainText.h"
#include "platform/RichTextIntake.h"
#include "platform/SealedTextEdit.h"
#include "texts/FormatBar.h"
#include "texts/TextEditorWindow.h"

#include <QApplication>
#include <QLabel>
#include <QMimeData>
#include <QTextEdit>
#include <QVBoxLayout>

namespace texts {

namespace {

QLabel *bandCaption(const char *objectName, const QString &text)
{
    auto *caption = new platform::PlainLabel(text);
    caption->setObjectName(QLatin1String(objectName));
    // Without this a label does not paint its palette's Window colour, and the grey that markFocus
    // sets would not show.
    caption->setAutoFillBackground(true);
    return caption;
}

// The editor of a header or footer part: a paste or drop comes into the letter as into its body.
class BandEdit : public richtext::SealedTextEdit
{
public:
    explicit BandEdit(richtext::Document &letter) : m_letter(letter) {}

protected:
    void insertFromMimeData(const QMimeData *source) override
    {
        QTextCursor cursor = textCursor();
        // textCursor() returns a copy, so the position after the paste has to be set back. When
        // pasteInto returns false nothing else is tried, QTextEdit's own insertion included.
        if (source && richtext::pasteInto(m_letter, cursor, *source, acceptRichText())) {
            setTextCursor(cursor);
            ensureCursorVisible();
        }
    }

private:
    richtext::Document &m_letter;
};

QTextEdit *bandEdit(const char *objectName, richtext::Document &letter)
{
    auto *edit = new BandEdit(letter);
    edit->setObjectName(QLatin1String(objectName));
    return edit;
}

} // namespace

BandView::BandView(TextEditorWindow &window)
    : QObject(&window), m_window(window), m_above(new QWidget), m_below(new QWidget),
      m_headerCaption(bandCaption("basisSeitenkopf", QStringLiteral(" Seitenkopf"))),
      m_bodyCaption(bandCaption("basisDetailbereich", QStringLiteral(" Detailbereich"))),
      m_footerCaption(bandCaption("basisFussbereich", QStringLiteral(" Fussbereich"))),
      m_headerEdit(bandEdit("TXTextControlHeader", window.body().document())),
      m_footerEdit(bandEdit("TXTextControlFooter", window.body().document())),
      m_emptyPart(new richtext::SealedDocument(this))
{
    auto *above = new QVBoxLayout(m_above);
    above->setContentsMargins(0, 0, 0, 0);
    above->addWidget(m_headerCaption);
    above->addWidget(m_headerEdit, 1);
    above->addWidget(m_bodyCaption);
    auto *below = new QVBoxLayout(m_below);
    below->setContentsMargins(0, 0, 0, 0);
    below->addWidget(m_footerCaption);
    below->addWidget(m_footerEdit, 1);
    window.placeAroundBody(m_above, m_below);
    window.formatBar().watch(m_headerEdit);
    window.formatBar().watch(m_footerEdit);
    m_above->hide();
    m_below->hide();
    // With this object as context the connection ends when it is destroyed, so the lambda is not
    // called on a dead view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { markFocus(now); });
    markFocus(&window.body());
}

void BandView::showParts(QTextDocument *header, QTextDocument *footer, bool readOnly)
{
    // Both editors may stand on the one empty document at once; the read-only setting below keeps
    // typing out of it, since text entered in one would appear in the other.
    m_headerEdit->setDocument(header ? header : m_emptyPart);
    m_footerEdit->setDocument(footer ? footer : m_emptyPart);
    m_headerEdit->setReadOnly(readOnly || !header);
    m_footerEdit->setReadOnly(readOnly || !footer);
}

void BandView::setCaptions(const QString &header, const QString &footer)
{
    m_headerCaption->setText(header);
    m_footerCaption->setText(footer);
}

void BandView::setVisible(bool visible)
{
    m_visible = visible;
    m_above->setVisible(visible);
    m_below->setVisible(visible);
}

void BandView::markFocus(QWidget *now)
{
    const std::pair<QLabel *, QWidget *> bands[] = {
        {m_headerCaption, m_headerEdit}, {m_bodyCaption, &m_window.body()}, {m_footerCaption, m_footerEdit}};
    bool any = false;
    // The focus can sit on a child of an editor, so its ancestors count too. A null widget, as
    // when the application loses the focus, matches no band and leads to the return below.
    for (const auto &[caption, edit] : bands)
        any = any || (now && (now == edit || edit->isAncestorOf(now)));
    if (!any)
        return; // the focus went elsewhere: the mark stays on the part last edited
    for (const auto &[caption, edit] : bands) {
        const bool focused = now == edit || edit->isAncestorOf(now);
        QPalette palette = caption->palette();
        palette.setColor(QPalette::Window, focused ? QColor(128, 128, 128) : QApplication::palette().button().color());
        palette.setColor(QPalette::WindowText, focused ? Qt::white : Qt::black);
        caption->setPalette(palette);
    }
}

} // namespace texts
