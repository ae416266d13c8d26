#pragma once
// One run of a converter over a club: every file it reads is converted inside one transaction, each line (or fixed
// catalogue entry) as a unit of its own that stands whole or is left out whole and logged. The run commits at the
// end, or, in a dry run, rolls everything back after it has found out what would be created and what refused.

#include "ColumnLimits.h"
#include "ConversionLog.h"
#include "ConverterFile.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <set>

class clsADRESSEN;
class clsADRESSENItem;
class clsApplication;
class clsSTAMM1;
class clsSTAMM2;
namespace pattern {
class ItemBase;
class UnitBatch;
} // namespace pattern

namespace converters {

class ConversionRun;

// One line of a file (or one fixed catalogue entry) converted as one unit.
class Line
{
public:
    Line(ConversionRun &run, QString file, SourceLine source);
    ~Line();
    Line(const Line &) = delete;
    Line &operator=(const Line &) = delete;

    ConversionRun &run() { return m_run; }
    int number() const { return m_source.number; }
    // The line's count among the lines of its file that are converted (the first is 1; a header line is not
    // counted).
    int ordinal() const { return m_ordinal; }
    // The n-th field (from 1) of the line, as Feld gives it; trimmed() without blanks around it.
    QString field(int n, const QString &separator = QStringLiteral(";"));
    QString trimmed(int n) { return field(n).trimmed(); }
    // Every field of the line taken without blanks around it, for layouts whose fields are padded.
    void trimFields() { m_trimFields = true; }

    // The line cannot be converted: nothing it wrote stands, and the reason is logged. Later steps do nothing.
    void refuse(const QString &reason);
    // The line is left out on purpose (already converted, not meant for this converter); logged when a reason is
    // given.
    void skip(const QString &reason = QString());
    bool stands() const { return !m_refused && !m_skipped; }
    bool refused() const { return m_refused; }
    // Something the line did that the log should say while the line stands (a value taken as a default).
    void notice(const QString &text);
    // What the line created, for the log; and a catalogue entry it created on the way, named with it.
    void describe(const QString &text) { m_description = text; }
    const QString &description() const { return m_description; }
    void createdInCatalogue(const QString &entry) { m_catalogueEntries << entry; }

    // Saves an item through its own Apply. A value its column cannot hold, an item its own validation refuses, or
    // an error raised by the save refuses the line with the reason; `what` names the item in that message.
    bool save(pattern::ItemBase &item, const QString &what);

    // A new member, saved with its children by saveMember.
    std::shared_ptr<clsADRESSENItem> newMember();
    // What happens to a new member whose number a current member of another name holds already: the line is
    // refused, or the member takes a number outside the file's range (100000 plus the line's ordinal, or the next
    // number above that is neither taken nor given by the file).
    enum class TakenNumber { Refuse, Renumber };
    // Saves a new member unless it is there already: by its member number when it has one (the same number with
    // the same surname and first name), else by surname, first name and birthday. A member that is there skips
    // the line (a second run duplicates nothing).
    bool saveMember(clsADRESSENItem &member, TakenNumber taken = TakenNumber::Refuse);
    // The member number the file gives the line's member, so that later lines find that member by it; and the
    // member it stands for when an earlier run converted it already.
    void givesNumber(double MITGL_NR);
    void memberIsThere(qint32 ADR_INR);
    // The first member that `sql` (values bound to "?") finds, complete; nullptr when none.
    std::shared_ptr<clsADRESSENItem> findMember(const QString &sql, const QVariantList &values);
    // The member the files of the run give the number: the one converted from it (or found there already), also
    // when that member was renumbered; none when the run refused it; else the member that holds the number.
    std::shared_ptr<clsADRESSENItem> memberByNumber(double MITGL_NR);
    // The address key of that member; 0 when there is none.
    qint32 keyOfNumber(double MITGL_NR);

private:
    friend class ConversionRun;
    // A value its column cannot hold, described for the log with the file's field that holds it.
    QString excessText(const ColumnExcess &excess);
    // Gives a new member whose number `holder` holds a number outside the file's range; false (the line skipped)
    // when an earlier run gave it one already.
    bool renumber(clsADRESSENItem &member, const QString &holder);
    // Whether the memberships and dues keys saved with the member fit their columns (the member's own save holds
    // only the member's values against them); else the line is refused.
    bool childrenFit(clsADRESSENItem &member, const QString &what);

    ConversionRun &m_run;
    QString m_file;
    SourceLine m_source;
    bool m_refused = false;
    bool m_skipped = false;
    bool m_trimFields = false;
    int m_ordinal = 0;
    double m_fileNumber = 0; // the member number the file gives the line's member (0: none)
    qint32 m_fileMember = 0; // the address key of that member, saved or found there
    QString m_description;
    QStringList m_catalogueEntries;
    std::vector<std::shared_ptr<clsADRESSEN>> m_lists; // hold the members the line works on
};

class ConversionRun
{
public:
    ConversionRun(clsApplication &application, bool dryRun);
    ~ConversionRun();
    ConversionRun(const ConversionRun &) = delete;
    ConversionRun &operator=(const ConversionRun &) = delete;

    clsApplication &application() { return m_application; }
    bool dryRun() const { return m_dryRun; }
    ConversionLog &log() { return m_log; }
    // The character set the run reads its files in (recognised per file unless the person running it chose one).
    void setCharset(Charset charset) { m_charset = charset; }
    Charset charset() const { return m_charset; }
    // The run as a whole cannot go on (a file missing or no text): nothing of it is written, and the reason is the
    // run's answer.
    void refuseRun(const QString &reason);
    const QStringList &refusals() const { return m_refusals; }
    // Told of each file as it begins and of every thousandth line, so that a long run shows it is going on.
    void setProgress(std::function<void(const QString &text)> progress) { m_progress = std::move(progress); }

    // A file of the run, checked and to be read in its character set, which the log names once; a file that cannot
    // be read refuses the run.
    SourceFile read(const QString &path, Reading reading);
    // Hands `take` every line of a file the run read; false (the run refused) when the file changed since it was
    // checked.
    bool readLines(SourceFile &file, const std::function<void(const SourceLine &line)> &take);
    // Converts every line of the file as its own unit; with `header` the first line is not converted. False when
    // the file has no line to convert (logged) or refuses the run.
    bool convert(const QString &path, Reading reading, bool header, const std::function<void(Line &)> &convertLine);
    // One unit that is not a line of a file: a fixed catalogue entry.
    void unit(const QString &source, int number, const std::function<void(Line &)> &work);
    // Commits what the units left, unless this is a dry run or the run was refused, which roll back. True when the
    // data are written.
    bool finish();
    // The rows the run added, per table (before finish; in a dry run what would be added).
    std::map<QString, qint64> added() const;

    // The catalogues of the club that the converters write.
    std::shared_ptr<clsSTAMM1> Abteilungen();
    std::shared_ptr<clsSTAMM1> Beitragsschluessel();
    std::shared_ptr<clsSTAMM2> Ehrungen();
    std::shared_ptr<clsSTAMM2> Funktionen();
    std::shared_ptr<clsSTAMM2> Merkmale();
    std::shared_ptr<clsSTAMM2> Wohngebiete();

    // A look-up of one value in the member database, values bound; an invalid value when there is no row.
    QVariant lookUp(const QString &sql, const QVariantList &values);
    // The bank's name for a bank code from the club's bank code table; empty when it has none.
    QString bankName(const QString &BLZ);
    // The address key of a member of the family with an account, among the members saved so far; 0 when there is
    // none, and always 0 for family number 0 (no family).
    qint32 familyPayer(double FAM_NR);
    // The address key of the family's member saved first; 0 when there is none, and always 0 for family number 0.
    qint32 familyHead(double FAM_NR);

    // The member numbers a file gives its members, so that a renumbered member takes none of them.
    void setNumbersOfFile(std::set<double> numbers) { m_numbersOfFile = std::move(numbers); }
    bool fileGivesNumber(double MITGL_NR) const { return m_numbersOfFile.count(MITGL_NR) > 0; }
    // Which member the run's files mean by a member number: the address key of the member converted from it or
    // found there (the first the files give it), 0 when the run did not convert it, nothing when no line of the
    // run gave the number.
    std::optional<qint32> memberOfFileNumber(double MITGL_NR) const;
    void noteFileNumber(double MITGL_NR, qint32 ADR_INR);
    ColumnLimits &limits() { return m_limits; }

private:
    std::map<QString, qint64> rowCounts() const;

    clsApplication &m_application;
    bool m_dryRun;
    ConversionLog m_log;
    Charset m_charset = Charset::Recognised;
    std::set<QString> m_charsetsNamed; // the files whose character set the log names already
    QStringList m_refusals;
    std::set<double> m_numbersOfFile;
    std::map<double, qint32> m_fileNumbers;
    ColumnLimits m_limits;
    std::function<void(const QString &text)> m_progress;
    std::unique_ptr<pattern::UnitBatch> m_batch;
    std::map<QString, qint64> m_before;
    bool m_finished = false;
};

} // namespace converters
