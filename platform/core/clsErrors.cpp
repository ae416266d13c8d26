/*
 * Collects the errors and notices raised during work, stamps each with time, user, versions and
 * database, and writes the errors meant for it to a daily log. Both public ways of adding end in
 * one private method, which fills the entry, logs it, stores it and then signals the listeners.
 * User, database and log folder come from the context, so without one an entry is still kept but
 * not logged. The number raised is counted apart from the entries held, which lets a caller take
 * back what came after a certain point.
 */
#include "platform/clsErrors.h"

#include "platform/Clock.h"
#include "platform/FileVersion.h"
#include "platform/TextFiles.h"

#include <algorithm>
#include <QDir>

clsErrors::clsErrors(QObject *parent) : QObject(parent) {}

clsErrors::~clsErrors() = default;

std::shared_ptr<clsError> clsErrors::Add(qint32 NR, const QString &DescriptionOriginal,
                                         const QString &DescriptionFrontend, const QString &Objekt,
                                         const QString &Routine, const QString &Zusatz, bool LogError,
                                         const QString &Databasename)
{
    return add(NR, DescriptionOriginal, DescriptionFrontend, Objekt, Routine, Zusatz, LogError, false, Databasename);
}

// A notice carries the same text for both descriptions and is never logged.
std::shared_ptr<clsError> clsErrors::AddNotice(qint32 NR, const QString &Description, const QString &Objekt,
                                               const QString &Routine)
{
    return add(NR, Description, Description, Objekt, Routine, QString(), false, true);
}

// An empty list gives false, since all_of alone would call it true.
bool clsErrors::OnlyNotices() const
{
    return !m_items.empty() &&
           std::all_of(m_items.begin(), m_items.end(), [](const std::shared_ptr<clsError> &e) { return e->KZHinweis; });
}

std::shared_ptr<clsError> clsErrors::add(qint32 NR, const QString &DescriptionOriginal,
                                         const QString &DescriptionFrontend, const QString &Objekt,
                                         const QString &Routine, const QString &Zusatz, bool LogError, bool notice,
                                         const QString &Databasename)
{
    auto error = std::make_shared<clsError>();
    error->KZHinweis = notice;
    error->NR = NR;
    error->DescriptionOriginal = DescriptionOriginal;
    error->DescriptionFrontend = DescriptionFrontend;
    error->Objekt = Objekt;
    error->Routine = Routine;
    error->Zusatz = Zusatz;
    const QDateTime now = platform::now();
    error->Datum = now.toString(QStringLiteral("dd.MM.yyyy"));
    error->Uhrzeit = now.toString(QStringLiteral("HH:mm:ss"));

    // False without a context as well, so the uses of m_context that depend on it, the log line
    // included, have one to work with.
    const bool withApplication = m_context && m_context->hasApplication();
    if (m_context)
        error->CurrentUser = m_context->currentUser();
    if (withApplication) {
        error->ZE_TAVORO_Version = platform::GetDateiVersion(QStringLiteral("kalvera.exe"));
        error->ZR_TAVORO_Version = platform::GetDateiVersion(QStringLiteral("zr_tavoro.dll"));
        error->ZR_FIBU_Version = platform::GetDateiVersion(QStringLiteral("zr_fibu.dll"));
        error->ZR_DRUCKSPOOLER_Version = platform::GetDateiVersion(QStringLiteral("zr_druckspooler.dll"));
        error->ZR_DDC_Version = platform::GetDateiVersion(QStringLiteral("zr_ddc.dll"));
        error->ZR_DBLAYER_Version = platform::GetDateiVersion(QStringLiteral("zr_dblayer.dll"));
        error->ZR_DASI_Version = platform::GetDateiVersion(QStringLiteral("zr_dasi.dll"));
        error->DBUsername = m_context->dbUsername();
        error->Databasename = m_context->databasename();
    }
    // An error of another database than the member database (a fiscal year's file) names that one.
    if (!Databasename.isEmpty())
        error->Databasename = Databasename;
    error->Parent = this;

    // The line is written before the entry is added, so a listener of AfterAdd already finds it in the log.
    if (LogError && withApplication)
        writeLogLine(*error);

    m_items.push_back(error);
    ++m_raised;
    // Taken after the push, this is the entry's 1-based position, the same number Item expects,
    // and it is set before listeners hear of the entry.
    error->ColIndex = qint32(m_items.size());
    Q_EMIT AfterAdd();
    return error;
}

// Index counts from 1: Item(1) gives the first entry, and 0 or a number beyond the last gives
// null.
std::shared_ptr<clsError> clsErrors::Item(qint32 Index) const
{
    if (Index < 1 || Index > qint32(m_items.size()))
        return nullptr;
    return m_items[size_t(Index - 1)];
}

// m_raised is left as it is, so counts noted before a Clear still work with Withdraw.
void clsErrors::Clear()
{
    m_items.clear();
}

// Takes back the entries added since m_raised stood at raised; a negative count, or one not below
// the present, changes nothing.
void clsErrors::Withdraw(qint64 raised)
{
    if (raised < 0 || raised >= m_raised)
        return;
    // The withdrawn entries are the last ones held; a Clear in between may have taken some of them already.
    const qint64 held = qint64(m_items.size());
    // Example: five raised, the first three cleared, two held. Withdraw(4) drops one and leaves
    // one; Withdraw(1) would drop four, but min limits that to the two held, so the size never
    // goes below zero.
    m_items.resize(size_t(held - std::min(m_raised - raised, held)));
    m_raised = raised;
}

// The name carries the current day, so the first line after midnight starts a new file.
QString clsErrors::ErrorLogFile() const
{
    return QStringLiteral("error_") + platform::now().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".log");
}

void clsErrors::writeLogLine(const clsError &error)
{
    // A log that cannot be written must not lead to another attempt from within the error handling.
    if (m_writingLog)
        return;
    m_writingLog = true;
    // Without a club folder there is no place for the log, and the line is dropped while the entry
    // itself is still added.
    QString folder = m_context->clubFolder();
    if (!folder.isEmpty()) {
        platform::appendTextLine(QDir(folder).filePath(ErrorLogFile()), error.logLine());
    }
    m_writingLog = false;
}
