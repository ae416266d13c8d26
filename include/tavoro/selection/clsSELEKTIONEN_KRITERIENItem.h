#pragma once
// One condition of a selection level (table SELEKTIONEN_KRITERIEN): a field of the field dictionary, a comparison,
// a value (the cut-off date "{STICHTAG}" or a variable in braces whose value is asked before the run), the
// "oder leer" flag and the connector to the next criterion of the level. It reads itself to the users as the
// formula and the German sentence they know; what the selection runs is built from its parts, its value bound.
// It is written with the ID of the level that owns its collection.

#include "tavoro/core/OwnedRow.h"

#include <memory>

class clsFELDER;
class clsFELDERItem;
namespace selection {
struct CriterionCondition;
class Evaluation;
} // namespace selection

// In the order of the export file.
#define CLSSELEKTIONEN_KRITERIEN_COLUMNS(X)                                                                            \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ID_EBENE, "ID_EBENE", Int32, Std)                                                                                \
    X(FELD1, "FELD1", Text, Std)                                                                                       \
    X(OPERAND1, "OPERAND1", Text, Std)                                                                                 \
    X(WERT1, "WERT1", Text, Std)                                                                                       \
    X(OPERAND2, "OPERAND2", Text, Std)                                                                                 \
    X(WERT2, "WERT2", Text, Std)                                                                                       \
    X(REIHENFOLGE, "REIHENFOLGE", Int32, Std)                                                                          \
    X(NOTIZ, "NOTIZ", Text, Std)                                                                                       \
    X(KZODERLEER, "KZODERLEER", Bool, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std)                                                                                       \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)

class clsSELEKTIONEN_KRITERIENItem : public tavoro::OwnedRow
{
public:
    enum Column { CLSSELEKTIONEN_KRITERIEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSSELEKTIONEN_KRITERIEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsSELEKTIONEN_KRITERIENItem();
    ~clsSELEKTIONEN_KRITERIENItem() override;

    CLSSELEKTIONEN_KRITERIEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The value of the variable in WERT1, set by the caller before a run; not stored.
    QString VariablenWert;

    // The connector to the next criterion: OPERAND2 under its published name.
    QString OPERANDNACHHER() const { return OPERAND2(); }
    void setOPERANDNACHHER(const QString &value) { setOPERAND2(value); }
    // "[UND]" for AND, "[ODER]" for OR, else "".
    QString OPERANDNACHHER_FORMAT() const;

    // The dictionary entry of FELD1, read anew on every call (a change of the dictionary shows at once); nullptr
    // when FELD1 is empty or names no entry.
    std::shared_ptr<clsFELDERItem> Feld();

    // The condition as the users read it: with Formatted the variable's value and the cut-off date (0: today)
    // stand in it, without them the placeholders as written. Never run: see condition().
    QString Formel(const QDateTime &Stichtag, bool Formatted);
    QString FormelUnformatted();
    // The German sentence of lists and printouts ("NAME IST GENAU Müller ODER IST LEER").
    QString FormelDeutsch();
    // The table or saved query the criterion needs, with its alias; the name it is addressed by; the condition
    // that joins it to ADRESSEN. Empty without a field.
    QString TABELLE();
    QString TABELLE2();
    QString Join();

    // The condition the selection runs: its field resolved against the club's database, its value read in the
    // field's type and bound. False with a German message when the criterion cannot be run as it stands.
    bool condition(selection::Evaluation &evaluation, selection::CriterionCondition *result, QString *message);

protected:
    void validateRules(ValCollection &messages) const override;

private:
    // WERT1 as the formula uses it: the variable's value when WERT1 names a variable and Formatted is set.
    QString value(bool Formatted, bool *variable = nullptr) const;
    std::shared_ptr<clsFELDER> m_feld;
};
