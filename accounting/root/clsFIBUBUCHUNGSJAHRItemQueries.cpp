// What a fiscal year answers from its own database: its batches, the posted batches of a VAT period or of a
// range, how far it is posted, whether an account number is free, and the rubric of a key.

#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/posting/clsFIBUSTAPEL.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "fibu/root/FiscalCalendar.h"
#include "fibu/root/YearTable.h"
#include "platform/BasicConversions.h"

#include <QStringList>

namespace {

const QString yearQueriesClass = QStringLiteral("clsFIBUBUCHUNGSJAHRItem");

// The posted batches; the periods' bounds are whole days.
const QString postedBatches = QStringLiteral("SELECT * FROM STAPEL WHERE KZGESCHLOSSEN = TRUE");

} // namespace

// Each call builds its own collection and leaves m_stapel alone, so the filtered lists of the
// methods below never replace the one that Stapel keeps.
std::shared_ptr<clsFIBUSTAPEL> clsFIBUBUCHUNGSJAHRItem::batches(const QString &statement, const QVariantList &values)
{
    return fibu::yearTable<clsFIBUSTAPEL>(this, statement, values);
}

// TYP takes effect only while the list is being loaded: after Stapel(false, 2), a call of
// Stapel(false, 3) still returns the posted batches. A different selection needs Neu, or a Reload
// of the year, which drops the kept list.
std::shared_ptr<clsFIBUSTAPEL> clsFIBUBUCHUNGSJAHRItem::Stapel(bool Neu, qint32 TYP)
{
    if (Neu)
        m_stapel.reset();
    if (m_stapel)
        return m_stapel;
    // 2 loads the posted batches and 3 the open ones; any other TYP loads all of them.
    QString statement = QStringLiteral("SELECT * FROM STAPEL");
    if (TYP == 2)
        statement = postedBatches;
    else if (TYP == 3)
        statement += QStringLiteral(" WHERE KZGESCHLOSSEN = FALSE");
    m_stapel = batches(statement, {});
    return m_stapel;
}

// Finds the open batches whose range covers the first day of the year. For a year starting on
// 01.01.2024 the test is VON before 02.01.2024 and BIS from 01.01.2024 on, so a batch for January
// matches and one starting on 02.01.2024 does not. Comparing with the next day also accepts a VON
// that carries a time of day.
std::shared_ptr<clsFIBUSTAPEL> clsFIBUBUCHUNGSJAHRItem::OpeningBatches()
{
    const QDate first = VON().date();
    return batches(QStringLiteral("SELECT * FROM STAPEL WHERE KZGESCHLOSSEN = FALSE AND VON < ? AND BIS >= ? "
                                  "ORDER BY NR ASC, ID ASC"),
                   {conv::dateTime(first.addDays(1)), conv::dateTime(first)});
}

// Applies the range test of OpeningBatches to two given dates, without a query and without asking
// whether a batch is posted. The two conditions have to stay in step.
bool clsFIBUBUCHUNGSJAHRItem::TakesOpeningBookings(const QDateTime &von, const QDateTime &bis) const
{
    const QDate first = VON().date();
    return von.date() <= first && bis.date() >= first;
}

QString clsFIBUBUCHUNGSJAHRItem::GetMyStapelIDs(qint32 ueAktuelleStapelNummer)
{
    clsDbLayer *layer = myDbLayer();
    if (!layer)
        return QString();
    const QString routine = QStringLiteral("GetMyStapelIDs");
    const DBRecordsetPtr reference = layer->OpenRecordset(QStringLiteral("SELECT BIS FROM STAPEL WHERE NR = ?"),
                                                          {ueAktuelleStapelNummer}, yearQueriesClass, routine);
    // An unknown batch number leaves the date at 30.12.1899, so a monthly or quarterly period
    // falls outside the year. With a yearly interval the date is not used, and only the number
    // limits the result.
    const QDate end =
        reference && reference->RecordCount() > 0 ? conv::CDate(reference->Value(0)).date() : QDate(1899, 12, 30);
    const std::shared_ptr<clsFIBUMANDANTENItem> client = GetMandant();
    if (!client)
        return QString();
    // The interval is compared as exact text; an empty or different one gives an empty result.
    const QString interval = client->USTVORINTERVALL();
    std::pair<QDate, QDate> period;
    if (interval == QStringLiteral("monatlich"))
        period = fibu::monthOf(end);
    else if (interval == QStringLiteral("vierteljährlich"))
        period = fibu::quarterOf(end);
    else if (interval == QStringLiteral("jährlich"))
        period = {VON().date(), BIS().date()};
    else
        return QString();
    QStringList ids;
    // A batch belongs to the period in which it ends, wherever it starts. For a quarter up to
    // 31.03. the upper bound is BIS before 01.04., which keeps the whole last day. Higher numbers
    // are left out: asked for batch 4, the list omits a posted batch 5 of the same period, and
    // holds batch 4 itself only once it is posted.
    layer->ReadRows(QStringLiteral("SELECT ID FROM STAPEL WHERE KZGESCHLOSSEN = TRUE AND BIS >= ? AND BIS < ? "
                                   "AND NR <= ? ORDER BY NR ASC"),
                    {conv::dateTime(period.first), conv::dateTime(period.second.addDays(1)), ueAktuelleStapelNummer},
                    yearQueriesClass, routine, [&ids](DBRecordset &row) {
                        ids << QString::number(row.Value(0).toInt());
                        return true;
                    });
    return ids.join(QLatin1Char(','));
}

// Takes only batches lying wholly inside the range, while GetMyStapelsBIS looks at the end alone.
// For March, a batch from 28.02. to 03.03. is missing here and present there. In both methods the
// parameters hide the year's own VON() and BIS().
std::shared_ptr<clsFIBUSTAPEL> clsFIBUBUCHUNGSJAHRItem::GetMyStapels(const QDateTime &VON, const QDateTime &BIS)
{
    return batches(postedBatches + QStringLiteral(" AND VON >= ? AND BIS < ? ORDER BY NR ASC"),
                   {conv::dateTime(VON.date()), conv::dateTime(BIS.date().addDays(1))});
}

std::shared_ptr<clsFIBUSTAPEL> clsFIBUBUCHUNGSJAHRItem::GetMyStapelsBIS(const QDateTime &VON, const QDateTime &BIS)
{
    return batches(postedBatches + QStringLiteral(" AND BIS >= ? AND BIS < ? ORDER BY NR ASC"),
                   {conv::dateTime(VON.date()), conv::dateTime(BIS.date().addDays(1))});
}

QString clsFIBUBUCHUNGSJAHRItem::GebuchtBis()
{
    // Sorted by end date, not by number, so this can be a different batch from the one
    // LetzterStapel returns.
    const std::shared_ptr<clsFIBUSTAPEL> posted = batches(postedBatches + QStringLiteral(" ORDER BY BIS DESC"), {});
    return posted->CountAll() > 0 ? posted->Item(1)->BIS().date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

std::shared_ptr<clsFIBUSTAPELItem> clsFIBUBUCHUNGSJAHRItem::LetzterStapel()
{
    const std::shared_ptr<clsFIBUSTAPEL> posted = batches(postedBatches + QStringLiteral(" ORDER BY NR DESC"), {});
    return posted->CountAll() > 0 ? posted->Item(1) : nullptr;
}

bool clsFIBUBUCHUNGSJAHRItem::KontoNichtVorhanden(qint32 Nummer)
{
    clsDbLayer *layer = myDbLayer();
    if (!layer)
        return false;
    const DBRecordsetPtr rows = layer->OpenRecordset(QStringLiteral("SELECT ID FROM KONTEN WHERE NR = ?"), {Nummer},
                                                     yearQueriesClass, QStringLiteral("KontoNichtVorhanden"));
    // True only when the query ran and found no account. False therefore means either that the
    // number is taken or that the year's database could not be asked.
    return rows && rows->RecordCount() == 0;
}

qint32 clsFIBUBUCHUNGSJAHRItem::AuswertungsrubrikIDbyKEY(const QString &Key)
{
    clsDbLayer *layer = myDbLayer();
    if (!layer)
        return 0;
    const DBRecordsetPtr rows =
        layer->OpenRecordset(QStringLiteral("SELECT ID FROM AUSWERTUNGSGRUPPEN WHERE KEY = ?"), {Key}, yearQueriesClass,
                             QStringLiteral("AuswertungsrubrikIDbyKEY"));
    // 0 stands for a key without a rubric, and equally for a year without a database layer or a
    // failed query.
    return rows && rows->RecordCount() > 0 ? rows->Value(0).toInt() : 0;
}
