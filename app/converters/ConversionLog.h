#pragma once
// What a conversion did, line by line: what it created, what it left out on purpose, what it refused and why.
// The tool prints it and keeps it beside the club; a dry run shows the same log with nothing written. The entries
// go to a temporary file of the user's as they come, so that a run of a million lines holds no more of its log in
// memory than one of ten.

#include <array>
#include <functional>
#include <memory>
#include <QString>
#include <QStringList>

class QTemporaryFile;

namespace converters {

class ConversionLog
{
public:
    enum class Kind { Created, Skipped, Refused, Notice };

    // The most characters of a text the log quotes; a longer text is cut there ("…"): a refused value of a
    // megabyte would otherwise stand whole in the log.
    static constexpr qsizetype longestText = 500;

    ConversionLog();
    ~ConversionLog();

    // Control characters of the texts never reach the log: each is shown as the replacement character.
    void add(const QString &file, int line, Kind kind, const QString &text);
    int count(Kind kind) const;
    // What the run created was not kept (the data could not be stored): the log then says "verworfen" where it
    // would say "übernommen".
    void discard() { m_discarded = true; }
    bool discarded() const { return m_discarded; }
    // One line per entry, in the order added ("daten.txt, Zeile 7: abgelehnt: ..."), each handed to `take` as it
    // is read back; false when the log could not be kept.
    bool forEachLine(const std::function<void(const QString &line)> &take) const;
    // Every line at once, for a short log.
    QStringList lines() const;

private:
    // Shared by the copies of a log: a run's result hands its log on.
    std::shared_ptr<QTemporaryFile> m_entries;
    bool m_failed = false;
    bool m_discarded = false;
    std::array<int, 4> m_counts{};
};

} // namespace converters
