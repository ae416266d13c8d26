#include "RichTextStoredFormat.h"

#include "platform/SealedDocument.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLength>
#include <QTextTable>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace richtext {

namespace {

// --- the stored form: a frame is a list of items, each a block or a frame (a table being a frame with cells) ---

enum Item : quint8 { BlockItem = 1, FrameItem = 2, TableItem = 3, EndItem = 0 };

// What the smallest stored things take: a text (its length), a format (its type and number of properties), a
// property (its key, and a value's type and null flag), a value in a list.
constexpr qint64 TextBytes = 4;
constexpr qint64 FormatBytes = 8;
constexpr qint64 PropertyBytes = 9;
constexpr qint64 ValueBytes = 5;
// A merge of cells: row, column and both spans.
constexpr qint64 MergeBytes = 16;

// Numbers of a format larger than these are no lengths, sizes or counts of a letter; Qt's layout would compute with
// them in whole numbers and overflow.
constexpr double LargestLength = 1e7;
constexpr qint32 LargestNumber = 1000000;
constexpr qint32 LargestRows = 100000;

// Lengths around the content of a frame, table or cell.
bool frameLength(int key)
{
    switch (key) {
    case QTextFormat::FrameBorder:
    case QTextFormat::FrameMargin:
    case QTextFormat::FramePadding:
    case QTextFormat::FrameTopMargin:
    case QTextFormat::FrameBottomMargin:
    case QTextFormat::FrameLeftMargin:
    case QTextFormat::FrameRightMargin:
    case QTextFormat::TableCellSpacing:
    case QTextFormat::TableCellPadding:
    case QTextFormat::TableCellTopPadding:
    case QTextFormat::TableCellBottomPadding:
    case QTextFormat::TableCellLeftPadding:
    case QTextFormat::TableCellRightPadding:
    case QTextFormat::TableCellTopBorder:
    case QTextFormat::TableCellBottomBorder:
    case QTextFormat::TableCellLeftBorder:
    case QTextFormat::TableCellRightBorder:
        return true;
    default:
        return false;
    }
}

// Characters that divide blocks and frames in Qt's text: never part of a stored piece of text, which always lies
// within one block.
bool holdsStructure(const QString &text)
{
    for (const QChar c : text)
        if (c == QChar::ParagraphSeparator || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0xFDD0) ||
            c == QChar(0xFDD1))
            return true;
    return false;
}

bool finiteLength(double value)
{
    return std::isfinite(value) && std::abs(value) <= LargestLength;
}

bool finiteTransform(const QTransform &t)
{
    return std::ranges::all_of(
        std::array{t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()}, finiteLength);
}

// The values a format of this editor carries, within the numbers the reader takes; anything else is not written (a
// pasted text may bring lengths no letter has), so that every written file can be read.
bool storable(const QVariant &value, bool inList = false)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::QString:
    case QMetaType::QStringList:
    case QMetaType::QColor:
        return true;
    case QMetaType::Int:
        return std::abs(qint64(value.toInt())) <= LargestNumber;
    case QMetaType::Double:
        return finiteLength(value.toDouble());
    case QMetaType::QTextLength:
        return finiteLength(value.value<QTextLength>().rawValue());
    case QMetaType::QBrush: {
        const QBrush brush = value.value<QBrush>();
        return brush.style() <= Qt::DiagCrossPattern && finiteTransform(brush.transform());
    }
    case QMetaType::QVariantList:
        if (inList)
            return false;
        for (const QVariant &element : value.toList())
            if (!storable(element, true))
                return false;
        return true;
    default:
        return false;
    }
}

// The properties of a format the reader takes; anything else is not written.
QMap<int, QVariant> storedProperties(const QTextFormat &format)
{
    QMap<int, QVariant> properties;
    const QMap<int, QVariant> all = format.properties();
    for (auto it = all.begin(); it != all.end(); ++it)
        if (storable(it.value()))
            properties.insert(it.key(), it.value());
    return properties;
}

// A cell's format as stored: its link to its table is the document's own business.
QTextCharFormat storedCellFormat(const QTextTableCell &cell)
{
    QTextCharFormat format = cell.format();
    format.clearProperty(QTextFormat::ObjectIndex);
    return format;
}

// The walk of the writer over the items of a frame in their stored order, `depth` the frames and tables the items
// stand in: `visit` is told of each block, frame, table and cell, and of the end of each frame and cell.
template <typename Visitor> void walkItems(QTextFrame::iterator it, int depth, Visitor &visit)
{
    for (; !it.atEnd(); ++it) {
        QTextFrame *child = it.currentFrame();
        if (!child) {
            visit.block(it.currentBlock(), depth);
            continue;
        }
        auto *table = qobject_cast<QTextTable *>(child);
        if (!table) {
            visit.frame(*child, depth + 1);
            walkItems(child->begin(), depth + 1, visit);
            visit.end();
            continue;
        }
        visit.table(*table, depth + 1);
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                const bool origin = cell.row() == r && cell.column() == c;
                visit.cell(*table, depth + 1, cell, origin);
                if (!origin)
                    continue;
                walkItems(cell.begin(), depth + 1, visit);
                visit.end();
            }
        }
    }
}

// Writes the items as the reader reads them.
class Writer
{
public:
    explicit Writer(QDataStream &out) : m_out(out) {}

    // Qt's form of a format: its type and its map of properties.
    void format(const QTextFormat &format) { m_out << qint32(format.type()) << storedProperties(format); }

    void block(const QTextBlock &block, int)
    {
        m_out << quint8(BlockItem);
        format(block.blockFormat());
        format(block.charFormat());
        std::vector<std::pair<QString, QTextCharFormat>> fragments;
        for (auto it = block.begin(); !it.atEnd(); ++it)
            fragments.emplace_back(it.fragment().text(), it.fragment().charFormat());
        m_out << quint32(fragments.size());
        for (const auto &[text, pieceFormat] : fragments) {
            m_out << text;
            format(pieceFormat);
        }
    }

    void frame(const QTextFrame &frame, int)
    {
        m_out << quint8(FrameItem);
        format(frame.frameFormat());
    }

    void table(const QTextTable &table, int)
    {
        m_out << quint8(TableItem);
        format(table.format());
        m_out << qint32(table.rows()) << qint32(table.columns());
        // The joined cells first, so that reading joins them before it fills them.
        std::vector<std::array<qint32, 4>> joined;
        for (int r = 0; r < table.rows(); ++r) {
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                if (cell.row() == r && cell.column() == c && (cell.rowSpan() > 1 || cell.columnSpan() > 1))
                    joined.push_back({r, c, cell.rowSpan(), cell.columnSpan()});
            }
        }
        m_out << quint32(joined.size());
        for (const auto &[r, c, rowSpan, columnSpan] : joined)
            m_out << r << c << rowSpan << columnSpan;
    }

    void cell(const QTextTable &, int, const QTextTableCell &cell, bool origin)
    {
        m_out << origin;
        if (origin)
            format(storedCellFormat(cell));
    }

    void end() { m_out << quint8(EndItem); }

private:
    QDataStream &m_out;
};

// Heights in layout units (a pixel at 96 dots per inch) of what the layout stacks: lengths of formats taken as
// the layout takes them, never negative, and no more than a hundred times Qt's whole range.
double stacked(double length)
{
    return std::isfinite(length) ? std::clamp(length, 0.0, 1e9) : 1e9;
}

double stacked(const QTextLength &length)
{
    return length.type() == QTextLength::FixedLength ? stacked(length.rawValue()) : 0.0;
}

// Counts what the writer stores as the limits count it, with the work of laying out each paragraph and the height
// its layout could reach: every paragraph, frame and cell stacked below the one before.
class Counter
{
public:
    Counter(Extent &extent, const QTextDocument &document) : m_extent(extent), m_document(document) {}

    void format(const QTextFormat &format) { m_extent.work += limits::FormatWork + storedProperties(format).size(); }

    void block(const QTextBlock &block, int depth)
    {
        const QTextBlockFormat blockFormat = block.blockFormat();
        format(blockFormat);
        format(block.charFormat());
        QString text;
        std::vector<qint64> pieceStarts;
        double line = lineHeight(block.charFormat());
        double pictures = 0;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat pieceFormat = fragment.charFormat();
            format(pieceFormat);
            pieceStarts.push_back(text.size());
            text += fragment.text();
            if (pieceFormat.isImageFormat())
                pictures += stacked(pictureHeight(pieceFormat.toImageFormat()));
            else
                line = std::max(line, lineHeight(pieceFormat));
        }
        line = stacked(blockFormat.lineHeight(line, 1.0));
        m_extent.work += paragraphWork(text, pieceStarts, line, depth);
        // A line holds a character at least.
        m_extent.height += (double(text.size()) + 1) * line + stacked(blockFormat.topMargin()) +
                           stacked(blockFormat.bottomMargin()) + pictures;
    }

    void frame(const QTextFrame &frame, int depth)
    {
        object(depth);
        const QTextFrameFormat frameFormat = frame.frameFormat();
        format(frameFormat);
        m_extent.height += frameHeight(frameFormat);
    }

    void table(const QTextTable &table, int depth)
    {
        object(depth);
        const QTextTableFormat tableFormat = table.format();
        format(tableFormat);
        m_extent.columns = std::max(m_extent.columns, table.columns());
        m_extent.work += tableWork(table.rows(), table.columns(), depth);
        // Each row is set apart by the spacing of the cells and their borders.
        const double rows = table.rows() + 1.0;
        m_extent.height +=
            frameHeight(tableFormat) + rows * (stacked(tableFormat.cellSpacing()) + 2 * stacked(tableFormat.border()));
    }

    void cell(const QTextTable &table, int depth, const QTextTableCell &cell, bool origin)
    {
        if (!origin)
            return;
        const QTextTableCellFormat cellFormat = storedCellFormat(cell).toTableCellFormat();
        format(cellFormat);
        const double padding = stacked(table.format().cellPadding());
        const auto side = [&](QTextFormat::Property property) {
            return cellFormat.hasProperty(property) ? stacked(cellFormat.doubleProperty(property)) : padding;
        };
        m_extent.height += side(QTextFormat::TableCellTopPadding) + side(QTextFormat::TableCellBottomPadding);
    }

    void end() {}

private:
    void object(int depth)
    {
        ++m_extent.objects;
        m_extent.depth = std::max(m_extent.depth, depth);
    }

    // The height of a line of text of that format: its font's size and a fourth more for the gaps.
    double lineHeight(const QTextCharFormat &format) const
    {
        double pixels = 0;
        if (format.hasProperty(QTextFormat::FontPixelSize))
            pixels = format.intProperty(QTextFormat::FontPixelSize);
        else if (format.hasProperty(QTextFormat::FontPointSize))
            pixels = format.doubleProperty(QTextFormat::FontPointSize) * 96 / 72;
        else
            pixels = m_document.defaultFont().pixelSize() > 0 ? m_document.defaultFont().pixelSize()
                                                              : m_document.defaultFont().pointSizeF() * 96 / 72;
        return stacked(pixels * 1.25);
    }

    // The picture's height as Qt's layout takes it: as set, or from its size and the width set.
    double pictureHeight(const QTextImageFormat &format) const
    {
        if (format.hasProperty(QTextFormat::ImageHeight))
            return format.height();
        const QSize size = ownPicture(m_document, format.name()).size();
        if (size.isEmpty())
            return 0;
        if (format.hasProperty(QTextFormat::ImageWidth))
            return format.width() * size.height() / size.width();
        return size.height();
    }

    // What a frame stacks around its content: margins, borders and paddings, or the height set.
    static double frameHeight(const QTextFrameFormat &format)
    {
        return stacked(format.topMargin()) + stacked(format.bottomMargin()) + 2 * stacked(format.border()) +
               2 * stacked(format.padding()) + stacked(format.height());
    }

    Extent &m_extent;
    const QTextDocument &m_document;
};

// Qt takes a colour's kind (its first byte) as it stands, also one outside its list, which no code of Qt expects.
bool knownColourKind(int kind)
{
    return kind >= QColor::Invalid && kind <= QColor::ExtendedRgb;
}

// A font as the stream of Qt 6.4 holds it, every field named, so that its list of families is counted before it is
// read.
struct StoredFont
{
    QString family, styleName;
    double pointSize = 0;
    qint32 pixelSize = 0;
    quint8 styleHint = 0;
    quint16 styleStrategy = 0;
    quint16 weight = 0;
    quint8 bits = 0;
    quint16 stretch = 0;
    quint8 extendedBits = 0;
    qint32 letterSpacing = 0, wordSpacing = 0;
    quint8 hinting = 0, capitalization = 0;
    QStringList families;

    // What QFont::setPointSizeF, setPixelSize, setWeight, setStretch and the enumerations accept; and a family, which
    // Qt's writer of a font takes without asking whether there is one.
    bool plausible() const
    {
        if (families.isEmpty())
            return false;
        const bool sized = (pointSize > 0 && pointSize <= 1638 && pixelSize == -1) ||
                           (pixelSize > 0 && pixelSize <= 10000 && pointSize == -1);
        return sized && weight >= 1 && weight <= 1000 && stretch <= 4000 && styleHint <= QFont::Fantasy &&
               hinting <= QFont::PreferFullHinting && capitalization <= QFont::Capitalize &&
               std::abs(letterSpacing) <= 64 * 10000 && std::abs(wordSpacing) <= 64 * 10000;
    }

    QFont font() const
    {
        // The checked fields, written again and read by Qt, which knows what its bits mean.
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << family << styleName << pointSize << pixelSize << styleHint << styleStrategy << weight << bits << stretch
            << extendedBits << letterSpacing << wordSpacing << hinting << capitalization << families;
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_6_4);
        QFont result;
        in >> result;
        return result;
    }
};

} // namespace

std::set<QString> imageNames(const QTextDocument &document)
{
    std::set<QString> names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                names.insert(it.fragment().charFormat().toImageFormat().name());
    return names;
}

void writeDocument(QDataStream &out, QTextDocument &document, bool pictures)
{
    Writer writer(out);
    writer.format(document.rootFrame()->frameFormat());
    out << document.defaultFont();
    walkItems(document.rootFrame()->begin(), 0, writer);
    writer.end();
    const std::set<QString> names = imageNames(document);
    out << quint32(names.size());
    for (const QString &name : names)
        out << name << (pictures ? ownPicture(document, name) : QImage());
}

void addExtent(Extent &extent, const QTextDocument &document)
{
    Counter counter(extent, document);
    counter.format(document.rootFrame()->frameFormat());
    walkItems(document.rootFrame()->begin(), 0, counter);
    for (const QString &name : imageNames(document)) {
        const QImage picture = ownPicture(document, name);
        const qint64 weight = pictureWeight(picture.size(), picture.format());
        extent.pixels += weight;
        extent.work += weight / limits::PixelsPerWork;
    }
}

qint64 StoredReader::left() const
{
    return m_size - m_in.device()->pos();
}

bool StoredReader::fits(qint64 count, qint64 each) const
{
    return ok() && count >= 0 && count <= left() / each;
}

int StoredReader::peek(qint64 offset) const
{
    char byte = 0;
    QIODevice *device = m_in.device();
    const qint64 at = device->pos();
    const bool read = left() > offset && device->seek(at + offset) && device->getChar(&byte);
    device->seek(at);
    return read ? int(quint8(byte)) : -1;
}

bool StoredReader::atEnd() const
{
    return ok() && left() == 0;
}

bool StoredReader::within(const Extent &extent)
{
    const Excess excess = m_bounded ? excessOf(extent) : Excess::None;
    if (excess != Excess::None)
        m_excess = excess;
    return excess == Excess::None;
}

bool StoredReader::counted(qint64 work)
{
    m_extent.work += work;
    return within(m_extent);
}

bool StoredReader::object(int depth)
{
    ++m_extent.objects;
    m_extent.depth = std::max(m_extent.depth, depth);
    return within(m_extent);
}

bool StoredReader::readInt(qint32 &value)
{
    m_in >> value;
    return ok();
}

bool StoredReader::readStringList(QStringList &list)
{
    quint32 count = 0;
    m_in >> count;
    if (!fits(count, TextBytes))
        return false;
    for (quint32 i = 0; i < count && ok(); ++i) {
        QString text;
        m_in >> text;
        list << text;
    }
    return ok();
}

bool StoredReader::readBrush(QBrush &brush)
{
    // Gradients and pictures carry lists and images of their own, and no text of this editor has them: the style
    // is looked at before Qt reads the rest.
    const int style = peek(0);
    if (style < 0 || style > Qt::DiagCrossPattern || !knownColourKind(qint8(peek(1))))
        return false;
    m_in >> brush;
    return finiteTransform(brush.transform()) && ok();
}

bool StoredReader::readValue(QVariant &value, bool inList)
{
    quint32 type = 0;
    qint8 isNull = 0;
    m_in >> type >> isNull;
    if (!ok() || (isNull != 0 && isNull != 1))
        return false;
    switch (type) {
    case QMetaType::Bool: {
        bool flag = false;
        m_in >> flag;
        value = flag;
        break;
    }
    case QMetaType::Int: {
        qint32 number = 0;
        m_in >> number;
        if (std::abs(qint64(number)) > LargestNumber)
            return false;
        value = number;
        break;
    }
    case QMetaType::Double: {
        double number = 0;
        m_in >> number;
        if (!finiteLength(number))
            return false;
        value = number;
        break;
    }
    case QMetaType::QString: {
        QString text;
        m_in >> text;
        value = text;
        break;
    }
    case QMetaType::QStringList: {
        QStringList list;
        if (!readStringList(list))
            return false;
        value = list;
        break;
    }
    case QMetaType::QColor: {
        QColor color;
        if (!knownColourKind(qint8(peek(0))))
            return false;
        m_in >> color;
        value = color;
        break;
    }
    case QMetaType::QBrush: {
        QBrush brush;
        if (!readBrush(brush))
            return false;
        value = brush;
        break;
    }
    case QMetaType::QTextLength: {
        qint32 kind = 0;
        double length = 0;
        m_in >> kind >> length;
        if (kind < QTextLength::VariableLength || kind > QTextLength::PercentageLength || !finiteLength(length))
            return false;
        value = QVariant::fromValue(QTextLength(QTextLength::Type(kind), length));
        break;
    }
    case QMetaType::QVariantList: {
        quint32 count = 0;
        m_in >> count;
        if (inList || !fits(count, ValueBytes))
            return false;
        QVariantList list;
        for (quint32 i = 0; i < count; ++i) {
            QVariant element;
            if (!readValue(element, true))
                return false;
            list << element;
        }
        value = list;
        break;
    }
    default:
        return false;
    }
    return ok();
}

bool StoredReader::readFormat(int type, QTextFormat &format, bool piece)
{
    qint32 storedType = 0;
    quint32 count = 0;
    m_in >> storedType >> count;
    if (storedType != type || !fits(count, PropertyBytes) || !counted(limits::FormatWork + qint64(count)))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        qint32 key = 0;
        QVariant value;
        m_in >> key;
        if (!ok() || !readValue(value, false))
            return false;
        // Which object a format belongs to, and the spans of a cell, are the document's own business: it sets them
        // itself as it makes the frames, tables and joins.
        if (key == QTextFormat::ObjectIndex || key == QTextFormat::TableCellRowSpan ||
            key == QTextFormat::TableCellColumnSpan)
            continue;
        if (key == QTextFormat::ObjectType) {
            // Of the objects a piece of text can stand for, the editor knows pictures only; a piece typed at the
            // start of a cell takes the cell's kind along, which means nothing in a piece.
            if (piece && (value.toInt() == QTextFormat::ImageObject || value.toInt() == QTextFormat::TableCellObject))
                format.setProperty(key, value);
            continue;
        }
        // A frame, table or cell is never narrower than its content: Qt's layout of a letter does not end with a
        // border, margin, padding or spacing far below nothing. A pasted text may have brought one: taken as none.
        if (value.typeId() == QMetaType::Double && value.toDouble() < 0 && frameLength(key))
            value = 0.0;
        format.setProperty(key, value);
    }
    return ok();
}

bool StoredReader::readFont(QFont &font)
{
    StoredFont stored;
    m_in >> stored.family >> stored.styleName >> stored.pointSize >> stored.pixelSize >> stored.styleHint >>
        stored.styleStrategy >> stored.weight >> stored.bits >> stored.stretch >> stored.extendedBits >>
        stored.letterSpacing >> stored.wordSpacing >> stored.hinting >> stored.capitalization;
    if (!ok() || !readStringList(stored.families) || stored.families.size() > 64 || !stored.plausible())
        return false;
    font = stored.font();
    return true;
}

bool StoredReader::readImage(QImage &image)
{
    // Qt's form: a marker (0 for no image), then the picture as PNG. Its size is known from the PNG's head and
    // held against the limit before its pixels are made.
    qint32 marker = 0;
    m_in >> marker;
    if (!ok())
        return false;
    if (marker == 0) {
        image = QImage();
        return true;
    }
    QImageReader reader(m_in.device(), "png");
    reader.setAllocationLimit(limits::PictureMegabytes);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return false;
    // The pictures of the whole letter together, with the work of making them.
    const qint64 weight = pictureWeight(size, reader.imageFormat());
    m_extent.pixels += weight;
    if (!counted(weight / limits::PixelsPerWork))
        return false;
    image = reader.read();
    return !image.isNull() && pictureWeight(image.size(), image.format()) <= weight;
}

bool StoredReader::readImages(QTextDocument &document)
{
    quint32 count = 0;
    m_in >> count;
    if (!fits(count, TextBytes + 4))
        return false;
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        QImage image;
        m_in >> name;
        if (!ok() || !readImage(image))
            return false;
        // A name stored without its picture stays without one: held as an empty picture, it would send Qt's picture
        // handler to the file the name gives.
        if (!image.isNull())
            document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    }
    return ok();
}

bool StoredReader::readBlock(QTextCursor &cursor, bool pending, int depth)
{
    QTextBlockFormat blockFormat;
    QTextCharFormat charFormat;
    quint32 count = 0;
    if (!counted(blockWork(0, 0, depth)) || !readFormat(QTextFormat::BlockFormat, blockFormat) ||
        !readFormat(QTextFormat::CharFormat, charFormat))
        return false;
    m_in >> count;
    if (!fits(count, TextBytes + FormatBytes))
        return false;
    if (pending) {
        // The first block of a frame or cell is where the document keeps the frame's or cell's own marks: its
        // object, and a cell's kind and spans. They stay as the document made them.
        const QTextCharFormat marks = cursor.blockCharFormat();
        for (const int key : {int(QTextFormat::ObjectIndex), int(QTextFormat::ObjectType),
                              int(QTextFormat::TableCellRowSpan), int(QTextFormat::TableCellColumnSpan)})
            if (marks.hasProperty(key))
                charFormat.setProperty(key, marks.property(key));
        cursor.setBlockFormat(blockFormat);
        cursor.setBlockCharFormat(charFormat);
    } else {
        cursor.insertBlock(blockFormat, charFormat);
    }
    for (quint32 i = 0; i < count; ++i) {
        QString text;
        QTextCharFormat format;
        m_in >> text;
        if (!ok() || holdsStructure(text) || !counted(blockWork(1, text.size(), depth) - blockWork(0, 0, depth)) ||
            !readFormat(QTextFormat::CharFormat, format, true))
            return false;
        cursor.insertText(text, format);
    }
    return true;
}

bool StoredReader::readFrame(QTextCursor &cursor, int depth)
{
    QTextFrameFormat format;
    if (!object(depth) || !readFormat(QTextFormat::FrameFormat, format))
        return false;
    QTextFrame *frame = cursor.insertFrame(format);
    if (!readItems(cursor, depth))
        return false;
    cursor.setPosition(frame->lastPosition() + 1);
    return true;
}

bool StoredReader::readTable(QTextCursor &cursor, int depth)
{
    QTextTableFormat format;
    qint32 rows = 0, columns = 0;
    quint32 joined = 0;
    if (!object(depth) || !readFormat(QTextFormat::FrameFormat, format))
        return false;
    m_in >> rows >> columns >> joined;
    if (!ok() || rows < 1 || columns < 1 || rows > LargestRows)
        return false;
    // A copy of a letter has no more columns than the letter: none is wider than a letter's table.
    m_extent.columns = std::max(m_extent.columns, columns);
    if (!within(m_extent) || columns > limits::Columns || !counted(tableWork(rows, columns, depth)))
        return false;
    // Every cell takes at least the byte that says whether it begins a cell of its own.
    const qint64 cells = qint64(rows) * columns;
    if (!fits(cells + qint64(joined) * MergeBytes, 1) || qint64(joined) > cells)
        return false;
    // The joins the writer found never overlap and lie within the table.
    std::vector<bool> covered(size_t(cells), false);
    std::vector<std::array<qint32, 4>> joins;
    for (quint32 j = 0; j < joined; ++j) {
        qint32 r = 0, c = 0, rowSpan = 0, columnSpan = 0;
        m_in >> r >> c >> rowSpan >> columnSpan;
        if (!ok() || r < 0 || c < 0 || r >= rows || c >= columns || rowSpan < 1 || columnSpan < 1 ||
            rowSpan > rows - r || columnSpan > columns - c || (rowSpan == 1 && columnSpan == 1))
            return false;
        for (qint32 i = r; i < r + rowSpan; ++i)
            for (qint32 k = c; k < c + columnSpan; ++k) {
                if (covered[size_t(qint64(i) * columns + k)])
                    return false;
                covered[size_t(qint64(i) * columns + k)] = true;
            }
        joins.push_back({r, c, rowSpan, columnSpan});
    }
    QTextTable *table = cursor.insertTable(rows, columns, format);
    for (const auto &[r, c, rowSpan, columnSpan] : joins)
        table->mergeCells(r, c, rowSpan, columnSpan);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            bool origin = false;
            m_in >> origin;
            QTextTableCell cell = table->cellAt(r, c);
            if (!ok() || origin != (cell.row() == r && cell.column() == c))
                return false;
            if (!origin)
                continue;
            QTextTableCellFormat cellFormat;
            if (!readFormat(QTextFormat::CharFormat, cellFormat))
                return false;
            // A cell keeps its spans in its format: those of the joins made above.
            cellFormat.setTableCellRowSpan(cell.rowSpan());
            cellFormat.setTableCellColumnSpan(cell.columnSpan());
            cell.setFormat(cellFormat);
            QTextCursor inCell = cell.firstCursorPosition();
            if (!readItems(inCell, depth))
                return false;
        }
    }
    cursor.setPosition(table->lastPosition() + 1);
    return true;
}

// Reads the items of one frame, the cursor standing in the frame's first (existing) block.
bool StoredReader::readItems(QTextCursor &cursor, int depth)
{
    bool blockPending = true; // the block the cursor stands in is still to be filled
    for (;;) {
        quint8 kind = EndItem;
        m_in >> kind;
        if (!ok())
            return false;
        switch (kind) {
        case EndItem:
            return true;
        case BlockItem:
            if (!readBlock(cursor, blockPending, depth))
                return false;
            blockPending = false;
            break;
        case FrameItem:
            if (!readFrame(cursor, depth + 1))
                return false;
            blockPending = true;
            break;
        case TableItem:
            if (!readTable(cursor, depth + 1))
                return false;
            blockPending = true;
            break;
        default:
            return false;
        }
    }
}

bool StoredReader::readDocument(QTextDocument &document)
{
    document.clear();
    QTextFrameFormat rootFormat;
    QFont font;
    if (!readFormat(QTextFormat::FrameFormat, rootFormat) || !readFont(font))
        return false;
    document.setDefaultFont(font);
    document.rootFrame()->setFrameFormat(rootFormat);
    QTextCursor cursor(&document);
    // One edit of the whole text, none of it to be undone: after every edit of its own Qt renews its tree of frames
    // by a pass over the whole text, which made reading take time by the square of the tables.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    cursor.beginEditBlock();
    const bool read = readItems(cursor, 0);
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
    return read && readImages(document);
}

bool plausiblePage(const PageSetup &page)
{
    return page.width > 0 && page.height > 0 && page.width <= LargestPageSide && page.height <= LargestPageSide &&
           page.marginLeft >= 0 && page.marginTop >= 0 && page.marginRight >= 0 && page.marginBottom >= 0 &&
           qint64(page.marginLeft) + page.marginRight < page.width &&
           qint64(page.marginTop) + page.marginBottom < page.height;
}

} // namespace richtext
