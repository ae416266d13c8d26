/*
 * Represents an invoice with its positions, dunning notices and payments, and works out what is
 * still open. The three child lists are held by the invoice; the sums run over them, and
 * childDeclarations hands the same lists over for saving and deleting. Before a write, beforeWrite
 * either settles the address a new invoice belongs to, which valueForWrite then supplies, or marks
 * an existing invoice as paid when nothing is open.
 */
#include "tavoro/collection/clsRECHNUNGENItem.h"

#include "members/MemberChildRows.h"
#include "tavoro/collection/clsRECHNUNGEN_MAHNUNGEN.h"
#include "tavoro/collection/clsRECHNUNGEN_POS.h"
#include "tavoro/collection/clsRECHNUNGEN_ZAHLUNGEN.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/masterdata/clsSTAMM1Item.h"
#include "tavoro/members/clsADRESSEN.h"

namespace {

// The amounts of the children, each rounded to the cent, added up.
template <class Child, class AmountOf> money::Amount sumOf(const pattern::CollectionBase &held, AmountOf amountOf)
{
    // Rounding comes before adding: two amounts of 10.004 give 20.00, not 20.01.
    money::Amount sum;
    for (const pattern::ItemPtr &item : held.items())
        sum += money::Amount::fromDouble(amountOf(static_cast<const Child &>(*item)));
    return sum;
}

} // namespace

PATTERN_TABLE_LAYOUT(clsRECHNUNGENItem, "RECHNUNGEN", "clsRECHNUNGEN", CLSRECHNUNGEN_COLUMNS,
                     [](pattern::TableLayout &s) {
                         members::belongToAddress(s);
                         // An unchanged invoice still saves its new, changed and deleted children.
                         s.applyChildsWhenUnchanged = true;
                         // The invoice, its positions with the journal marks, its notices and payments are written
                         // together or not at all.
                         s.ownTransaction = true;
                     });

clsRECHNUNGENItem::clsRECHNUNGENItem() : ItemBase(tableLayout()) {}

clsRECHNUNGENItem::~clsRECHNUNGENItem() = default;

// The list is kept in m_positionen, which childDeclarations also names, so changes made through it
// are saved with the invoice.
std::shared_ptr<clsRECHNUNGEN_POS> clsRECHNUNGENItem::Positionen()
{
    return pattern::childrenOf(m_positionen, this, QStringLiteral("SELECT * FROM RECHNUNGEN_POS WHERE ID_RECHNUNG=?"));
}

std::shared_ptr<clsRECHNUNGEN_MAHNUNGEN> clsRECHNUNGENItem::Mahnungen()
{
    return pattern::childrenOf(m_mahnungen, this,
                               QStringLiteral("SELECT * FROM RECHNUNGEN_MAHNUNGEN WHERE ID_RECHNUNG=?"));
}

std::shared_ptr<clsRECHNUNGEN_ZAHLUNGEN> clsRECHNUNGENItem::ZAHLUNGSEINGAENGE()
{
    return pattern::childrenOf(m_zahlungen, this,
                               QStringLiteral("SELECT * FROM RECHNUNGEN_ZAHLUNGEN WHERE ID_RECHNUNG=?"));
}

money::Amount clsRECHNUNGENItem::Summe()
{
    return sumOf<clsRECHNUNGEN_POSItem>(*Positionen(), [](const clsRECHNUNGEN_POSItem &p) { return p.BETRAG(); });
}

money::Amount clsRECHNUNGENItem::SummeZahlungseingang()
{
    return sumOf<clsRECHNUNGEN_ZAHLUNGENItem>(*ZAHLUNGSEINGAENGE(),
                                              [](const clsRECHNUNGEN_ZAHLUNGENItem &z) { return z.BETRAG(); });
}

money::Amount clsRECHNUNGENItem::SummeMahnungen()
{
    return sumOf<clsRECHNUNGEN_MAHNUNGENItem>(*Mahnungen(),
                                              [](const clsRECHNUNGEN_MAHNUNGENItem &m) { return m.MAHNBETRAG(); });
}

// Dunning charges raise the open amount: positions of 100.00, payments of 60.00 and notices of
// 5.00 leave 45.00. An overpaid invoice gives a negative amount.
money::Amount clsRECHNUNGENItem::SummeOffen()
{
    return Summe() - SummeZahlungseingang() + SummeMahnungen();
}

// The address is read once and its list stays held; null means that no address has the key.
std::shared_ptr<clsADRESSENItem> clsRECHNUNGENItem::Person()
{
    if (!m_person) {
        m_person = std::make_shared<clsADRESSEN>();
        m_person->setParent(this);
        m_person->OpenCollection(QStringLiteral("SELECT ADRESSEN.* FROM ADRESSEN WHERE ADR_INR = ?"),
                                 QVariantList{ADR_INR()}, true, false);
    }
    return m_person->CountAll() > 0 ? m_person->Item(1) : nullptr;
}

QString clsRECHNUNGENItem::goneMessage() const
{
    return QStringLiteral("Die Rechnung wurde mittlerweile von einem anderen Benutzer gelöscht.");
}

QString clsRECHNUNGENItem::goneHereMessage() const
{
    return QStringLiteral("Die Rechnung wurde mittlerweile gelöscht.");
}

qint16 clsRECHNUNGENItem::AbteilungsCount()
{
    return Positionen()->AbteilungsCount();
}

// A negative number stands for every department, so the answer is true even for an invoice without
// positions. Otherwise one matching position is enough, and a position without a contribution key
// is passed over.
bool clsRECHNUNGENItem::HasABT(qint32 Abt_NR)
{
    if (Abt_NR < 0)
        return true;
    for (const pattern::ItemPtr &item : Positionen()->items()) {
        const auto key = static_cast<clsRECHNUNGEN_POSItem &>(*item).Beitragsschluessel();
        if (key && key->ABTEILUNG_NR() == Abt_NR)
            return true;
    }
    return false;
}

bool clsRECHNUNGENItem::beforeWrite(bool inserting)
{
    // Cleared at each write, so that an update does not write the address settled for an earlier
    // insert.
    m_payer.reset();
    if (inserting) {
        // Without a valid owner the insert is refused, as the invoice would belong to no address.
        const QVariant payer = members::ownerValue(*this, QStringLiteral("ADR_INR"), QStringLiteral("XX_Insert"));
        if (!payer.isValid())
            return false;
        m_payer = payer.toInt();
        return true;
    }
    // An invoice whose open amount has come to 0 or below is paid; nothing here sets it unpaid again.
    if (!KZBEZAHLT() && SummeOffen().sign() <= 0)
        setKZBEZAHLT(true);
    return true;
}

// Replaces the address key only in what is written; the item's own column is not changed here. It
// relies on beforeWrite having run first, and computed keeps the value alive for the returned
// reference.
const QVariant &clsRECHNUNGENItem::valueForWrite(int column, QVariant &computed) const
{
    if (column == Col_ADR_INR && m_payer)
        return computed = *m_payer;
    return ItemBase::valueForWrite(column, computed);
}

std::vector<pattern::ChildDeclaration> clsRECHNUNGENItem::childDeclarations() const
{
    // Every child row goes with the invoice, also of children never read; the journal bookings they point to stay.
    auto *self = const_cast<clsRECHNUNGENItem *>(this);
    constexpr unsigned roles = pattern::ChildSaved | pattern::ChildDeleted;
    // The lists are passed with functions that fetch them, so a list not yet read can still be
    // obtained when it is needed. These getters fill members, which is why the const is cast away
    // above. A new kind of child has to be added here to be saved and deleted with the invoice.
    return {pattern::declareChild(m_positionen, roles, std::function([self] { return self->Positionen(); })),
            pattern::declareChild(m_mahnungen, roles, std::function([self] { return self->Mahnungen(); })),
            pattern::declareChild(m_zahlungen, roles, std::function([self] { return self->ZAHLUNGSEINGAENGE(); }))};
}
