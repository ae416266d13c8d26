/*
 * Gives text documents that never fetch a resource by name: whatever a document does not hold
 * itself is answered by standIn, for images with one shared grey square. Since that square counts
 * as no picture of the document's own, ownPicture and copyOwnPictures filter it out by its cache
 * key. copyOf builds a sealed copy of any document and carries over only real pictures.
 * dropBackgroundPictures separately strips picture backgrounds from frames, table cells, blocks
 * and stretches of text.
 */
#include "platform/SealedDocument.h"

#include "RichTextStoredFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>

#include <utility>
#include <vector>

namespace richtext {

namespace {

// Made once: every name a sealed text does not hold shows this same picture, which tells it apart from the
// document's own.
const QImage &pictureStandIn()
{
    // Copies of a QImage share its cache key until one is changed, so the key identifies this
    // picture wherever it was handed out; a second picture painted alike would have another key.
    static const QImage picture = [] {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(QColor(224, 224, 224));
        for (int i = 0; i < 16; ++i)
            for (const QPoint edge : {QPoint(i, 0), QPoint(i, 15), QPoint(0, i), QPoint(15, i)})
                image.setPixelColor(edge, QColor(128, 128, 128));
        return image;
    }();
    return picture;
}

} // namespace

QVariant standIn(int type)
{
    // Never an empty answer: Qt's picture handler takes an empty or broken picture for a cue to open the file the
    // name gives.
    if (type == QTextDocument::ImageResource)
        return pictureStandIn();
    // Other types of resource, such as style sheets, get a valid QVariant holding an empty string.
    return QString();
}

QImage ownPicture(const QTextDocument &document, const QString &name)
{
    const QImage picture = document.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
    return picture.cacheKey() == pictureStandIn().cacheKey() ? QImage() : picture;
}

void copyOwnPictures(const QTextDocument &from, QTextDocument &to)
{
    for (const QString &name : imageNames(from)) {
        const QImage picture = ownPicture(from, name);
        if (!picture.isNull())
            to.addResource(QTextDocument::ImageResource, QUrl(name), picture);
    }
}

namespace {

// Whether the format fills its background with a picture; the picture taken out of it where it does.
bool withoutPicture(QTextFormat &format)
{
    // A picture can sit in the brush as a texture or be named by the URL property alone, so both
    // are looked for.
    if (format.background().style() != Qt::TexturePattern && !format.hasProperty(QTextFormat::BackgroundImageUrl))
        return false;
    format.clearProperty(QTextFormat::BackgroundImageUrl);
    // The brush goes only when it is a texture: a format with a yellow background and an image URL
    // loses the URL and keeps the yellow.
    if (format.background().style() == Qt::TexturePattern)
        format.clearBackground();
    return true;
}

void dropFramePictures(QTextFrame &frame)
{
    QTextFrameFormat format = frame.frameFormat();
    if (withoutPicture(format))
        frame.setFrameFormat(format);
    if (auto *table = qobject_cast<QTextTable *>(&frame)) {
        for (int row = 0; row < table->rows(); ++row)
            for (int column = 0; column < table->columns(); ++column) {
                // A merged cell is returned for every position it covers; it is handled only at
                // its own corner. A cell at 0,0 spanning two columns also comes back for 0,1,
                // where its column 0 differs from 1.
                QTextTableCell cell = table->cellAt(row, column);
                QTextCharFormat cellFormat = cell.format();
                if (cell.row() == row && cell.column() == column && withoutPicture(cellFormat))
                    cell.setFormat(cellFormat);
            }
    }
    for (QTextFrame *child : frame.childFrames())
        dropFramePictures(*child);
}

} // namespace

void dropBackgroundPictures(QTextDocument &document)
{
    dropFramePictures(*document.rootFrame());
    // The blocks and the stretches of text, each put back whole without its picture once all are found.
    std::vector<std::pair<QTextBlock, QTextBlockFormat>> blocks;
    // Position and length of a stretch. Setting a format may split or join the fragments being
    // walked, but moves no character, so the noted positions still hold afterwards.
    std::vector<std::pair<std::pair<int, int>, QTextCharFormat>> stretches;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        if (withoutPicture(format))
            blocks.emplace_back(block, format);
        for (auto piece = block.begin(); !piece.atEnd(); ++piece) {
            QTextCharFormat text = piece.fragment().charFormat();
            if (withoutPicture(text))
                stretches.push_back({{piece.fragment().position(), piece.fragment().length()}, text});
        }
    }
    // Set, not merged: merging would leave the removed properties in place. The same holds for the
    // stretches below.
    for (const auto &[block, format] : blocks)
        QTextCursor(block).setBlockFormat(format);
    for (const auto &[stretch, format] : stretches) {
        QTextCursor at(&document);
        at.setPosition(stretch.first);
        at.setPosition(stretch.first + stretch.second, QTextCursor::KeepAnchor);
        at.setCharFormat(format);
    }
}

QVariant SealedDocument::loadResource(int type, const QUrl &)
{
    return standIn(type);
}

std::unique_ptr<SealedDocument> SealedDocument::copyOf(const QTextDocument &source)
{
    // What QTextDocument::clone copies, in its order, into a sealed document.
    auto copy = std::make_unique<SealedDocument>();
    // Filling the copy must not become undo steps; the source's own setting is taken over at the
    // end.
    copy->setUndoRedoEnabled(false);
    if (source.isEmpty()) {
        // The cursor wants a document it may change, but is only read from here. An empty text has
        // no content to insert, so the formats of its single block are copied by hand.
        const QTextCursor at(const_cast<QTextDocument *>(&source));
        QTextCursor(copy.get()).setBlockFormat(at.blockFormat());
        QTextCursor(copy.get()).setBlockCharFormat(at.blockCharFormat());
    } else {
        QTextCursor(copy.get()).insertFragment(QTextDocumentFragment(&source));
    }
    copy->rootFrame()->setFrameFormat(source.rootFrame()->frameFormat());
    copy->setMetaInformation(QTextDocument::DocumentTitle, source.metaInformation(QTextDocument::DocumentTitle));
    copy->setMetaInformation(QTextDocument::DocumentUrl, source.metaInformation(QTextDocument::DocumentUrl));
    copy->setPageSize(source.pageSize());
    copy->setIndentWidth(source.indentWidth());
    copy->setDefaultTextOption(source.defaultTextOption());
    copy->setDefaultFont(source.defaultFont());
    copy->setDefaultStyleSheet(source.defaultStyleSheet());
    copyOwnPictures(source, *copy);
    copy->setUndoRedoEnabled(source.isUndoRedoEnabled());
    return copy;
}

} // namespace richtext
