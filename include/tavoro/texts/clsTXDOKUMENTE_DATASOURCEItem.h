/*
 * Declares the in-memory and stored form of one addressee's merge data, with a single column list
 * from which the column positions, property names and accessors of the row class are made. A
 * letter's or label format's LoadDataSource adds such rows to the collection, and the merge then
 * reads them by property name through GetValue. Rows of a letter reach the table only when the
 * letter is saved, after it has a key to store them under. Label rows share the class but stay in
 * memory. Since the values are finished text, a stored letter shows what was formatted when its
 * rows were filled, even if the address changes later.
 */
#pragma once
// One mail-merge row (table TXDOKUMENTE_DATASOURCE): everything a letter can show of one addressee, already as
// the text the letter prints: name and address, communication, bank data, the chosen department membership,
// balances, an invoice with its dunning notices and payments, account statements, a donation receipt and the
// club's own data. A merge field whose key names a property shows that property's value (valueByName). The row
// is stored under its letter: the group's first row (ID_MASTERDOC), else the letter's own ID.

#include "pattern/ItemBase.h"

#include <optional>

// In the order of the table and its export file.
#define CLSTXDOKUMENTE_DATASOURCE_COLUMNS(X)                                                                           \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_DOKUMENT, "ID_DOKUMENT", Int32, Std)                                                                          \
    X(ADR_INR, "ADR_INR", Int32, Std)                                                                                  \
    X(NAME1, "NAME1", Text, Std)                                                                                       \
    X(ANREDE, "ANREDE", Text, Std)                                                                                     \
    X(MITGL_NR, "MITGL_NR", Text, Std)                                                                                 \
    X(TITEL, "TITEL", Text, Std)                                                                                       \
    X(NAME2, "NAME2", Text, Std)                                                                                       \
    X(NAME3, "NAME3", Text, Std)                                                                                       \
    X(STRASSE, "STRASSE", Text, Std)                                                                                   \
    X(PLZ, "PLZ", Text, Std)                                                                                           \
    X(LAND, "LAND", Text, Std)                                                                                         \
    X(Ort, "ORT", Text, Std)                                                                                           \
    X(GEBTAG, "GEBTAG", Text, Std)                                                                                     \
    X(BERUF, "BERUF", Text, Std)                                                                                       \
    X(WOHNGEBIET, "WOHNGEBIET", Text, Std)                                                                             \
    X(ABW_ADR1, "ABW_ADR1", Text, Std)                                                                                 \
    X(ABW_ADR2, "ABW_ADR2", Text, Std)                                                                                 \
    X(ABW_ADR3, "ABW_ADR3", Text, Std)                                                                                 \
    X(ABW_ADR4, "ABW_ADR4", Text, Std)                                                                                 \
    X(ABW_ADR5, "ABW_ADR5", Text, Std)                                                                                 \
    X(ABW_ADR6, "ABW_ADR6", Text, Std)                                                                                 \
    X(ABW_ADR7, "ABW_ADR7", Text, Std)                                                                                 \
    X(BR_ANREDE, "BR_ANREDE", Text, Std)                                                                               \
    X(GESCHLECHT, "GESCHLECHT", Text, Std)                                                                             \
    X(VORNAME, "VORNAME", Text, Std)                                                                                   \
    X(TEL_PRIVAT, "TEL_PRIVAT", Text, Std)                                                                             \
    X(TEL_GESCHAEFTLICH, "TEL_GESCHAEFTLICH", Text, Std)                                                               \
    X(FAX_PRIVAT, "FAX_PRIVAT", Text, Std)                                                                             \
    X(FAX_GESCHAEFTLICH, "FAX_GESCHAEFTLICH", Text, Std)                                                               \
    X(MOBIL, "MOBIL", Text, Std)                                                                                       \
    X(PAGER, "PAGER", Text, Std)                                                                                       \
    X(HOMEPAGE_PRIVAT, "HOMEPAGE_PRIVAT", Text, Std)                                                                   \
    X(ZUSTELLAMT, "ZUSTELLAMT", Text, Std)                                                                             \
    X(FAMILIENNR, "FAMILIENR", Text, Std)                                                                              \
    X(TEXTFELD1, "TEXTFELD1", Text, Std)                                                                               \
    X(TEXTFELD2, "TEXTFELD2", Text, Std)                                                                               \
    X(KONTONR, "KONTONR", Text, Std)                                                                                   \
    X(BLZ, "BLZ", Text, Std)                                                                                           \
    X(BANKNAME, "BANKNAME", Text, Std)                                                                                 \
    X(KONTOINHABER, "KONTOINHABER", Text, Std)                                                                         \
    X(ZAHLUNGSART, "ZAHLUNGSART", Text, Std)                                                                           \
    X(EMAIL_PRIVAT, "EMAIL_PRIVAT", Text, Std)                                                                         \
    X(EMAIL_GESCHAEFTLICH, "EMAIL_GESCHAEFTLICH", Text, Std)                                                           \
    X(HOMEPAGE_GESCHAEFTLICH, "HOMEPAGE_GESCHAEFTLICH", Text, Std)                                                     \
    X(ALTER, "ALTER", Text, Std)                                                                                       \
    X(ABTEILUNGS_NR, "ABTEILUNGS_NR", Text, Std)                                                                       \
    X(EINTRITT_AM, "EINTRITT_AM", Text, Std)                                                                           \
    X(AUSTRITT_AM, "AUSTRITT_AM", Text, Std)                                                                           \
    X(EINGANG_KUENDIGUNG, "EINGANG_KUENDIGUNG", Text, Std)                                                             \
    X(BEST_KUENDIGUNG, "BEST_KUENDIGUNG", Text, Std)                                                                   \
    X(DATUMSFELD1, "DATUMSFELD1", Text, Std)                                                                           \
    X(DATUMSFELD2, "DATUMSFELD2", Text, Std)                                                                           \
    X(DATUMSFELD3, "DATUMSFELD3", Text, Std)                                                                           \
    X(DATUMSFELD4, "DATUMSFELD4", Text, Std)                                                                           \
    X(ZEICHENFELD1, "ZEICHENFELD1", Text, Std)                                                                         \
    X(ZEICHENFELD2, "ZEICHENFELD2", Text, Std)                                                                         \
    X(ZEICHENFELD3, "ZEICHENFELD3", Text, Std)                                                                         \
    X(ZEICHENFELD4, "ZEICHENFELD4", Text, Std)                                                                         \
    X(ZAHLENFELD1, "ZAHLENFELD1", Text, Std)                                                                           \
    X(ZAHLENFELD2, "ZAHLENFELD2", Text, Std)                                                                           \
    X(ZAHLENFELD3, "ZAHLENFELD3", Text, Std)                                                                           \
    X(ZAHLENFELD4, "ZAHLENFELD4", Text, Std)                                                                           \
    X(BEITRAGSFREI_VON, "BEITRAGSFREI_VON", Text, Std)                                                                 \
    X(BEITRAGSFREI_BIS, "BEITRAGSFREI_BIS", Text, Std)                                                                 \
    X(BEITRAGSFREI_GRUND, "BEITRAGSFREI_GRUND", Text, Std)                                                             \
    X(OFFENER_BETRAG, "OFFENER_BETRAG", Text, Std)                                                                     \
    X(OFFEN_ZAHLER, "OFFEN_ZAHLER", Text, Std)                                                                         \
    X(KTOINH2, "KTOINH2", Text, Std)                                                                                   \
    X(LZT_ZAHL, "LZT_ZAHL", Text, Std)                                                                                 \
    X(LZT_MAHN, "LZT_MAHN", Text, Std)                                                                                 \
    X(MAHNSTUFE, "MAHNSTUFE", Text, Std)                                                                               \
    X(TODAY1, "TODAY1", Text, Std)                                                                                     \
    X(TODAY2, "TODAY2", Text, Std)                                                                                     \
    X(WOHNGEBIETSNAME, "WOHNGEBIETSNAME", Text, Std)                                                                   \
    X(ABW_TITEL, "ABW_TITEL", Text, Std)                                                                               \
    X(ABTEILUNGSNAME, "ABTEILUNGSNAME", Text, Std)                                                                     \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(Kontoauszug, "KONTOAUSZUG", Text, Std)                                                                           \
    X(TODAY3, "TODAY3", Text, Std)                                                                                     \
    X(RECHNUNGSDATUM, "RECHNUNGSDATUM", Text, Std)                                                                     \
    X(RECHNUNGSPOSITIONEN, "RECHNUNGSPOSITIONEN", Text, Std)                                                           \
    X(RECHNUNGSBETRAG, "RECHNUNGSBETRAG", Text, Std)                                                                   \
    X(RECHNUNGSMAHNSTUFE, "RECHNUNGSMAHNSTUFE", Text, Std)                                                             \
    X(Kontoauszug2, "KONTOAUSZUG2", Text, Std)                                                                         \
    X(OFFEN_ZAHLERABT, "OFFEN_ZAHLERABT", Text, Std)                                                                   \
    X(BEST_EINTRITT, "BEST_EINTRITT", Text, Std)                                                                       \
    X(ABT_BEITRAG, "ABT_BEITRAG", Text, Std)                                                                           \
    X(MAHNBETRAG, "MAHNBETRAG", Text, Std)                                                                             \
    X(MAHNDATUM, "MAHNDATUM", Text, Std)                                                                               \
    X(MAHNUNGSPOSITIONEN, "MAHNUNGSPOSITIONEN", Text, Std)                                                             \
    X(ZAHLUNGSEINGAENGE, "ZAHLUNGSEINGAENGE", Text, Std)                                                               \
    X(KONTO, "VEREIN_KONTO_NR", Text, Std)                                                                             \
    X(VEREIN_BANKNAME, "VEREIN_BANKNAME", Text, Std)                                                                   \
    X(VEREIN_BLZ, "VEREIN_BLZ", Text, Std)                                                                             \
    X(VEREINSVORSITZENDER, "VEREIN_VORSITZENDER", Text, Std)                                                           \
    X(Verein, "VEREIN_NAME", Text, Std)                                                                                \
    X(VEREINSTRASSE, "VEREIN_STRASSE", Text, Std)                                                                      \
    X(VEREINPLZ, "VEREIN_PLZ", Text, Std)                                                                              \
    X(VEREINORT, "VEREINT_ORT", Text, Std)                                                                             \
    X(VEREINLAND, "VEREIN_LAND", Text, Std)                                                                            \
    X(FOERDERUNGWEGEN, "FOERDERUNG", Text, Std)                                                                        \
    X(STEUERNUMMER, "STEUERNUMMER", Text, Std)                                                                         \
    X(FREISTELLUNGSBESCHEIDVOM, "FREISTELLUNGSBESCHEID", Text, Std)                                                    \
    X(VORLAEUFIGEFREISTELLUNGAB, "VORLAEUFIG_FREIGESTELLT_AB", Text, Std)                                              \
    X(BEFREIUNGJAHRE, "FREISTELLUNGSJAHRE", Text, Std)                                                                 \
    X(ABSCHNITT, "EST_ABSCHNITT", Text, Std)                                                                           \
    X(ABSCHNITTSNR, "EST_ABSCHNITTSNR", Text, Std)                                                                     \
    X(FINANZAMT, "FINANZAMT", Text, Std)                                                                               \
    X(ZUWENDER, "ZUWENDER", Text, Std)                                                                                 \
    X(BETRAG_ZUWENDUNG, "BETRAG_ZUWENDUNG", Text, Std)                                                                 \
    X(BETRAG_ZUWENDUNG_TEXT, "BETRAG_ZUWENDUNG_TEXT", Text, Std)                                                       \
    X(ZUWENDUNG_TAG, "ZUWENDUNG_TAG", Text, Std)                                                                       \
    X(LAUFENDE_NUMMER, "LAUFENDE_NUMMER", Text, Std)                                                                   \
    X(BEZ_SACHZUWENDUNG, "BEZ_SACHZUWENDUNG", Text, Std)                                                               \
    X(SPENDENZEITRAUM, "SPENDENZEITRAUM", Text, Std)                                                                   \
    X(Spendenliste, "SPENDENLISTE", Text, Own)                                                                         \
    X(FOERDERUNGSART1, "FOERDERUNGSART1", Text, Std)                                                                   \
    X(FOERDERUNGSART2, "FOERDERUNGSART2", Text, Std)                                                                   \
    X(SACHZUWENDUNGSART1, "SACHZUWENDUNGSART1", Text, Std)                                                             \
    X(SACHZUWENDUNGSART2, "SACHZUWENDUNGSART2", Text, Std)                                                             \
    X(SACHZUWENDUNGSART3, "SACHZUWENDUNGSART3", Text, Std)                                                             \
    X(SACHZUWENDUNGSART4, "SACHZUWENDUNGSART4", Text, Std)                                                             \
    X(BR_ANREDE2, "BR_ANREDE2", Text, Std)

// A row belongs to its letter through the collection that holds it, not through a pointer of its
// own. All rows of a letter to several recipients hang under one letter row: with letter rows 41,
// 42 and 43 that name 41 as ID_MASTERDOC, the three merge rows are stored under 41. That is why
// the key is settled at the time of writing and not when the row is added, when a new letter has
// no ID yet. Amounts and dates are text here, so they are no basis for calculating or sorting.
class clsTXDOKUMENTE_DATASOURCEItem : public pattern::ItemBase
{
    Q_OBJECT
public:
    // The positions follow the column list from 0, so ID is 0, ID_DOKUMENT 1, ADR_INR 2 and NAME1
    // 3, and ColumnCount, standing last, is the number of columns. These are the numbers that
    // getterValue and valueForWrite receive. A column put in the middle of the list shifts every
    // later position, so code must use the enumerators and not plain numbers, and the list must
    // keep the order of the table and its export file.
    enum Column { CLSTXDOKUMENTE_DATASOURCE_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    // A scope of its own for the property names. A class cannot hold a function and another kind
    // of member under one name, and the row already has accessors called after its columns; inside
    // this struct the same names can be used again without a clash.
    struct Prop
    {
        // The first argument of each list entry is the property, the second the table's column,
        // and the two are not always alike: KONTO is stored in VEREIN_KONTO_NR, Verein in
        // VEREIN_NAME and FAMILIENNR in FAMILIENR. Merge fields go by the property, so a letter's
        // field has the key KONTO and not VEREIN_KONTO_NR. Renaming a property therefore breaks
        // the fields of existing letters and templates, while altering the second argument breaks
        // the match with the table.
        CLSTXDOKUMENTE_DATASOURCE_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    // The layout describes the table and not one row, so it is static and can be had without an
    // item; it comes back by const reference and callers must not change it. It has to agree with
    // the column list in number and order, since positions from the enum are used against it.
    static const pattern::TableLayout &tableLayout();

    // Takes neither letter nor address: a new row is blank, is not marked as an alternative
    // address and has no letter key. The letter is found later through the Parent of the
    // collection, and the texts are set by LoadDataSource, so a row made outside a letter's
    // collection has no letter to be stored under.
    clsTXDOKUMENTE_DATASOURCEItem();

    // Columns marked Std get their getter from this macro. Spendenliste is the one column marked
    // Own, which leaves its getter to the declaration below; marking it Std would declare the same
    // getter twice and not compile. The three keys ID, ID_DOKUMENT and ADR_INR are Int32 and
    // LAENDERUNG is a date, while every other column is text, numbers such as ALTER or MAHNSTUFE
    // included.
    CLSTXDOKUMENTE_DATASOURCE_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The list of donations; an empty list reads as one blank, so that a receipt's table shows one empty row.
    QString Spendenliste() const;

    // True when the row holds the alternative address (labels print it without the second and third name line).
    // Never stored.
    bool KZIstAbweichendeAdresse = false;

    // The value of the property of that name (without regard to case); empty when the row has none.
    QVariant GetValue(const QString &Feld) const { return valueByName(Feld); }

Q_SIGNALS:
    // Carries neither the row nor its ID. A listener connected to several rows has to tie the row
    // to the connection itself or ask for the sender.
    void AfterDelete();

protected:
    // Serves reads by column position, which would otherwise pass by the hand-written getter:
    // Spendenliste must give the same single blank for an empty list here as it does when called
    // directly. The result is a reference, so a value made on the spot has to be put into
    // computed, which belongs to the caller; a reference to a local QVariant would dangle after
    // the return.
    const QVariant &getterValue(int column, QVariant &computed) const override;
    // Runs ahead of the reading of the values to be written, so it is the place to settle the
    // letter's key for an insert. The letter's own row has to be written first, because a new
    // letter gets the ID that its merge rows need only then. With inserting false the row already
    // lies under its letter and needs no new key.
    bool beforeWrite(bool inserting) override;
    // Lets the written value differ from the one held in the row, so the letter's key can go into
    // the insert without the property being set beforehand. For example, a letter with ID 43 and
    // ID_MASTERDOC 41 gives 41, while a letter with ID 50 that belongs to no group gives 50. As in
    // getterValue, a value that is not held by the row must be placed in computed, since only a
    // reference is returned.
    const QVariant &valueForWrite(int column, QVariant &computed) const override;
    // Deletes this one row; deleting a letter removes all merge rows of its group. HisObject can
    // be null, as the letter's Apply has nullptr for its default, so it must be checked before
    // use.
    void XX_Delete(pattern::HistoryWriter *HisObject) override;

private:
    // Optional so that "no key settled" stays distinct from every number, 0 included. It only
    // serves the write under way and is no column: it is not in the column list, so neither
    // GetValue nor the export sees it. Code that wants the letter of a stored row reads
    // ID_DOKUMENT instead.
    std::optional<qint32> m_letterKey; // the key of the letter while an insert writes the row
};
