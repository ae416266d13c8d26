/*
 * Writes the old member files into the club's database. run() sets the order: optional clearing,
 * the settings, the catalogues STAMM1 and STAMM2, the addresses and at last the memberships. The
 * later steps live on what the earlier ones record: the catalogues leave in m_numbers which number
 * an old one became, the addresses leave in m_members which address key an old member key became,
 * and the memberships look up both. A row is built as two parallel lists of columns and values,
 * mostly through take(), and insert() stamps, writes and counts it. The steps ask failed() between
 * their rows and stop when it reports a failure.
 */
#include "OldVersionImport.h"

#include "OldValues.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "pattern/RowMarks.h"
#include "platform/Clock.h"
#include "tavoro/cash/clsKASSE_BUCHUNGENItem.h"
#include "tavoro/core/clsEINSTELLUNGENItem.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSELItem.h"
#include "tavoro/masterdata/clsSTAMM1Item.h"
#include "tavoro/masterdata/clsSTAMM2Item.h"
#include "tavoro/members/clsABTEILUNGENItem.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/members/clsEHRUNGENItem.h"
#include "tavoro/members/clsFUNKTIONENItem.h"
#include "tavoro/members/clsKOMMUNIKATIONItem.h"

#include <algorithm>

namespace dasi {

namespace {

const QString importClass = QStringLiteral("clsDASIIMEXItem");

// The statements that clear the member data: the tables of members, their accounts, runs and letters; the
// catalogue entries, letter folders and letters every club has (KZSTANDARD, letters that may not be deleted) stay.
// Every row that names an address goes with the addresses, as when a member is removed: the address keys are
// given anew by the import, and a row left behind would show a deleted member's name or account under another.
// The letters the clearing deletes: the members' letters, and every letter or template the club may delete.
const char *const lettersCleared = " WHERE (ADR_INR IS NOT NULL AND ADR_INR <> 0) OR KZERLAUBELOESCHEN = True";

// Pairs of a table and the condition for its rows; an empty condition deletes the whole table.
// clear() runs them and clearedTables() names them, so a table added here appears in both.
const std::vector<std::pair<const char *, const char *>> &clearingStatements()
{
    // The order matters for the letters: TXDOKUMENTE has to go before TXDOKUMENTE_DATASOURCE,
    // TXHISTORIE and TXDOKUMENTE_RECENT, whose conditions look for rows whose letter no longer
    // exists. Put ahead of it, they would still find the letters and keep their rows.
    static const std::vector<std::pair<const char *, const char *>> statements = {
        {"ABTEILUNGEN", ""},
        {"ADRESSEN", ""},
        {"ARBEITSDIENST", ""},
        {"BEITRAGSEINZUEGE", ""},
        {"BEITRAGSEINZUEGE_LOG", ""},
        {"BEITRAGSSCHLUESSEL", ""},
        {"BJOURNAL", ""},
        {"BSFORTSCHREIBUNG", ""},
        {"EHRUNGEN", ""},
        {"FUNKTIONEN", ""},
        {"KOMMUNIKATION", ""},
        {"MERKMALE", ""},
        {"RECHNUNGEN", ""},
        {"RECHNUNGEN_POS", ""},
        {"RECHNUNGEN_MAHNUNGEN", ""},
        {"RECHNUNGEN_ZAHLUNGEN", ""},
        {"SOLLSTELLUNGEN", ""},
        {"SOLLSTELLUNG_LOG", ""},
        {"SOLLSTELLUNG_ADRESSEN", ""},
        {"SOLLSTELLUNG_BS", ""},
        {"SOLLSTELLUNG_NEU", ""},
        {"MANUELLE_LST", " WHERE ADR_INR IS NOT NULL AND ADR_INR <> 0"},
        {"SELEKTIONEN_MANUELL", ""},
        {"STAMM1", ""},
        {"STAMM2", " WHERE KZSTANDARD = False"},
        {"TXDOKUMENTE", lettersCleared},
        // The merge rows, history and recent entries of the letters that went: they name the letter's addressee,
        // its title and who wrote it to whom.
        {"TXDOKUMENTE_DATASOURCE", " WHERE ADR_INR IS NOT NULL OR NOT EXISTS (SELECT ID FROM TXDOKUMENTE WHERE "
                                   "TXDOKUMENTE.ID = TXDOKUMENTE_DATASOURCE.ID_DOKUMENT)"},
        {"TXHISTORIE", " WHERE NOT EXISTS (SELECT ID FROM TXDOKUMENTE WHERE TXDOKUMENTE.ID = TXHISTORIE.ID_DOKUMENT)"},
        {"TXDOKUMENTE_RECENT",
         " WHERE NOT EXISTS (SELECT ID FROM TXDOKUMENTE WHERE TXDOKUMENTE.ID = TXDOKUMENTE_RECENT.ID_DOKUMENT)"},
        {"TXOLE", " WHERE ADR_INR IS NOT NULL AND ADR_INR <> 0"},
        // The standard folders carry the address key 0: they are nobody's and stay.
        {"TXORDNER", " WHERE KZSTANDARD = False OR (ADR_INR IS NOT NULL AND ADR_INR <> 0)"},
        {"VORBELEGUNGEN", ""},
        {"ZAEHLERSTAENDE", ""},
        {"HISTORY", ""},
        {"ADRESSEN_RECENT", ""},
    };
    return statements;
}

// The kinds of communication the old address fields become; the web address is the private homepage, whose
// entry the address's INTERNET shortcut shows.
const std::vector<std::pair<const char *, int>> communicationFields = {
    {"TELENUM1", 1}, {"TELENUM2", 2}, {"TELENUM3", 3}, {"HANDY", 7}, {"EMAIL", 5}, {"INTERNET", 8}};

// A code not listed here is returned as it is, so a country written out in the old files survives.
// An empty one stays empty, and take() then leaves the column out.
QString countryName(const QString &code)
{
    if (code == QLatin1String("BRD") || code == QLatin1String("DEU") || code == QLatin1String("D"))
        return QStringLiteral("Deutschland");
    if (code == QLatin1String("CH"))
        return QStringLiteral("Schweiz");
    if (code == QLatin1String("F"))
        return QStringLiteral("Frankreich");
    if (code == QLatin1String("AU"))
        return QStringLiteral("Österreich");
    return code;
}

// The result is a code and not a count: 4 becomes 3, 12 becomes 4 and 99 becomes 5. A missing
// value is turned into -1 and so ends at 0 with the unknown ones.
qint32 paymentInterval(const std::optional<qint32> &old)
{
    switch (old.value_or(-1)) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 4:
        return 3;
    case 12:
        return 4;
    case 99:
        return 5;
    default:
        return 0;
    }
}

// Gives one of "1" to "4" whatever the field holds. A number from 1 to 4 is cut to its whole part,
// another number becomes "1"; a text that is no number is read as a letter, "w", "z" or "f" in
// either case, and anything else becomes "1".
QString calculationKind(const QVariant &value)
{
    if (const std::optional<double> number = oldNumber(value))
        return *number >= 1 && *number <= 4 ? QString::number(qint64(*number)) : QStringLiteral("1");
    const QString code = oldText(value).toLower();
    if (code == QLatin1String("w"))
        return QStringLiteral("2");
    if (code == QLatin1String("z"))
        return QStringLiteral("3");
    if (code == QLatin1String("f"))
        return QStringLiteral("4");
    return QStringLiteral("1");
}

// The first row of a table per old address key.
QHash<qint64, qsizetype> rowsByAddress(const DbfTable &table)
{
    QHash<qint64, qsizetype> rows;
    const int field = table.fieldIndex(QStringLiteral("ADR_INR"));
    // Rows whose key is missing or beyond the LONG range are passed over, and of several rows with
    // the same key the earliest stays.
    for (qsizetype row = 0; row < table.rowCount(); ++row)
        if (const std::optional<qint32> key = oldLong(table.value(row, field)); key && !rows.contains(*key))
            rows.insert(*key, row);
    return rows;
}

// Three values give "?, ?, ?". The count has to be that of the bound values, so it is taken after
// the last value has been added.
QString placeholders(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace

// One address of the old files as it will be written.
struct OldVersionImport::Planned
{
    // Points into one of the two address tables of m_files; together with the row number it stands
    // for the old record, which is read again when the address is written.
    const DbfTable *table = nullptr;
    qsizetype row = 0;
    // Also serves as an index: 0 for the current and 1 for the former members in the paired arrays
    // of addresses() and in m_members.
    bool former = false;
    qsizetype memberData = -1; // its row of MITGL1/EHE_MIT1
    // 0 until the second pass of addresses() gives the key; no address is written with a key below
    // 1.
    qint32 adrInr = 0;
    // A new address key, not the old one. It stays 0 for an address without member data, for which
    // no payer is written.
    qint32 payer = 0;
    qint64 memberNumber = 0;
    // Empty when the old data name no family; FAM_NR is then left out of the row.
    std::optional<double> family;
    QString record; // names the address in log messages
};

// The stamp is made once, so the rows of one import carry the same one. It reads m_options, so the
// class has to declare m_options ahead of m_stamp: members are initialised in the order of their
// declaration, not in the order written here.
OldVersionImport::OldVersionImport(clsDbLayer &layer, const OldMemberFiles &files, ImportOptions options,
                                   pattern::DataContext *context)
    : m_layer(layer), m_context(context), m_files(files), m_options(options),
      m_stamp(pattern::WriterStamp::now(m_options.user))
{}

// KASSE_BUCHUNGEN is not among them, although clear() changes it: its rows stay and lose just the
// member number.
QStringList OldVersionImport::clearedTables()
{
    QStringList tables;
    for (const auto &[table, condition] : clearingStatements())
        tables << QString::fromLatin1(table);
    return tables;
}

// Gives lines such as "ADRESSEN: 120". The counts come from insert() and, for the copied dues
// keys, from duesKeyCopy().
QStringList OldVersionImport::report() const
{
    QStringList lines;
    for (const auto &[table, count] : m_written)
        lines << table + QStringLiteral(": ") + QString::number(count);
    return lines;
}

// Raises `highest` itself, and the raised value is the number given: 41 becomes 42 and 42 is the
// new number. At the top of the LONG range it leaves `highest` alone, reports the reason through
// refuse and returns false; the caller then has to stop, as no number was given.
bool OldVersionImport::nextNumber(qint64 &highest, const QString &record, const QString &what)
{
    if (highest < 2147483647) {
        ++highest;
        return true;
    }
    if (refuse)
        refuse(QStringLiteral("%1 für %2: die höchste Nummer, 2147483647, ist schon vergeben. Der Import wird nicht "
                              "übernommen.")
                   .arg(what, record));
    return false;
}

void OldVersionImport::step(int percent, const QString &text)
{
    if (progress)
        progress(percent, text);
}

qint32 OldVersionImport::newId(const QString &table)
{
    return m_layer.GetNewId(table, QStringLiteral("ID"), importClass, QStringLiteral("XX_Datenimportieren"));
}

// Takes both lists by value, because the stamp's columns are appended to them and the caller's own
// lists should stay as they are. Columns and values belong together by position, so a caller has
// to add to both at once.
bool OldVersionImport::insert(const pattern::TableLayout &layout, QStringList columns, QVariantList values,
                              const QString &routine)
{
    // Has to come before the statement is put together: the column names and the number of marks
    // are both taken from the lengthened lists.
    m_stamp.appendTo(layout, columns, values);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(layout.table, columns.join(QStringLiteral(", ")), placeholders(values.size()));
    if (!m_layer.ExecuteSQL(sql, values, importClass, routine))
        return false;
    // Counted after the statement went through, so a row that was refused does not show up in
    // report().
    ++m_written[layout.table];
    return true;
}

// Adds a column together with its value, or neither of them, so the two lists stay in step. An
// empty value leaves the column out of the INSERT. So does a value that does not fit its kind,
// which is logged; the rest of the row is still written. The kinds are 'N' for a number, 'D' for a
// date and 'L' for a flag; any other letter means text.
void OldVersionImport::take(QStringList &columns, QVariantList &values, const QString &column, const QVariant &value,
                            char kind, const QString &record)
{
    if (!present(value))
        return;
    // Hides the member of the same name on purpose of this method: here a bad value is logged and
    // the import goes on, while the member reports the reason for which it is not taken over.
    const auto refuse = [&](const QString &what) {
        if (log)
            log(QStringLiteral("%1 %2 mit Wert %3 bei %4 ungültig.")
                    .arg(what, column, value.toString().trimmed(), record));
    };
    QVariant taken;
    switch (kind) {
    case 'N':
        if (const std::optional<double> number = oldNumber(value))
            taken = *number;
        else
            return refuse(QStringLiteral("Zahlenfeld"));
        break;
    case 'D':
        if (const std::optional<QDateTime> date = oldDate(value))
            taken = *date;
        else
            return refuse(QStringLiteral("Datumsfeld"));
        break;
    case 'L':
        if (const std::optional<bool> flag = oldFlag(value))
            taken = *flag;
        else
            return refuse(QStringLiteral("Ja/Nein-Feld"));
        break;
    default:
        // A text column may be filled from a field of another type: a date is written as
        // 24.12.1999, and a number with up to 15 significant digits, so that 5.0 becomes "5" and
        // 12.5 stays "12.5".
        taken = value.typeId() == QMetaType::QString ? QVariant(value.toString().trimmed()) : value;
        if (value.typeId() == QMetaType::QDate)
            taken = value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        else if (value.typeId() == QMetaType::Double)
            taken = QString::number(value.toDouble(), 'g', 15);
        break;
    }
    columns << column;
    values << taken;
}

// The order is needed. Clearing comes first, so that the later steps, which read what the club
// holds, see just the rows that stay. The catalogues come before the memberships, which need the
// new numbers, and so do the addresses, which give the new address keys. The settings are taken
// over whatever the options say about master data and addresses.
void OldVersionImport::run()
{
    if (m_options.clear)
        clear();
    if (!failed())
        settings();
    if (m_options.masterData && !failed()) {
        stamm1();
        if (!failed())
            stamm2();
    }
    if (m_options.addresses && !failed()) {
        addresses();
        if (!failed())
            memberships(m_files.mitgl2, false);
        if (!failed())
            memberships(m_files.eheMit2, true);
    }
    step(100, QStringLiteral("Fertig"));
}

// Reads the file names of the letters before anything is deleted, with the same condition the
// DELETE uses: once the rows are gone, nothing here could tell which files belonged to them. The
// files themselves are not touched.
void OldVersionImport::clear()
{
    const QString routine = QStringLiteral("XX_DatenLoeschen");
    step(0, QStringLiteral("Vorhandene Daten löschen"));
    // The files of the letters that go; the caller deletes them once the import stands.
    if (m_layer.TableExists(QStringLiteral("TXDOKUMENTE")) &&
        !m_layer.ReadRows(QStringLiteral("SELECT DATEINAME FROM TXDOKUMENTE") + QString::fromLatin1(lettersCleared), {},
                          importClass, routine, [this](const DBRow &row) {
                              if (!row.isNull(0) && !row.text(0).isEmpty())
                                  m_letterFiles << row.text(0);
                              return true;
                          }))
        return;
    // A table this database does not have is passed over and is no error.
    for (const auto &[table, condition] : clearingStatements()) {
        const QString name = QString::fromLatin1(table);
        if (!m_layer.TableExists(name))
            continue;
        if (!m_layer.ExecuteSQL(QStringLiteral("DELETE FROM ") + name + QString::fromLatin1(condition), importClass,
                                routine) ||
            failed())
            return;
    }
    // A cash-book entry is part of the books and stays as it was booked, its text too; the member number it named
    // goes, since the number may be given to a new member, whose entry it would then seem to be.
    if (m_layer.TableExists(QStringLiteral("KASSE_BUCHUNGEN")) && m_context)
        pattern::markRows(*m_context, clsKASSE_BUCHUNGENItem::tableLayout(),
                          {.column = clsKASSE_BUCHUNGENItem::Col_Mitgliedsnummer,
                           .value = 0,
                           .where = QStringLiteral("MITGLIEDSNUMMER <> 0")},
                          importClass, routine);
}

// Filled by clear(), so it is empty for an import that appends, and has its names after run() at
// the earliest.
QStringList OldVersionImport::letterFilesCleared() const
{
    return m_letterFiles;
}

// Changes the settings with one statement that names just the fields the old file has, so the
// others keep their values. The first row of the file is the one that counts.
void OldVersionImport::settings()
{
    // Without a settings row the club keeps its own settings.
    if (!m_files.setup || m_files.setup->rowCount() == 0)
        return;
    const DbfTable &setup = *m_files.setup;
    // An assignment and its value are added in the same step, since the question marks are filled
    // by position.
    QStringList assignments;
    QVariantList values;
    for (const char *field : {"TEXTFELD1", "TEXTFELD2"})
        if (setup.fieldIndex(QString::fromLatin1(field)) >= 0) {
            assignments << QString::fromLatin1(field) + QStringLiteral("=?");
            // A field that exists but is empty is written too and replaces the club's text.
            values << oldText(setup.value(0, QString::fromLatin1(field)));
        }
    if (setup.fieldIndex(QStringLiteral("MITGLJJ_AB")) >= 0) {
        assignments << QStringLiteral("MITGLIEDSCHAFTINJAHREN=?");
        // A field without a usable number is written as 0.
        values << oldLong(setup.value(0, QStringLiteral("MITGLJJ_AB"))).value_or(0);
    }
    // Stamped as a save of the settings would be, so that a settings window holding them as they were is refused
    // on its save.
    if (!assignments.isEmpty()) {
        const pattern::StampedStatement stamped(m_layer, m_options.user, clsEINSTELLUNGENItem::tableLayout(),
                                                {.set = assignments.join(QStringLiteral(", "))});
        m_layer.ExecuteSQL(stamped.sql().SQL(), stamped.values(values), importClass,
                           QStringLiteral("ImportEinstellungen"));
    }
}

// Decides under which number an old entry lives in the club. Say the club holds 5 as "Turnen" and
// the highest number is 12. An old 5 "turnen" is the same entry: `known` becomes true and nothing
// is to be inserted. An old 5 "Judo" becomes 13 and is logged. An old 8 that nobody holds stays 8.
// In each case m_numbers learns the way from the old number to the new one, which memberships()
// follows later.
qint64 OldVersionImport::numberInClub(const QString &kind, QHash<qint64, QString> &held, qint64 &highest, qint64 old,
                                      const QString &name, const QString &record, bool *known)
{
    qint64 nr = old;
    *known = false;
    if (held.contains(nr)) {
        if (held.value(nr).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            m_numbers[kind].insert(old, nr);
            *known = true;
            return nr;
        }
        // Free without a further look, provided the caller has raised `highest` over the club's
        // numbers and those of the file beforehand.
        nr = ++highest;
        if (log)
            log(QStringLiteral("%1: die Nummer %2 ist im Verein schon vergeben; übernommen als Nummer %3.")
                    .arg(record)
                    .arg(old)
                    .arg(nr));
    }
    // Rows of the file are entered here as well, so a second old row with the same number is
    // compared with the first one as if the club had held it.
    held.insert(nr, name);
    m_numbers[kind].insert(old, nr);
    return nr;
}

// Takes over the departments and dues keys. What the club already holds is read first, then the
// highest number of both sides is found, and after that the rows are written one by one.
void OldVersionImport::stamm1()
{
    step(2, QStringLiteral("Abteilungen und Beitragsschlüssel"));
    const DbfTable &source = m_files.stamm1;
    // What the club holds: a row of the same kind, number and name is the same department or key; one of another
    // name keeps its number, and the old row gets a new one.
    QHash<QString, QHash<qint64, QString>> held;
    // One count for the whole table, across its kinds, unlike stamm2(), which counts each kind for
    // itself.
    qint64 highest = 0;
    for (const DBRecordsetPtr rows = m_layer.OpenRecordset(QStringLiteral("SELECT ART, NR, NAME FROM STAMM1"), {},
                                                           importClass, QStringLiteral("XX_ImportSTAMM1"));
         rows && !rows->Eof(); rows->MoveNext()) {
        // The kind is put in upper case on both sides, here and for the old rows, so that "b" and
        // "B" are the same kind.
        held[rows->Value(0).toString().toUpper()].insert(qint64(rows->Value(1).toDouble()), rows->Value(2).toString());
        highest = std::max(highest, qint64(rows->Value(1).toDouble()));
    }
    // The file's numbers count too. With the club at 12 and the file going up to 40, the first new
    // number is 41; 13 might belong to an old row further down.
    for (qsizetype row = 0; row < source.rowCount(); ++row)
        highest = std::max(highest, qint64(oldNumber(source.value(row, QStringLiteral("NR"))).value_or(0)));

    for (qsizetype row = 0; row < source.rowCount() && !failed(); ++row) {
        const auto field = [&](const char *name) { return source.value(row, QString::fromLatin1(name)); };
        const QString art = oldText(field("ART")).toUpper();
        const QString name = oldText(field("NAME"));
        const std::optional<double> oldNr = oldNumber(field("NR"));
        const QString record = QStringLiteral("Stammdaten %1 %2").arg(art, name);
        // Without a kind or a number no membership could refer to the row, so it is logged and
        // left out. An empty name does not stop it.
        if (art.isEmpty() || !oldNr) {
            if (log)
                log(QStringLiteral("%1 ohne Art oder Nummer wurde nicht übernommen.").arg(record));
            continue;
        }
        bool known = false;
        const qint64 nr = numberInClub(art, held[art], highest, qint64(*oldNr), name, record, &known);
        // The club's row stays as it is; the old file's amounts and texts do not replace it.
        if (known)
            continue;

        QStringList columns{QStringLiteral("ID"), QStringLiteral("ART"), QStringLiteral("NR")};
        QVariantList values{newId(QStringLiteral("STAMM1")), art, double(nr)};
        take(columns, values, QStringLiteral("NAME"), field("NAME"), 'A', record);
        take(columns, values, QStringLiteral("NR_VERBAND"), field("NR_VERBAND"), 'N', record);
        take(columns, values, QStringLiteral("ZEICHEN1"), field("ZEICHEN1"), 'A', record);
        take(columns, values, QStringLiteral("ABT_ADINR"), field("ABT_ADINR"), 'N', record);
        // The ZAHL and DATUM fields are stored as text in this table, while memberships() takes
        // fields of the same names as numbers and dates.
        for (const char *text : {"ZEICHEN2", "ZEICHEN3", "ZEICHEN4", "ZAHL1", "ZAHL2", "ZAHL3", "ZAHL4", "DATUM1",
                                 "DATUM2", "DATUM3", "DATUM4"})
            take(columns, values, QString::fromLatin1(text), field(text), 'A', record);
        const std::optional<qint32> kind = oldLong(field("BEITR_ART"));
        columns << QStringLiteral("BEITR_ART");
        // Written for each row: a missing value, an unusable one and 0 all become 1.
        values << double(kind && *kind != 0 ? *kind : 1);
        for (const char *number :
             {"JB", "JB2", "JB3", "JB4", "JB5", "ANZ_PERS1", "ANZ_PERS2", "ANZ_PERS3", "ANZ_PERS4", "ANZ_PERS5"})
            take(columns, values, QString::fromLatin1(number), field(number), 'N', record);
        take(columns, values, QStringLiteral("ME"), field("ME"), 'A', record);
        take(columns, values, QStringLiteral("BIS_ALTER"), field("BIS_ALTER"), 'N', record);
        columns << QStringLiteral("BERECH_ART");
        values << calculationKind(field("BERECH_ART"));
        if (present(field("ZW"))) {
            const qint32 interval = paymentInterval(oldLong(field("ZW")));
            const std::optional<double> calculation = oldNumber(field("BERECH_ART"));
            // The converted interval holds unless the row is a dues key with a special case, and
            // the name is asked before the calculation. An old 12 gives 4; if the name contains
            // "beitragsfrei" it gives 6, and otherwise a calculation of 3 or 4 makes it 1. A row
            // without ZW gets no value at all, not even these.
            qint32 zw = interval;
            if (art == QLatin1String("B") && name.contains(QLatin1String("beitragsfrei"), Qt::CaseInsensitive))
                zw = 6;
            else if (art == QLatin1String("B") && calculation && (*calculation == 3 || *calculation == 4))
                zw = 1;
            columns << QStringLiteral("ZW");
            values << double(zw);
        }
        insert(clsSTAMM1Item::tableLayout(), columns, values, QStringLiteral("XX_ImportSTAMM1"));
    }
}

// Works as stamm1() does, with a highest number for each kind. The comparison with the club's
// entries is needed even after clearing, because clear() leaves the rows with KZSTANDARD set, and
// the old files may hold the same entries.
void OldVersionImport::stamm2()
{
    step(4, QStringLiteral("Kataloge"));
    const DbfTable &source = m_files.stamm2;
    QHash<QString, QHash<qint64, QString>> held;
    QHash<QString, qint64> highest;
    for (const DBRecordsetPtr rows = m_layer.OpenRecordset(QStringLiteral("SELECT ART, NR, NAME FROM STAMM2"), {},
                                                           importClass, QStringLiteral("XX_ImportSTAMM2"));
         rows && !rows->Eof(); rows->MoveNext()) {
        const QString art = rows->Value(0).toString().toUpper();
        held[art].insert(qint64(rows->Value(1).toDouble()), rows->Value(2).toString());
        highest[art] = std::max(highest.value(art), qint64(rows->Value(1).toDouble()));
    }
    // The highest numbers have to include the whole file before the first row is numbered; a kind
    // met for the first time starts at 0.
    for (qsizetype row = 0; row < source.rowCount(); ++row) {
        const QString art = oldText(source.value(row, QStringLiteral("ART"))).toUpper();
        highest[art] =
            std::max(highest.value(art), qint64(oldNumber(source.value(row, QStringLiteral("NR"))).value_or(0)));
    }
    for (qsizetype row = 0; row < source.rowCount() && !failed(); ++row) {
        const QString art = oldText(source.value(row, QStringLiteral("ART")));
        // The upper-case code serves for comparing and for the key in m_numbers, where
        // memberships() looks for "EH" and "FU"; the row itself is stored with the kind as the old
        // file writes it.
        const QString code = art.toUpper();
        // Kinds this system keeps elsewhere.
        if (code == QLatin1String("BL") || code == QLatin1String("PL") || code == QLatin1String("BA"))
            continue;
        const QString name = oldText(source.value(row, QStringLiteral("NAME")));
        const std::optional<double> oldNr = oldNumber(source.value(row, QStringLiteral("NR")));
        // A row that is empty throughout is passed over without a message; one that holds a part
        // of its data is logged below.
        if (art.isEmpty() && name.isEmpty() && !present(source.value(row, QStringLiteral("NR"))))
            continue;
        const QString record = QStringLiteral("Katalog %1 %2").arg(art, name);
        if (art.isEmpty() || !oldNr) {
            if (log)
                log(QStringLiteral("%1 ohne Art oder Nummer wurde nicht übernommen.").arg(record));
            continue;
        }
        bool known = false;
        const qint64 nr = numberInClub(code, held[code], highest[code], qint64(*oldNr), name, record, &known);
        if (known)
            continue;
        // KZSTANDARD is false for imported entries, so a later import that clears first removes
        // them again.
        insert(clsSTAMM2Item::tableLayout(),
               {QStringLiteral("ID"), QStringLiteral("ART"), QStringLiteral("NR"), QStringLiteral("NAME"),
                QStringLiteral("KZSTANDARD")},
               {newId(QStringLiteral("STAMM2")), art, double(nr), name, false}, QStringLiteral("XX_ImportSTAMM2"));
    }
}

// Works in passes over one list. The first collects the addresses of both files, the second gives
// each its key, the third settles member numbers, families and payers, the fourth writes the rows,
// and the last fills the derived columns. A payer may stand anywhere in either file, so the third
// pass needs the keys of all addresses, and the writing needs the result of the third.
void OldVersionImport::addresses()
{
    step(6, QStringLiteral("Adressen"));
    const QString routine = QStringLiteral("XX_ImportAdressen");
    // Index 0 is for the current and 1 for the former members, so that the flag `former` picks the
    // right one.
    const QHash<qint64, qsizetype> memberData[2] = {rowsByAddress(m_files.mitgl1), rowsByAddress(m_files.eheMit1)};
    const DbfTable *memberTables[2] = {&m_files.mitgl1, &m_files.eheMit1};

    // What the club holds: its current members' numbers, its highest keys.
    QSet<qint64> takenNumbers;
    qint64 highestNumber = 0;
    qint64 highestFamily = 0;
    for (const DBRecordsetPtr rows = m_layer.OpenRecordset(
             QStringLiteral("SELECT MITGL_NR, KZEHEMALIG, FAM_NR FROM ADRESSEN"), {}, importClass, routine);
         rows && !rows->Eof(); rows->MoveNext()) {
        const qint64 number = rows->Value(0).toLongLong();
        // A former member's number does not block it for a current one, so it is not collected
        // here. It still raises the highest number below, so newly given numbers lie above it.
        if (number > 0 && !rows->Value(1).toBool())
            takenNumbers.insert(number);
        highestNumber = std::max(highestNumber, number);
        highestFamily = std::max(highestFamily, qint64(rows->Value(2).toDouble()));
    }

    // Every address is planned before the first is written: keys, member numbers and payers of all of them are
    // known, so that a payer whose address comes later in the files is found as well.
    std::vector<Planned> planned;
    qint64 highestKey = 0;
    // The current members come first and so have the first claim on their keys. If key 17 stands
    // in both files, an import into an emptied club leaves 17 to the current member and gives the
    // former one a new key.
    for (const bool former : {false, true}) {
        const DbfTable &table = former ? m_files.eheAdr : m_files.adressen;
        for (qsizetype row = 0; row < table.rowCount(); ++row) {
            Planned address;
            address.table = &table;
            address.row = row;
            address.former = former;
            address.record = QStringLiteral("Mitglied %1, %2%3")
                                 .arg(oldText(table.value(row, QStringLiteral("NAME1"))),
                                      oldText(table.value(row, QStringLiteral("VORNAME"))),
                                      former ? QStringLiteral(" (Ehemalige)") : QString());
            const std::optional<double> key = oldNumber(table.value(row, QStringLiteral("ADR_INR")));
            if (key && memberData[former].contains(qint64(*key)))
                address.memberData = memberData[former].value(qint64(*key));
            // Looks at both files, so that a key given anew in an emptied club cannot be one that
            // an address later in the list still claims.
            if (key)
                highestKey = std::max(highestKey, qint64(*key));
            if (address.memberData >= 0) {
                const DbfTable &data = *memberTables[former];
                // Numbers of the files are included, of former members too; otherwise a number
                // given below might be one that a later address brings along.
                highestNumber =
                    std::max(highestNumber,
                             qint64(oldNumber(data.value(address.memberData, QStringLiteral("MITGL_NR"))).value_or(0)));
            }
            planned.push_back(std::move(address));
        }
    }

    // Address keys: the old ones into an emptied club, where each is free once; new ones when appending.
    QHash<qint64, qint32> keys[2];
    QSet<qint32> usedKeys;
    for (Planned &address : planned) {
        const std::optional<double> old = oldNumber(address.table->value(address.row, QStringLiteral("ADR_INR")));
        // With 500 as the highest old key, an address that has no key, or whose key an earlier one
        // already took, gets 501, the next one 502.
        if (m_options.clear && old && *old >= 1 && *old <= 2147483647.0 && !usedKeys.contains(qint32(*old)))
            address.adrInr = qint32(*old);
        else if (m_options.clear &&
                 !nextNumber(highestKey, address.record, QStringLiteral("Kein neuer Adressschlüssel")))
            return;
        else if (m_options.clear)
            address.adrInr = qint32(highestKey);
        else
            address.adrInr =
                m_layer.GetNewId(QStringLiteral("ADRESSEN"), QStringLiteral("ADR_INR"), importClass, routine);
        // The write pass has not begun yet, so leaving here means that no address has been
        // written.
        if (address.adrInr < 1 || failed())
            return;
        usedKeys.insert(address.adrInr);
        // Kept apart for current and former members, since the same old key may mean two different
        // people in the two files. Within one file the first address keeps the key.
        if (old && !keys[address.former].contains(qint64(*old)))
            keys[address.former].insert(qint64(*old), address.adrInr);
        // Memberships name their member by MITGL_INR and not by the address key, so this is the
        // table memberships() needs to find the new address.
        if (const std::optional<double> member =
                oldNumber(address.table->value(address.row, QStringLiteral("MITGL_INR"))))
            m_members[address.former].insert(qint64(*member), address.adrInr);
    }

    // Member numbers, families and payers.
    QHash<qint64, qint64> families;
    for (Planned &address : planned) {
        // An address without a row of member data has no number, no family and no payer to settle;
        // it is written with its address fields alone.
        if (address.memberData < 0)
            continue;
        const DbfTable &data = *memberTables[address.former];
        const auto field = [&](const char *name) { return data.value(address.memberData, QString::fromLatin1(name)); };
        qint64 number = qint64(oldNumber(field("MITGL_NR")).value_or(0));
        // Former members keep their old number, even one that a current member has, since the
        // check covers the current ones alone. A current member whose 120 is taken, with 450 as
        // the highest, gets 451 and a line in the log.
        if (number > 0 && !address.former) {
            if (takenNumbers.contains(number)) {
                if (!nextNumber(highestNumber, address.record, QStringLiteral("Keine neue Mitgliedsnummer")))
                    return;
                const qint64 given = highestNumber;
                if (log)
                    log(QStringLiteral("Die Mitgliedsnummer %1 von %2 ist schon vergeben; das Mitglied erhält die "
                                       "Nummer %3.")
                            .arg(number)
                            .arg(address.record)
                            .arg(given));
                number = given;
            }
            // Entered for the numbers of the files as well, so two current members of the old data
            // with the same number do not both keep it.
            takenNumbers.insert(number);
        }
        address.memberNumber = number;
        if (const std::optional<double> family = oldNumber(field("FAM_NR"))) {
            if (m_options.clear)
                address.family = *family;
            else {
                // When appending, an old family gets one new number the first time it is met, and
                // its other members find it here. If family 7 became 31, the next member with 7
                // gets 31 too, and so the family stays together without joining one the club
                // already has.
                if (!families.contains(qint64(*family))) {
                    if (!nextNumber(highestFamily, address.record, QStringLiteral("Keine neue Familiennummer")))
                        return;
                    families.insert(qint64(*family), highestFamily);
                }
                address.family = double(families.value(qint64(*family)));
            }
        }
        // The member pays for itself unless a payer is found below, so an unknown payer does not
        // leave the column pointing at a key that does not exist.
        address.payer = address.adrInr;
        if (const std::optional<double> payer = oldNumber(field("ZAHL_ADINR"))) {
            const qint64 old = qint64(*payer);
            // The member's own file is asked first, because an old key can occur in both files
            // with different people behind it; the other file is asked when the key is missing in
            // the own one.
            if (keys[address.former].contains(old))
                address.payer = keys[address.former].value(old);
            else if (keys[!address.former].contains(old))
                address.payer = keys[!address.former].value(old);
            else if (log)
                log(QStringLiteral("Der Zahler %1 von %2 ist in den Altdaten nicht enthalten; das Mitglied zahlt "
                                   "selbst.")
                        .arg(old)
                        .arg(address.record));
        }
    }

    qsizetype done = 0;
    for (const Planned &address : planned) {
        if (failed())
            return;
        // This pass covers 6 to 50 percent: 1000 of 2000 addresses give 28. It reports every 500
        // addresses.
        if (++done % 500 == 0)
            step(6 + int(44 * done / qsizetype(planned.size())),
                 QStringLiteral("Adressen (%1 von %2)").arg(done).arg(planned.size()));
        const DbfTable &table = *address.table;
        const auto field = [&](const char *name) { return table.value(address.row, QString::fromLatin1(name)); };
        const QString &record = address.record;
        QStringList columns{QStringLiteral("ID"), QStringLiteral("ADR_INR")};
        QVariantList values{newId(QStringLiteral("ADRESSEN")), double(address.adrInr)};
        take(columns, values, QStringLiteral("MITGL_INR"), field("MITGL_INR"), 'N', record);
        take(columns, values, QStringLiteral("MITGLIED"), field("MITGLIED"), 'L', record);
        take(columns, values, QStringLiteral("ZAHLER"), field("ZAHLER"), 'L', record);
        QString salutation = oldText(field("ANREDE"));
        // "Herrn", in any mix of upper and lower case, is cut to its first four letters, "Herr".
        if (salutation.toUpper() == QLatin1String("HERRN"))
            salutation = salutation.left(4);
        take(columns, values, QStringLiteral("ANREDE"), salutation, 'A', record);
        for (const char *text : {"TITEL", "VORNAME", "NAME1", "NAME2", "NAME3", "STRASSE"})
            take(columns, values, QString::fromLatin1(text), field(text), 'A', record);
        take(columns, values, QStringLiteral("LAND"), countryName(oldText(field("LAND"))), 'A', record);
        for (const char *text :
             {"PLZ", "ORT", "ABW_ADR1", "ABW_ADR2", "ABW_ADR3", "ABW_ADR4", "ABW_ADR5", "ABW_ADR6", "ABW_ADR7"})
            take(columns, values, QString::fromLatin1(text), field(text), 'A', record);
        take(columns, values, QStringLiteral("ANGELEGT"), field("ANGELEGT"), 'D', record);
        take(columns, values, QStringLiteral("LAST_EDIT"), field("LAST_EDIT"), 'D', record);
        take(columns, values, QStringLiteral("BR_ANREDE"), field("BR_ANREDE"), 'A', record);
        take(columns, values, QStringLiteral("BEMERKUNG"), field("BEMERKUNG"), 'A', record);
        take(columns, values, QStringLiteral("GEBTAG"), field("GEBTAG"), 'D', record);
        take(columns, values, QStringLiteral("BERUF"), field("BERUF"), 'A', record);
        take(columns, values, QStringLiteral("ZEITUNG"), field("ZEITUNG"), 'A', record);
        take(columns, values, QStringLiteral("WOHNGEBIET"), field("WOHNGEBIET"), 'N', record);
        for (const char *text : {"SELEKT1", "SELEKT2", "SELEKT3", "SELEKT4", "SELEKT5", "SELEKTIERT"})
            take(columns, values, QString::fromLatin1(text), field(text), 'A', record);
        take(columns, values, QStringLiteral("POST_AMT"), field("POST_AMT"), 'N', record);
        take(columns, values, QStringLiteral("PAKET_NR"), field("PAKET_NR"), 'N', record);
        columns << QStringLiteral("WKZ") << QStringLiteral("KZEHEMALIG");
        values << 1 << address.former;
        // The member columns are left out altogether for an address without member data, payer and
        // payment kind included.
        if (address.memberData >= 0) {
            const DbfTable &data = *memberTables[address.former];
            const auto member = [&](const char *name) {
                return data.value(address.memberData, QString::fromLatin1(name));
            };
            if (address.family) {
                columns << QStringLiteral("FAM_NR");
                values << *address.family;
            }
            columns << QStringLiteral("ZAHL_ADINR") << QStringLiteral("MITGL_NR");
            // The key found while planning; the row it names may still be unwritten at this point.
            values << double(address.payer) << address.memberNumber;
            for (const char *text : {"TEXTFELD1", "TEXTFELD2", "GESCHLECHT", "ARBD_JN", "ZUS_DAT_UE", "KONTO_NR", "BLZ",
                                     "BANKNAME", "KTOINH1", "KTOINH2"})
                take(columns, values, QString::fromLatin1(text), member(text), 'A', record);
            for (const char *number : {"ARBD_SOLL", "ARBD_IST", "ARBD_DM"})
                take(columns, values, QString::fromLatin1(number), member(number), 'N', record);
            const QString payment = oldText(member("ZAHLART"));
            columns << QStringLiteral("ZAHLART");
            // A member without a payment kind gets "RE".
            values << (payment.isEmpty() ? QStringLiteral("RE") : payment);
            take(columns, values, QStringLiteral("LZT_ZAHL"), member("LZT_ZAHL"), 'D', record);
            take(columns, values, QStringLiteral("LZT_MAHN"), member("LZT_MAHN"), 'D', record);
            // Text after the number is dropped; a level that does not begin with a number leaves
            // the column out.
            if (const std::optional<qint32> level = leadingNumber(member("MAHNSTUFE"))) {
                columns << QStringLiteral("MAHNSTUFE");
                values << *level;
            }
        }
        // Ends the whole method, so no communication entries are written for an address that is
        // not there.
        if (!insert(clsADRESSENItem::tableLayout(), columns, values, routine))
            return;
        // Each filled field becomes a row of its own, with the kind in NR. DATUM gets the time of
        // the import.
        for (const auto &[source, kind] : communicationFields) {
            const QString text = oldText(field(source));
            if (!text.isEmpty())
                insert(clsKOMMUNIKATIONItem::tableLayout(),
                       {QStringLiteral("ID"), QStringLiteral("ADR_INR"), QStringLiteral("NR"), QStringLiteral("DATUM"),
                        QStringLiteral("KOMTEXT")},
                       {newId(QStringLiteral("KOMMUNIKATION")), address.adrInr, kind, platform::now(), text}, routine);
        }
    }
    // The derived columns read the payer's row, which is written by now whichever came first in the files.
    done = 0;
    for (const Planned &address : planned) {
        if (failed())
            return;
        // Covers 50 to 70 percent, where the memberships take over.
        if (++done % 500 == 0)
            step(50 + int(20 * done / qsizetype(planned.size())), QStringLiteral("Adressen vervollständigen"));
        clsADRESSENItem::WriteDerivedColumns(m_layer, address.adrInr);
    }
}

// Gives an address that uses the same dues key more than once a key of its own for each further
// use. The key's row in STAMM1 is copied under a new number, and its name gets a count: depth 0
// makes "Jugend 2", depth 1 "Jugend 3". `key` is the number in the club to copy from, while
// `oldKey` is the old files' number and goes into BSNRALT. Returns 0 when there is no copy; the
// caller then leaves the key out.
qint32 OldVersionImport::duesKeyCopy(qint32 oldKey, qint32 key, qint32 department, int depth)
{
    const QPair<qint32, int> copyOf(oldKey, depth);
    // A copy made once is used again: the second use of a key by another address finds the same
    // "Jugend 2" instead of adding a further row.
    if (m_keyCopies.contains(copyOf))
        return m_keyCopies.value(copyOf);
    const QString routine = QStringLiteral("XF_BSAnlegen");
    // Read anew for each copy, because the copy before it has raised the maximum. It goes over all
    // kinds of the table, as stamm1() counts them; with 57 as the highest the copy becomes 58.
    const DBRecordsetPtr highest =
        m_layer.OpenRecordset(QStringLiteral("SELECT MAX(NR) FROM STAMM1"), {}, importClass, routine);
    const qint32 nr = qint32(highest && highest->RecordCount() > 0 ? highest->Value(0).toDouble() : 0) + 1;
    // Stands in the statement twice, as the columns to fill and as those to read, so both lists
    // keep the same order.
    static const QString copied = QStringLiteral(
        "NR_VERBAND, ZEICHEN1, ABT_ADINR, ZEICHEN2, ZEICHEN3, ZEICHEN4, ZAHL1, ZAHL2, ZAHL3, ZAHL4, DATUM1, DATUM2, "
        "DATUM3, DATUM4, BEITR_ART, JB, JB2, JB3, JB4, JB5, ANZ_PERS1, ANZ_PERS2, ANZ_PERS3, ANZ_PERS4, ANZ_PERS5, ME, "
        "BIS_ALTER, BERECH_ART, ZW, KONTONUMMER, BLZ, INSTITUT, KONTOINHABER1, KONTOINHABER2");
    // The copy is a row of the import: it carries the import's stamp, not the stamp of the key it copies.
    QStringList stampColumns;
    // The values have to follow the question marks of the statement: ID, number, the count for the
    // name, department and old key, then the stamp, and last the key in the WHERE condition. The
    // stamp is therefore appended before `key` is.
    QVariantList values{newId(QStringLiteral("STAMM1")), double(nr), QString::number(depth + 2), department,
                        double(oldKey)};
    m_stamp.appendTo(clsSTAMM1Item::tableLayout(), stampColumns, values);
    values << double(key);
    const QString sql =
        QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, ABTEILUNG_NR, BSNRALT, %1, %2) "
                       "SELECT ?, 'B', ?, NAME & ' ' & ?, ?, ?, %1, %3 FROM STAMM1 WHERE ART='B' AND NR=?")
            .arg(copied, stampColumns.join(QStringLiteral(", ")), placeholders(stampColumns.size()));
    if (!m_layer.ExecuteSQL(sql, values, importClass, routine))
        return 0;
    // An INSERT that selects from a missing key is no error and just adds no row, so the number of
    // rows tells whether there is a copy.
    if (m_layer.RecordsAffected() == 0) {
        if (log)
            log(QStringLiteral("Der Beitragsschlüssel %1 fehlt in den Stammdaten; die Zuordnung bleibt ohne "
                               "Beitragsschlüssel.")
                    .arg(oldKey));
        return 0;
    }
    // Counted here because this statement does not go through insert().
    ++m_written[QStringLiteral("STAMM1")];
    // Remembered after success alone, so a failed copy is not handed out later.
    m_keyCopies.insert(copyOf, nr);
    return nr;
}

// Sorts the rows of one old table into four new ones by their ART: departments, dues keys, honours
// and functions. Needs m_members from addresses(), without which no row would find its member, and
// m_numbers from the catalogues. Called once for the current and once for the former members, and
// `former` picks the member keys that belong to the table.
void OldVersionImport::memberships(const DbfTable &rows, bool former)
{
    step(former ? 85 : 70,
         former ? QStringLiteral("Mitgliedschaften (Ehemalige)") : QStringLiteral("Mitgliedschaften"));
    const QString routine = QStringLiteral("XX_ImportMITGL2");
    // A number without an entry is kept as it is. This is the case when the master data were not
    // imported, since m_numbers is then empty.
    const auto mapped = [this](const QString &kind, qint64 old) { return m_numbers.value(kind).value(old, old); };
    for (qsizetype row = 0; row < rows.rowCount() && !failed(); ++row) {
        if (row % 1000 == 999)
            step((former ? 85 : 70) + int(15 * row / rows.rowCount()), QStringLiteral("Mitgliedschaften"));
        const auto field = [&](const char *name) { return rows.value(row, QString::fromLatin1(name)); };
        // A membership whose member key no address can carry is left out, as one without a key.
        const std::optional<qint32> memberKey = oldLong(field("MITGL_INR"));
        if (!memberKey)
            continue;
        // Compared in upper case, while the row below stores the kind as the old file writes it.
        // Kinds other than these four are passed over without a message.
        const QString art = oldText(field("ART")).toUpper();
        const pattern::TableLayout *layout = nullptr;
        if (art == QLatin1String("A"))
            layout = &clsABTEILUNGENItem::tableLayout();
        else if (art == QLatin1String("B"))
            layout = &clsBEITRAGSSCHLUESSELItem::tableLayout();
        else if (art == QLatin1String("E"))
            layout = &clsEHRUNGENItem::tableLayout();
        else if (art == QLatin1String("F"))
            layout = &clsFUNKTIONENItem::tableLayout();
        else
            continue;
        // A membership belongs to an address of the same files; one of no imported address is left out.
        if (!m_members[former].contains(*memberKey)) {
            if (log)
                log(QStringLiteral("Die Mitgliedschaft (Art %1) des Mitglieds %2%3 wurde nicht übernommen: es gibt "
                                   "keine Adresse dazu.")
                        .arg(art)
                        .arg(*memberKey)
                        .arg(former ? QStringLiteral(" (Ehemalige)") : QString()));
            continue;
        }
        const qint32 adrInr = m_members[former].value(*memberKey);
        const QString record = QStringLiteral("Mitgliedschaft des Mitglieds %1").arg(*memberKey);
        QStringList columns{QStringLiteral("ID"), QStringLiteral("ART"), QStringLiteral("ADR_INR")};
        QVariantList values{newId(layout->table), oldText(field("ART")), adrInr};
        const QVariant nr = field("NR");
        // A membership without NR is still written, with its dates and texts but without the
        // number columns.
        if (present(nr)) {
            const std::optional<qint32> whole = oldLong(nr);
            // A number field has lost its leading zeros, which are put back because a dues entry
            // is cut by position below: 12003 becomes "00012003". A text field is taken as it
            // stands.
            QString text = nr.typeId() == QMetaType::Double
                               ? (whole ? QString::number(*whole).rightJustified(8, QLatin1Char('0')) : QString())
                               : oldText(nr);
            // For the kinds other than dues the whole text is the number: "00000012" gives 12. If
            // it is no number as a whole, its leading digits count, and without any it is 0.
            const qint64 number = oldLong(text).value_or(leadingNumber(text).value_or(0));
            if (art == QLatin1String("A")) {
                columns << QStringLiteral("NR_ABTEILUNG");
                values << mapped(QStringLiteral("A"), number);
            } else if (art == QLatin1String("E")) {
                columns << QStringLiteral("NR_EH");
                // The membership's kind is "E", but its catalogue entries stand under "EH"; in the
                // same way "F" below goes with "FU".
                values << mapped(QStringLiteral("EH"), number);
            } else if (art == QLatin1String("F")) {
                columns << QStringLiteral("NR_FU");
                values << mapped(QStringLiteral("FU"), number);
            } else {
                // The last three characters are the dues key and the first five the department:
                // "00012003" is key 3 in department 12. The two are then mapped separately, as
                // they are entries of different kinds.
                const qint32 oldKey = leadingNumber(text.right(3)).value_or(0);
                const qint32 department =
                    qint32(mapped(QStringLiteral("A"), leadingNumber(text.left(5).trimmed()).value_or(0)));
                const qint32 key = qint32(mapped(QStringLiteral("B"), oldKey));
                // Counts how often this address has used the old key so far. The reference points
                // into the hash, so nothing may be added to m_keyUses until the count has been
                // raised below; duesKeyCopy() does not touch it.
                int &uses = m_keyUses[qMakePair(adrInr, oldKey)];
                // The first use takes the key itself, the second has a count of 1 and asks for the
                // copy of depth 0, the third for depth 1.
                if (uses == 0) {
                    columns << QStringLiteral("NR_BS") << QStringLiteral("NR_ABTEILUNG");
                    values << key << department;
                } else if (const qint32 copy = duesKeyCopy(oldKey, key, department, uses - 1); copy >= 1) {
                    columns << QStringLiteral("NR_BS") << QStringLiteral("BSNRALT") << QStringLiteral("NR_ABTEILUNG");
                    // The copy's number is stored with the old files' key beside it. If no copy
                    // could be made, none of the three columns is set and the membership is
                    // written without a dues key.
                    values << copy << oldKey << department;
                }
                ++uses;
            }
        }
        // A date that cannot be read is logged and left out by take(); the membership itself is
        // still written.
        for (const char *date : {"DATUM1", "DATUM2", "DATUM3", "DATUM4"})
            take(columns, values, QString::fromLatin1(date), field(date), 'D', record);
        for (const char *text : {"ZEICHEN1", "ZEICHEN2", "ZEICHEN3", "ZEICHEN4"})
            take(columns, values, QString::fromLatin1(text), field(text), 'A', record);
        for (const char *number : {"ZAHL1", "ZAHL2", "ZAHL3", "ZAHL4", "ZAHL5", "ZAHL6", "ZAHL7"})
            take(columns, values, QString::fromLatin1(number), field(number), 'N', record);
        for (const char *date : {"EINTRITT", "AUSTRITT", "KUEND_EING", "KUEND_BEST", "STILL_VON", "STILL_BIS"})
            take(columns, values, QString::fromLatin1(date), field(date), 'D', record);
        take(columns, values, QStringLiteral("STILL_GRND"), field("STILL_GRND"), 'A', record);
        take(columns, values, QStringLiteral("AKTIV"), field("AKTIV"), 'A', record);
        take(columns, values, QStringLiteral("BEI_KUE_1J"), field("BEI_KUE_1J"), 'N', record);
        take(columns, values, QStringLiteral("BEI_KUE_JN"), field("BEI_KUE_JN"), 'L', record);
        // The layout chosen by ART names the table, so the same columns serve for the four of
        // them.
        insert(*layout, columns, values, routine);
    }
}

} // namespace dasi
