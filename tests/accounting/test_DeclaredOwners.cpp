// Every field of the dictionary that names a row of another table (an ID_… key, an address key, a batch number) is
// either declared by its table class as the row's owner (TableLayout::owners: nothing is written under an owner
// another user deleted, and the owner's delete takes or refuses the rows as its class says) or as a row that must be
// stored while the row names it (TableLayout::references, the department a dues key is charged for), or it is a
// reference whose row outlives what it names, listed below with the reason. A new table or field that names another row
// fails here until its class says which it is.

#include "TableLayoutCheck.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <map>
#include <QRegularExpression>

namespace {

// The fields that name another row without belonging to it, by "AREA/TABLE.FIELD", with the reason.
const std::map<QString, const char *> references = {
    // The accounting's charts are trees whose screens keep them: a group or rubric that goes takes its own row only.
    {QStringLiteral("MANDANTEN/AUSWERTUNGSGRUPPEN.ID_ID"), "a rubric's place in the rubric tree"},
    {QStringLiteral("MANDANTEN/KONTENGRUPPEN.ID_ID"), "a group's place in the chart's tree"},
    {QStringLiteral("MANDANTEN/KONTEN.ID_ID"), "a sub-account's main account, kept by the chart's screens"},
    {QStringLiteral("MANDANTEN/KONTEN.ID_KONTENGRUPPE"), "an account's group: a group with accounts is not deleted"},
    {QStringLiteral("MANDANTEN/KONTEN.ID_KATEGORIE"), "an evaluation rubric the account is counted under"},
    {QStringLiteral("MANDANTEN/KONTEN.ID_BWA"), "an evaluation rubric the account is counted under"},
    {QStringLiteral("MANDANTEN/KONTEN.ID_GUV"), "an evaluation rubric the account is counted under"},
    {QStringLiteral("MANDANTEN/KONTEN.ID_HAUSHALT"), "an evaluation rubric the account is counted under"},
    {QStringLiteral("MANDANTEN/KONTEN.ID_PLANIST"), "an evaluation rubric the account is counted under"},
    // Written by the year's own list with the fiscal year's ID and by the year's copies with the client's; read by
    // nothing: a cost group belongs to the year's file it lies in, which goes with its year.
    {QStringLiteral("MANDANTEN/KOSTENGRUPPEN.ID_MANDANT"), "the year or client that wrote the cost group"},
    // A booking of the accounting names rows of the member database, which its year's file does not hold.
    {QStringLiteral("MANDANTEN/BUCHUNGEN.ID_BJOURNAL"), "a dues key or invoice of the member side"},
    {QStringLiteral("MANDANTEN/BUCHUNGEN.ID_MITGLIED"), "the member a booking is linked to, in the member database"},
    {QStringLiteral("MANDANTEN/BUCHUNGEN.ID_SPENDE"), "a donation kind of the member side"},
    {QStringLiteral("MANDANTEN/BUCHUNGEN.ID_KASSE_BUCHUNG"), "the cash booking it was taken over from"},
    // An address is named by others that do not go with it.
    {QStringLiteral("MITGLIEDER/ADRESSEN_RECENT.ADR_INR"), "a recently opened address; the list outlives it"},
    {QStringLiteral("MITGLIEDER/HISTORY.ADR_INR"), "the change history outlives the address it tells of"},
    {QStringLiteral("MITGLIEDER/HISTORY.DATENSATZ_ID"), "the change history outlives the row it tells of"},
    {QStringLiteral("MITGLIEDER/STAMM1.ABT_ADINR"), "a department's contact address"},
    {QStringLiteral("MITGLIEDER/SELEKTIONEN_MANUELL.ID_ADRESSE"), "a hand-picked address of a selection"},
    {QStringLiteral("MITGLIEDER/RECHNUNGEN_POS.ZAHLUNGFUER_ADRINR"), "the member a payer's position is for"},
    {QStringLiteral("MITGLIEDER/RECHNUNGEN_ZAHLUNGEN.ADR_INR"), "the payer of a payment of the invoice it belongs to"},
    {QStringLiteral("MITGLIEDER/TXDOKUMENTE_DATASOURCE.ADR_INR"), "a recipient of the letter the row belongs to"},
    // A run's lines belong to their run; the addresses and bookings they name are what the run worked on.
    {QStringLiteral("MITGLIEDER/BEITRAGSEINZUEGE_LOG.ADRINR"), "the payer a line of its run collects from"},
    {QStringLiteral("MITGLIEDER/BEITRAGSEINZUEGE_LOG.ADRINR_ZAHLUNGFUER"), "the member a line of its run is for"},
    {QStringLiteral("MITGLIEDER/BEITRAGSEINZUEGE_LOG.FEHLER_ADRINR"), "the address an error line of its run names"},
    {QStringLiteral("MITGLIEDER/BEITRAGSEINZUEGE_LOG.ID_BJOURNAL"), "the booking a line of its run wrote"},
    {QStringLiteral("MITGLIEDER/BEITRAGSEINZUEGE_LOG.ID_RECHNUNGENPOS"), "the invoice position a line collects"},
    {QStringLiteral("MITGLIEDER/BEITRAGSEINZUEGE_LOG.ID_RECHNUNG_MAHN"), "the dunning notice a line charges"},
    {QStringLiteral("MITGLIEDER/SOLLSTELLUNG_LOG.ID_BJOURNAL"), "the debit a line of its run wrote"},
    {QStringLiteral("MITGLIEDER/SOLLSTELLUNG_LOG.FEHLER_ADRINR"), "the address an error line of its run names"},
    // A booking of a member's account names the runs, invoices and bookings that made or settled it.
    {QStringLiteral("MITGLIEDER/BJOURNAL.ID_SOLLSTELLUNG"), "the debit-position run that charged it"},
    {QStringLiteral("MITGLIEDER/BJOURNAL.ID_LASTSCHRIFT"), "the run that wrote it"},
    {QStringLiteral("MITGLIEDER/BJOURNAL.ID_LASTSCHRIFTENPOS"), "the collection run that collected it"},
    {QStringLiteral("MITGLIEDER/BJOURNAL.ID_RECHNUNGENPOS"), "the invoice position that charges it"},
    {QStringLiteral("MITGLIEDER/BJOURNAL.BJOID_ID"), "the booking it settles or transfers"},
    {QStringLiteral("MITGLIEDER/RECHNUNGEN_MAHNUNGEN.ID_BJOURNAL"), "the fee booking of a dunning notice"},
    {QStringLiteral("MITGLIEDER/RECHNUNGEN_ZAHLUNGEN.ID_BJOURNAL"), "the booking of a payment"},
    // Catalogue entries and templates named by number or key.
    {QStringLiteral("MITGLIEDER/ARBEITSDIENST.ID_ABT"), "the department a work duty entry counts for"},
    {QStringLiteral("MITGLIEDER/FREIELISTEN.ID_SORTIERFELD1"), "a field of the field catalogue"},
    {QStringLiteral("MITGLIEDER/FREIELISTEN.ID_SORTIERFELD2"), "a field of the field catalogue"},
    {QStringLiteral("MITGLIEDER/FREIELISTEN_SPALTEN_FELDER.ID_FELD"), "a field of the field catalogue"},
    {QStringLiteral("MITGLIEDER/VORBELEGUNGEN.ID_FELD"), "a field of the field catalogue"},
    {QStringLiteral("MITGLIEDER/TXDOKUMENTE.ID_VORLAGE"), "the template a letter was made from"},
    {QStringLiteral("MITGLIEDER/TXDOKUMENTE.ID_MASTERDOC"), "the serial letter a single letter was made from"},
    {QStringLiteral("MITGLIEDER/TXDOKUMENTE_RECENT.ID_DOKUMENT"), "a recently opened letter; the list outlives it"},
    // Tables no class writes: their rows are written and deleted by statement, with the row they name, inside the
    // one unit of the work that makes them.
    {QStringLiteral("MITGLIEDER/BACKUP_DETAILS.ID_BACKUP"), "a backup's details, written with the backup's record"},
    {QStringLiteral("MITGLIEDER/IMEX_DETAILS.ID_IMEX"), "an import's messages, written by the import's run"},
    {QStringLiteral("MITGLIEDER/SOLLSTELLUNG_ADRESSEN.ID_SOLLSTELLUNG"), "the addresses a debit-position run charged"},
    {QStringLiteral("MITGLIEDER/SOLLSTELLUNG_ADRESSEN.ADR_INR"), "an address a debit-position run charged"},
    {QStringLiteral("MITGLIEDER/SOLLSTELLUNG_BS.ID_SOLLSTELLUNG"), "the dues keys a debit-position run charged"},
    {QStringLiteral("MITGLIEDER/SOLLSTELLUNG_BS.ID_BEITRAGSSCHLUESSEL"), "a dues key a debit-position run charged"},
    {QStringLiteral("MITGLIEDER/SOLLSTELLUNG_BS.ADR_INR"), "an address a debit-position run charged"},
    {QStringLiteral("MITGLIEDER/SOLLSTELLUNG_NEU.ID_SOLLSTELLUNG"), "the rows a debit-position run made"},
    {QStringLiteral("MITGLIEDER/SOLLSTELLUNG_NEU.DATENSATZ_ID"), "a row a debit-position run made"},
};

// A field that names another row by its key: ID_…, …_ID, an address key, a batch number.
bool namesAnotherRow(const QString &table, const QString &field)
{
    static const QRegularExpression key(QStringLiteral("^(ID_\\w+|\\w+_ID|\\w*ADR_?INR\\w*|\\w*ADINR|STAPELNR)$"));
    return key.match(field).hasMatch() && !(table == QLatin1String("ADRESSEN") && field == QLatin1String("ADR_INR"));
}

// The accounting's classes work on its two databases, the member library's on the member database; a table of the
// same name in both (KOMMUNIKATION) is two tables.
QString areaOf(const pattern::TableLayout &layout, const QString &table, const layoutcheck::Dictionary &dictionary)
{
    if (!layout.itemClass.startsWith(QLatin1String("clsFIBU")))
        return QStringLiteral("MITGLIEDER");
    const auto areas = dictionary.tables.find(table.toUpper());
    if (areas == dictionary.tables.end())
        return QString();
    return areas->second.count(QStringLiteral("FIBU")) ? QStringLiteral("FIBU") : QStringLiteral("MANDANTEN");
}

TEST(DeclaredOwners, EveryFieldThatNamesAnotherRowIsItsOwnerOrAReferenceWithAReason)
{
    const layoutcheck::Dictionary dictionary = layoutcheck::builtDictionary();
    ASSERT_FALSE(dictionary.tables.empty()) << "DDC.mdb of the program folder could not be read";

    // The owners the classes declare, by "AREA/TABLE.FIELD".
    std::map<QString, QString> declared;
    for (const pattern::TableLayout *layout : pattern::registeredLayouts()) {
        const QString area = areaOf(*layout, layout->table, dictionary);
        for (const pattern::TableLayout::Owner &owner : layout->owners) {
            ASSERT_GE(owner.column, 0) << layout->table.toStdString() << " names an owner by a column it lacks";
            declared[area + QLatin1Char('/') + layout->table.toUpper() + QLatin1Char('.') +
                     QString::fromLatin1(layout->columns[size_t(owner.column)].column).toUpper()] = owner.table;
        }
        for (const pattern::TableLayout::Reference &reference : layout->references) {
            ASSERT_GE(reference.column, 0) << layout->table.toStdString() << " names a reference by a column it lacks";
            declared[area + QLatin1Char('/') + layout->table.toUpper() + QLatin1Char('.') +
                     QString::fromLatin1(layout->columns[size_t(reference.column)].column).toUpper()] = reference.table;
        }
    }

    QStringList undeclared;
    QStringList listedNeedlessly;
    std::size_t candidates = 0;
    for (const auto &[table, areas] : dictionary.tables) {
        for (const auto &[area, fields] : areas) {
            for (const auto &[field, type] : fields) {
                if (!namesAnotherRow(table, field))
                    continue;
                ++candidates;
                const QString name = area + QLatin1Char('/') + table + QLatin1Char('.') + field;
                const bool owner = declared.count(name) > 0;
                const bool reference = references.count(name) > 0;
                if (!owner && !reference)
                    undeclared << name;
                if (owner && reference)
                    listedNeedlessly << name;
            }
        }
    }
    EXPECT_GT(candidates, 50u) << "the dictionary's keys were not found";
    EXPECT_TRUE(undeclared.isEmpty()) << "neither an owner or reference declared by its class (TableLayout::belongsTo, "
                                         "refersTo) nor a reference with a reason:\n"
                                      << undeclared.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(listedNeedlessly.isEmpty()) << "declared as owner and listed as a reference:\n"
                                            << listedNeedlessly.join(QLatin1Char('\n')).toStdString();
    // A listed field that the dictionary no longer has is listed for nothing.
    for (const auto &[name, reason] : references) {
        const QString table = name.section(QLatin1Char('/'), 1).section(QLatin1Char('.'), 0, 0);
        const QString area = name.section(QLatin1Char('/'), 0, 0);
        const QString field = name.section(QLatin1Char('.'), 1);
        const auto areas = dictionary.tables.find(table);
        EXPECT_TRUE(areas != dictionary.tables.end() && areas->second.count(area) &&
                    areas->second.at(area).count(field))
            << name.toStdString() << " (" << reason << ") is no field of the dictionary";
    }
}

} // namespace
