#pragma once
// One dues key assignment (table BEITRAGSSCHLUESSEL): a member pays a dues key of the catalogue in one of his
// department memberships, from when to when, how far it has been charged, and the quantities or meter readings
// some keys are computed from. The list's owner (normally the department membership) gives the member and the
// department; what the key yields (value text, yearly amount, open bookings, successor key) is computed from the
// catalogue row.

#include "pattern/ItemBase.h"
#include "platform/Amount.h"
#include "tavoro/members/MemberRowColumns.h"

#include <memory>

class clsADRESSEN;
class clsADRESSENItem;
class clsBEITRAGSSCHLUESSEL;
class clsBJOURNAL;
class clsBSFORTSCHREIBUNG;
class clsSTAMM1;
class clsSTAMM1Item;
class clsZAEHLERSTAENDE;

// In the order of the insert; the export leaves out the three columns the runs keep for their undo.
#define CLSBEITRAGSSCHLUESSEL_COLUMNS(X)                                                                               \
    X(ID, "ID", Int32, Std, pattern::NotAudited)                                                                       \
    X(ART, "ART", Text, Own, pattern::NotUpdated | pattern::NotCopied | pattern::NotAudited)                           \
    X(ADR_INR, "ADR_INR", Int32, Own, pattern::NotAudited)                                                             \
    X(NR_ABTEILUNG, "NR_ABTEILUNG", Int32, Std, pattern::WholeNumber)                                                  \
    X(NR_BS, "NR_BS", Int32, Std, pattern::WholeNumber)                                                                \
    TAVORO_MEMBER_ROW_COLUMNS(X)                                                                                       \
    X(DATUM3_ALT, "DATUM3_ALT", Date, Std, pattern::NotInFile | pattern::NotAudited)                                   \
    X(BEZAHLT_BIS, "BEZAHLT_BIS", Date, Std, pattern::NotInFile | pattern::NotAudited)                                 \
    X(BEZAHLT_BIS_ALT, "BEZAHLT_BIS_ALT", Date, Std, pattern::NotInFile | pattern::NotAudited)                         \
    X(LUSER, "LUSER", Text, Std, pattern::NotAudited)

class clsBEITRAGSSCHLUESSELItem : public pattern::ItemBase
{
public:
    enum Column { CLSBEITRAGSSCHLUESSEL_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSBEITRAGSSCHLUESSEL_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsBEITRAGSSCHLUESSELItem();
    ~clsBEITRAGSSCHLUESSELItem() override;

    CLSBEITRAGSSCHLUESSEL_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    clsBEITRAGSSCHLUESSEL *Parent() const;

    // Every row is of the catalogue's kind of dues keys; the kind is no property of the item.
    QString ART() const { return QStringLiteral("B"); }
    // The owner's member key, whatever was set (that only tells whether it changed); 0 without an owner.
    qint32 ADR_INR() const;

    // Setting the dues key number drops the kept catalogue row.
    void let(int column, const QVariant &value) override;

    // --- What the key yields (clsBEITRAGSSCHLUESSELItemAmounts.cpp) ---

    // The key's catalogue row, read once; nullptr when the number has none.
    std::shared_ptr<clsSTAMM1Item> BeitragsschluesselStamm();
    // The key's catalogue name, read until one is found; the Let replaces it (the detail dialog empties it after a
    // new key was chosen).
    QString BeitragsschluesselText();
    void setBeitragsschluesselText(const QString &value) { m_bsText = value; }
    // The value the member form shows ("P: 120,00 €", "W: 3,00 m³", ...), and the amount for a whole year by the
    // catalogue's calculation type (a quantity or consumption times the price, rounded to the cent).
    QString Wert();
    money::Amount BSBetrag();
    // The amount that counts for the current year: none for a one-off key charged in an earlier year, none once
    // the levied-until date has come.
    money::Amount BSBetragJaehrlich();
    // The member as a complete address item, read once; nullptr for a former member or none.
    std::shared_ptr<clsADRESSENItem> Person();
    std::shared_ptr<clsZAEHLERSTAENDE> Zaehlerstaende();
    // The unprocessed bookings of this key for the member that are on no invoice and no direct debit, on the
    // payer's account (on the member's own with KZUmbuchung or when he pays himself); the arguments count only
    // at the first call. nullptr when the member cannot be read.
    std::shared_ptr<clsBJOURNAL> OffeneBuchungen(qint32 ADR_INR = 0, bool KZUmbuchung = false);
    // Whether no debit-position run has booked this key for the member yet.
    bool ErlaubeKuerzung1Beitrag();
    // Replaces the assignment by its successor key after the progression rules: marks it deleted, adds the
    // successor to the list and, unless Test, saves both. The successor found is kept and handed out again; a
    // rule from a key to itself is passed over. Regeln are the club's rules (the business root's).
    std::shared_ptr<clsBEITRAGSSCHLUESSELItem> BSFortschreibung(clsBSFORTSCHREIBUNG *Regeln, bool Test = false);

protected:
    const QVariant &getterValue(int column, QVariant &computed) const override;
    void validateRules(ValCollection &messages) const override;
    bool beforeWrite(bool inserting) override;
    const QVariant &valueForWrite(int column, QVariant &computed) const override;
    void afterWrite(bool inserting) override;
    void XX_Delete(pattern::HistoryWriter *HisObject) override;
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;
    qint32 historyAdrInr() const override { return ADR_INR(); }

private:
    const pattern::ItemBase *owner() const;
    QVariant ownerValue(const QString &property, const QString &routine) const;
    // The member's family size (the other family members and himself), through the owners up to his address;
    // reported under routine and -1 when the owners do not lead to an address.
    qint16 familySize(const QString &routine) const;
    double tierAmount(const clsSTAMM1Item &stamm, qint16 persons, bool highestInUse) const;

    bool m_inserting = false;
    std::shared_ptr<clsSTAMM1> m_stamm1;
    QString m_bsText;
    std::shared_ptr<clsBEITRAGSSCHLUESSELItem> m_nachfolger;
    std::shared_ptr<clsADRESSEN> m_person;
    std::shared_ptr<clsZAEHLERSTAENDE> m_zaehlerstaende;
    std::shared_ptr<clsBJOURNAL> m_offeneBuchungen;
};
