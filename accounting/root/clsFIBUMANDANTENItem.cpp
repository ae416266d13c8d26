/*
 * Holds a client's rules, its folder and the lists that hang on it: fiscal years, notes, backups
 * and restores. The lists are loaded on demand through pattern::childrenOf and kept in members
 * until Reload, TerminateDASI or a refresh drops them. The folder path is built from the client
 * number, and the fiscal years put their database files into it. A new year takes its name and
 * dates from the client's WJ_VON, which validateRules checks before a save.
 */
#include "fibu/root/clsFIBUMANDANTENItem.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUDATENSICHERUNG.h"
#include "fibu/root/clsFIBUKOMMUNIKATION.h"
#include "fibu/root/FiscalCalendar.h"
#include "platform/BasicConversions.h"
#include "platform/HeldFolder.h"
#include "platform/MakeFolders.h"
#include "platform/WinPath.h"

#include <QDir>

PATTERN_TABLE_LAYOUT(clsFIBUMANDANTENItem, "MANDANTEN", "clsFIBUMANDANTEN", CLSFIBUMANDANTEN_COLUMNS,
                     [](pattern::TableLayout &s) {
                         fibu::accountingTable(s);
                         s.updateAlwaysWritesId = true;
                         // The number names the client's folder: two clients of one number would share their years.
                         s.uniqueMessages = {{Col_NR, QStringLiteral("Die Mandantennummer %1 ist bereits vergeben.")}};
                     });

namespace {

QString requiredField(const QString &caption)
{
    return QStringLiteral("Das Feld %1 ist ein Pflichtfeld, bitte korrigieren Sie Ihre Eingabe.").arg(caption);
}

QString invalidField(const QString &caption)
{
    return QStringLiteral("Im Feld %1 steht kein gültiger Wert, bitte korrigieren Sie Ihre Eingabe.").arg(caption);
}

} // namespace

clsFIBUMANDANTENItem::clsFIBUMANDANTENItem() : ItemBase(tableLayout()) {}

clsFIBUMANDANTENItem::~clsFIBUMANDANTENItem() = default;

void clsFIBUMANDANTENItem::validateRules(ValCollection &messages) const
{
    // Only the first failed rule is reported, in the order of the form's fields.
    const auto fail = [&messages](const QString &text, const char *key, ValiArt art) {
        messages.append({text, QString::fromLatin1(key), art});
    };
    if (KURZNAME().trimmed().isEmpty())
        return fail(requiredField(QStringLiteral("MANDANT")), "KURZNAME", vartMussfeld);
    if (KZUSTVOR() && USTVORINTERVALL().trimmed().isEmpty())
        return fail(requiredField(QStringLiteral("INTERVALL")), "INTERVALL", vartMussfeld);
    if (WJ_VON().trimmed().isEmpty())
        return fail(requiredField(QStringLiteral("WIRTSCHAFTSJAHR VON")), "WJ_VON", vartMussfeld);
    if (WJ_BIS().trimmed().isEmpty())
        return fail(requiredField(QStringLiteral("WIRTSCHAFTSJAHR BIS")), "WJ_BIS", vartMussfeld);
    // 30.12.1899 is the zero value of an OLE date, so a date that was never filled in counts as
    // missing although it is valid.
    if (!ERSTES_BJ().isValid() || ERSTES_BJ().date() == QDate(1899, 12, 30))
        return fail(requiredField(QStringLiteral("ERSTES BUCHUNGSJAHR")), "ERSTES_BJ", vartMussfeld);
    if (WKZ().trimmed().isEmpty())
        return fail(requiredField(QStringLiteral("WÄHRUNG")), "WKZ", vartMussfeld);
    // Against a leap year, so that whether 29.02 is accepted does not depend on today's year.
    if (!fibu::dayOfLeapYear(WJ_VON()).isValid())
        return fail(invalidField(QStringLiteral("WIRTSCHAFTSJAHR VON")), "WJ_VON", vartFalscheingabe);
    if (!fibu::dayOfLeapYear(WJ_BIS()).isValid())
        return fail(invalidField(QStringLiteral("WIRTSCHAFTSJAHR BIS")), "WJ_BIS", vartFalscheingabe);
    // Comes last because it needs two days already known to be readable. A year starting on 01.07.
    // has to end on 30.06.
    if (!fibu::spansTwelveMonths(WJ_VON(), WJ_BIS()))
        return fail(QStringLiteral("Ein Wirtschaftsjahr umfasst zwölf Monate: WIRTSCHAFTSJAHR BIS muss der Tag vor "
                                   "WIRTSCHAFTSJAHR VON sein, bitte korrigieren Sie Ihre Eingabe."),
                    "WJ_BIS", vartFalscheingabe);
}

// Backups and restores are only held, not saved with the client, unlike the years and notes.
std::vector<pattern::ChildDeclaration> clsFIBUMANDANTENItem::childDeclarations() const
{
    // Years and notes added to a client before its first save are written with it.
    return {pattern::declareChild(m_buchungsjahre, pattern::ChildSaved),
            pattern::declareChild(m_kommunikationen, pattern::ChildSaved),
            pattern::declareChild(m_backup, pattern::ChildHeld), pattern::declareChild(m_restore, pattern::ChildHeld)};
}

qint32 clsFIBUMANDANTENItem::AktuellesBuchungsjahr()
{
    // A value already set wins over the list. Otherwise the result is worked out on each call and
    // not stored.
    if (m_aktuellesBuchungsjahr != 0)
        return m_aktuellesBuchungsjahr;
    const std::shared_ptr<clsFIBUBUCHUNGSJAHR> years = Buchungsjahre();
    if (!years || years->CountAll() == 0)
        return 0;
    // Items count from 1 and the years are loaded in ascending order, so with 2022, 2023 and 2024
    // Item(3) gives 2024. Changing the order in Buchungsjahre would change the current year.
    return years->Item(years->CountAll())->JAHR();
}

QString clsFIBUMANDANTENItem::MANDANT_PFAD() const
{
    const clsFIBUApplication *application = fibu::root();
    if (!application)
        return QString();
    // The closing slash is part of the contract: the fiscal year appends its file name directly,
    // so client 7 and year 2024 give a path ending in 7/2024.mdb.
    return QDir(platform::fromWindowsPath(application->PfadFIBU())).filePath(QString::number(NR())) + QLatin1Char('/');
}

// The caller must pass a failure string, as it is written without a check. The application is
// tested here first because MANDANT_PFAD would only return an empty path and no reason.
bool clsFIBUMANDANTENItem::HoldFolder(platform::HeldFolder &held, QString *failure) const
{
    const clsFIBUApplication *application = fibu::root();
    if (!application) {
        *failure = QStringLiteral("Die Finanzbuchhaltung ist nicht geöffnet.");
        return false;
    }
    return platform::holdClubFolder(application->PfadVEREIN(), MANDANT_PFAD(), failure, &held);
}

std::shared_ptr<clsFIBUBUCHUNGSJAHR> clsFIBUMANDANTENItem::Buchungsjahre(bool Refresh)
{
    if (Refresh)
        m_buchungsjahre.reset();
    return pattern::childrenOf(m_buchungsjahre, this,
                               QStringLiteral("SELECT * FROM BUCHUNGSJAHR WHERE ID_MANDANT=? ORDER BY JAHR ASC"));
}

// Adds the year to the client's list but does not save it. Its database is created when the caller
// applies the year and the row is inserted. The result is null when the client's WJ_VON and WJ_BIS
// do not make up twelve months.
std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> clsFIBUMANDANTENItem::NeuesBuchungsjahr(qint32 JAHR)
{
    if (!fibu::spansTwelveMonths(WJ_VON(), WJ_BIS()))
        return nullptr;
    const std::shared_ptr<clsFIBUBUCHUNGSJAHR> years = Buchungsjahre();
    const std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> year = years->Add(pattern::StatusNew);
    if (!year)
        return nullptr;
    year->setID_MANDANT(ID());
    year->setJAHR(JAHR);
    year->setNAME(fibu::fiscalYearName(WJ_VON(), JAHR));
    // Both bounds come from WJ_VON; WJ_BIS serves only for the check above.
    year->setVON(conv::dateTime(fibu::fiscalYearStart(WJ_VON(), JAHR)));
    year->setBIS(conv::dateTime(fibu::fiscalYearEnd(WJ_VON(), JAHR)));
    // Has to follow setNAME, as it reads the name back. A name with a slash, such as 2024/2025,
    // marks a year that differs from the calendar year, and YearText then shows NAME instead of
    // JAHR.
    year->setKZABWEICHEND(year->NAME().contains(QLatin1Char('/')));
    return year;
}

// Asks the database and not the loaded list, so a year added but not yet saved is not found. False
// can also mean that the query failed.
bool clsFIBUMANDANTENItem::IstBJVorhanden(qint32 JAHR)
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return false;
    const DBRecordsetPtr rows =
        layer->OpenRecordset(QStringLiteral("SELECT ID FROM BUCHUNGSJAHR WHERE JAHR = ? AND ID_MANDANT = ?"),
                             {JAHR, ID()}, layout().itemClass, QStringLiteral("IstBJVorhanden"));
    return rows && rows->RecordCount() > 0;
}

// The caller passes in the member to fill, which keeps backups and restores as separate lists of
// one table, newest first. ART goes into the statement text, leaving the client's ID as its only
// parameter.
std::shared_ptr<clsFIBUDATENSICHERUNG> clsFIBUMANDANTENItem::records(std::shared_ptr<clsFIBUDATENSICHERUNG> &held,
                                                                     int art)
{
    return pattern::childrenOf(held, this,
                               QStringLiteral("SELECT * FROM DATENSICHERUNG WHERE ID_MANDANT=? AND ART=%1 "
                                              "ORDER BY DATUM DESC")
                                   .arg(art));
}

std::shared_ptr<clsFIBUDATENSICHERUNG> clsFIBUMANDANTENItem::Backup()
{
    return records(m_backup, 1);
}

std::shared_ptr<clsFIBUDATENSICHERUNG> clsFIBUMANDANTENItem::Restore()
{
    return records(m_restore, 2);
}

// Makes the next Backup or Restore read its rows again, while the years and notes stay loaded.
void clsFIBUMANDANTENItem::TerminateDASI()
{
    m_backup.reset();
    m_restore.reset();
}

std::shared_ptr<clsFIBUKOMMUNIKATION> clsFIBUMANDANTENItem::Kommunikationen()
{
    return pattern::childrenOf(m_kommunikationen, this,
                               QStringLiteral("SELECT * FROM KOMMUNIKATION WHERE ID_MANDANT=?"));
}

void clsFIBUMANDANTENItem::Reload()
{
    clearDeclaredChildren();
}
