#pragma once
// What a conversion did, line by line: what it created, what it left out on purpose, what it refused and why.
// The tool prints it and keeps it beside the club; a dry run shows the same log with nothing written.

#include <QString>
#include <QStringList>
#include <vector>

namespace converters {

class ConversionLog
{
public:
    enum class Kind { Created, Skipped, Refused, Notice };
    struct Entry
    {
        QString file;
        int line = 0; // 0: not about one line (a whole file, a fixed catalogue entry)
        Kind kind = Kind::Notice;
        QString text;
    };

    // Control characters of the texts never reach the log: each is shown as the replacement character.
    void add(const QString &file, int line, Kind kind, const QString &text);
    const std::vector<Entry> &entries() const { return m_entries; }
    int count(Kind kind) const;
    // One line per entry: "daten.txt, Zeile 7: abgelehnt: ...".
    QStringList lines() const;

private:
    std::vector<Entry> m_entries;
};

} // namespace converters
