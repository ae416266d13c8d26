#include "tavoro/collection/CollectionBankFile.h"

#include "core/RunWork.h"
#include "dues/clsBJOURNALSums.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "dblayer/DBRow.h"
#include "pattern/RowMarks.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/ClubFolder.h"
#include "platform/HeldFolder.h"
#include "platform/HookRegistry.h"
#include "platform/MakeFolders.h"
#include "platform/WinPath.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOGItem.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGEItem.h"
#include "tavoro/collection/DtausFile.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/dues/clsBJOURNALItem.h"

#include <algorithm>
#include <map>
#include <optional>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace collection {

namespace {

const QString bankFileClass = QStringLiteral("basDrucken");
const QString bankFileRoutine = QStringLiteral("DTA");
constexpr qsizetype purposeWidth = 36;

// The department's account a run on department level collects to: that of SELKRITERIUM1, else that of the
// department of the dues key SELKRITERIUM3.
bool departmentAccount(clsBEITRAGSEINZUEGEItem &run, clsDbLayer &layer, BankFile &file)
{
    const auto number = [](const QString &criterion) {
        return criterion.trimmed().isEmpty() ? -1 : conv::CLng(conv::Val(criterion));
    };
    const QString columns = QStringLiteral("D.BLZ, D.KONTONUMMER, D.INSTITUT, D.KONTOINHABER1");
    DBRecordsetPtr row;
    if (number(run.SELKRITERIUM1()) > -1)
        row = layer.OpenNative(QStringLiteral("SELECT %1 FROM STAMM1 AS D WHERE D.ART = 'A' AND D.NR = ?").arg(columns),
                               {number(run.SELKRITERIUM1())}, bankFileClass, bankFileRoutine);
    if ((!row || row->Eof()) && number(run.SELKRITERIUM3()) > -1)
        row = layer.OpenNative(QStringLiteral("SELECT %1 FROM STAMM1 AS K INNER JOIN STAMM1 AS D ON K.ABTEILUNG_NR = "
                                              "D.NR WHERE D.ART = 'A' AND K.ART = 'B' AND K.NR = ?")
                                   .arg(columns),
                               {number(run.SELKRITERIUM3())}, bankFileClass, bankFileRoutine);
    if (!row || row->Eof())
        return false;
    file.Konto = {row->Value(0).toString(), row->Value(1).toString(), row->Value(3).toString()};
    file.Bankname = row->Value(2).toString();
    return true;
}

bool fail(BankFile &file, const QString &error)
{
    file.Fehler << error;
    basAllgemein::ErrorHandling(0, error, bankFileClass, bankFileRoutine);
    return false;
}

// One payer's lines as the writer gathers them.
struct PayerGroup
{
    qint32 payer = 0;
    bool current = true; // the payer is a current address
    QString name;
    BankFileDebit debit;
    QStringList members;
    std::vector<clsBEITRAGSEINZUEGEItem::BookingLine> lines;
};

// A payer whose debit the file refused, and why.
struct RefusedDebit
{
    qint32 payer = 0;
    QString reason;
};

// The payers the run would now collect more from than they owe: where a payment was booked on the bookings it
// collected since it ran (on any road: a manual booking, a posting, another user's), by payer the reason. Per dues key
// and member, as the run reckons: its lines come to what was open then, less the credits then booked; now the
// account is measured as the run measured it (the payer's own bookings unprocessed ones only, those of the members he
// pays for all), and a payer of whom the lines ask more than that is left out. Lines booked by an earlier file of the
// run are not judged again. False when the statement failed (reported).
bool paidSinceTheRun(clsBEITRAGSEINZUEGEItem &run, clsDbLayer &layer, QHash<qint32, QString> *reasons)
{
    struct Owed
    {
        QString name;
        money::Amount collected;
        money::Amount owed;
        bool over = false;
    };
    std::map<qint32, Owed> payers;
    const bool read = layer.ReadRowsNative(
        QStringLiteral(
            "SELECT G.PAYER, G.NAME, G.COLLECTED, (SELECT TOTAL(CASE WHEN G.PAYER <> G.PERSON OR "
            "IFNULL(J.BJOKZVERARBEITET, 0) = 0 THEN IFNULL(J.SOLL, 0) - IFNULL(J.HABEN, 0) END) FROM BJOURNAL AS J "
            "WHERE J.ADR_INR = G.PAYER AND J.BS_NR = G.KEY AND J.MITGL_NR = P.MITGL_NR AND %1) "
            "FROM (SELECT ADRINR AS PAYER, BS AS KEY, ADRINR_ZAHLUNGFUER AS PERSON, MAX(ZAHLERFULLNAME) AS NAME, "
            "TOTAL(BETRAG) AS COLLECTED FROM BEITRAGSEINZUEGE_LOG WHERE ID_BEITRAGSEINZUG = ? AND "
            "IFNULL(KZFEHLER, 0) = 0 GROUP BY ADRINR, BS, ADRINR_ZAHLUNGFUER HAVING MAX(IFNULL(ID_BJOURNAL, 0)) = 0) "
            "AS G INNER JOIN ADRESSEN AS P ON P.ADR_INR = G.PERSON")
            .arg(journal::openKindsCondition(QStringLiteral("J.ART"))),
        {run.ID()}, bankFileClass, bankFileRoutine, [&payers](const DBRow &row) {
            Owed &payer = payers[qint32(row.integer(0))];
            payer.name = row.text(1);
            const money::Amount collected = money::Amount::fromDouble(row.number(2));
            const money::Amount owed = std::max(money::Amount::fromDouble(row.number(3)), money::Amount());
            payer.collected += collected;
            payer.owed += std::min(owed, collected);
            payer.over = payer.over || collected > owed;
            return true;
        });
    if (!read)
        return false;
    const QString day = run.DATUM_ZEIT().date().toString(QStringLiteral("dd.MM.yyyy"));
    for (const auto &[payer, amounts] : payers) {
        if (amounts.over)
            reasons->insert(payer, QStringLiteral("%1: seit dem Beitragseinzug vom %2 wurde gezahlt; offen sind nur "
                                                  "noch %3 € der %4 €.")
                                       .arg(amounts.name, day, amounts.owed.toText(), amounts.collected.toText()));
    }
    return true;
}

struct BankFileHooks
{
    std::function<void()> beforeCommit;
    std::function<void()> beforeInPlace;
};
using BankFileHookRegistry = platform::HookRegistry<BankFileHooks>;

// The refused payers' lines become error lines with the reason (their bank data, as the run's own error lines of
// kind 4), and the bookings the run collected from their accounts are open again, so that a later run takes them
// once the bank data are right (or takes what a payment left open). Every payer the file leaves out, whatever the
// reason, comes here.
void setAsideRefused(pattern::DataContext &context, clsDbLayer &layer, qint32 run,
                     const std::vector<RefusedDebit> &refused)
{
    constexpr qint32 bankDataError = 4;
    for (const RefusedDebit &debit : refused) {
        const QString text = QStringLiteral("Nicht in der Bankdatei: ") + debit.reason;
        // The lines and the bookings are stamped as a save of each, so that a window or a run holding one as the
        // run left it is refused on its save.
        if (!pattern::updateStamped(context, clsBEITRAGSEINZUEGE_LOGItem::tableLayout(),
                                    {.set = QStringLiteral("KZFEHLER = ?1, FEHLER_ADRINR = ADRINR_ZAHLUNGFUER, "
                                                           "FEHLERART = ?2, FEHLERTEXT = ?3"),
                                     .where = QStringLiteral("ID_BEITRAGSEINZUG = ?4 AND ADRINR = ?5 AND "
                                                             "IFNULL(KZFEHLER, 0) = 0")},
                                    {true, bankDataError, text.left(255), run, debit.payer}, bankFileClass,
                                    bankFileRoutine, &layer) ||
            !pattern::updateStamped(context, clsBJOURNALItem::tableLayout(),
                                    {.set = QStringLiteral("ID_LASTSCHRIFTENPOS = NULL"),
                                     .where = QStringLiteral("ID_LASTSCHRIFTENPOS = ?1 AND ADR_INR = ?2")},
                                    {run, debit.payer}, bankFileClass, bankFileRoutine, &layer))
            return;
    }
}

} // namespace

void setBeforeBankFileCommit(std::function<void()> hook)
{
    BankFileHookRegistry::install(&BankFileHooks::beforeCommit, std::move(hook));
}

void setBeforeBankFileInPlace(std::function<void()> hook)
{
    BankFileHookRegistry::install(&BankFileHooks::beforeInPlace, std::move(hook));
}

BankFile writeBankFile(clsBEITRAGSEINZUEGEItem &run, const QString &folder)
{
    BankFile file;
    file.DATUM_ZEIT = run.DATUM_ZEIT();
    clsDbLayer *layer = run.context().DBLayer();
    clsApplication *application = basAllgemein::currentApplication();
    if (!layer || !application || !run.mayRun(bankFileRoutine))
        return file;
    if (run.ART() != clsBEITRAGSEINZUEGEItem::Lastschrift || run.ID() < 1) {
        fail(file, QStringLiteral("Eine Bankdatei wird nur für einen gespeicherten Lastschrifteinzug geschrieben."));
        return file;
    }
    if (run.KZKONTODATENABT()) {
        if (!departmentAccount(run, *layer, file)) {
            fail(file, QStringLiteral("Der Beitragseinzug ist ungültig da ein Einzug auf Abteilungsebene durchgeführt "
                                      "wurde, ohne eine Abteilung angegeben zu haben. Eine DTA kann nicht erstellt "
                                      "werden."));
            return file;
        }
    } else if (const auto settings = application->Einstellungen(); settings && settings->CountAll() > 0) {
        const auto club = settings->Item(1);
        file.Konto = {club->BLZ(), club->KONTO(), club->Verein()};
        file.Bankname = club->BANKNAME();
    }

    // The lines with their payers' bank data and their members' numbers, in the order written, read once for the
    // file and for their booking; a payer who is no current address is refused, his bookings open again.
    struct BankFileLine
    {
        clsBEITRAGSEINZUEGEItem::BookingLine booking;
        QString text;
        QString payerName;
        QString blz;
        QString konto;
        QString holder;
        std::optional<qint64> mitglNr;
        bool current; // the payer is a current address
    };
    // The lines are read, judged, written into the file and booked in one unit of work, so that nobody books on
    // their accounts meanwhile: booked, locked and the refused set aside together, or none of them; the file takes
    // its name after the commit, so that a file under its name always has its bookings.
    tavoro::RunWork operation(run);
    if (!operation.begun())
        return file;
    QHash<qint32, QString> paidSince;
    if (!paidSinceTheRun(run, *layer, &paidSince))
        return file;
    std::vector<BankFileLine> rows;
    const bool read = layer->ReadRowsNative(
        QStringLiteral("SELECT %1, L.BUCHUNGSTEXT, L.ZAHLERFULLNAME, Z.BLZ, Z.KONTO_NR, Z.KTOINH1, M.MITGL_NR, "
                       "Z.ADR_INR IS NOT NULL AND IFNULL(Z.KZEHEMALIG, 0) = 0 "
                       "FROM BEITRAGSEINZUEGE_LOG AS L "
                       "LEFT JOIN ADRESSEN AS Z ON Z.ADR_INR = L.ADRINR "
                       "LEFT JOIN ADRESSEN AS M ON M.ADR_INR = L.ADRINR_ZAHLUNGFUER AND IFNULL(M.KZEHEMALIG, 0) = 0 "
                       "%2 WHERE L.ID_BEITRAGSEINZUG = ? AND IFNULL(L.KZFEHLER, 0) = 0 ORDER BY L.ID")
            .arg(clsBEITRAGSEINZUEGEItem::bookingLineColumns(), clsBEITRAGSEINZUEGEItem::bookingLineJoin()),
        {run.ID()}, bankFileClass, bankFileRoutine, [&rows](const DBRow &row) {
            constexpr int text = 7; // the columns after the booking's
            rows.push_back({clsBEITRAGSEINZUEGEItem::bookingLine(row, 0), row.text(text), row.text(text + 1),
                            row.text(text + 2), row.text(text + 3), row.text(text + 4),
                            row.isNull(text + 5) ? std::nullopt : std::optional<qint64>(row.integer(text + 5)),
                            row.integer(text + 6) != 0});
            return true;
        });
    if (!read)
        return file;

    dtaus::DtausFile dtaus(dtaus::Kind::Lastschrift, file.Konto);
    if (!dtaus.Begin(folder)) {
        for (const QString &error : dtaus.Fehler())
            fail(file, error);
        return file;
    }
    std::vector<clsBEITRAGSEINZUEGEItem::BookingLine> written;
    std::vector<RefusedDebit> refused;
    qsizetype refusedByFile = 0; // those of them the file's own checks refused, each with its error
    const bool general = run.KZGENERELLVZWECK();
    const auto purposeOf = [&](size_t row, qint32 payer, const QString &generalText) -> QString {
        if (general)
            return generalText.left(purposeWidth);
        if (row >= rows.size() || rows[row].booking.payer != payer)
            return QString();
        const QString &text = rows[row].text;
        return text.isEmpty() ? QStringLiteral(" ") : text.left(purposeWidth);
    };
    const auto close = [&](PayerGroup &group) {
        if (group.lines.empty())
            return;
        if (!group.current) {
            refused.push_back(
                {group.payer,
                 QStringLiteral("%1: ist kein Mitglied mehr (ausgetreten oder gelöscht).").arg(group.name)});
            return;
        }
        // Nothing to collect: the payer owes nothing, his lines stay as they are.
        if (group.debit.BETRAG.sign() <= 0)
            return;
        if (const auto paid = paidSince.constFind(group.payer); paid != paidSince.constEnd()) {
            refused.push_back({group.payer, *paid});
            return;
        }
        group.debit.Mitgliedsnummern = QStringLiteral("MNR. ") + group.members.join(QLatin1Char(','));
        QStringList purposes{group.debit.Mitgliedsnummern};
        for (qsizetype p = 0; p < 2 && p < group.debit.VZWECK.size(); ++p)
            purposes << group.debit.VZWECK[p].trimmed();
        dtaus::Payment payment{group.debit.BLZ, group.debit.KONTO_NR, group.debit.NAME, group.debit.BETRAG,
                               purposes,        group.debit.NAME};
        if (!dtaus.Add(payment)) {
            refused.push_back({group.payer, dtaus.Fehler().last()});
            ++refusedByFile;
            return;
        }
        file.Lastschriften.push_back(group.debit);
        written.insert(written.end(), group.lines.begin(), group.lines.end());
    };
    const qint32 steps = qint32(rows.size());
    run.reportProgress(0, steps);
    PayerGroup group;
    for (size_t i = 0; i < rows.size(); ++i) {
        const BankFileLine &row = rows[i];
        const qint32 payer = row.booking.payer;
        if (payer != group.payer) {
            close(group);
            group = PayerGroup{};
            group.payer = payer;
            group.current = row.current;
            group.name = row.payerName;
            group.debit = {row.holder.isEmpty() ? row.payerName : row.holder, row.blz, row.konto, {}, {}, {}};
            // The group's purposes: the run's general ones, or the texts of its first three lines.
            group.debit.VZWECK = QStringList{purposeOf(i, payer, run.VZWECK1()), purposeOf(i + 1, payer, run.VZWECK2()),
                                             purposeOf(i + 2, payer, run.VZWECK3())};
            while (!group.debit.VZWECK.isEmpty() && group.debit.VZWECK.last().trimmed().isEmpty())
                group.debit.VZWECK.removeLast();
        }
        group.debit.BETRAG += row.booking.amount;
        // Each member once, in the order of their first line: a member with several lines (departments, dues keys)
        // named again would only crowd the others out of the purpose line's 27 characters.
        if (row.mitglNr && !group.members.contains(QString::number(*row.mitglNr)))
            group.members << QString::number(*row.mitglNr);
        group.lines.push_back(row.booking);
        if ((i + 1) % clsBEITRAGSEINZUEGEItem::progressStep == 0)
            run.reportProgress(qint32(i + 1), steps);
    }
    close(group);
    run.reportProgress(steps, steps);
    // The lines read are in the file and in `written` now: their memory goes before the booking fills SQLite's page
    // cache.
    std::vector<BankFileLine>().swap(rows);
    for (const RefusedDebit &debit : refused)
        file.Abgelehnt << debit.reason;
    if (file.Lastschriften.empty()) {
        // Nothing the bank could collect: no file, nothing booked. No fault of the program. A run that collects
        // nothing is not kept: it is taken back as its undo takes it back, so that what it held is open for the next
        // run (a payer paid in part owes the rest); one booked by an earlier file stays as it is.
        dtaus.Abort();
        file.Fehler << QStringLiteral("Es gibt keine Lastschrift, die in eine Bankdatei geschrieben werden kann; "
                                      "es wurde keine Datei erstellt.")
                    << file.Abgelehnt;
        if (!run.KZGESPERRT()) {
            run.Undo(nullptr);
            file.LaufGeloescht = !operation.failed() && run.Status() == pattern::StatusDeleted;
            if (file.LaufGeloescht)
                file.Fehler << QStringLiteral("Der Beitragseinzug zieht damit nichts ein und wurde gelöscht; was er "
                                              "einziehen sollte, ist wieder offen und wird vom nächsten "
                                              "Beitragseinzug eingezogen.");
        }
        operation.commit();
        return file;
    }
    if (!dtaus.Finish()) {
        for (const QString &error : dtaus.Fehler().mid(refusedByFile))
            fail(file, error);
        file.Lastschriften.clear();
        return file;
    }

    // Where and when, so that a second file of the run names this one.
    run.setDTADATEI(dtaus.Path());
    run.setDTAERSTELLT(conv::dateTime(platform::today()));
    run.bookLines(written);
    if (!operation.failed())
        setAsideRefused(run.context(), *layer, run.ID(), refused);
    if (const auto &hook = BankFileHookRegistry::installed(&BankFileHooks::beforeCommit); !operation.failed() && hook)
        hook();
    if (!operation.commit()) {
        file.Lastschriften.clear();
        return file;
    }
    // The file takes its name at once: the run's lines are let go only afterwards (60,000 of them take a while), so
    // that a program ended now leaves the least time in which the run is booked and its file not yet named. Should it
    // end in that moment all the same, the run's row names the file, and putBookedBankFilesInPlace finishes it.
    if (const auto &hook = BankFileHookRegistry::installed(&BankFileHooks::beforeInPlace))
        hook();
    const bool inPlace = dtaus.PutInPlace();
    run.ClearChilds();
    if (!inPlace) {
        fail(file, dtaus.Fehler().last());
        file.Lastschriften.clear();
        return file;
    }
    file.takeFrom(dtaus);
    return file;
}

qint32 unlockRunsWithoutBankFile(clsApplication &root)
{
    clsDbLayer *layer = root.context().DBLayer();
    if (!layer)
        return -1;
    pattern::UnitOfWork work(root.context());
    if (!work.begun())
        return -1;
    const bool unlocked = pattern::markRows(
        root.context(), clsBEITRAGSEINZUEGEItem::tableLayout(),
        {.column = clsBEITRAGSEINZUEGEItem::Col_KZGESPERRT,
         .value = false,
         .where =
             QStringLiteral("ART = ? AND IFNULL(KZGESPERRT, 0) <> 0 AND (DTAERSTELLT IS NULL OR DTAERSTELLT = 0) AND "
                            "IFNULL(DTADATEI, '') = '' AND NOT EXISTS (SELECT 1 FROM BEITRAGSEINZUEGE_LOG AS L WHERE "
                            "L.ID_BEITRAGSEINZUG = BEITRAGSEINZUEGE.ID AND IFNULL(L.ID_BJOURNAL, 0) <> 0)"),
         .values = {qint32(clsBEITRAGSEINZUEGEItem::Lastschrift)}},
        bankFileClass, QStringLiteral("unlockRunsWithoutBankFile"));
    const qint32 count = unlocked ? qint32(layer->RecordsAffected()) : -1;
    return work.commit() ? count : -1;
}

QStringList putBookedBankFilesInPlace(clsApplication &root)
{
    const QString routine = QStringLiteral("putBookedBankFilesInPlace");
    clsDbLayer *layer = root.context().DBLayer();
    if (!layer)
        return {};
    // The run notes its file with its bookings, in one transaction: a file it names is one whose payments are booked.
    struct Noted
    {
        QDateTime date;
        QString path;
    };
    std::vector<Noted> noted;
    if (!layer->ReadRowsNative(QStringLiteral("SELECT DATUM_ZEIT, DTADATEI FROM BEITRAGSEINZUEGE WHERE DTADATEI IS NOT "
                                              "NULL AND DTADATEI <> '' ORDER BY ID"),
                               {}, bankFileClass, routine, [&noted](const DBRow &row) {
                                   noted.push_back({row.value(0).toDateTime(), row.text(1)});
                                   return true;
                               }))
        return {};
    QStringList texts;
    for (const Noted &run : noted) {
        const QString path = platform::fromWindowsPath(run.path);
        QString failure;
        const dtaus::DtausFile::Left left = dtaus::DtausFile::putInPlaceAfterCommit(path, &failure);
        if (left == dtaus::DtausFile::Left::Nothing)
            continue;
        const QString ended =
            QStringLiteral("Die Bankdatei des Beitragseinzugs vom %1 ist geschrieben und gebucht; das Programm wurde "
                           "aber beendet, bevor sie ihren Namen bekam.")
                .arg(run.date.toString(QStringLiteral("dd.MM.yyyy")));
        texts << ended + QLatin1Char(' ') +
                     (left == dtaus::DtausFile::Left::PutInPlace
                          ? QStringLiteral("Sie ist vollständig und liegt jetzt unter %1.")
                                .arg(QDir::toNativeSeparators(path))
                          : failure);
    }
    return texts;
}

QStringList removeUnbookedBankFiles(clsApplication &root, const QString &folder)
{
    const QString routine = QStringLiteral("removeUnbookedBankFiles");
    clsDbLayer *layer = root.context().DBLayer();
    if (!layer)
        return {};
    // Under the write lock: a run holds it from before its file is begun until its bookings are committed, so a
    // temporary file that no run names is one whose writer ended before its commit.
    pattern::UnitOfWork hold(root.context(), bankFileClass, routine);
    if (!hold.begun())
        return {};
    QStringList folders{QDir(platform::fromWindowsPath(root.PfadVEREIN())).filePath(QStringLiteral("DTA"))};
    if (!folder.trimmed().isEmpty())
        folders << platform::fromWindowsPath(folder);
    // The files of booked runs still under their temporary name (the rename failed) are theirs; the folders they
    // were written to are looked at as well.
    QSet<QString> booked;
    if (!layer->ReadRowsNative(
            QStringLiteral("SELECT DTADATEI FROM BEITRAGSEINZUEGE WHERE DTADATEI IS NOT NULL AND DTADATEI <> ''"), {},
            bankFileClass, routine, [&](const DBRow &row) {
                const QFileInfo file(platform::fromWindowsPath(row.text(0)));
                folders << QFileInfo(file.path()).path();
                if (const QString unfinished = platform::identityAt(
                        file.filePath() + QString::fromLatin1(dtaus::DtausFile::runUnfinishedSuffix));
                    !unfinished.isEmpty())
                    booked.insert(unfinished);
                return true;
            }))
        return {};
    QStringList texts;
    QSet<QString> looked;
    const QString unfinishedName =
        QString::fromLatin1(dtaus::DtausFile::fileName) + QString::fromLatin1(dtaus::DtausFile::runUnfinishedSuffix);
    for (const QString &place : folders) {
        const QString identity = platform::identityAt(place);
        if (identity.isEmpty() || looked.contains(identity))
            continue;
        looked.insert(identity);
        // The folder is held below the club's folder where it lies in it, and each file's folder below it: a file is
        // removed through the folders held, and a link at a folder's name is no folder of a run.
        platform::HeldFolder placeFolder;
        if (!platform::holdClubFolder(root.PfadVEREIN(), place, nullptr, &placeFolder))
            continue;
        // Each file lies in a folder of its own, which its writer made; links are not followed.
        for (const QString &name : placeFolder.names()) {
            platform::HeldFolder own;
            if (placeFolder.entry(name) != platform::HeldFolder::Entry::Folder ||
                !platform::holdFolder(placeFolder, name, nullptr, &own) ||
                own.entry(unfinishedName) != platform::HeldFolder::Entry::File)
                continue;
            const QFileInfo unfinished(QDir(placeFolder.filePath(name)).filePath(unfinishedName));
            // A file another club's run is writing into a folder both use is no club's left file.
            if (booked.contains(platform::identityAt(unfinished.filePath())) ||
                dtaus::DtausFile::isBeingWritten(unfinished.filePath()))
                continue;
            const QString shown = QDir::toNativeSeparators(unfinished.filePath());
            const QString left =
                QStringLiteral("Die Bankdatei %1 ist geschrieben, ihr Beitragseinzug aber nicht gebucht: "
                               "das Programm wurde beendet, bevor er gebucht war. ")
                    .arg(shown);
            if (!own.removeFile(unfinishedName)) {
                texts << left + QStringLiteral("Sie konnte nicht gelöscht werden: geben Sie sie nicht an die Bank und "
                                               "löschen Sie sie.");
                continue;
            }
            placeFolder.removeEmptyFolder(name); // only while nothing else lies in it
            texts << left + QStringLiteral("Damit sie nicht an die Bank geht, wurde sie gelöscht; „DTAUS erzeugen“ "
                                           "schreibt die Datei des Beitragseinzugs neu.");
        }
    }
    hold.commit();
    return texts;
}

std::optional<EarlierBankFile> earlierBankFile(const clsBEITRAGSEINZUEGEItem &run)
{
    clsDbLayer *layer = run.context().DBLayer();
    if (!layer || run.ID() < 1)
        return std::nullopt;
    const DBRecordsetPtr row =
        layer->OpenRecordset(QStringLiteral("SELECT DTAERSTELLT, DTADATEI FROM BEITRAGSEINZUEGE WHERE ID = ?"),
                             {run.ID()}, bankFileClass, QStringLiteral("earlierBankFile"));
    if (!row || row->Eof())
        return std::nullopt;
    const QVariant day = row->Value(0);
    const QString path = row->Value(1).toString();
    const bool dated = !day.isNull() && !conv::isZeroDate(day.toDateTime());
    if (!dated && path.isEmpty())
        return std::nullopt;
    return EarlierBankFile{dated ? day.toDateTime().date() : QDate(), path};
}

std::optional<CollectingBankFile> bankFileCollecting(clsApplication &root, qint32 account, qint32 key, qint64 mitglNr,
                                                     money::Amount payment)
{
    const QString routine = QStringLiteral("bankFileCollecting");
    clsDbLayer *layer = root.context().DBLayer();
    if (!layer || payment.sign() <= 0 || key < 1)
        return std::nullopt;
    const DBRecordsetPtr open = layer->OpenNative(
        QStringLiteral("SELECT TOTAL(IFNULL(SOLL, 0) - IFNULL(HABEN, 0)) FROM BJOURNAL WHERE ADR_INR = ? AND BS_NR = ? "
                       "AND MITGL_NR = ? AND %1")
            .arg(journal::openKindsCondition()),
        {account, key, mitglNr}, bankFileClass, routine);
    if (!open || open->Eof())
        return std::nullopt;
    const money::Amount owed = std::max(money::Amount::fromDouble(open->Value(0).toDouble()), money::Amount());
    if (payment <= owed)
        return std::nullopt;
    // A line booked by its run's credit went into a written bank file.
    const DBRecordsetPtr file = layer->OpenNative(
        QStringLiteral(
            "SELECT R.DTAERSTELLT, R.DTADATEI, R.DATUM_ZEIT, TOTAL(L.BETRAG) FROM BEITRAGSEINZUEGE AS R "
            "INNER JOIN BEITRAGSEINZUEGE_LOG AS L ON L.ID_BEITRAGSEINZUG = R.ID AND IFNULL(L.KZFEHLER, 0) = 0 "
            "AND IFNULL(L.ID_BJOURNAL, 0) <> 0 "
            "INNER JOIN ADRESSEN AS M ON M.ADR_INR = L.ADRINR_ZAHLUNGFUER "
            "WHERE R.ART = ? AND L.ADRINR = ? AND L.BS = ? AND M.MITGL_NR = ? "
            "GROUP BY R.ID ORDER BY R.ID DESC LIMIT 1"),
        {qint32(clsBEITRAGSEINZUEGEItem::Lastschrift), account, key, mitglNr}, bankFileClass, routine);
    if (!file || file->Eof())
        return std::nullopt;
    const money::Amount collected = money::Amount::fromDouble(file->Value(3).toDouble());
    if (collected.sign() <= 0)
        return std::nullopt;
    const QVariant written = file->Value(0);
    const QDate day = !written.isNull() && !conv::isZeroDate(written.toDateTime()) ? written.toDateTime().date()
                                                                                   : file->Value(2).toDateTime().date();
    return CollectingBankFile{day, file->Value(1).toString(), collected, owed};
}

} // namespace collection
