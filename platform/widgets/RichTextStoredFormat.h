#pragma once
// The documents of the editor's own file, written and read: the frame of a text is a list of items (a block, a
// frame, a table with its cells), each with its formats, then the document's images. Letter files are shared by
// the users of a club folder and come back from backups, so the reader takes only what the writer can have
// written: every count and size is held against what is left of the file before anything is made of it, nesting and
// the number of frames, tables and cells are bounded, and formats, fonts and images are read by this reader, never by
// Qt's readers of arbitrary values.

#include "platform/RichTextDocument.h"

#include <QDataStream>
#include <QString>
#include <QTextDocument>

#include <set>

namespace richtext {

// The names of the images the text shows.
std::set<QString> imageNames(const QTextDocument &document);

void writeDocument(QDataStream &out, QTextDocument &document);

// Twips no side of a page, margin or distance of a header reaches.
constexpr qint32 LargestPageSide = 100000;

// Whether a page could have been set up in the editor: sides and margins not negative, the margins leaving room.
bool plausiblePage(const PageSetup &page);

// What one file may hold at most. Within these a file reads in well under a second: Qt's time per frame grows with
// the frames before it.
struct StoredLimits
{
    int depth = 16;        // frames and tables within each other
    qint64 objects = 2000; // frames and tables of the file
    qint64 cells = 200000; // table cells of the file (20000 rows of 10 columns)
    qint64 imagePixels = 40000000;
    int imageMegabytes = 256; // what Qt may allocate for one image
};

// Reads the documents, page and parts of one file of the editor's own format, taking nothing writeDocument cannot
// have written.
class StoredReader
{
public:
    StoredReader(QDataStream &in, qint64 size) : m_in(in), m_size(size) {}

    // Reads one document into `document` (emptied first); false when the data is not what writeDocument writes.
    bool readDocument(QTextDocument &document);
    bool readInt(qint32 &value);
    // Whether the stream is intact and at its end.
    bool atEnd() const;

private:
    bool readItems(QTextCursor &cursor, int depth);
    bool readBlock(QTextCursor &cursor, bool pending);
    bool readFrame(QTextCursor &cursor, int depth);
    bool readTable(QTextCursor &cursor, int depth);
    bool readImages(QTextDocument &document);

    // A format of Qt's type `type`, its properties limited to those a text of this editor carries; `piece`: the
    // format of a piece of text, which may stand for a picture.
    bool readFormat(int type, QTextFormat &format, bool piece = false);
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
    StoredLimits m_limits;
    qint64 m_objects = 0;
    qint64 m_cells = 0;
};

} // namespace richtext
