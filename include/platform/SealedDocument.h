#pragma once
// Texts of the program that load nothing by themselves. Qt's text document answers a name it does not hold (the
// address of an <img>, of a style sheet) by opening the file that name gives, and its picture handler opens the
// named file once more when the document gives no picture: a member's name, a pasted text or a stored letter would
// make the program read any file, a pipe that never ends or a picture of gigabytes. A document or text edit of the
// program is one of these classes, which answer every name they do not hold with a stand-in: a picture comes only
// from the document's own resources (the stored letter's pictures, the user's insert), which the letter's limits
// count (a text edit of the program shows one: platform/SealedTextEdit.h). scripts/lint_rules.py keeps every
// document and text edit of the program to them.

#include <QImage>
#include <QTextDocument>

#include <memory>

namespace richtext {

// A text document that answers every name it does not hold with a stand-in.
class SealedDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

    // A copy of the text: its content, page size, fonts, options and own pictures, sealed as this one (Qt's
    // clone() makes a document that opens the files its names give).
    static std::unique_ptr<SealedDocument> copyOf(const QTextDocument &source);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

// What a sealed text shows for a name it does not hold: for a picture a small grey frame, for anything else an
// empty text.
QVariant standIn(int type);

// The document's own picture of that name; a null image where it holds none (the stand-in is none of its own).
QImage ownPicture(const QTextDocument &document, const QString &name);

// Gives `to` the pictures of `from` that its text names; stand-ins are not copied.
void copyOwnPictures(const QTextDocument &from, QTextDocument &to);

// Takes every background picture out of the text (a style sheet's "background:url(…)", a body's or table's
// "background"): Qt's reader fills the background with the picture the address names, which a sealed text answers
// with its stand-in, so that the stand-in, tiled, drew a hatch over the text. A letter has no background pictures:
// what lies under the text is as it would be without one.
void dropBackgroundPictures(QTextDocument &document);

} // namespace richtext
