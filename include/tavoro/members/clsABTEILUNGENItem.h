#pragma once
// One department membership of a member (table ABTEILUNGEN): entry and exit, notice, dormancy, active or passive
// and the work duty owed in that department. Department 0 is the main club. The member is the address that owns
// the collection; the row always carries that address's key. The membership owns the member's dues keys of the
// department, saved and deleted with it.

#include "pattern/ItemBase.h"
#include "tavoro/members/MemberRowColumns.h"

#include <memory>

class clsARBEITSDIENST;
class clsBEITRAGSSCHLUESSEL;
class clsSTAMM1;

#define CLSABTEILUNGEN_COLUMNS(X)                                                                                      \
    X(ID, "ID", Int32, Std, pattern::NotCopied | pattern::NotAudited)                                                  \
    X(ART, "ART", Text, Own, pattern::NotAudited)                                                                      \
    X(ADR_INR, "ADR_INR", Int32, Own, pattern::NotAudited)                                                             \
    X(NR_ABTEILUNG, "NR_ABTEILUNG", Int32, Std, pattern::WholeNumber)                                                  \
    TAVORO_MEMBER_ROW_COLUMNS(X)                                                                                       \
    X(LUSER, "LUSER", Text, Std, pattern::NotAudited)

class clsABTEILUNGENItem : public pattern::ItemBase
{
public:
    enum Column { CLSABTEILUNGEN_COLUMNS(PATTERN_COLUMN_ENUM) ColumnCount };
    struct Prop
    {
        CLSABTEILUNGEN_COLUMNS(PATTERN_COLUMN_PROPERTY)
    };
    static const pattern::TableLayout &tableLayout();

    clsABTEILUNGENItem();
    ~clsABTEILUNGENItem() override;

    CLSABTEILUNGEN_COLUMNS(PATTERN_COLUMN_ACCESSORS)

    // The kind holds no value: it reads empty, and setting it only marks an unchanged item changed.
    QString ART() const { return QString(); }
    // The owning address's key, whatever the row stored.
    qint32 ADR_INR() const;

    // Setting the hours due also tells the owning address whether it owes work duty ("J") or not ("N").
    void let(int column, const QVariant &value) override;

    // The department's name, read on every call; empty text when the department does not exist.
    QString Abteilung() const;
    // The department's catalogue row and the membership's work duty entries, read on first use and kept.
    std::shared_ptr<clsSTAMM1> STAMM1Abteilung();
    std::shared_ptr<clsARBEITSDIENST> ARBEITSDIENST();
    // The member's dues keys of the department with numbers NrVon to NrBis (either negative: only the other one;
    // both negative: all), read on first use; later calls return the same collection whatever range they ask
    // for. A membership of an address not saved yet gets an empty one, so that keys added to it are saved with it.
    std::shared_ptr<clsBEITRAGSSCHLUESSEL> Beitragsschluessel(qint32 NrVon = -1, qint32 NrBis = -1);
    // The numbers of the dues keys, joined by ", ".
    QString BSListe();

    // Charges the work duty not done, (ARBD_SOLL - ARBD_IST) x ARBD_GELDWERT, to the member account on the
    // department's work duty dues key, deletes the work duty entries and sets the hours back to 0.
    void BelasteArbeitsdienst();

protected:
    const QVariant &getterValue(int column, QVariant &computed) const override;
    void validateRules(ValCollection &messages) const override;
    bool beforeWrite(bool inserting) override;
    const QVariant &valueForWrite(int column, QVariant &computed) const override;
    void afterWrite(bool inserting) override;
    void XX_Delete(pattern::HistoryWriter *HisObject) override;
    qint32 historyAdrInr() const override { return ADR_INR(); }
    std::vector<pattern::ChildDeclaration> childDeclarations() const override;

private:
    qint32 workDutyKey();
    qint32 assignKey(qint32 number);
    void resetWorkDuty();

    bool m_inserting = false;
    std::shared_ptr<clsSTAMM1> m_stamm1;
    std::shared_ptr<clsARBEITSDIENST> m_arbeitsdienst;
    std::shared_ptr<clsBEITRAGSSCHLUESSEL> m_beitragsschluessel;
};
