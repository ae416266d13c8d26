#include "dblayer/DbfTable.h"

#include "dblayer/DBRow.h"
#include "platform/ClubFolder.h"
#include "platform/ReadFiles.h"
#include "platform/WinPath.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace {

// The previous generation's tables of a club: a hundred thousand addresses of a few hundred bytes each, and their
// notes, stay far below these.
constexpr platform::ReadBound tableBound{256 * platform::MiB, "eine dBASE-Tabelle"};
constexpr platform::ReadBound memoBound{256 * platform::MiB, "die Notizen einer dBASE-Tabelle"};

// The upper halves (0x80 to 0xFF) of the code pages the older data are written in.
const char16_t dbfCp437[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
const char16_t dbfCp850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};
const char16_t dbfCp1252[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// The language driver byte of the header names the code page.
const char16_t *dbfCodePage(unsigned char driver)
{
    switch (driver) {
    case 0x02:
        return dbfCp850;
    case 0x03:
    case 0x57:
    case 0x58:
    case 0x59:
        return dbfCp1252;
    default:
        return dbfCp437;
    }
}

quint32 dbfUInt32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

quint16 dbfUInt16(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint16(u[0] | u[1] << 8);
}

QString dbfDamaged(const QString &path, const QString &why)
{
    return QStringLiteral("Die Datei %1 ist keine gültige dBASE-Datei: %2").arg(QDir::toNativeSeparators(path), why);
}

} // namespace

QString DbfTable::findFile(const QString &folder, const QString &name)
{
    // Whatever lies at the name is the table's file, also a pipe or a device: its reader refuses that, naming it. In a
    // club's folder held for the session it is looked for through the club as held.
    const QString found = platform::findPath(QDir(folder).filePath(name));
    const platform::HeldFolder::Entry entry = platform::entryAt(found);
    return entry == platform::HeldFolder::Entry::Nothing || entry == platform::HeldFolder::Entry::Folder ? QString()
                                                                                                         : found;
}

bool DbfTable::open(const QString &path, QString *error)
{
    m_fields.clear();
    m_rows.clear();
    m_memo.clear();
    m_data.clear();
    m_memoSpans.clear();
    m_memoSlot.clear();
    m_memoFields = 0;
    m_memoReferenced = 0;
    // The old club's folder may come from anywhere: a pipe, a link to a device or a file of many GB is no table.
    QByteArray data;
    if (platform::readWholeFile(path, tableBound, data, error) != platform::ReadOpening::Opened)
        return false;
    // The memo file is read only when a field needs it; a table without memo fields may lack one.
    std::optional<QByteArray> memo;
    const QFileInfo info(path);
    const QString memoPath = findFile(info.absolutePath(), info.completeBaseName() + QStringLiteral(".dbt"));
    if (QByteArray memoData;
        !memoPath.isEmpty() && platform::readWholeFile(memoPath, memoBound, memoData) == platform::ReadOpening::Opened)
        memo = std::move(memoData);
    return read(QDir::toNativeSeparators(path), std::move(data), std::move(memo), error);
}

bool DbfTable::read(const QString &name, QByteArray table, std::optional<QByteArray> memo, QString *error)
{
    m_fields.clear();
    m_rows.clear();
    m_memo.clear();
    m_memoSpans.clear();
    m_memoSlot.clear();
    m_memoFields = 0;
    m_memoReferenced = 0;
    m_data = std::move(table);
    const auto refused = [&](const QString &message) {
        *error = message;
        m_fields.clear();
        m_rows.clear();
        m_data.clear();
        m_memo.clear();
        m_memoSpans.clear();
        m_memoSlot.clear();
        m_memoFields = 0;
        m_memoReferenced = 0;
        return false;
    };
    const auto refuse = [&](const QString &why) { return refused(dbfDamaged(name, why)); };
    const char *data = m_data.constData();
    if (m_data.size() < 33)
        return refuse(QStringLiteral("sie ist zu kurz."));
    const unsigned char version = static_cast<unsigned char>(data[0]);
    // dBASE III and IV (3); files written as IV by other tools also say 4.
    if ((version & 0x07) != 3 && (version & 0x07) != 4)
        return refuse(QStringLiteral("die Kennung %1 ist unbekannt.").arg(version, 2, 16));
    // Read as unsigned and compared as 64-bit numbers: no count or length of the file can wrap a check.
    const qint64 records = dbfUInt32(data + 4);
    const qint64 headerLength = dbfUInt16(data + 8);
    const qint64 recordLength = dbfUInt16(data + 10);
    if (headerLength < 33 || headerLength > m_data.size() || recordLength < 1)
        return refuse(QStringLiteral("der Kopf ist beschädigt."));
    m_codePage = dbfCodePage(static_cast<unsigned char>(data[29]));
    qint64 offset = 1;
    bool memoFields = false;
    for (qint64 at = 32; at < headerLength && data[at] != 0x0D; at += 32) {
        if (at + 32 > headerLength)
            return refuse(QStringLiteral("die Feldbeschreibungen sind beschädigt."));
        DbfField field;
        field.name = QString::fromLatin1(data + at, qsizetype(strnlen(data + at, 11))).trimmed();
        field.type = char(QChar::toUpper(uint(static_cast<unsigned char>(data[at + 11]))));
        field.length = static_cast<unsigned char>(data[at + 16]);
        field.decimals = static_cast<unsigned char>(data[at + 17]);
        field.offset = int(offset);
        if (!QByteArrayView("CNFDLM").contains(field.type) || field.length < 1 || field.name.isEmpty())
            return refuse(QStringLiteral("das Feld %1 hat eine unbekannte Art.").arg(field.name));
        memoFields = memoFields || field.type == 'M';
        offset += field.length;
        m_fields.push_back(field);
    }
    if (m_fields.empty() || offset != recordLength)
        return refuse(QStringLiteral("die Feldbeschreibungen passen nicht zur Satzlänge."));
    if (records > (m_data.size() - headerLength) / recordLength)
        return refuse(QStringLiteral("es fehlen Datensätze (die Datei ist abgeschnitten)."));
    m_rows.reserve(size_t(records));
    for (qint64 r = 0; r < records; ++r) {
        const qsizetype at = qsizetype(headerLength + r * recordLength);
        if (data[at] == '*')
            continue;
        if (data[at] != ' ')
            return refuse(QStringLiteral("der Datensatz %1 ist beschädigt.").arg(r + 1));
        m_rows.push_back({at, qint64(r + 1)});
    }
    if (!memoFields)
        return true;
    if (!memo)
        return refuse(QStringLiteral("die Memodatei (.dbt) fehlt."));
    m_memo = std::move(*memo);
    m_memoIV = (version & 0x08) != 0 || (version & 0x07) == 4;
    m_memoBlock = 512;
    if (m_memoIV && m_memo.size() >= 22 && dbfUInt16(m_memo.constData() + 20) > 0)
        m_memoBlock = dbfUInt16(m_memo.constData() + 20);
    // Every memo a record names must lie in the memo file, found once here so that reading a value never leaves the
    // file nor looks for a memo's end again. A block that several records share is looked at once, and what they
    // reference together is counted as they go: finding the memos takes no more than the bound's bytes.
    for (const DbfField &field : m_fields)
        m_memoSlot.push_back(field.type == 'M' ? m_memoFields++ : -1);
    m_memoSpans.reserve(size_t(rowCount() * m_memoFields));
    std::unordered_map<qint64, Span> found;
    for (qsizetype row = 0; row < rowCount(); ++row) {
        for (const DbfField &field : m_fields) {
            if (field.type != 'M')
                continue;
            const qint64 block = memoBlock(row, field);
            Span span;
            if (block > 0) {
                if (const auto known = found.find(block); known != found.end()) {
                    span = known->second;
                } else {
                    const std::optional<Span> at = memoAt(block);
                    if (!at)
                        return refuse(QStringLiteral("der Datensatz %1 verweist auf ein Memo außerhalb der Memodatei.")
                                          .arg(m_rows[size_t(row)].number));
                    span = *at;
                    found.emplace(block, span);
                }
            }
            m_memoSpans.push_back(span);
            m_memoReferenced += std::min<qint64>(span.size, DBRow::longestMemo);
            if (m_memoReferenced > mostMemoBytes)
                return refused(
                    QStringLiteral("Die Datensätze der Datei %1 verweisen zusammen auf mehr als %2 Notizen, mehr als "
                                   "die Notizen einer dBASE-Tabelle sein können (ein Memo zählt für jeden Datensatz, "
                                   "der es nennt); die Datei wird nicht gelesen.")
                        .arg(name, platform::boundText(mostMemoBytes)));
        }
    }
    return true;
}

qint64 DbfTable::memoBlock(qsizetype row, const DbfField &field) const
{
    const QByteArray reference =
        QByteArray(m_data.constData() + m_rows[size_t(row)].offset + field.offset, field.length).trimmed();
    bool ok = false;
    const qint64 block = reference.toLongLong(&ok);
    // A reference that is no positive number names no memo.
    return ok && block > 0 ? block : 0;
}

std::optional<DbfTable::Span> DbfTable::memoAt(qint64 block) const
{
    // Compared by division: a block number near the largest number must not wrap the product around.
    if (block > m_memo.size() / m_memoBlock)
        return std::nullopt;
    const qint64 start = block * m_memoBlock;
    const qint64 available = m_memo.size() - start;
    if (m_memoIV && available >= 8 && dbfUInt32(m_memo.constData() + start) == 0x0008FFFFu) {
        // dBASE IV: the block begins with a marker and the memo's length, the eight bytes of both counted.
        const qint64 length = qint64(dbfUInt32(m_memo.constData() + start + 4)) - 8;
        if (length < 0 || length > available - 8)
            return std::nullopt;
        return Span{qsizetype(start + 8), qsizetype(length)};
    }
    // dBASE III: the memo runs up to its end mark, or to the end of the file; its end is looked for no further than
    // one byte past the longest text (a byte is a character in the code pages of the older data).
    const qsizetype looked = qsizetype(std::min<qint64>(available, DBRow::longestMemo + 1));
    const char *begin = m_memo.constData() + start;
    const void *end = std::memchr(begin, '\x1A', size_t(looked));
    return Span{qsizetype(start), end ? static_cast<const char *>(end) - begin : looked};
}

int DbfTable::fieldIndex(const QString &name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString DbfTable::text(const char *data, qsizetype size) const
{
    QString result(size, Qt::Uninitialized);
    QChar *out = result.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        out[i] = byte < 0x80 ? QChar(byte) : QChar(m_codePage[byte - 0x80]);
    }
    return result;
}

QVariant DbfTable::value(qsizetype row, int field) const
{
    if (row < 0 || row >= rowCount() || field < 0 || field >= int(m_fields.size()))
        return QVariant();
    const DbfField &f = m_fields[size_t(field)];
    const char *raw = m_data.constData() + m_rows[size_t(row)].offset + f.offset;
    const QByteArray trimmed = QByteArray(raw, f.length).trimmed();
    switch (f.type) {
    case 'N':
    case 'F': {
        bool ok = false;
        const double number = trimmed.toDouble(&ok);
        // Qt also reads "nan" and "inf", which no dBASE program writes and no column can hold.
        return ok && std::isfinite(number) ? QVariant(number) : QVariant();
    }
    case 'D': {
        const QDate date = QDate::fromString(QString::fromLatin1(trimmed), QStringLiteral("yyyyMMdd"));
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case 'L':
        if (trimmed.isEmpty() || !QByteArrayView("TtYyFfNn").contains(trimmed.at(0)))
            return QVariant();
        return QByteArrayView("TtYy").contains(trimmed.at(0));
    case 'M': {
        const Span span = m_memoSpans[size_t(row * m_memoFields + m_memoSlot[size_t(field)])];
        if (span.begin < 0)
            return QVariant();
        if (span.size <= 0)
            return QString();
        if (span.size > DBRow::longestMemo) {
            const QString mark = DBRow::cutMark();
            return QString(text(m_memo.constData() + span.begin, DBRow::longestMemo - mark.size()) + mark);
        }
        QString memo = text(m_memo.constData() + span.begin, span.size);
        while (!memo.isEmpty() && (memo.back() == QChar(0x1A) || memo.back() == QChar(0)))
            memo.chop(1);
        return memo;
    }
    default: {
        qsizetype size = f.length;
        while (size > 0 && (raw[size - 1] == ' ' || raw[size - 1] == '\0'))
            --size;
        return text(raw, size);
    }
    }
}
