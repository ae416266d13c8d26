#pragma once
// The documents of the editor's own file, written and read: the frame of a text is a list of items (a block, a
// frame, a table with its cells), each with its formats, then the document's images. Letter files are shared by
// the users of a club folder and come back from backups, so the reader takes only what the writer can have
// written: every count and size is held against what is left of the file before anything is made of it, what it
// holds is held to the limits of a letter (platform/RichTextLimits.h) as it is read, and formats, fonts and images
// are read by this reader, never by Qt's readers of arbitrary values.

#include "platform/RichTextDocument.h"
#include "platform/RichTextLimits.h"

#include <QDataStream>
#include <QString>
#include <QTextDocument>

#include <set>
#include <vector>

namespace richtext {

// The names of the images the text shows.
std::set<QString> imageNames(const QTextDocument &document);

// `pictures`: false writes every picture as none (a copy whose pictures are shared afterwards).
void writeDocument(QDataStream &out, QTextDocument &document, bool pictures = true);
// The work of reading a paragraph of `pieces` of one format with `characters`, and of a table of `rows` × `columns`,
// standing in `depth` frames and tables (a table's own depth counts itself).
qint64 blockWork(qint64 pieces, qint64 characters, int depth);
qint64 tableWork(qint64 rows, qint64 columns, int depth);
// The work of laying out a paragraph of `text` whose pieces of one format start at `pieceStarts`, its lines
// `lineHeight` layout units high at most: at least blockWork, more for higher lines and for long runs of
// characters that no line may break.
qint64 paragraphWork(const QString &text, const std::vector<qint64> &pieceStarts, double lineHeight, int depth);

// What writeDocument stores of the document, counted as the limits count it, added to `extent`.
void addExtent(Extent &extent, const QTextDocument &document);

// Twips no side of a page, margin or distance of a header reaches.
constexpr qint32 LargestPageSide = 100000;

// Whether a page could have been set up in the editor: sides and margins not negative, the margins leaving room.
bool plausiblePage(const PageSetup &page);

// Reads the documents, page and parts of one file of the editor's own format, taking nothing writeDocument cannot
// have written.
class StoredReader
{
public:
    // `bounded`: a file, held to the limits of a letter; else a copy this program wrote of a letter it holds (a
    // merged letter may hold more than a stored one), read by the same checks of what its writer can have written.
    StoredReader(QDataStream &in, qint64 size, bool bounded = true) : m_in(in), m_size(size), m_bounded(bounded) {}

    // Reads one document into `document` (emptied first); false when the data is not what writeDocument writes.
    bool readDocument(QTextDocument &document);
    bool readInt(qint32 &value);
    // Whether the stream is intact and at its end.
    bool atEnd() const;
    // The limit the data passed, when that refused it.
    Excess excess() const { return m_excess; }
    // Refuses data that passes a limit, noting which; true while within them.
    bool within(const Extent &extent);

private:
    bool readItems(QTextCursor &cursor, int depth);
    bool readBlock(QTextCursor &cursor, bool pending, int depth);
    bool readFrame(QTextCursor &cursor, int depth);
    bool readTable(QTextCursor &cursor, int depth);
    bool readImages(QTextDocument &document);

    // A format of Qt's type `type`, its properties limited to those a text of this editor carries; `piece`: the
    // format of a piece of text, which may stand for a picture.
    bool readFormat(int type, QTextFormat &format, bool piece = false);
    // Counts the work of what is read next against the limits; false once they are passed.
    bool counted(qint64 work);
    // Counts a frame or table standing in `depth` frames and tables, itself included.
    bool object(int depth);
    bool readValue(QVariant &value, bool inList);
    bool readStringList(QStringList &list);
    bool readBrush(QBrush &brush);
    bool readFont(QFont &font);
    bool readImage(QImage &image);

    qint64 left() const;
    // The byte `offset` bytes ahead, without reading it; -1 when the file ends before.
    int peek(qint64 offset) const;
    // Whether `count` things of at least `each` bytes can still follow.
    bool fits(qint64 count, qint64 each) const;
    bool ok() const { return m_in.status() == QDataStream::Ok; }

    QDataStream &m_in;
    qint64 m_size;
    bool m_bounded;
    Extent m_extent;
    Excess m_excess = Excess::None;
};

} // namespace richtext
