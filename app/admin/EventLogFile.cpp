#include "admin/EventLogFile.h"

#include "platform/clsError.h"

#include <QFile>
#include <sys/stat.h>

namespace admin {

namespace {

constexpr qsizetype logFields = 18;

} // namespace

QStringList EventLogFile::recordOf(QByteArrayView line)
{
    if (line.size() > mostLineBytes) {
        ++m_linesTooLong;
        return {};
    }
    QStringList fields = clsError::parseLogLine(QString::fromUtf8(line));
    return fields.size() == logFields ? fields : QStringList();
}

void EventLogFile::forget()
{
    m_read.reset();
    m_end = 0;
    m_content.reset();
    m_records.clear();
    m_olderLeftOut = false;
    m_linesTooLong = 0;
}

EventLogFile::Reading EventLogFile::read(const QString &path, QString *refusal)
{
    if (refusal)
        refusal->clear();
    QFile file;
    if (path.isEmpty() || platform::openForReading(file, path, bound, refusal) != platform::ReadOpening::Opened) {
        forget();
        return Reading::None;
    }
    struct stat info = {};
    if (::fstat(file.handle(), &info) != 0) {
        forget();
        return Reading::None;
    }
    const Identity now{info.st_dev, info.st_ino, qint64(info.st_size),
                       qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
    if (m_read && *m_read == now)
        return Reading::Unchanged;
    // The same file, only longer: what was read stands, and only what came after it is read.
    const bool sameFile = m_read && m_read->device == now.device && m_read->inode == now.inode;
    const bool appended = sameFile && now.size > m_read->size;
    const qint64 readBefore = m_read ? m_read->size : 0;
    const qint64 from = appended ? m_end : 0;
    if (!file.seek(from)) {
        forget();
        return Reading::None;
    }
    const QByteArray bytes = file.read(std::min(now.size, bound.bytes) - from);
    if (appended) {
        m_content.addData(QByteArrayView(bytes).sliced(readBefore - from));
        takeAppended(bytes, from);
        m_read = now;
        return Reading::Read;
    }
    // Of the same size, only touched: the records read stand.
    if (sameFile && now.size == readBefore &&
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256) == m_content.result()) {
        m_read = now;
        return Reading::Unchanged;
    }
    forget();
    m_content.addData(bytes);
    takeNewest(bytes);
    m_read = now;
    return Reading::Read;
}

void EventLogFile::keep(QByteArrayView line, bool atFront)
{
    QStringList fields = recordOf(line);
    if (fields.isEmpty())
        return;
    if (atFront)
        m_records.push_front(std::move(fields));
    else
        m_records.push_back(std::move(fields));
    if (qsizetype(m_records.size()) > mostShown) {
        m_records.pop_front();
        m_olderLeftOut = true;
    }
}

void EventLogFile::takeAppended(const QByteArray &bytes, qint64 at)
{
    // A record the program is writing just now ends with its line end: it is read once it is complete.
    const qsizetype complete = bytes.lastIndexOf('\n') + 1;
    for (qsizetype start = 0; start < complete;) {
        const qsizetype end = bytes.indexOf('\n', start);
        keep(QByteArrayView(bytes).sliced(start, end - start), false);
        start = end + 1;
    }
    m_end = at + complete;
}

void EventLogFile::takeNewest(const QByteArray &bytes)
{
    const qsizetype complete = bytes.lastIndexOf('\n') + 1;
    m_end = complete;
    // From the newest line back, until the records shown are found and one older is seen.
    for (qsizetype end = complete - 1; end >= 0;) {
        const qsizetype start = end > 0 ? bytes.lastIndexOf('\n', end - 1) + 1 : 0;
        const QByteArrayView line = QByteArrayView(bytes).sliced(start, end - start);
        if (qsizetype(m_records.size()) == mostShown) {
            if (!recordOf(line).isEmpty()) {
                m_olderLeftOut = true;
                break;
            }
        } else {
            keep(line, true);
        }
        end = start - 1;
    }
}

} // namespace admin
