#pragma once
// One run of a converter over a club: every file it reads is converted inside one transaction, each line (or fixed
// catalogue entry) as a unit of its own that stands whole or is left out whole and logged. The run commits at the
// end, or, in a dry run, rolls everything back after it has found out what would be created and what refused.

#include "ConversionLog.h"
#include "ConverterFile.h"

#include <functional>
#include <map>
#include <memory>
#include <QString>
#include <QVariantList>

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
    // What the line created, for the log.
    void describe(const QString &text) { m_description = text; }

    // Saves an item through its own Apply. An item its own validation refuses, or an error raised by the save,
    // refuses the line with the item's message; `what` names the item in that message.
    bool save(pattern::ItemBase &item, const QString &what);

    // A new member, saved with its children by saveMember.
    std::shared_ptr<clsADRESSENItem> newMember();
    // Saves a new member unless it is there already: by its member number when it has one, else by surname,
    // first name and birthday. A member that is there skips the line (a second run duplicates nothing).
    bool saveMember(clsADRESSENItem &member);
    // The first member that `sql` (values bound to "?") finds, complete; nullptr when none.
    std::shared_ptr<clsADRESSENItem> findMember(const QString &sql, const QVariantList &values);
    std::shared_ptr<clsADRESSENItem> memberByNumber(double MITGL_NR);

private:
    friend class ConversionRun;
    ConversionRun &m_run;
    QString m_file;
    SourceLine m_source;
    bool m_refused = false;
    bool m_skipped = false;
    bool m_trimFields = false;
    QString m_description;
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
    // Told of each file as it begins and of every thousandth line, so that a long run shows it is going on.
    void setProgress(std::function<void(const QString &text)> progress) { m_progress = std::move(progress); }

    // Converts every line of the file as its own unit; with `header` the first line is not converted. False (and
    // logged) when the file is missing or empty.
    bool convert(const QString &path, Reading reading, bool header, const std::function<void(Line &)> &convertLine);
    // One unit that is not a line of a file: a fixed catalogue entry.
    void unit(const QString &source, int number, const std::function<void(Line &)> &work);
    // Commits what the units left, unless this is a dry run, which rolls back. True when the data are written.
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

private:
    std::map<QString, qint64> rowCounts() const;

    clsApplication &m_application;
    bool m_dryRun;
    ConversionLog m_log;
    std::function<void(const QString &text)> m_progress;
    std::unique_ptr<pattern::UnitBatch> m_batch;
    std::map<QString, qint64> m_before;
    bool m_finished = false;
};

} // namespace converters
