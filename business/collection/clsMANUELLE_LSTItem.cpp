/*
 * Represents a manually entered direct debit or transfer, from its payment amount to its mark as
 * taken into a bank file. The amounts are worked out from the stored invoice amount and discount,
 * and the member's name and number are queried at each call. The mark is set by markProcessed,
 * which checks the right, the earlier mark, the entry's own rules and its saved state before it
 * writes. That write runs in a unit of work, and a rollback also puts the object back to its
 * former state.
 */
#include "tavoro/collection/clsMANUELLE_LSTItem.h"

#include "dblayer/clsDbLayer.h"
#include "members/MemberChildRows.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "tavoro/collection/clsMANUELLE_LST.h"
#include "tavoro/core/RightCheck.h"
#include "tavoro/masterdata/BankAccountRules.h"
#include "tavoro/members/clsADRESSEN.h"

PATTERN_TABLE_LAYOUT(clsMANUELLE_LSTItem, "MANUELLE_LST", "clsMANUELLE_LST", CLSMANUELLE_LST_COLUMNS,
                     [](pattern::TableLayout &s) {
                         members::belongToAddress(s);
                         // The saved copy is the row as written, so that a refused mark returns to it with its ID.
                         s.setOldValuesAfterInsert = true;
                     });

// ART separates the two kinds in one table: 0 here, 1 for ueberweisungen, which sorts by invoice
// date instead of ID.
QString clsMANUELLE_LST::lastschriften()
{
    return QStringLiteral("SELECT * FROM MANUELLE_LST WHERE ART=0 ORDER BY ID ASC");
}

QString clsMANUELLE_LST::ueberweisungen()
{
    return QStringLiteral("SELECT * FROM MANUELLE_LST WHERE ART=1 ORDER BY RECHNUNGS_DATUM ASC");
}

clsMANUELLE_LSTItem::clsMANUELLE_LSTItem() : ItemBase(tableLayout()) {}

clsMANUELLE_LSTItem::~clsMANUELLE_LSTItem() = default;

money::Amount clsMANUELLE_LSTItem::Skontobetrag() const
{
    return money::Amount::fromDouble(RECHNUNGS_BETRAG()).percent(SKONTO_PROZENT());
}

// Subtracts the discount already worked out, so discount and payment always add up to the invoice
// amount: 200.00 with 2 percent gives 4.00 and 196.00.
money::Amount clsMANUELLE_LSTItem::ZahlBetrag() const
{
    return money::Amount::fromDouble(RECHNUNGS_BETRAG()) - Skontobetrag();
}

// A valid date is not enough: one that converts to 0 or less, such as the Jet zero date
// 30.12.1899, counts as not paid.
bool clsMANUELLE_LSTItem::bezahlt() const
{
    return BEZAHLT_DATUM().isValid() && conv::toJetDate(BEZAHLT_DATUM()) > 0;
}

QString clsMANUELLE_LSTItem::Mitgliedsname() const
{
    clsDbLayer *layer = context().DBLayer();
    const DBRecordsetPtr rows =
        layer ? layer->OpenRecordset(QStringLiteral("SELECT VORNAME, NAME1 FROM ADRESSEN WHERE ADR_INR = ?"),
                                     {ADR_INR()}, tableLayout().itemClass, QStringLiteral("Mitgliedsname (Get)"))
              : nullptr;
    if (!rows || rows->RecordCount() == 0)
        return QString();
    // The surname is the second column of the query, so the result reads like "Muster, Eva".
    return conv::CStr(rows->Value(1)) + QStringLiteral(", ") + conv::CStr(rows->Value(0));
}

QString clsMANUELLE_LSTItem::Mitgliedsnummer() const
{
    clsDbLayer *layer = context().DBLayer();
    const DBRecordsetPtr rows =
        layer ? layer->OpenRecordset(QStringLiteral("SELECT MITGL_NR FROM ADRESSEN WHERE ADR_INR = ?"), {ADR_INR()},
                                     tableLayout().itemClass, QStringLiteral("Mitgliedsnummer (Get)"))
              : nullptr;
    if (!rows || rows->RecordCount() == 0)
        return QString();
    return conv::CStr(rows->Value(0));
}

// The member number takes precedence, and ADRINR is used only when MITGLNR is not positive. Each
// successful entry replaces the list held in m_mitglied, so nothing is reused from an earlier
// call.
std::shared_ptr<clsADRESSENItem> clsMANUELLE_LSTItem::GetMitglied(qint32 MITGLNR, qint32 ADRINR)
{
    if (MITGLNR <= 0 && ADRINR <= 0)
        return nullptr;
    m_mitglied = std::make_shared<clsADRESSEN>();
    m_mitglied->setParent(this);
    if (MITGLNR > 0)
        m_mitglied->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE MITGL_NR = ?"), QVariantList{MITGLNR});
    else
        m_mitglied->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = ?"), QVariantList{ADRINR});
    return m_mitglied->CountAll() > 0 ? m_mitglied->Item(1) : nullptr;
}

// Returns true only when the mark is committed. The refusals before the unit of work leave the
// entry's values as they were.
bool clsMANUELLE_LSTItem::markProcessed(const QDateTime &day)
{
    const QString routine = QStringLiteral("markProcessed");
    if (!tavoro::holdsRight(*this, tavoro::RechtBeitragseinzug,
                            QStringLiteral("Sie besitzen kein Recht, eine Sollstellung oder einen Beitragseinzug "
                                           "durchzuführen."),
                            routine))
        return false;
    // Only what a bank file can carry, and only once.
    if (bezahlt()) {
        reportError(QStringLiteral("Der Eintrag wurde bereits am %1 in eine Bankdatei übernommen.")
                        .arg(BEZAHLT_DATUM().toString(QStringLiteral("dd.MM.yyyy"))),
                    routine);
        return false;
    }
    // Checked ahead of the write because Apply does not report a refusal by the rules; only the
    // first message is shown.
    const ValCollectionPtr refused = Validate();
    if (!refused->isEmpty()) {
        reportError(refused->first().Beschreibung, routine);
        return false;
    }
    if (ID() < 1 || Status() == pattern::StatusNew) {
        reportError(QStringLiteral("Der Eintrag muss zuerst gespeichert werden."), routine);
        return false;
    }
    pattern::UnitOfWork marked(context());
    if (!marked.begun())
        return false;
    // What was shown before, not what is stored: the entry was saved unchanged.
    const SaveState before = saveState();
    // Registered before the setters run, so the rollback below also takes the two new values out
    // of the object. Otherwise bezahlt would report a mark the database does not have.
    marked.onRollback([this, before] { restoreState(before); });
    setBEZAHLT_DATUM(day);
    setBEZAHLT_DURCH(BANKNAME());
    Apply();
    // A save its rules refuse raises no error but writes nothing either.
    if (Status() != pattern::StatusUnchanged) {
        marked.rollback();
        return false;
    }
    // The mark counts only once this succeeds, so its result is the method's result.
    return marked.commit();
}

// The two fields are checked independently, so an entry with both wrong gets two messages, bank
// code first.
void clsMANUELLE_LSTItem::validateRules(ValCollection &messages) const
{
    if (!masterdata::isBankCode(BLZ()))
        messages.append({masterdata::bankCodeMessage(), QStringLiteral("BLZ"), vartFalscheingabe});
    if (!masterdata::isAccountNumber(KONTO_NR()))
        messages.append({masterdata::accountNumberMessage(), QStringLiteral("KONTO_NR"), vartFalscheingabe});
}
