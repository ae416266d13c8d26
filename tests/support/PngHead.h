#pragma once
// Picture files for tests: a plain red one, and one whose head claims another size than its pixels (readers that
// take the size from the head refuse it before they make the picture, so a test needs no picture of that size).

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QtEndian>

namespace pnghead {

// `bytes` (holding a PNG) with the first picture's head made to say `width` x `height`, its checksum made again.
inline QByteArray claiming(QByteArray bytes, quint32 width, quint32 height)
{
    const qsizetype head = bytes.indexOf("IHDR");
    if (head < 0)
        return {};
    qToBigEndian<quint32>(width, bytes.data() + head + 4);
    qToBigEndian<quint32>(height, bytes.data() + head + 8);
    // The chunk's CRC-32 over its kind and its 13 bytes of data.
    quint32 crc = 0xffffffff;
    for (qsizetype i = head; i < head + 17; ++i) {
        crc ^= quint8(bytes[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
    }
    qToBigEndian<quint32>(~crc, bytes.data() + head + 17);
    return bytes;
}

// A red picture of that size as a PNG file.
inline QByteArray redPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// A PNG of one pixel whose head says `width` x `height`.
inline QByteArray pictureClaiming(quint32 width, quint32 height)
{
    return claiming(redPicture(1, 1), width, height);
}

} // namespace pnghead
