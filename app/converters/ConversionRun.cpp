/*
 * Converts files line by line into rows of the club database. convert reads a file and passes its
 * lines to unit, which wraps each in a Line and a unit of work, runs the caller's function and
 * then commits the line or rolls it back, depending on whether it still stands. These units lie
 * within one batch, which is kept only if finish commits it. The lines share the run's log, the
 * column limits and a map from the numbers in the files to member keys, through which later lines
 * find the members of earlier ones.
 */
#include "ConversionRun.h"

#include "dblayer/clsDbLayer.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "platform/clsError.h"
#include "platform/clsErrors.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMM2.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace converters {

namespace {

const QString runObject = QStringLiteral("basImport");

// A renumbered member's number lies above it (see Line::TakenNumber).
constexpr double renumberedBase = 100000;

// The tables a conversion adds rows to, counted before and after it.
const char *const countedTables[] = {"ADRESSEN",      "ABTEILUNGEN", "BEITRAGSSCHLUESSEL",
                                     "EHRUNGEN",      "FUNKTIONEN",  "MERKMALE",
                                     "KOMMUNIKATION", "STAMM1",      "STAMM2"};

} // namespace

// --- Line ---

Line::Line(ConversionRun &run, QString file, SourceLine source)
    : m_run(run), m_file(std::move(file)), m_source(std::move(source))
{}

Line::~Line() = default;

QString Line::field(int n, const QString &separator)
{
    const QString text = Feld(n, m_source.text, separator);
    return m_trimFields ? text.trimmed() : text;
}

// Only the first reason is logged. The rollback comes later, in unit, once the caller's function
// has returned.
void Line::refuse(const QString &reason)
{
    if (m_refused)
        return;
    m_refused = true;
    m_run.log().add(m_file, number(), ConversionLog::Kind::Refused, reason);
}

void Line::skip(const QString &reason)
{
    if (!stands())
        return;
    m_skipped = true;
    if (!reason.isEmpty())
        m_run.log().add(m_file, number(), ConversionLog::Kind::Skipped, reason);
}

void Line::notice(const QString &text)
{
    m_run.log().add(m_file, number(), ConversionLog::Kind::Notice, text);
}

// Each way to fail refuses the line with its own text: a value its column cannot hold, found
// before anything is written; an error raised during Apply; an item that Apply left unsaved. After
// a false result the line no longer stands, and unit rolls it back.
bool Line::save(pattern::ItemBase &item, const QString &what)
{
    if (!stands())
        return false;
    if (const std::optional<ColumnExcess> excess = m_run.limits().excess(item)) {
        refuse(what + QStringLiteral(": ") + excessText(*excess));
        return false;
    }
    clsErrors *errors = m_run.application().Errors();
    const qint64 raised = errors ? errors->Raised() : 0;
    const qint32 count = errors ? errors->Count() : 0;
    item.Apply();
    if (errors && errors->Raised() > raised) {
        QStringList texts;
        for (qint32 i = count + 1; i <= errors->Count(); ++i)
            texts << errors->Item(i)->DescriptionOriginal;
        refuse(what + QStringLiteral(": ") + texts.join(QStringLiteral("; ")));
        return false;
    }
    // Apply can leave an item unsaved without raising an error; its status then still differs from
    // unchanged, and Validate is asked for the reasons.
    if (item.Status() != pattern::StatusUnchanged) {
        const ValCollectionPtr messages = item.Validate();
        QStringList texts;
        for (const clsVALIDATE &message : *messages)
            texts << message.Beschreibung;
        refuse(what + QStringLiteral(" nicht gespeichert: ") +
               (texts.isEmpty() ? QStringLiteral("ungültige Angaben") : texts.join(QStringLiteral("; "))));
        return false;
    }
    return true;
}

QString Line::excessText(const ColumnExcess &excess)
{
    QString shown = excess.value;
    if (shown.size() > 40)
        shown = shown.left(40) + QStringLiteral("…");
    // The file's field that holds the value, when one does: that is what the person correcting the file looks for.
    int field = 0;
    // Fields count from 1, and the search ends at the first match or the first null field. Both
    // sides are trimmed, so blanks around a field do not hide the match.
    for (int n = 1; field == 0 && !Feld(n, m_source.text).isNull(); ++n)
        if (Feld(n, m_source.text).trimmed() == excess.value.trimmed())
            field = n;
    const QString what = field > 0 ? QStringLiteral("Feld %1 („%2“) für %3").arg(field).arg(shown, excess.column)
                                   : QStringLiteral("%1 („%2“)").arg(excess.column, shown);
    // The wording of the limit picks the sentence: ColumnLimits::excess ends a length limit with
    // "Zeichen", so a change of that text must be made here too. A text of 60 characters in a
    // column of 50 gives "ist mit 60 Zeichen zu lang: höchstens 50 Zeichen".
    if (excess.limit.endsWith(QLatin1String("Zeichen")))
        return QStringLiteral("%1 ist mit %2 Zeichen zu lang: %3").arg(what).arg(excess.value.size()).arg(excess.limit);
    return QStringLiteral("%1 liegt außerhalb des möglichen Bereichs (%2)").arg(what, excess.limit);
}

std::shared_ptr<clsADRESSENItem> Line::newMember()
{
    auto list = std::make_shared<clsADRESSEN>();
    list->setParent(&m_run.application());
    m_lists.push_back(list);
    return list->Add(pattern::StatusNew, 0, false);
}

void Line::givesNumber(double MITGL_NR)
{
    // The first positive number of the line counts. A number that renumber hands out is not passed
    // here, so the run remembers the member under the number the file gave.
    if (MITGL_NR > 0 && m_fileNumber <= 0)
        m_fileNumber = MITGL_NR;
}

void Line::memberIsThere(qint32 ADR_INR)
{
    m_fileMember = ADR_INR;
}

// Looks among the current members before it writes. With a number, a holder of the same names
// means that the member is already there, and the line is skipped; another holder leads to a
// refusal or a new number, as taken says. Without a number, names and birth date decide.
bool Line::saveMember(clsADRESSENItem &member, TakenNumber taken)
{
    if (!stands())
        return false;
    const double number = member.MITGL_NR();
    // Noted before the checks, so that unit also learns the number of a line refused below.
    givesNumber(number);
    const QString current = QStringLiteral(" AND KZEHEMALIG=FALSE");
    if (number > 0) {
        const QString holderOf = QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE MITGL_NR=?") + current;
        if (const qint32 holder = m_run.lookUp(holderOf, {number}).toInt()) {
            // The same number with the same names is this member from an earlier run; the name alone tells.
            const QString sameNames = QStringLiteral(" AND NAME1=? AND VORNAME=?");
            const QString text = conv::CStr(number);
            if (const qint32 same =
                    m_run.lookUp(holderOf + sameNames, {number, member.NAME1(), member.VORNAME()}).toInt()) {
                // The line is skipped, yet the key found still goes to the run, so that later
                // lines with this number can reach the existing member.
                m_fileMember = same;
                skip(QStringLiteral("Mitglied Nr. %1 (%2) ist bereits vorhanden").arg(text, member.FullNameNV()));
                return false;
            }
            const QString other =
                m_run.lookUp(QStringLiteral("SELECT VOR_NACHNAME FROM ADRESSEN WHERE ADR_INR=?"), {holder}).toString();
            if (taken == TakenNumber::Refuse) {
                refuse(QStringLiteral("Die Mitgliedsnummer %1 hat bereits %2; %3 wird nicht übernommen")
                           .arg(text, other, member.FullNameNV()));
                return false;
            }
            if (!renumber(member, other))
                return false;
        }
    } else if (m_run
                   .lookUp(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE NAME1=? AND VORNAME=? AND GEBTAG=?") +
                               current,
                           {member.NAME1(), member.VORNAME(), member.GEBTAG()})
                   .isValid()) {
        skip(QStringLiteral("%1 ist bereits vorhanden").arg(member.FullNameNV()));
        return false;
    }
    const QString what = QStringLiteral("Mitglied ") + member.FullName().trimmed();
    // save checks just the item it is given, so the memberships and their keys are checked first,
    // before the member is written.
    if (!childrenFit(member, what) || !save(member, what))
        return false;
    m_fileMember = member.ADR_INR();
    describe(member.MITGL_NR() > 0
                 ? QStringLiteral("Mitglied %1 %2").arg(conv::CStr(member.MITGL_NR()), member.FullNameNV())
                 : QStringLiteral("Adresse %1").arg(member.FullNameNV()));
    return true;
}

// Starts at 100000 plus the line's ordinal and counts up past numbers that are taken. For the
// third line converted, 100003 is tried first; if fileGivesNumber reports that one and a current
// member holds 100004, the member gets 100005. Numbers of former members do not count as taken,
// just as in saveMember.
bool Line::renumber(clsADRESSENItem &member, const QString &holder)
{
    const QString current = QStringLiteral(" AND KZEHEMALIG=FALSE");
    // A member renumbered by an earlier run keeps the number it got there.
    if (const qint32 earlier = m_run
                                   .lookUp(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE MITGL_NR>? AND NAME1=? "
                                                          "AND VORNAME=?") +
                                               current,
                                           {renumberedBase, member.NAME1(), member.VORNAME()})
                                   .toInt()) {
        m_fileMember = earlier;
        skip(QStringLiteral("%1 ist bereits vorhanden (mit neuer Mitgliedsnummer)").arg(member.FullNameNV()));
        return false;
    }
    double renumbered = renumberedBase + m_ordinal;
    while (
        m_run.fileGivesNumber(renumbered) ||
        m_run.lookUp(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE MITGL_NR=?") + current, {renumbered}).isValid())
        ++renumbered;
    // Must come before setMITGL_NR, as the text quotes the old number from the member.
    notice(QStringLiteral("Die Mitgliedsnummer %1 hat bereits %2: %3 erhält die Nummer %4")
               .arg(conv::CStr(member.MITGL_NR()), holder, member.FullNameNV(), conv::CStr(renumbered)));
    member.setMITGL_NR(renumbered);
    return true;
}

bool Line::childrenFit(clsADRESSENItem &member, const QString &what)
{
    const auto memberships = member.Abteilungen(-1, -1);
    for (qint32 i = 1; i <= memberships->CountAll(); ++i) {
        const auto membership = memberships->Item(i);
        std::vector<std::shared_ptr<pattern::ItemBase>> rows{membership};
        const auto keys = membership->Beitragsschluessel(-1, -1);
        for (qint32 k = 1; k <= keys->CountAll(); ++k)
            rows.push_back(keys->Item(k));
        for (const auto &row : rows)
            if (const std::optional<ColumnExcess> excess = m_run.limits().excess(*row)) {
                refuse(what + QStringLiteral(": ") + excessText(*excess));
                return false;
            }
    }
    return true;
}

std::shared_ptr<clsADRESSENItem> Line::findMember(const QString &sql, const QVariantList &values)
{
    auto list = std::make_shared<clsADRESSEN>();
    list->setParent(&m_run.application());
    list->OpenCollection(sql, values);
    if (list->CountAll() < 1)
        return nullptr;
    m_lists.push_back(list);
    return list->Item(1);
}

// Goes by the key and not by the number in the table: a member whose 17 was changed to 100003 is
// still found under 17, the number the file gave it.
std::shared_ptr<clsADRESSENItem> Line::memberByNumber(double MITGL_NR)
{
    const qint32 key = keyOfNumber(MITGL_NR);
    return key > 0 ? findMember(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR=?"), {key}) : nullptr;
}

qint32 Line::keyOfNumber(double MITGL_NR)
{
    if (MITGL_NR <= 0)
        return 0;
    // A number noted from the files is answered from the map alone. After a refused line its entry
    // is 0, and the database is then not asked: another member may hold the number there and would
    // be taken for the one in the file.
    if (const std::optional<qint32> converted = m_run.memberOfFileNumber(MITGL_NR))
        return *converted;
    // A current member before a former one of the same number.
    const QString holder = QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE MITGL_NR=?");
    // Without a current member the value is invalid, and the second query takes in former ones.
    // ORDER BY ID lets the lowest ID win among several.
    const QVariant current = m_run.lookUp(holder + QStringLiteral(" AND KZEHEMALIG=FALSE ORDER BY ID"), {MITGL_NR});
    return (current.isValid() ? current : m_run.lookUp(holder + QStringLiteral(" ORDER BY ID"), {MITGL_NR})).toInt();
}

// --- ConversionRun ---

ConversionRun::ConversionRun(clsApplication &application, bool dryRun)
    : m_application(application), m_dryRun(dryRun), m_limits(application.MITGL_DBLayer()),
      m_batch(std::make_unique<pattern::UnitBatch>(application.context()))
{
    m_before = rowCounts();
}

ConversionRun::~ConversionRun()
{
    // A run left without finish, for example through an exception, is dropped here. The batch goes
    // first, so that catalogues read after DropStammdaten come from the database as it is after
    // the rollback.
    if (!m_finished) {
        m_batch.reset();
        m_application.DropStammdaten();
    }
}

// A reason given here concerns the whole run: convert takes no further file and finish does not
// commit, which also undoes the lines converted before. A reason given twice is kept once.
void ConversionRun::refuseRun(const QString &reason)
{
    if (!m_refusals.contains(reason))
        m_refusals << reason;
}

SourceFile ConversionRun::read(const QString &path, Reading reading)
{
    SourceFile file(path, reading, m_charset);
    if (!file.refusal().isEmpty())
        refuseRun(file.refusal());
    else if (m_charsetsNamed.insert(path).second)
        m_log.add(QFileInfo(path).fileName(), 0, ConversionLog::Kind::Notice,
                  QStringLiteral("Zeichensatz: %1").arg(file.charset()));
    return file;
}

// False may come after take has already seen some lines. Their rows stay in the batch until the
// refusal noted here keeps finish from committing it.
bool ConversionRun::readLines(SourceFile &file, const std::function<void(const SourceLine &line)> &take)
{
    if (!file.refusal().isEmpty())
        return false;
    if (file.forEachLine(take))
        return true;
    // Changed since it was checked: nothing of the run is written.
    refuseRun(file.refusal());
    return false;
}

// True means that the file was read to its end; lines refused on the way do not change that. A
// file without lines to convert gives false but does not refuse the run, so other files can still
// be converted and kept.
bool ConversionRun::convert(const QString &path, Reading reading, bool header,
                            const std::function<void(Line &)> &convertLine)
{
    if (!m_refusals.isEmpty())
        return false;
    const QString name = QFileInfo(path).fileName();
    SourceFile file = read(path, reading);
    if (!file.refusal().isEmpty())
        return false;
    // An unterminated last line keeps the method going even when no other line is left, so that it
    // is logged as skipped at the end.
    if (file.lineCount() <= (header ? 1 : 0) && file.unterminatedLine() == 0) {
        m_log.add(name, 0, ConversionLog::Kind::Notice,
                  QStringLiteral("Die Datei enthält keine Zeilen zum Übernehmen."));
        return false;
    }
    const qint64 total = file.lineCount();
    if (m_progress)
        m_progress(QStringLiteral("%1: %2 Zeilen").arg(name).arg(total));
    bool first = header;
    qint64 done = 0;
    int ordinal = 0;
    // A line at a time, as the file is read: the run holds no more of the file than the line it converts.
    const bool read = readLines(file, [&](const SourceLine &source) {
        if (m_progress && ++done % 1000 == 0)
            m_progress(QStringLiteral("%1: %2 von %3 Zeilen").arg(name).arg(done).arg(total));
        if (first) {
            first = false;
            return;
        }
        // Counts from 1 in each file and leaves out the header; renumber builds on it. A second
        // file therefore starts at 100001 again and relies on the loop there to pass numbers
        // already given.
        ++ordinal;
        unit(name, source.number, [&](Line &line) {
            line.m_source.text = source.text;
            line.m_ordinal = ordinal;
            convertLine(line);
        });
    });
    if (read && file.unterminatedLine() > 0)
        m_log.add(name, file.unterminatedLine(), ConversionLog::Kind::Skipped,
                  QStringLiteral("Die letzte Zeile hat kein Zeilenende und wird bei diesem Aufbau nicht übernommen."));
    return read;
}

std::optional<qint32> ConversionRun::memberOfFileNumber(double MITGL_NR) const
{
    const auto found = m_fileNumbers.find(MITGL_NR);
    return found == m_fileNumbers.end() ? std::nullopt : std::optional<qint32>(found->second);
}

void ConversionRun::noteFileNumber(double MITGL_NR, qint32 ADR_INR)
{
    // The first member the files give a number keeps it; a line the run refused holds it only until one is converted.
    const auto [entry, added] = m_fileNumbers.emplace(MITGL_NR, ADR_INR);
    // If one line gives 17 and is refused, the entry is 0. A later line that gives 17 and is
    // converted with key 52 changes it to 52, and a third line with 17 leaves the 52 in place.
    if (!added && entry->second == 0)
        entry->second = ADR_INR;
}

void ConversionRun::unit(const QString &source, int number, const std::function<void(Line &)> &work)
{
    // The batch is gone after finish, so a line passed in later ends here as well. No Line exists
    // yet, hence the direct log entry.
    if (!m_batch || !m_batch->begun()) {
        m_log.add(source, number, ConversionLog::Kind::Refused,
                  QStringLiteral("Die Datenbank konnte nicht zum Schreiben geöffnet werden."));
        return;
    }
    Line line(*this, source, {number, QString()});
    // What the line raised goes into its log entry; then the collection lets go of it, so that a run of a million
    // refused lines holds no more of their errors than a run of ten (each held entry took close to a kilobyte).
    clsErrors *errors = m_application.Errors();
    const qint64 raisedBefore = errors ? errors->Raised() : 0;
    const auto letGo = qScopeGuard([errors, raisedBefore] {
        if (errors)
            errors->Withdraw(raisedBefore);
    });
    m_batch->row([&] {
        pattern::UnitOfWork unit(m_application.context(), runObject, QStringLiteral("Konvertierung"));
        if (!unit.begun()) {
            line.refuse(QStringLiteral("Die Zeile konnte nicht begonnen werden."));
            return;
        }
        // Catalogue entries a refused line added go again with it.
        for (const auto &catalogue : {std::static_pointer_cast<pattern::CollectionBase>(Abteilungen()),
                                      std::static_pointer_cast<pattern::CollectionBase>(Beitragsschluessel()),
                                      std::static_pointer_cast<pattern::CollectionBase>(Ehrungen()),
                                      std::static_pointer_cast<pattern::CollectionBase>(Funktionen()),
                                      std::static_pointer_cast<pattern::CollectionBase>(Merkmale()),
                                      std::static_pointer_cast<pattern::CollectionBase>(Wohngebiete())})
            unit.keepMembership(*catalogue);
        const qint32 count = errors ? errors->Count() : 0;
        work(line);
        // Catches errors the caller's function let pass: the unit has failed although the line was
        // not refused. Refusing it here leads to the rollback below. The errors quoted are those
        // added since count was taken.
        if (line.stands() && unit.failed()) {
            QStringList texts;
            for (qint32 i = count + 1; errors && i <= errors->Count(); ++i)
                texts << errors->Item(i)->DescriptionOriginal;
            line.refuse(texts.isEmpty() ? QStringLiteral("Fehler beim Speichern") : texts.join(QStringLiteral("; ")));
        }
        bool committed = false;
        if (line.stands()) {
            committed = unit.commit();
            if (!committed)
                line.refuse(QStringLiteral("Die Zeile konnte nicht gespeichert werden."));
        } else {
            unit.rollback();
        }
        // Comes after the commit, because a failed commit refuses the line and its number must
        // then be noted with 0. A skipped line still passes on the member it found.
        if (line.m_fileNumber > 0)
            noteFileNumber(line.m_fileNumber, line.refused() ? 0 : line.m_fileMember);
        if (!committed)
            return;
        QStringList created;
        if (!line.m_description.isEmpty())
            created << line.m_description;
        if (!line.m_catalogueEntries.isEmpty())
            created << QStringLiteral("neu im Katalog: ") + line.m_catalogueEntries.join(QStringLiteral(", "));
        if (!created.isEmpty())
            m_log.add(source, number, ConversionLog::Kind::Created, created.join(QStringLiteral("; ")));
    });
}

bool ConversionRun::finish()
{
    m_finished = true;
    bool written = false;
    // A dry run or a refusal of the run keeps the batch from being committed. Single refused lines
    // do not, as their units were rolled back already.
    if (m_batch && !m_dryRun && m_refusals.isEmpty())
        written = m_batch->commit();
    // A dry run leaves the scope without commit: the batch rolls everything back.
    m_batch.reset();
    // The lines say so where nothing they created was kept.
    if (!m_dryRun && !written)
        m_log.discard();
    // The cached catalogues may hold entries of a rolled-back run: the next use reads them anew.
    m_application.DropStammdaten();
    return written;
}

// A table grown from 120 to 135 rows appears with 15, and one without a change is left out. A
// table missing from the first count is taken to have had 0 rows.
std::map<QString, qint64> ConversionRun::added() const
{
    std::map<QString, qint64> result;
    for (const auto &[table, count] : rowCounts()) {
        const auto before = m_before.find(table);
        const qint64 difference = count - (before == m_before.end() ? 0 : before->second);
        if (difference != 0)
            result[table] = difference;
    }
    return result;
}

std::map<QString, qint64> ConversionRun::rowCounts() const
{
    std::map<QString, qint64> result;
    clsDbLayer *layer = m_application.MITGL_DBLayer();
    if (!layer)
        return result;
    for (const char *table : countedTables) {
        const DBRecordsetPtr rows =
            layer->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)), {}, runObject,
                                 QStringLiteral("rowCounts"));
        if (rows && rows->RecordCount() > 0)
            result[QString::fromLatin1(table)] = rows->Value(0).toLongLong();
    }
    return result;
}

// Asked of the application at each call and not held by the run, as are the catalogues below:
// finish drops the cached ones, and a kept pointer could still show entries of a rolled-back run.
std::shared_ptr<clsSTAMM1> ConversionRun::Abteilungen()
{
    return m_application.Stammdaten()->Abteilungen();
}

std::shared_ptr<clsSTAMM1> ConversionRun::Beitragsschluessel()
{
    return m_application.Stammdaten()->Beitragsschluessel();
}

std::shared_ptr<clsSTAMM2> ConversionRun::Ehrungen()
{
    return m_application.Stammdaten()->Ehrungen();
}

std::shared_ptr<clsSTAMM2> ConversionRun::Funktionen()
{
    return m_application.Stammdaten()->Funktionen();
}

std::shared_ptr<clsSTAMM2> ConversionRun::Merkmale()
{
    return m_application.Stammdaten()->Merkmale();
}

std::shared_ptr<clsSTAMM2> ConversionRun::Wohngebiete()
{
    return m_application.Stammdaten()->Wohngebiete();
}

// Gives the first column of the first row. Without a layer, a recordset or a row the result is
// invalid; callers test isValid, or use toInt, which turns it into 0.
QVariant ConversionRun::lookUp(const QString &sql, const QVariantList &values)
{
    clsDbLayer *layer = m_application.MITGL_DBLayer();
    if (!layer)
        return QVariant();
    const DBRecordsetPtr rows = layer->OpenRecordset(sql, values, runObject, QStringLiteral("lookUp"));
    return rows && rows->RecordCount() > 0 ? rows->Value(0) : QVariant();
}

QString ConversionRun::bankName(const QString &BLZ)
{
    bool ok = false;
    const qint64 code = BLZ.toLongLong(&ok);
    if (!ok || code <= 0)
        return QString();
    return lookUp(QStringLiteral("SELECT Bankname FROM BLZ WHERE Blz=?"), {code}).toString();
}

// The member with the lowest ID in the family whose KONTO_NR has a numeric value above 0; an
// account of "0" does not count. The result is 0 when there is none.
qint32 ConversionRun::familyPayer(double FAM_NR)
{
    if (FAM_NR <= 0)
        return 0;
    return lookUp(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE FAM_NR=? AND VAL(KONTO_NR) > 0 ORDER BY ID"),
                  {FAM_NR})
        .toInt();
}

// Like familyPayer, but without the condition on the account. If a family has the IDs 5 and 8 and
// only 8 has an account, familyPayer gives the key of 8 and this method that of 5.
qint32 ConversionRun::familyHead(double FAM_NR)
{
    if (FAM_NR <= 0)
        return 0;
    return lookUp(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE FAM_NR=? ORDER BY ID"), {FAM_NR}).toInt();
}

} // namespace converters
