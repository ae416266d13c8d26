/*
 * Builds the search dialog over a text editor in one of two forms and carries out its buttons. The
 * texts typed and the two check boxes are read afresh at each click and passed to the search
 * functions of TextSearch.h, together with the body or the document and the editor's cursor. That
 * cursor is the shared state: a found place becomes the editor's selection, and a single
 * replacement acts on that selection before searching on.
 */
#include "texts/commands/FindReplaceDialog.h"

#include "platform/MessageBoxes.h"
#include "platform/PlainText.h"
#include "texts/commands/EditorMessages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace texts {

FindReplaceDialog::FindReplaceDialog(richtext::RichTextEdit &edit, bool replace, QWidget *parent)
    : QDialog(parent), m_edit(edit)
{
    setObjectName(replace ? QStringLiteral("fTXErsetzen") : QStringLiteral("fTXSuchen"));
    setWindowTitle(replace ? QStringLiteral("Ersetzen") : QStringLiteral("Suchen"));
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("txtSuchen"));
    m_find->setText(edit.textCursor().selectedText());
    // Made in both forms so that the member is never null. The find form hides it, since a child
    // widget outside the layout would otherwise show in the dialog's top left corner.
    m_with = new QLineEdit(this);
    m_with->setObjectName(QStringLiteral("txtErsetzen"));
    m_matchCase = new QCheckBox(QStringLiteral("Groß-/Kleinschreibung beachten"), this);
    m_matchCase->setObjectName(QStringLiteral("chkGrossKlein"));
    m_wholeWords = new QCheckBox(QStringLiteral("Nur ganze Wörter"), this);
    m_wholeWords->setObjectName(QStringLiteral("chkGanzesWort"));

    auto *fields = new QFormLayout;
    fields->addRow(new platform::PlainLabel(QStringLiteral("Suchen nach:")), m_find);
    if (replace)
        fields->addRow(new platform::PlainLabel(QStringLiteral("Ersetzen durch:")), m_with);
    else
        m_with->hide();
    fields->addRow(new platform::PlainLabel(QString()), m_matchCase);
    fields->addRow(new platform::PlainLabel(QString()), m_wholeWords);

    auto *buttons = new QVBoxLayout;
    // Buttons stack in the order of these calls. Auto-default is off, so Enter keeps meaning
    // "Weitersuchen" even when another button has the focus.
    const auto button = [&](const char *name, const char *caption, auto action) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, action);
        buttons->addWidget(b);
        return b;
    };
    button("cmdWeitersuchen", "Weitersuchen", [this] { findNext(); })->setDefault(true);
    if (replace) {
        button("cmdErsetzen", "Ersetzen", [this] { replaceOne(); });
        button("cmdAlleErsetzen", "Alle ersetzen", [this] { replaceEvery(); });
    }
    button("cmdSchliessen", "Schließen", [this] { reject(); });
    buttons->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
}

SearchOptions FindReplaceDialog::options() const
{
    return {m_matchCase->isChecked(), m_wholeWords->isChecked()};
}

bool FindReplaceDialog::findNext()
{
    const QTextCursor found = texts::findNext(m_edit.document().body(), m_edit.textCursor(), m_find->text(), options());
    // A null cursor means no match; the editor then keeps its selection.
    if (found.isNull()) {
        platform::MsgBox(QStringLiteral("Der Suchbegriff \"%1\" wurde nicht gefunden.").arg(m_find->text()),
                         platform::vbInformation, EditorTitle);
        return false;
    }
    m_edit.setTextCursor(found);
    return true;
}

void FindReplaceDialog::replaceOne()
{
    // A copy of the editor's cursor: insertText() replaces its selection and leaves it behind the
    // new text. Setting it back hands findNext() that position. When the selection is not a match,
    // nothing is replaced and only the search runs.
    QTextCursor selection = m_edit.textCursor();
    if (replaceable(m_edit.document(), selection, m_find->text(), options()))
        selection.insertText(m_with->text());
    m_edit.setTextCursor(selection);
    findNext();
}

int FindReplaceDialog::replaceEvery()
{
    const int replaced = replaceAll(m_edit.document(), m_find->text(), m_with->text(), options());
    // Singular wording for exactly 1; 0 reads "0 Stellen wurden ersetzt."
    platform::MsgBox(replaced == 1 ? QStringLiteral("Eine Stelle wurde ersetzt.")
                                   : QStringLiteral("%1 Stellen wurden ersetzt.").arg(replaced),
                     platform::vbInformation, EditorTitle);
    return replaced;
}

} // namespace texts
