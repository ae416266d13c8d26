#pragma once
// A list of addresses. Former members are left out unless asked for; a list load keeps each address's ID and makes
// its item, with the columns that lists show, when it is first handed out; Item completes it with its whole row. So
// the club's address list of many thousand rows opens quickly and a screen pays only for the addresses it shows.

#include "pattern/CollectionBase.h"
#include "tavoro/members/clsADRESSENItem.h"

class clsADRESSEN : public pattern::Collection<clsADRESSENItem>
{
public:
    // A new item (Loaded when Status is 1), with the current user's default values when MitVorbelegung is true;
    // that needs the root as Parent. Keyed by the decimal text of ID when ID is 1 or more.
    std::shared_ptr<clsADRESSENItem> Add(qint16 Status, qint32 ID = 0, bool MitVorbelegung = false);

    // With ID 1 or more that row alone (the statement is not kept, no filter is added); else SQL, else the
    // statement kept from the last load, else the whole table, kept and then filtered for former members. With
    // LoadForItem the row is read completely into that item; else every row becomes a list item, made on demand,
    // that holds the list columns only. AddTo is kept for the callers' sake: a load always adds to the items held.
    void OpenCollection(const QString &SQL = QString(), qint32 ID = 0, clsADRESSENItem *LoadForItem = nullptr,
                        bool WithColKey = true, bool KZEhemalige = false, bool AddTo = false);
    // The same with values bound to "?" placeholders in SQL; Refresh binds them again.
    void OpenCollection(const QString &SQL, const QVariantList &values, bool WithColKey = true,
                        bool KZEhemalige = false);
    // The same, each row read whole at once: for a few addresses that are all handed out, which then cost one
    // statement instead of one each more for completing them.
    void OpenComplete(const QString &SQL, const QVariantList &values);
    // Empties the list and loads SQL, or the kept statement, as a keyed list without former members.
    void Refresh(const QString &SQL = QString()) override;

    // Item completes a list item with its whole row before it hands it out; Item2 hands it out as it is.
    pattern::ItemPtr ItemAt(const QVariant &Index) override;
    std::shared_ptr<clsADRESSENItem> Item2(const QVariant &Index) { return typed(CollectionBase::ItemAt(Index)); }
    std::shared_ptr<clsADRESSENItem> GetPersonByID(const QString &Value) { return Item(Value); }

    // Reloads with the addresses whose surname, first name, street or town is like SearchFor (numeric: whose
    // surname is like it or whose member number it is); the caller supplies the wildcards. SQL replaces the search.
    void Search(const QString &SearchFor, const QString &SQL = QString());

    // Reloads the current statement with its ORDER BY part (when it has one) replaced by "ORDER BY" Column;
    // its bound values are bound again, so a sorted search keeps its condition.
    void RefreshOrderedBy(const QString &Column);

    void ClearChilds();
    void DoAutoColIndex() { RefreshColIndex(); }

    // The first position whose Property1, else Property2, else Property3 matches Value; 0 when none. Every item
    // visited is handed out through Item, so a property outside the list columns is compared completed.
    // Matching: with BinaryCompare the text equals Value exactly; else by SearchAlignment: 1 contains, 2 begins
    // with (both without regard to case), 3 ends with (case counts); any other alignment matches nothing. Once a
    // second property is asked, the mode turns exact for a numeric Value and to the alignment otherwise, and
    // stays so for the rest of the search, the first property of later items included: a member number typed
    // into a search field finds that number, not every number containing its digits.
    qint32 GetPosByValue(const QString &Value, const QString &Property1, const QString &Property2 = QString(),
                         const QString &Property3 = QString(), bool BinaryCompare = false, qint16 SearchAlignment = 1);

    // A new address (Status 1) in Parent with the address data of the item at Index, completed first; numbers,
    // payer, gender, stamps and related rows stay behind. Without Index every item is copied and nothing is
    // returned. WithChilds has no effect.
    pattern::ItemPtr CreateCopy(pattern::CollectionBase *Parent, const QVariant &Index = QVariant(),
                                bool WithChilds = true);
    // The copy that the member record form offers as "Kopie von aktueller Adresse": CreateCopy with the
    // communication entries of the source, which are saved with the new address.
    std::shared_ptr<clsADRESSENItem> CreateCopyStandard(pattern::CollectionBase *Parent, const QVariant &Index);

    // The addresses of the last statement with their main-club exit date, as rows of ADR_INR, ZAHLER, VORNAME,
    // NAME1, STRASSE, LAND, PLZ, ORT, TELEFON_PRIVAT, FAX_GESCHAEFT, EMAIL, KZEHEMALIG, MITGL_NR and AUSTRITT,
    // ordered by surname; empty when there is none or the statement cannot be opened.
    QVector<QVector<QVariant>> ADRGrid();

    // True when an address with that first name and surname (and birth date, when given) exists, former members
    // and the address being edited included.
    bool Doppelpruefung(const QString &VORNAME, const QString &Nachname, const QString &Geburtsdatum = QString());

    // The current memberships of a department (no exit date or one in the future), only active or passive ones
    // when KZ is "A" or "P", only of the addresses ADR_INR (keys joined by ",") when given. Null after a failure.
    QVariant AnzahlMitgliederInAbteilung(qint16 AbtNummer, const QString &KZ = QString(),
                                         const QString &ADR_INR = QString());

    // The statement with the condition on former members worked in, as every load by statement applies it.
    static QString withFormerMembersCondition(const QString &statement, bool KZEhemalige);

protected:
    pattern::ItemKey keyFor(qint32 ID, const QVariant &key) const override;
    bool loadsColumn(int column) const override;
    bool loadsOnDemand() const override;
    const std::vector<bool> &onDemandColumns() const override;
    std::vector<pattern::ItemBase *> readOnDemand(const std::vector<pattern::ItemBase *> &items) override;

private:
    void loadStatement(const QString &statement, const QVariantList &values, bool withColKey);
    void loadInto(clsADRESSENItem &item, qint32 ID);
    // Empties the list and loads the statement with its values, between the refresh events.
    void reloadWith(const QString &statement, const QVariantList &values);

    bool m_withColKey = true;
    bool m_wholeRows = false;
};
