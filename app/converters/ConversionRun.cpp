#include "ConversionRun.h"

#include "dblayer/clsDbLayer.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "platform/clsError.h"
#include "platform/clsErrors.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMM2.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QFileInfo>

namespace converters {

namespace {

const QString runObject = QStringLiteral("basImport");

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

bool Line::save(pattern::ItemBase &item, const QString &what)
{
    if (!stands())
        return false;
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

std::shared_ptr<clsADRESSENItem> Line::newMember()
{
    auto list = std::make_shared<clsADRESSEN>();
    list->setParent(&m_run.application());
    m_lists.push_back(list);
    return list->Add(pattern::StatusNew, 0, false);
}

bool Line::saveMember(clsADRESSENItem &member)
{
    if (!stands())
        return false;
    const double number = member.MITGL_NR();
    if (number > 0) {
        if (m_run.lookUp(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE MITGL_NR=? AND KZEHEMALIG=FALSE"), {number})
                .isValid()) {
            skip(QStringLiteral("Mitglied Nr. %1 ist bereits vorhanden").arg(conv::CStr(number)));
            return false;
        }
    } else if (m_run
                   .lookUp(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE NAME1=? AND VORNAME=? AND GEBTAG=? "
                                          "AND KZEHEMALIG=FALSE"),
                           {member.NAME1(), member.VORNAME(), member.GEBTAG()})
                   .isValid()) {
        skip(QStringLiteral("%1 ist bereits vorhanden").arg(member.FullNameNV()));
        return false;
    }
    if (!save(member, QStringLiteral("Mitglied ") + member.FullName().trimmed()))
        return false;
    describe(member.MITGL_NR() > 0
                 ? QStringLiteral("Mitglied %1 %2").arg(conv::CStr(member.MITGL_NR()), member.FullNameNV())
                 : QStringLiteral("Adresse %1").arg(member.FullNameNV()));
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

std::shared_ptr<clsADRESSENItem> Line::memberByNumber(double MITGL_NR)
{
    if (MITGL_NR <= 0)
        return nullptr;
    return findMember(QStringLiteral("SELECT * FROM ADRESSEN WHERE MITGL_NR=?"), {MITGL_NR});
}

// --- ConversionRun ---

ConversionRun::ConversionRun(clsApplication &application, bool dryRun)
    : m_application(application), m_dryRun(dryRun), m_batch(std::make_unique<pattern::UnitBatch>(application.context()))
{
    m_before = rowCounts();
}

ConversionRun::~ConversionRun()
{
    if (!m_finished) {
        m_batch.reset();
        m_application.DropStammdaten();
    }
}

bool ConversionRun::convert(const QString &path, Reading reading, bool header,
                            const std::function<void(Line &)> &convertLine)
{
    const QString name = QFileInfo(path).fileName();
    const std::optional<SourceFile> file = readSourceFile(path, reading);
    if (!file) {
        m_log.add(name, 0, ConversionLog::Kind::Notice,
                  QStringLiteral("Die Datei fehlt oder ist leer; nichts übernommen."));
        return false;
    }
    const qsizetype total = qsizetype(file->lines.size());
    if (m_progress)
        m_progress(QStringLiteral("%1: %2 Zeilen").arg(name).arg(total));
    bool first = header;
    qsizetype done = 0;
    for (const SourceLine &source : file->lines) {
        if (m_progress && ++done % 1000 == 0)
            m_progress(QStringLiteral("%1: %2 von %3 Zeilen").arg(name).arg(done).arg(total));
        if (first) {
            first = false;
            continue;
        }
        unit(name, source.number, [&](Line &line) {
            line.m_source.text = source.text;
            convertLine(line);
        });
    }
    if (file->unterminatedLine > 0)
        m_log.add(name, file->unterminatedLine, ConversionLog::Kind::Skipped,
                  QStringLiteral("Die letzte Zeile hat kein Zeilenende und wird bei diesem Aufbau nicht übernommen."));
    return true;
}

void ConversionRun::unit(const QString &source, int number, const std::function<void(Line &)> &work)
{
    if (!m_batch || !m_batch->begun()) {
        m_log.add(source, number, ConversionLog::Kind::Refused,
                  QStringLiteral("Die Datenbank konnte nicht zum Schreiben geöffnet werden."));
        return;
    }
    Line line(*this, source, {number, QString()});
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
        clsErrors *errors = m_application.Errors();
        const qint32 count = errors ? errors->Count() : 0;
        work(line);
        if (line.stands() && unit.failed()) {
            QStringList texts;
            for (qint32 i = count + 1; errors && i <= errors->Count(); ++i)
                texts << errors->Item(i)->DescriptionOriginal;
            line.refuse(texts.isEmpty() ? QStringLiteral("Fehler beim Speichern") : texts.join(QStringLiteral("; ")));
        }
        if (!line.stands()) {
            unit.rollback();
            return;
        }
        if (!unit.commit()) {
            line.refuse(QStringLiteral("Die Zeile konnte nicht gespeichert werden."));
            return;
        }
        if (!line.m_description.isEmpty())
            m_log.add(source, number, ConversionLog::Kind::Created, line.m_description);
    });
}

bool ConversionRun::finish()
{
    m_finished = true;
    bool written = false;
    if (m_batch && !m_dryRun)
        written = m_batch->commit();
    // A dry run leaves the scope without commit: the batch rolls everything back.
    m_batch.reset();
    // The cached catalogues may hold entries of a rolled-back run: the next use reads them anew.
    m_application.DropStammdaten();
    return written;
}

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

qint32 ConversionRun::familyPayer(double FAM_NR)
{
    if (FAM_NR <= 0)
        return 0;
    return lookUp(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE FAM_NR=? AND VAL(KONTO_NR) > 0 ORDER BY ID"),
                  {FAM_NR})
        .toInt();
}

qint32 ConversionRun::familyHead(double FAM_NR)
{
    if (FAM_NR <= 0)
        return 0;
    return lookUp(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE FAM_NR=? ORDER BY ID"), {FAM_NR}).toInt();
}

} // namespace converters
