/*
 * Builds the item type for the settings row from a single list of columns. The list macro is
 * expanded three times inside the class, for the column numbers, the property members and the
 * accessors, so these three views stay in step when a row is added or removed. What the list can't
 * express is declared by hand: the getter for the first month of the dues year, the completeness
 * test for receipt templates and two overrides of base class hooks. The collection class for this
 * item adds nothing of its own, so behaviour particular to settings belongs here.
 */
#pragma once
// The club's settings: name, address and chairperson, bank account, donation-receipt data, text templates of
// invoices, dunning letters and receipts, dunning thresholds and fees, age limits of the statistics.

#include "pattern/ItemBase.h"

// A template column holds the ID of a letter template, or -99 for none chosen.
#define TAVORO_TEMPLATE pattern::NullGivesValue, -99

// Each row gives the accessor name, the database column name, the value type and whether the
// accessors are standard or hand-written, followed by optional flags and a null value. Rows have
// four, five or six arguments, so a macro passed as X has to be variadic. TAVORO_TEMPLATE counts
// as one argument when a row is read and becomes two, the flag and -99, when it is expanded. The
// last two rows spell out -99 themselves because they combine more flags. Don't put a // comment
// between the rows: its trailing backslash would pull the next row into the comment.
#define CLSEINSTELLUNGEN_COLUMNS(X)                                                                                    \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(Verein, "VEREIN", Text, Std)                                                                                     \
    X(BLZ, "BLZ", Text, Std)                                                                                           \
    X(BANKNAME, "BANKNAME", Text, Std)                                                                                 \
    X(KONTO, "KONTO", Text, Std)                                                                                       \
    X(TEXTFELD1, "TEXTFELD1", Text, Std)                                                                               \
    X(TEXTFELD2, "TEXTFELD2", Text, Std)                                                                               \
    X(BASIS_WKZ, "BASIS_WKZ", Text, Std)                                                                               \
    X(VZW1, "VZW1", Text, Std)                                                                                         \
    X(VZW2, "VZW2", Text, Std)                                                                                         \
    X(VZW3, "VZW3", Text, Std)                                                                                         \
    X(MITGLIEDSCHAFTINJAHREN, "MITGLIEDSCHAFTINJAHREN", Int32, Std)                                                    \
    X(ALTER1, "ALTER1", Int32, Std)                                                                                    \
    X(ALTER2, "ALTER2", Int32, Std)                                                                                    \
    X(ALTER3, "ALTER3", Int32, Std)                                                                                    \
    X(ALTER4, "ALTER4", Int32, Std)                                                                                    \
    X(ALTER5, "ALTER5", Int32, Std)                                                                                    \
    X(ALTER6, "ALTER6", Int32, Std)                                                                                    \
    X(ALTER7, "ALTER7", Int32, Std)                                                                                    \
    X(ALTER8, "ALTER8", Int32, Std)                                                                                    \
    X(ALTER9, "ALTER9", Int32, Std)                                                                                    \
    X(ALTER10, "ALTER10", Int32, Std)                                                                                  \
    X(MONATWIRTSCHAFTSJAHR, "MONATWIRTSCHAFTSJAHR", Int32, Own, pattern::AlwaysUpdated)                                \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LETZTEDASIMITGL, "LETZTEDASIMITGL", Date, Std)                                                                   \
    X(LETZTERUECKDASIMITGL, "LETZTERUECKDASIMITGL", Date, Std)                                                         \
    X(RECHNUNGSVORLAGE, "RECHNUNGSVORLAGE", Int32, Std, TAVORO_TEMPLATE)                                               \
    X(ANZTAGEKONTOAUSZUG, "ANZTAGEKONTOAUSZUG", Int32, Std)                                                            \
    X(VERSION, "VERSION", Text, Std)                                                                                   \
    X(DBVERSION, "DBVERSION", Text, Std)                                                                               \
    X(FOERDERUNGWEGEN, "FOERDERUNGWEGEN", Text, Std)                                                                   \
    X(FINANZAMT, "FINANZAMT", Text, Std)                                                                               \
    X(STEUERNUMMER, "STEUERNUMMER", Text, Std)                                                                         \
    X(BEFREIUNGJAHRE, "BEFREIUNGJAHRE", Text, Std)                                                                     \
    X(FREISTELLUNGSBESCHEIDVOM, "FREISTELLUNGSBESCHEIDVOM", Date, Std)                                                 \
    X(VORLAEUFIGEFREISTELLUNGAB, "VORLAEUFIGEFREISTELLUNGAB", Date, Std)                                               \
    X(KZFREISTELLUNGVORLAEUFIG, "KZFREISTELLUNGVORLAEUFIG", Bool, Std)                                                 \
    X(KZPOLITISCH, "KZPOLITISCH", Bool, Std)                                                                           \
    X(ABSCHNITT, "ABSCHNITT", Text, Std)                                                                               \
    X(ABSCHNITTSNR, "ABSCHNITTSNR", Text, Std)                                                                         \
    X(VEREINSVORSITZENDER, "VEREINSVORSITZENDER", Text, Std)                                                           \
    X(VEREINSTRASSE, "VEREINSTRASSE", Text, Std)                                                                       \
    X(VEREINLAND, "VEREINLAND", Text, Std)                                                                             \
    X(VEREINPLZ, "VEREINPLZ", Text, Std)                                                                               \
    X(VEREINORT, "VEREINORT", Text, Std)                                                                               \
    X(VORLAGEMAHNSTUFE1, "VORLAGEMAHNSTUFE1", Int32, Std, TAVORO_TEMPLATE)                                             \
    X(VORLAGEMAHNSTUFE2, "VORLAGEMAHNSTUFE2", Int32, Std, TAVORO_TEMPLATE)                                             \
    X(VORLAGEMAHNSTUFE3, "VORLAGEMAHNSTUFE3", Int32, Std, TAVORO_TEMPLATE)                                             \
    X(MAHNSTUFE1ANZTAGE, "MAHNSTUFE1ANZTAGE", Int32, Std)                                                              \
    X(MAHNSTUFE2ANZTAGE, "MAHNSTUFE2ANZTAGE", Int32, Std)                                                              \
    X(MAHNSTUFE3ANZTAGE, "MAHNSTUFE3ANZTAGE", Int32, Std)                                                              \
    X(VORLAGESPENDENART1, "VORLAGESPENDENART1", Int32, Std, TAVORO_TEMPLATE)                                           \
    X(VORLAGESPENDENART2, "VORLAGESPENDENART2", Int32, Std, TAVORO_TEMPLATE)                                           \
    X(VORLAGESPENDENART3, "VORLAGESPENDENART3", Int32, Std, TAVORO_TEMPLATE)                                           \
    X(VORLAGESPENDENART4, "VORLAGESPENDENART4", Int32, Std, TAVORO_TEMPLATE)                                           \
    X(VORLAGESPENDENART5, "VORLAGESPENDENART5", Int32, Std, TAVORO_TEMPLATE)                                           \
    X(VORLAGESPENDENART6, "VORLAGESPENDENART6", Int32, Std, TAVORO_TEMPLATE)                                           \
    X(VORLAGESPENDENART7, "VORLAGESPENDENART7", Int32, Std, TAVORO_TEMPLATE)                                           \
    X(VORLAGESPENDENART8, "VORLAGESPENDENART8", Int32, Std, TAVORO_TEMPLATE)                                           \
    X(MAHNGEBUEHR1, "MAHNGEBUEHR1", Double, Std)                                                                       \
    X(MAHNGEBUEHR2, "MAHNGEBUEHR2", Double, Std)                                                                       \
    X(MAHNGEBUEHR3, "MAHNGEBUEHR3", Double, Std)                                                                       \
    X(RECHNUNGSVORLAGE_GESAMT, "RECHNUNGSVORLAGE_GESAMT", Int16, Std, TAVORO_TEMPLATE)                                 \
    X(VORLAGEMAHNSTUFE1_GESAMT, "VORLAGEMAHNSTUFE1_GESAMT", Int16, Std, TAVORO_TEMPLATE)                               \
    X(VORLAGEMAHNSTUFE2_GESAMT, "VORLAGEMAHNSTUFE2_GESAMT", Int16, Std, TAVORO_TEMPLATE)                               \
    X(VORLAGEMAHNSTUFE3_GESAMT, "VORLAGEMAHNSTUFE3_GESAMT", Int16, Std, TAVORO_TEMPLATE)                               \
    X(VORLAGESPENDENART_SAMMEL_VEREIN, "VORLAGESPENDENART_SAMMEL_VEREIN", Int16, Std,                                  \
      pattern::NullGivesValue | pattern::NotCopied | pattern::NotInFile, -99)                                          \
    X(VORLAGESPENDENART_SAMMEL_POLITIK, "VORLAGESPENDENART_SAMMEL_POLITIK", Int16, Std,                                \
      pattern::NullGivesValue | pattern::NotCopied | pattern::NotInFile, -99)

// One settings row whose column access is mostly generated. A template column that is null in the
// database reads as -99, so code asking whether a template is chosen has to compare with -99, not
// with 0. The templates ending in _GESAMT and the two SAMMEL templates are Int16 while the other
// templates are Int32, so an ID kept in one of them has to fit into 16 bits, at most 32767.
class clsEINSTELLUNGENItem : public pattern::ItemBase
{
public:
    // ColumnCount stands after the generated enumerators and has to remain last to serve as their
    // end mark. No comma is written between the expansion and ColumnCount, so the enum macro has
    // to supply one after each row. The enumerators follow the order of the list: inserting a row
    // in the middle shifts the numbers after it, so refer to columns by enumerator and not by a
    // literal number.
    enum Column { CLSEINSTELLUNGEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    // A scope of its own for the property members. The accessors of the class are built from the
    // same list, and a nested struct lets both sets use the column names without clashing.
    struct Prop
    {
        CLSEINSTELLUNGEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    // Static because it describes the table and not one row: it can be called without an item. It
    // returns a const reference, so callers read the description but don't change it.
    static const pattern::TableLayout &tableLayout();

    clsEINSTELLUNGENItem();

    // Generates the accessors of the whole list. MONATWIRTSCHAFTSJAHR is marked Own instead of Std
    // because its getter is declared by hand below; with a generated getter of the same signature
    // the class would not compile. The hand-written getter corrects what it returns, so a stored
    // 13 reads as 1 while a stored 7 stays 7. Take the month from this getter when calculating
    // with the dues year, as the raw column value can lie outside 1 to 12.
    CLSEINSTELLUNGEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The first month of the club's dues year; 1 for a stored value outside 1 to 12.
    qint32 MONATWIRTSCHAFTSJAHR() const;
    // Whether every donation-receipt template the club needs is chosen (a party needs its own four as well).
    bool SpendenvorlagenVollstaendig() const;

protected:
    // Hook for reading a column by its number. The result is a reference, so a value calculated
    // inside the override can't be returned from a local variable, which would be gone after the
    // return. The caller therefore passes in computed as storage that outlives the call: a
    // calculated value is put there and a reference to it is returned, while a stored value can be
    // returned directly.
    const QVariant &getterValue(int column, QVariant &computed) const override;
    // Hook for the checks particular to settings. The method is const, so a rule can report
    // through messages but can't correct the row; messages is passed by reference and belongs to
    // the caller.
    void validateRules(ValCollection &messages) const override;
};
