// The first half of the debit-position calculation: the rows a run covers, what it reads beside them once, and for
// each row the billing periods that are due on the debit date.

#include "tavoro/dues/clsSOLLSTELLUNG_Calculate.h"

#include "core/AddressNameOrder.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "platform/BasicConversions.h"
#include "tavoro/dues/clsSOLLSTELLUNGENItem.h"

#include <limits>
#include <utility>
#include <vector>

namespace {

// Passed with the method's name to helpers that take the caller's identity, as inNameOrder does.
const QString calculateClass = QStringLiteral("clsSOLLSTELLUNG_Calculate");

// readRow finds these columns by name, so their order here is free, but a column or alias renamed
// here must be renamed in readRow's list too. The trailing blank separates the list from the FROM
// that ErzeugeSQL appends.
const QString calculateColumns = QStringLiteral(
    "SELECT ADRESSEN.rowid AS ADR_ROW, ADRESSEN.ID, ADRESSEN.ADR_INR, ADRESSEN.VORNAME, ADRESSEN.NAME1, "
    "ADRESSEN.GEBTAG, ADRESSEN.MITGL_NR, "
    "ADRESSEN.ZAHL_ADINR, ADRESSEN.WKZ, ADRESSEN.FAM_NR, "
    "ABTEILUNGEN.NR_ABTEILUNG, ABTEILUNGEN.EINTRITT, ABTEILUNGEN.AUSTRITT, ABTEILUNGEN.STILL_VON, "
    "ABTEILUNGEN.STILL_BIS, "
    "BEITRAGSSCHLUESSEL.ID AS BSID, BEITRAGSSCHLUESSEL.rowid AS BS_ROW, BEITRAGSSCHLUESSEL.NR_BS, "
    "BEITRAGSSCHLUESSEL.BEZAHLT_BIS, "
    "BEITRAGSSCHLUESSEL.ZAHL2, BEITRAGSSCHLUESSEL.ZAHL3, BEITRAGSSCHLUESSEL.DATUM1, BEITRAGSSCHLUESSEL.DATUM2, "
    "BEITRAGSSCHLUESSEL.DATUM3, BEITRAGSSCHLUESSEL.DATUM4, BEITRAGSSCHLUESSEL.BEI_KUE_1J, STAMM1.NR AS STAMMNR ");

// Gives one row per current address, department membership and assigned key. STAMM1 is joined with
// LEFT JOIN so that an assignment without a catalogue entry still comes through, with STAMMNR
// Null. The text has to end inside the WHERE clause, because calculateRange appends its condition
// starting with " AND".
const QString calculateJoins = QStringLiteral(
    "FROM ((ADRESSEN INNER JOIN ABTEILUNGEN ON ADRESSEN.ADR_INR = ABTEILUNGEN.ADR_INR) INNER JOIN BEITRAGSSCHLUESSEL "
    "ON (ABTEILUNGEN.ADR_INR = BEITRAGSSCHLUESSEL.ADR_INR) AND (ABTEILUNGEN.NR_ABTEILUNG = "
    "BEITRAGSSCHLUESSEL.NR_ABTEILUNG)) LEFT JOIN STAMM1 ON (BEITRAGSSCHLUESSEL.ART = STAMM1.ART) AND "
    "(BEITRAGSSCHLUESSEL.NR_BS = STAMM1.NR) WHERE ADRESSEN.KZEHEMALIG=FALSE ");

// " AND column >= von AND column <= bis", or the one bound that is set; "" when neither is. The bounds are
// swapped in place when reversed.
QString calculateRange(const QString &column, qint32 &von, qint32 &bis)
{
    // A negative bound means not set. With von = 5 and bis = -1 the swap gives von = -1 and bis =
    // 5, so the condition becomes "= 5". Since the parameters are references, the caller's own
    // bounds stay swapped afterwards.
    if (bis < von)
        std::swap(von, bis);
    if (von >= 0 && bis >= 0)
        return QStringLiteral(" AND %1 >= %2 AND %1 <= %3").arg(column).arg(von).arg(bis);
    if (von >= 0)
        return QStringLiteral(" AND %1 = %2").arg(column).arg(von);
    if (bis >= 0)
        return QStringLiteral(" AND %1 = %2").arg(column).arg(bis);
    return QString();
}

// An invalid QDateTime and the zero date both count as no date, so callers need only this one test
// for an empty date column.
bool isDate(const QDateTime &value)
{
    // The run asks this of every date of every row and period: a time in UTC (as the database's dates are read)
    // is the zero date at exactly one instant, known without taking its date apart.
    if (value.timeSpec() == Qt::UTC) {
        static const qint64 zeroInstant = conv::dateTime(conv::zeroDate()).toMSecsSinceEpoch();
        return value.isValid() && value.toMSecsSinceEpoch() != zeroInstant;
    }
    return value.isValid() && !conv::isZeroDate(value);
}

// No date is the zero date, which compares before every date.
QDateTime noDate()
{
    // Made once: a run reads it for every date column left empty, in row after row.
    static const QDateTime none = conv::dateTime(conv::zeroDate());
    return none;
}

// Reads a date column whichever way it is stored. A column missing from the statement (index below
// 0) and a Null both give the zero date, so the result can be compared without a further check.
QDateTime dateOf(const DBRow &row, int column)
{
    if (column < 0)
        return noDate();
    const DBRow::Field field = row.field(column);
    const DBRow::Storage storage = field.storage();
    if (storage == DBRow::Storage::Null)
        return noDate();
    // A run reads the same few dates in row after row (the last debit date, paid until, the start of the year):
    // each column's last one is converted once. A date column holding a number reads as its serial.
    if (row.kind(column) == DBRow::Kind::Date &&
        (storage == DBRow::Storage::Integer || storage == DBRow::Storage::Float)) {
        struct Converted
        {
            // NaN is unequal to every number, itself included, so the first serial seen in a
            // column is always converted and no serial can match an unused slot by chance.
            double serial = std::numeric_limits<double>::quiet_NaN();
            QDateTime date;
        };
        // Slots go by column position alone, so different statements on the same thread share
        // them. That does no harm: a slot is reused only when the serial is equal, and the date
        // depends on nothing but the serial.
        static thread_local std::vector<Converted> last;
        if (last.size() <= size_t(column))
            last.resize(size_t(column) + 1);
        Converted &converted = last[size_t(column)];
        const double serial = field.number();
        if (serial != converted.serial) {
            converted.serial = serial;
            converted.date = conv::fromJetDate(serial);
        }
        return converted.date;
    }
    const QVariant value = row.value(column);
    return value.typeId() == QMetaType::QDateTime ? value.toDateTime() : conv::CDate(value);
}

// Each column fetched from the statement once, for its storage and its value alike.
double numberOf(const DBRow &row, int column)
{
    if (column < 0)
        return 0;
    const DBRow::Field field = row.field(column);
    return field.storage() == DBRow::Storage::Null ? 0 : field.number();
}

// For rowids and member numbers, which are kept in 64 bits. Going through numberOf would round
// whole numbers above 2^53.
qint64 wholeNumberOf(const DBRow &row, int column)
{
    if (column < 0)
        return 0;
    const DBRow::Field field = row.field(column);
    return field.storage() == DBRow::Storage::Null ? 0 : field.integer();
}

// A missing column and a Null both give an empty string, so later isEmpty() tests, such as those
// on the name or the booking text, treat them like stored empty text.
QString textOf(const DBRow &row, int column)
{
    if (column < 0)
        return QString();
    const DBRow::Field field = row.field(column);
    return field.storage() == DBRow::Storage::Null ? QString() : field.text();
}

// Works on the date part alone, so any time of day in the value is lost.
QDateTime dayBefore(const QDateTime &value)
{
    return conv::dateTime(value.date().addDays(-1));
}

// QDate::addMonths falls back to the last day of a shorter month: 31 January plus one month is 28
// or 29 February. Adding month by month would carry that shortened day along, so Zeitraeume counts
// each period from the start of the year instead.
QDateTime plusMonths(const QDateTime &value, int months)
{
    return conv::dateTime(value.date().addMonths(months));
}

} // namespace

void DebitPositionEntries::clear()
{
    bookings.clear();
    lines.clear();
    charges.clear();
}

// Typ 3 limits the run to a range of departments and Typ 4 to a range of keys; any other value
// takes all rows. The count statement uses the same joins and range as the row statement, so
// ANZAHL matches the rows that will be read. Both ranges may swap the member bounds.
QString clsSOLLSTELLUNG_Calculate::ErzeugeSQL(QString *AnzahlSQL, qint16 Typ)
{
    QString range;
    if (Typ == 3)
        range = calculateRange(QStringLiteral("ABTEILUNGEN.NR_ABTEILUNG"), AbtVon, AbtBis);
    else if (Typ == 4)
        range = calculateRange(QStringLiteral("BEITRAGSSCHLUESSEL.NR_BS"), BSVon, BSBis);
    if (AnzahlSQL)
        *AnzahlSQL = QStringLiteral("SELECT COUNT(ADRESSEN.ADR_INR) AS ANZAHL ") + calculateJoins + range;
    return calculateColumns + calculateJoins + range + QStringLiteral(" ORDER BY ADRESSEN.rowid");
}

// Fills ordered with pointers into rows rather than copies, so rows must outlive ordered and must
// not lose elements while it is in use. If the name order can't be read, the method returns false
// and leaves ordered as it was.
bool clsSOLLSTELLUNG_Calculate::inNameOrder(clsDbLayer &layer, const std::deque<DuesRow> &rows,
                                            std::vector<const DuesRow *> &ordered)
{
    std::vector<qint64> addressRows;
    addressRows.reserve(rows.size());
    for (const DuesRow &row : rows)
        addressRows.push_back(row.addressRow);
    // An address stored meanwhile (a test run reads without the run's lock) comes last.
    std::vector<size_t> positions;
    if (!tavoro::rowsInNameOrder(layer, calculateClass, QStringLiteral("inNameOrder"), addressRows, positions))
        return false;
    ordered.clear();
    ordered.reserve(rows.size());
    // Each position is an index into addressRows, which was filled in the order of rows, so it
    // serves as an index into rows as well.
    for (const size_t position : positions)
        ordered.push_back(&rows[position]);
    return true;
}

// Turns one row of ErzeugeSQL's statement into a DuesRow. Empty columns become 0, an empty string
// or the zero date, so a DuesRow doesn't tell Null from zero.
DuesRow clsSOLLSTELLUNG_Calculate::readRow(const DBRow &row)
{
    // The positions of the statement's columns, worked out once per shape of statement.
    static thread_local quint64 shape = 0;
    static thread_local std::vector<int> at;
    // The position in this list is the index used with at[] below: "ID" is at[0], "BS_ROW" is
    // at[26]. Add new names at the end, or renumber every read that follows.
    static const char *const names[] = {
        "ID",     "ADR_INR", "VORNAME",      "NAME1",    "GEBTAG",   "MITGL_NR",  "ZAHL_ADINR",
        "WKZ",    "FAM_NR",  "NR_ABTEILUNG", "EINTRITT", "AUSTRITT", "STILL_VON", "STILL_BIS",
        "BSID",   "NR_BS",   "BEZAHLT_BIS",  "ZAHL2",    "ZAHL3",    "DATUM1",    "DATUM2",
        "DATUM3", "DATUM4",  "BEI_KUE_1J",   "STAMMNR",  "ADR_ROW",  "BS_ROW"};
    // Shape 0 stands for "nothing worked out yet". The cached positions hold only for statements
    // of the same shape; reading another statement with them would take values from the wrong
    // columns.
    if (shape == 0 || shape != row.shape()) {
        at.clear();
        for (const char *name : names)
            at.push_back(row.indexOf(QString::fromLatin1(name)));
        shape = row.shape();
    }
    DuesRow r;
    r.addressId = qint32(numberOf(row, at[0]));
    r.adrInr = qint32(numberOf(row, at[1]));
    r.vorname = textOf(row, at[2]);
    r.name1 = textOf(row, at[3]);
    r.gebtag = dateOf(row, at[4]);
    r.mitglNr = wholeNumberOf(row, at[5]);
    r.zahlAdinr = qint32(numberOf(row, at[6]));
    r.wkz = textOf(row, at[7]);
    r.famNr = numberOf(row, at[8]);
    r.nrAbteilung = qint32(numberOf(row, at[9]));
    r.eintritt = dateOf(row, at[10]);
    r.austritt = dateOf(row, at[11]);
    r.stillVon = dateOf(row, at[12]);
    r.stillBis = dateOf(row, at[13]);
    r.assignmentId = qint32(numberOf(row, at[14]));
    r.nrBs = qint32(numberOf(row, at[15]));
    r.bezahltBis = dateOf(row, at[16]);
    r.zahl2 = numberOf(row, at[17]);
    r.zahl3 = numberOf(row, at[18]);
    r.datum1 = dateOf(row, at[19]);
    r.datum2 = dateOf(row, at[20]);
    r.datum3 = dateOf(row, at[21]);
    r.datum4 = dateOf(row, at[22]);
    r.beiKue1J = numberOf(row, at[23]);
    // STAMMNR is Null exactly when the LEFT JOIN found no STAMM1 entry for the assignment.
    // GueltigerEintrag narrows this flag further.
    r.hasCatalogue = at[24] >= 0 && !row.isNull(at[24]);
    r.addressRow = wholeNumberOf(row, at[25]);
    r.assignmentRow = wholeNumberOf(row, at[26]);
    return r;
}

// Must run before GueltigerEintrag, which relies on the dates and lookup tables filled here. The
// reads are chained through ok, so the first one that fails skips the rest and makes the method
// return false.
bool clsSOLLSTELLUNG_Calculate::prepare(clsDbLayer &layer)
{
    m_layer = &layer;
    // Cut to the day, like the period bounds, so a debit date with a time of day still compares as
    // that day.
    m_sollDatum = Parent ? conv::dateTime(Parent->SollstellungDatum().date()) : QDateTime();
    m_buchDatum = Parent ? conv::dateTime(Parent->BuchungsDatum().date()) : QDateTime();
    m_autoBs = Parent && Parent->KZAUTOBS();
    // Without a fiscal year start from Parent, the year begins on 1 January of the debit date's
    // year.
    m_fyBegin = Parent && isDate(Parent->GeschaefsjahrBeginn) ? conv::dateTime(Parent->GeschaefsjahrBeginn.date())
                                                              : conv::dateTime(QDate(m_sollDatum.date().year(), 1, 1));
    // Without an end date, the year closes the day before its start comes round again: from 1 July
    // 2024, plus 12 months is 1 July 2025, so the end is 30 June 2025.
    m_fyEnd = Parent && isDate(Parent->GeschaeftsjahrEnde) ? conv::dateTime(Parent->GeschaeftsjahrEnde.date())
                                                           : dayBefore(plusMonths(m_fyBegin, 12));
    // The cached period lists are built from m_fyBegin and m_fyEnd, so lists from an earlier year
    // must not survive a new prepare.
    m_periods.clear();
    bool ok = layer.ReadRows(
        QStringLiteral("SELECT NR, BERECH_ART, ZW, BIS_ALTER, BEITR_ART, ZEICHEN1, ME, JB, JB2, JB3, JB4, JB5, "
                       "ANZ_PERS1, ANZ_PERS2, ANZ_PERS3, ANZ_PERS4, ANZ_PERS5 FROM STAMM1 WHERE ART='B'"),
        {}, [this](const DBRow &row) {
            DuesCatalogueKey key;
            key.nr = qint32(numberOf(row, 0));
            key.berechArt = textOf(row, 1).trimmed();
            key.zw = numberOf(row, 2);
            key.bisAlter = numberOf(row, 3);
            key.beitrArt = numberOf(row, 4);
            key.zeichen1 = textOf(row, 5);
            key.me = textOf(row, 6);
            // Columns 7 to 11 hold the five amounts (JB to JB5) and columns 12 to 16 the matching
            // person counts, so tier 2 reads columns 9 and 14. jbIsNumber keeps apart an amount
            // left Null and an amount of 0, which numberOf returns alike.
            for (int tier = 0; tier < 5; ++tier) {
                key.jbIsNumber[size_t(tier)] = !row.isNull(7 + tier);
                key.jb[size_t(tier)] = numberOf(row, 7 + tier);
                key.anzPers[size_t(tier)] = numberOf(row, 12 + tier);
            }
            m_catalogue.insert(key.nr, key);
            return true;
        });
    // Several rules from one key replace it by one successor each; a rule from a key to itself is passed over.
    ok = ok && layer.ReadRows(QStringLiteral("SELECT BSNR_VON, BSNR_BIS FROM BSFORTSCHREIBUNG"), {},
                              [this](const DBRow &row) {
                                  const qint32 von = qint32(numberOf(row, 0));
                                  const qint32 bis = qint32(numberOf(row, 1));
                                  if (von != bis)
                                      m_rules[von].push_back(bis);
                                  return true;
                              });
    // Keeps each member's earliest exit from department 0. periodDue puts it in place of the row's
    // own exit date.
    ok =
        ok && layer.ReadRows(
                  QStringLiteral("SELECT ADR_INR, MIN(AUSTRITT) FROM ABTEILUNGEN WHERE NR_ABTEILUNG=0 AND AUSTRITT > 0 "
                                 "GROUP BY ADR_INR"),
                  {}, [this](const DBRow &row) {
                      m_mainClubExit.insert(qint32(numberOf(row, 0)), conv::CDate(row.value(1)));
                      return true;
                  });
    // Family members are the current addresses of the family.
    ok = ok && layer.ReadRows(QStringLiteral("SELECT FAM_NR, COUNT(*) FROM ADRESSEN WHERE FAM_NR > 0 AND "
                                             "KZEHEMALIG=FALSE GROUP BY FAM_NR"),
                              {}, [this](const DBRow &row) {
                                  m_familySize.insert(numberOf(row, 0), qint32(numberOf(row, 1)));
                                  return true;
                              });
    // Holds only addresses that some other address names as its payer; members who pay for
    // themselves don't make an entry.
    ok = ok && layer.ReadRows(QStringLiteral("SELECT ADR_INR, NAME1, VORNAME FROM ADRESSEN WHERE ADR_INR IN (SELECT "
                                             "ZAHL_ADINR FROM ADRESSEN WHERE ZAHL_ADINR <> ADR_INR)"),
                              {}, [this](const DBRow &row) {
                                  Payer payer{qint32(numberOf(row, 0)), textOf(row, 1), textOf(row, 2), true};
                                  m_payers.insert(payer.adrInr, payer);
                                  return true;
                              });
    // Read in the order the assignments are stored, the set taking each pair once: SELECT DISTINCT read them in the
    // order of an index of key and member, and then sought each row's date all over the table, at five times the
    // cost.
    ok = ok && layer.ReadRows(QStringLiteral("SELECT ADR_INR, NR_BS FROM BEITRAGSSCHLUESSEL WHERE DATUM3 > 0"), {},
                              [this](const DBRow &row) {
                                  m_chargedBefore.insert({qint32(numberOf(row, 0)), qint32(numberOf(row, 1))});
                                  return true;
                              });
    return ok;
}

// The label depends on the interval: a year gives "2024", or "2024/2025" when it crosses into the
// next; half-years and quarters give "01.24-06.24"; a month gives "03.2024"; a one-off charge
// gives "Einmalig". Any other interval gives an empty text.
QString clsSOLLSTELLUNG_Zeitraum::Zeitraumtext() const
{
    const QDate von = Von.date();
    const QDate bis = Bis.date();
    const auto twoDigits = [](int value) { return QStringLiteral("%1").arg(value % 100, 2, 10, QLatin1Char('0')); };
    switch (Intervall) {
    case 1:
        return bis.year() != von.year() ? QStringLiteral("%1/%2").arg(von.year()).arg(bis.year())
                                        : QString::number(von.year());
    case 2:
    case 3:
        return twoDigits(von.month()) + QLatin1Char('.') + twoDigits(von.year()) + QLatin1Char('-') +
               twoDigits(bis.month()) + QLatin1Char('.') + twoDigits(bis.year());
    case 4:
        return twoDigits(von.month()) + QLatin1Char('.') + QString::number(von.year());
    case 5:
        return QStringLiteral("Einmalig");
    default:
        return QString();
    }
}

// Splits the fiscal year by payment interval: zw 1 gives one year, 2 two half-years, 3 four
// quarters, 4 twelve months, 5 a single one-off charge. Any other value gives an empty list, so
// nothing can fall due. datum3 matters for zw 5 only, which is why the other lists can be shared
// between rows.
std::vector<clsSOLLSTELLUNG_Zeitraum>
clsSOLLSTELLUNG_Calculate::Zeitraeume(double zw, const QDateTime &begin, const QDateTime &end, const QDateTime &datum3)
{
    std::vector<clsSOLLSTELLUNG_Zeitraum> periods;
    int count = 0;
    int months = 0;
    qint16 interval = 0;
    if (zw == 1) {
        count = 1, months = 12, interval = 1;
    } else if (zw == 2) {
        count = 2, months = 6, interval = 2;
    } else if (zw == 3) {
        count = 4, months = 3, interval = 3;
    } else if (zw == 4) {
        count = 12, months = 1, interval = 4;
    } else if (zw == 5) {
        // A one-off charge, only while the key was never charged.
        if (!isDate(datum3)) {
            // A one-off charge begins and ends on the first day of the year. periodDue therefore
            // lets zw 5 past the entry date test, which a one-day period would often fail.
            periods.push_back({begin, begin, 5, 0, 1});
            periods.back().text = periods.back().Zeitraumtext();
        }
        return periods;
    } else {
        return periods;
    }
    for (int k = 0; k < count; ++k) {
        const QDateTime von = plusMonths(begin, k * months);
        // Each period ends the day before the next one starts, leaving no gap or overlap. The last
        // one takes end itself, so the list always closes with the fiscal year. From 1 January
        // 2024 with quarters, k = 1 gives 1 April to 30 June.
        const QDateTime bis = k + 1 < count ? dayBefore(plusMonths(begin, (k + 1) * months)) : end;
        periods.push_back({von, bis, interval, k, count});
        periods.back().text = periods.back().Zeitraumtext();
    }
    return periods;
}

// Counts completed years; the birthday itself already counts. Born on 15 June 2010 and asked for 1
// January 2024, the difference of 14 drops to 13 because June is still ahead.
qint32 clsSOLLSTELLUNG_Calculate::XF_GetAlter(const QDateTime &birth, const QDateTime &at)
{
    // No birth date is the zero date: older than every age limit.
    const QDate born = isDate(birth) ? birth.date() : conv::zeroDate();
    const QDate when = at.date();
    qint32 age = when.year() - born.year();
    if (born.month() > when.month() || (born.month() == when.month() && born.day() > when.day()))
        --age;
    return age;
}

QString clsSOLLSTELLUNG_Calculate::displayName(const QString &name1, const QString &vorname)
{
    if (!name1.isEmpty() && !vorname.isEmpty())
        return name1 + QStringLiteral(", ") + vorname;
    if (!name1.isEmpty())
        return name1;
    return vorname.isEmpty() ? QStringLiteral("leer") : vorname;
}

// Takes key, department and member from m_row as it stands at the time of the call, so a message
// added after switchToSuccessor is logged under the new key. m_displayName must already be set for
// the row.
void clsSOLLSTELLUNG_Calculate::addError(const QString &text)
{
    DuesLogLine line;
    line.fehler = true;
    line.abteilung = m_row.nrAbteilung;
    line.bs = m_row.nrBs;
    line.zahlerFullName = m_displayName;
    line.fehlerAdrInr = m_row.adrInr;
    line.fehlerText = text;
    m_entries.lines.push_back(std::move(line));
}

// Decides which periods of one row are due and leaves them in m_due; returns true if there is at
// least one. It works on the copy in m_row, which the checks change as they go, so the caller's
// row stays untouched and m_row holds the adjusted values afterwards.
bool clsSOLLSTELLUNG_Calculate::GueltigerEintrag(const DuesRow &row, DebitPositionSink &sink)
{
    m_row = row;
    m_due.clear();
    // The statement joins STAMM1 by the assignment's own ART, while m_catalogue holds only entries
    // with ART 'B'. A row can therefore have a joined entry and still be missing here; it then
    // counts as having no catalogue and gets no periods.
    if (m_row.hasCatalogue && m_catalogue.contains(m_row.nrBs))
        m_row.key = m_catalogue.value(m_row.nrBs);
    else
        m_row.hasCatalogue = false;
    m_displayName = displayName(m_row.name1, m_row.vorname);
    // Needs the catalogue key set just above. If ageValid later switches the key,
    // switchToSuccessor replaces this amount.
    m_yearly = XF_CalcJahresBetrag(m_row);
    // Quantities and meter readings are charged whatever earlier runs charged.
    if (m_row.key.berechArt == QLatin1String("2") || m_row.key.berechArt == QLatin1String("3")) {
        m_row.datum3 = noDate();
        m_row.bezahltBis = noDate();
    }
    std::vector<clsSOLLSTELLUNG_Zeitraum> oneOff;
    const std::vector<clsSOLLSTELLUNG_Zeitraum> *periods = &oneOff;
    // Whether a one-off period exists depends on the row's own DATUM3, so it is worked out for
    // each row. All other intervals depend only on the fiscal year and are built once per zw in
    // m_periods.
    if (m_row.hasCatalogue && m_row.key.zw == 5) {
        oneOff = Zeitraeume(m_row.key.zw, m_fyBegin, m_fyEnd, m_row.datum3);
    } else if (m_row.hasCatalogue) {
        auto ofTheYear = m_periods.find(m_row.key.zw);
        if (ofTheYear == m_periods.end())
            ofTheYear = m_periods.insert(m_row.key.zw, Zeitraeume(m_row.key.zw, m_fyBegin, m_fyEnd, m_row.datum3));
        periods = &*ofTheYear;
    }
    // From here on datum3 is the later of last charged and paid until. Charged to 31 March and
    // paid until 30 June, the quarter from 1 April is skipped and the one from 1 July can be due.
    // This has to come after the lists are made, since a one-off period is left out of its list by
    // DATUM3 alone.
    if (isDate(m_row.bezahltBis) && (!isDate(m_row.datum3) || m_row.datum3 < m_row.bezahltBis))
        m_row.datum3 = m_row.bezahltBis;
    // The periods run in time order and share m_row: a key switched while checking one period
    // stays switched for those after it.
    for (const clsSOLLSTELLUNG_Zeitraum &period : *periods) {
        if (periodDue(period, sink))
            m_due.push_back(period);
    }
    // Tested only once something is due, so a missing booking text isn't reported for rows that
    // wouldn't be charged anyway. The text is that of the key after any switch.
    if (!m_due.empty() && m_row.key.zeichen1.isEmpty()) {
        addError(QStringLiteral("Für den Beitragsschlüssel %1 ist kein Buchungstext hinterlegt.").arg(m_row.nrBs));
        m_due.clear();
    }
    return !m_due.empty();
}

// Runs the date tests first and ageValid after them, because ageValid can switch the member's key
// and write log lines. That should happen only for a period which the entry, exit, suspension,
// validity and last-charged dates have let through.
bool clsSOLLSTELLUNG_Calculate::periodDue(const clsSOLLSTELLUNG_Zeitraum &period, DebitPositionSink &sink)
{
    const QDateTime &von = period.Von;
    const QDateTime &bis = period.Bis;
    // Leaving on or before the first day of a period frees the member from it: an exit on 31 March
    // keeps the quarter from 1 January and drops the one from 1 April. The lambda reads
    // m_row.austritt afresh at each call, so the second call below sees the date put there in
    // between.
    const auto exitPasses = [&] { return !isDate(m_row.austritt) || m_row.austritt > von; };
    if (!exitPasses())
        return false;
    // A member who joins during a period owes all of it, but joining on its last day doesn't
    // count: entry on 15 February makes the quarter from 1 January due, entry on 31 March only the
    // one from 1 April.
    const bool entry = !isDate(m_row.eintritt) || von >= m_row.eintritt ||
                       (m_row.eintritt > von && m_row.eintritt < bis) || m_row.key.zw == 5;
    if (!entry)
        return false;
    // True when the suspension does not stop the charge: there is none, the period starts before
    // it, or it began earlier and ends before the period does. Suspended from 1 February to 15
    // May, the quarters from 1 January and 1 April both stay due; if it lasts until 31 July, the
    // one from 1 April drops out. With a start but no end, every later period drops out.
    const bool suspension = (!isDate(m_row.stillVon) && !isDate(m_row.stillBis)) ||
                            (isDate(m_row.stillVon) && von < m_row.stillVon) ||
                            (m_row.stillVon < von && isDate(m_row.stillBis) && m_row.stillBis < bis);
    if (!suspension)
        return false;
    // With a start date in DATUM1, the assignment must cover the whole period. With only an end
    // date in DATUM2, it is enough that the period begins before it: an end on 15 May still lets
    // the quarter from 1 April through.
    const bool valid =
        (!isDate(m_row.datum1) && !isDate(m_row.datum2)) ||
        ((!isDate(m_row.datum1) || von >= m_row.datum1) && (!isDate(m_row.datum2) || m_row.datum2 >= bis)) ||
        (!isDate(m_row.datum1) && m_row.datum2 > von);
    // A period falls due on its first day, so one that starts on the debit date itself is
    // included.
    if (!valid || m_sollDatum < von)
        return false;
    if (isDate(m_row.datum3) && !(von > m_row.datum3))
        return false;
    if (!ageValid(period, sink))
        return false;
    const auto mainExit = m_mainClubExit.constFind(m_row.adrInr);
    if (mainExit != m_mainClubExit.constEnd())
        m_row.austritt = *mainExit;
    return exitPasses();
}

// The limit is inclusive and 0 or less means none: with a limit of 14, a member aged 14 at the
// start of the period passes and one aged 15 does not. Over the limit, the key is switched if
// m_autoBs is set and a rule exists; otherwise the period is refused with an error line.
bool clsSOLLSTELLUNG_Calculate::ageValid(const clsSOLLSTELLUNG_Zeitraum &period, DebitPositionSink &sink)
{
    const qint32 age = XF_GetAlter(m_row.gebtag, period.Von);
    if (m_row.key.bisAlter <= 0 || m_row.key.bisAlter >= age)
        return true;
    if (m_autoBs && m_rules.contains(m_row.nrBs)) {
        const qint32 old = m_row.nrBs;
        switchToSuccessor(sink);
        addError(Test
                     ? QStringLiteral("Beitragsschlüssel würde von %1 auf %2 geändert werden!").arg(old).arg(m_row.nrBs)
                     : QStringLiteral("Beitragsschlüssel wurde von %1 auf %2 geändert!").arg(old).arg(m_row.nrBs));
        // The successor is measured by the age on the debit date, not at the start of the period.
        // Only one switch is made per call; if the new key's limit is exceeded too, the period is
        // refused, and the next period may try that key's own rule.
        if (m_row.key.bisAlter <= 0 || m_row.key.bisAlter >= XF_GetAlter(m_row.gebtag, m_sollDatum))
            return true;
    }
    addError(QStringLiteral("Beitragsschlüssel gilt bis zum Alter von %1 Jahren.").arg(qint64(m_row.key.bisAlter)));
    return false;
}

// The caller must have checked that m_rules has an entry for the row's key, since back() on an
// empty list is undefined. The sink gets all successors, while the row itself carries on with the
// last one.
void clsSOLLSTELLUNG_Calculate::switchToSuccessor(DebitPositionSink &sink)
{
    const std::vector<qint32> successors = m_rules.value(m_row.nrBs);
    const qint32 newId = sink.switchKey(m_row, successors);
    const qint32 last = successors.back();
    if (newId > 0) {
        m_row.assignmentId = newId;
        // The old rowid belongs to the previous assignment and must not be kept beside the new ID.
        m_row.assignmentRow = 0;
    }
    const auto found = m_catalogue.constFind(last);
    // Without a catalogue entry for the successor, the row keeps its old number, catalogue values
    // and yearly amount.
    if (last < 1 || found == m_catalogue.constEnd())
        return;
    // The successor's catalogue values; periods, dates and calculation type stay those of the row.
    const QString berechArt = m_row.key.berechArt;
    m_row.key = *found;
    m_row.key.berechArt = berechArt;
    m_row.nrBs = last;
    // The yearly amount is now the successor's first-tier amount, taken directly instead of
    // through XF_CalcJahresBetrag.
    m_yearly = money::Amount::fromDouble(found->jb[0]);
    m_row.beiKue1J = 0;
}
