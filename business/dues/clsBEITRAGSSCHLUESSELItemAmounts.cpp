// What a dues key assignment yields: its catalogue row, value text and amounts, its member, open bookings and
// successor key.

#include "tavoro/dues/clsBEITRAGSSCHLUESSELItem.h"

#include "CatalogueName.h"

#include "dblayer/clsDbLayer.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/dues/clsBEITRAGSSCHLUESSEL.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/dues/clsBSFORTSCHREIBUNG.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/members/clsADRESSEN.h"

namespace {
const QString euro = QStringLiteral(" €");
} // namespace

std::shared_ptr<clsSTAMM1Item> clsBEITRAGSSCHLUESSELItem::BeitragsschluesselStamm()
{
    // Also an empty answer is kept until the key number changes.
    if (!m_stamm1) {
        m_stamm1 = std::make_shared<clsSTAMM1>();
        m_stamm1->setParent(this);
        m_stamm1->OpenCollection(QStringLiteral("Select * from STAMM1 where ART='B' AND NR=?"), QVariantList{NR_BS()});
    }
    return m_stamm1->CountAll() > 0 ? m_stamm1->Item(1) : nullptr;
}

QString clsBEITRAGSSCHLUESSELItem::BeitragsschluesselText()
{
    return dues::catalogueName(context(), m_bsText, "B", NR_BS(), tableLayout().itemClass,
                               QStringLiteral("BeitragsschluesselText (Get)"));
}

qint16 clsBEITRAGSSCHLUESSELItem::familySize(const QString &routine) const
{
    // The assignment's list, its membership, the membership's list and that list's owner, the member's address.
    const pattern::ItemBase *membership = owner();
    const pattern::CollectionBase *memberships = membership ? membership->ParentCollection() : nullptr;
    auto *address = memberships ? qobject_cast<clsADRESSENItem *>(memberships->Parent()) : nullptr;
    if (!address) {
        reportError(QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"), routine);
        return -1;
    }
    return qint16(address->Familienmitglieder()->CountAll() + 1);
}

double clsBEITRAGSSCHLUESSELItem::tierAmount(const clsSTAMM1Item &stamm, qint16 persons, bool highestInUse) const
{
    const double sizes[] = {stamm.ANZ_PERS1(), stamm.ANZ_PERS2(), stamm.ANZ_PERS3(), stamm.ANZ_PERS4(),
                            stamm.ANZ_PERS5()};
    const double amounts[] = {stamm.JB(), stamm.JB2(), stamm.JB3(), stamm.JB4(), stamm.JB5()};
    for (int tier = 0; tier < 5; ++tier) {
        if (sizes[tier] == persons)
            return amounts[tier];
    }
    // The value text names the last tier for any other family size; the amount takes the highest tier in use.
    if (!highestInUse)
        return amounts[4];
    for (int tier = 4; tier >= 0; --tier) {
        if (sizes[tier] > 0)
            return amounts[tier];
    }
    return 0;
}

QString clsBEITRAGSSCHLUESSELItem::Wert()
{
    const std::shared_ptr<clsSTAMM1Item> stamm = BeitragsschluesselStamm();
    if (!stamm)
        return QString();
    const QString art = stamm->BERECH_ART();
    if (art == QLatin1String("1"))
        return QStringLiteral("P: ") + conv::Format(stamm->JB(), QStringLiteral("#0.00")) + euro;
    if (art == QLatin1String("2"))
        return QStringLiteral("W: ") + conv::Format(ZAHL2(), QStringLiteral("0.00")) + QLatin1Char(' ') + stamm->MEE();
    if (art == QLatin1String("3"))
        return QStringLiteral("Z: ") + conv::Format(ZAHL3(), QStringLiteral("0.00")) + QLatin1Char(' ') + stamm->MEE();
    if (art == QLatin1String("4")) {
        const qint16 persons = familySize(QStringLiteral("Wert (Get)"));
        if (persons < 0)
            return QString();
        return QStringLiteral("F: ") + QString::number(persons) + QStringLiteral(". Pers. = ") +
               conv::Format(tierAmount(*stamm, persons, false), QStringLiteral("#0.00")) + euro;
    }
    return QString();
}

money::Amount clsBEITRAGSSCHLUESSELItem::BSBetrag()
{
    const std::shared_ptr<clsSTAMM1Item> stamm = BeitragsschluesselStamm();
    if (!stamm)
        return {};
    const QString art = stamm->BERECH_ART();
    // A quantity or a consumption charged at the catalogue's price comes to what the run books, to the cent.
    const money::Amount price = money::Amount::fromDouble(stamm->JB());
    if (art == QLatin1String("1"))
        return price;
    if (art == QLatin1String("2"))
        return price.times(ZAHL2());
    if (art == QLatin1String("3")) {
        const double consumed = ZAHL3() - ZAHL2();
        return consumed > 0 ? price.times(consumed) : money::Amount();
    }
    if (art == QLatin1String("4")) {
        const qint16 persons = familySize(QStringLiteral("BSBetrag (Get)"));
        return persons < 0 ? money::Amount() : money::Amount::fromDouble(tierAmount(*stamm, persons, true));
    }
    return {};
}

money::Amount clsBEITRAGSSCHLUESSELItem::BSBetragJaehrlich()
{
    const std::shared_ptr<clsSTAMM1Item> stamm = BeitragsschluesselStamm();
    if (!stamm)
        return {};
    money::Amount amount;
    const double interval = stamm->ZW();
    if (interval == 1 || interval == 2 || interval == 3 || interval == 4) {
        amount = BSBetrag();
    } else if (interval == 5) {
        // A one-off key counts in the year it is charged, or while it has not been charged.
        if (conv::isZeroDate(DATUM3()) || DATUM3().date().year() == platform::today().year())
            amount = BSBetrag();
    }
    // On the day the key is levied until it no longer counts.
    if (!conv::isZeroDate(DATUM2()) && DATUM2() < platform::now())
        return {};
    return amount;
}

std::shared_ptr<clsADRESSENItem> clsBEITRAGSSCHLUESSELItem::Person()
{
    if (!m_person) {
        m_person = std::make_shared<clsADRESSEN>();
        m_person->setParent(this);
        m_person->OpenCollection(QStringLiteral("Select * from Adressen where ADR_INR=?"), QVariantList{ADR_INR()});
    }
    // Handed out complete: the printouts read the whole address.
    return m_person->CountAll() > 0 ? m_person->Item(1) : nullptr;
}

std::shared_ptr<clsBJOURNAL> clsBEITRAGSSCHLUESSELItem::OffeneBuchungen(qint32 ADR_INR, bool KZUmbuchung)
{
    if (m_offeneBuchungen)
        return m_offeneBuchungen;
    const qint32 member = ADR_INR != 0 ? ADR_INR : this->ADR_INR();
    m_offeneBuchungen = std::make_shared<clsBJOURNAL>();
    m_offeneBuchungen->setParent(this);
    const QString routine = QStringLiteral("OffeneBuchungen (Get)");
    const std::shared_ptr<clsADRESSENItem> person = Person();
    if (!person) {
        reportError(QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"), routine);
        return nullptr;
    }
    // Dues are booked on the payer's account, each booking with the member's number.
    double account = member;
    if (!person->KZZAHLER() && !KZUmbuchung) {
        const clsADRESSENItem *payer = person->Zahler();
        if (!payer) {
            reportError(QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"), routine);
            return nullptr;
        }
        account = payer->ADR_INR();
    }
    m_offeneBuchungen->OpenCollection(
        QStringLiteral("Select * from BJOURNAL WHERE bjoKZVerarbeitet=FALSE AND ADR_INR = ? AND BS_NR = ? AND "
                       "(ID_RECHNUNGENPOS = 0 OR ID_RECHNUNGENPOS IS NULL) AND (ID_LASTSCHRIFTENPOS = 0 OR "
                       "ID_LASTSCHRIFTENPOS IS NULL) AND MITGL_NR=? ORDER BY MITGL_NR, ID ASC"),
        QVariantList{account, NR_BS(), person->MITGL_NR()});
    return m_offeneBuchungen;
}

bool clsBEITRAGSSCHLUESSELItem::ErlaubeKuerzung1Beitrag()
{
    const std::shared_ptr<clsADRESSENItem> person = Person();
    if (!person)
        return true;
    clsDbLayer *layer = context().DBLayer();
    const DBRecordsetPtr rows =
        layer ? layer->OpenRecordset(QStringLiteral("Select COUNT(ID) AS ANZ from BJOURNAL WHERE ADR_INR=? AND "
                                                    "BS_NR =? AND MITGL_NR =? AND ID_SOLLSTELLUNG > 0"),
                                     {ADR_INR(), NR_BS(), person->MITGL_NR()}, tableLayout().itemClass,
                                     QStringLiteral("ErlaubeKuerzung1Beitrag (Get)"))
              : nullptr;
    // A count that cannot be read allows no reduction.
    return rows && rows->RecordCount() > 0 && rows->Value(0).toLongLong() == 0;
}

std::shared_ptr<clsBEITRAGSSCHLUESSELItem> clsBEITRAGSSCHLUESSELItem::BSFortschreibung(clsBSFORTSCHREIBUNG *Regeln,
                                                                                       bool Test)
{
    if (m_nachfolger)
        return m_nachfolger;
    clsBEITRAGSSCHLUESSEL *list = Parent();
    if (!Regeln || !list) {
        reportError(QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"),
                    QStringLiteral("BSFortschreibung (Get)"));
        return nullptr;
    }
    for (const pattern::ItemPtr &entry : Regeln->items()) {
        const auto *rule = static_cast<const clsBSFORTSCHREIBUNGItem *>(entry.get());
        // A rule from a key to itself would delete the assignment and then refuse its successor as a duplicate,
        // so that the member lost the key.
        if (rule->BSNR_VON() != NR_BS() || rule->BSNR_BIS() == NR_BS())
            continue;
        setStatus(pattern::StatusDeleted);
        const std::shared_ptr<clsBEITRAGSSCHLUESSELItem> successor = list->Add(pattern::StatusNew, 0, 0);
        if (!successor)
            continue;
        successor->setNR_BS(rule->BSNR_BIS());
        m_nachfolger = successor;
        if (!Test) {
            Apply(nullptr);
            // A successor the member holds already fails its check and is not saved; the old assignment goes all the
            // same.
            if (successor->Validate()->isEmpty())
                successor->Apply(nullptr);
        }
    }
    return m_nachfolger;
}
