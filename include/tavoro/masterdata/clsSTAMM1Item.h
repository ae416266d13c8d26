#pragma once
// One department (ART "A") or dues key (ART "B") of the club. Other tables refer to it by NR, so a changed
// number is carried into them when the row is saved.

#include "pattern/ItemBase.h"

#define CLSSTAMM1_COLUMNS(X)                                                                                           \
    X(ID, "ID", Int32, Std)                                                                                            \
    X(ART, "ART", Text, Std)                                                                                           \
    X(NR, "NR", Double, Std, pattern::WholeNumber)                                                                     \
    X(NAME, "NAME", Text, Std)                                                                                         \
    X(NR_VERBAND, "NR_VERBAND", Double, Std)                                                                           \
    X(ZEICHEN1, "ZEICHEN1", Text, Std)                                                                                 \
    X(ABT_ADINR, "ABT_ADINR", Double, Key, pattern::WholeNumber)                                                       \
    X(ZEICHEN2, "ZEICHEN2", Text, Std)                                                                                 \
    X(ZEICHEN3, "ZEICHEN3", Text, Std)                                                                                 \
    X(ZEICHEN4, "ZEICHEN4", Text, Std)                                                                                 \
    X(ZAHL1, "ZAHL1", Text, Std)                                                                                       \
    X(ZAHL2, "ZAHL2", Text, Std)                                                                                       \
    X(ZAHL3, "ZAHL3", Text, Std)                                                                                       \
    X(ZAHL4, "ZAHL4", Text, Std)                                                                                       \
    X(DATUM1, "DATUM1", Text, Std)                                                                                     \
    X(DATUM2, "DATUM2", Text, Std)                                                                                     \
    X(DATUM3, "DATUM3", Text, Std)                                                                                     \
    X(DATUM4, "DATUM4", Text, Std)                                                                                     \
    X(BEITR_ART, "BEITR_ART", Double, Std, pattern::WholeNumber)                                                       \
    X(JB, "JB", Double, Std, pattern::NullIsError)                                                                     \
    X(JB2, "JB2", Double, Std, pattern::NullIsError)                                                                   \
    X(JB3, "JB3", Double, Std, pattern::NullIsError)                                                                   \
    X(JB4, "JB4", Double, Std, pattern::NullIsError)                                                                   \
    X(JB5, "JB5", Double, Std, pattern::NullIsError)                                                                   \
    X(ANZ_PERS1, "ANZ_PERS1", Double, Std)                                                                             \
    X(ANZ_PERS2, "ANZ_PERS2", Double, Std)                                                                             \
    X(ANZ_PERS3, "ANZ_PERS3", Double, Std)                                                                             \
    X(ANZ_PERS4, "ANZ_PERS4", Double, Std)                                                                             \
    X(ANZ_PERS5, "ANZ_PERS5", Double, Std)                                                                             \
    X(MEE, "ME", Text, OwnLet)                                                                                         \
    X(BIS_ALTER, "BIS_ALTER", Double, Std)                                                                             \
    X(BERECH_ART, "BERECH_ART", Text, Std)                                                                             \
    X(ZW, "ZW", Double, Std, pattern::WholeNumber)                                                                     \
    X(KONTONUMMER, "KONTONUMMER", Text, Own)                                                                           \
    X(BLZ, "BLZ", Text, Std)                                                                                           \
    X(INSTITUT, "INSTITUT", Text, Std)                                                                                 \
    X(KONTOINHABER1, "KONTOINHABER1", Text, Std)                                                                       \
    X(KONTOINHABER2, "KONTOINHABER2", Text, Std)                                                                       \
    X(ABTEILUNG_NR, "ABTEILUNG_NR", Int32, Std, pattern::NullGivesValue | pattern::WholeNumber, -1)                    \
    X(LAENDERUNG, "LAENDERUNG", Date, Std)                                                                             \
    X(LUSER, "LUSER", Text, Std)

class clsSTAMM1Item : public pattern::ItemBase
{
public:
    enum Column { CLSSTAMM1_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSSTAMM1_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsSTAMM1Item();

    CLSSTAMM1_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The unit's property is MEE while its column is ME; Changed names the property.
    void setMEE(const QString &value);
    // The account number without "-", "_" and blanks; the tidied number is kept as the stored value, so that
    // everything reading it (dialogs, copies, the save) sees and writes it so.
    QString KONTONUMMER() const;

    // Names of the numbers the key holds, looked up once per number.
    QString Abteilung() const; // "_ nicht zugewiesen" when the department does not exist
    QString Zahlweise() const; // "" when the catalogue entry does not exist
    QString BEITRAGSART() const;
    QString Berechnungsart() const;
    // What a dues key's calculation kind fixes: kinds 2 (per unit), 3 (per meter unit) and 5 (work duty) are
    // charged yearly, and the work-duty kind carries no amount, age limit or unit.
    void applyCalculationKind();
    // A department with members or a dues key given to members; department 0 (the main club) always.
    bool KZinUSE() const;
    // Why the department cannot be deleted as the club stands now (the main club, a membership in it, a dues key
    // that names it, each with the road that clears it), or the dues key (given to members); empty when it can.
    QString DeleteRefusal() const;
    // The smallest number from 1 on that no entry of this one's kind (department or dues key) holds: what a new
    // entry is offered. Nothing is reserved; the save refuses a number taken meanwhile. 0 when it cannot be read.
    qint32 firstFreeNumber() const;

    // With ABT_ADINR 0 written as NULL: "no head" is no address.

protected:
    const QVariant &getterValue(int column, QVariant &computed) const override;
    void validateRules(ValCollection &messages) const override;
    bool beforeWrite(bool inserting) override;
    const QVariant &valueForWrite(int column, QVariant &computed) const override;
    void afterWrite(bool inserting) override;
    QString uniqueMessage(int column) const override;
    void XX_Delete(pattern::HistoryWriter *HisObject) override;

private:
    struct CachedName
    {
        bool valid = false;
        QString key;
        QString name;
    };
    QString lookUpName(CachedName &cache, const QString &table, const QString &art, const QVariant &nr) const;
    bool duplicateNumber() const;
    void issueNumber(const QString &routine);
    void renumberReferences(double oldNr, double newNr);
    // The refusal of a department's delete while dues keys name it, with the keys; empty when none does.
    QString departmentKeysNotice() const;

    mutable CachedName m_abteilung;
    mutable CachedName m_zahlweise;
    mutable CachedName m_beitragsart;
    mutable CachedName m_berechnungsart;
};
