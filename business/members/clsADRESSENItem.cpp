#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/masterdata/BankAccountRules.h"

#include "BookingRange.h"
#include "collection/RunLines.h"
#include "core/ModuleLookup.h"
#include "core/NumberLists.h"
#include "core/RecentRows.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "members/MemberDeletion.h"
#include "pattern/RowMarks.h"
#include "pattern/UnitOfWork.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/dues/clsWAEHRUNGEN.h"
#include "tavoro/dues/OpenAmounts.h"
#include "tavoro/members/clsABTEILUNGEN.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsEHRUNGEN.h"
#include "tavoro/members/clsFUNKTIONEN.h"
#include "tavoro/members/clsHISTORY.h"
#include "tavoro/members/clsKOMMUNIKATION.h"
#include "tavoro/members/clsMERKMALE.h"
#include "tavoro/members/MemberInOtherBooks.h"
#include "tavoro/texts/clsTXORDNER.h"
#include "texts/LettersOfAMember.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <QHash>
#include <QSet>

namespace {
const QString addressItemClass = QStringLiteral("clsADRESSENItem");
const QString table = QStringLiteral("ADRESSEN");
// What the look-up lists of the screens offer for "no value"; it reads and is saved as an empty text.
const QString noneEntry = QStringLiteral("<keine>");

QDateTime zeroDate()
{
    return pattern::initialValue(pattern::ColType::Date).toDateTime();
}

// Basic's & of texts: a NULL joins as an empty text. The columns by their place in the row.
QString joined(const DBRecordset &row, std::initializer_list<int> columns, QLatin1Char separator)
{
    QString text;
    bool first = true;
    for (const int column : columns) {
        if (!first)
            text += separator;
        first = false;
        text += conv::CStr(row.Value(column));
    }
    return text;
}

// A child collection of the address: owned by it and loaded with its rows; an address not saved yet has none.
template <class Children>
std::shared_ptr<Children> childCollection(std::shared_ptr<Children> &held, QObject *owner, qint32 adrInr,
                                          const QString &table)
{
    if (!held) {
        held = std::make_shared<Children>();
        held->setParent(owner);
        // Made outside the call, as in pattern::childrenOf: clang 14 reads a one-number braced list in a call that
        // depends on the template's type as QList's size constructor.
        const QVariantList key{adrInr};
        if (adrInr > 0)
            held->OpenCollection(QStringLiteral("SELECT * FROM %1 WHERE ADR_INR=?").arg(table), key);
    }
    return held;
}

} // namespace

PATTERN_TABLE_LAYOUT(clsADRESSENItem, "ADRESSEN", "clsADRESSEN", CLSADRESSEN_COLUMNS, [](pattern::TableLayout &s) {
    s.timedOpen = true;
    s.history = pattern::HistoryRule::OnUpdate;
    // The row, its child rows and the columns derived from them are saved together or not at all.
    s.ownTransaction = true;
    // An address saved without a change of its own still saves the changes of its child rows.
    s.applyChildsWhenUnchanged = true;
    // The getters that tidy a value (gender, account number) store it; the saved copy stays the row as read,
    // so that the next update writes the tidied value. It also keeps a list load from calling getters.
    s.ownGetters = false;
    s.uniqueMessages = {{Col_MITGL_NR, QStringLiteral("Die Mitgliedsnummer %1 ist bereits vergeben.")}};
    // A member is saved with a payer only while the payer is stored (an address that pays for itself names itself),
    // looked up when the payer is chosen anew; and a payer is deleted only while nobody names him.
    s.belongsTo("ZAHL_ADINR", table, QStringLiteral("ADR_INR"),
                QStringLiteral("Der Beitragszahler, den Sie für dieses Mitglied gewählt haben"))
        .whenNamedAnew()
        .keepsOwner(clsADRESSENItem::paysForOthersNotice());
});

QString clsADRESSENItem::paysForOthersNotice()
{
    return QStringLiteral("Dieses Mitglied kann nicht gelöscht werden, da es als Zahler für andere Mitglieder "
                          "eingetragen ist.");
}

bool clsADRESSENItem::isListColumn(int column)
{
    switch (column) {
    case Col_ID:
    case Col_ZAHL_ADINR:
    case Col_MITGL_NR:
    case Col_ADR_INR:
    case Col_MITGL_INR:
    case Col_KZMITGLIED:
    case Col_KZZAHLER:
    case Col_BLZ:
    case Col_BANKNAME:
    case Col_KTOINH1:
    case Col_KTOINH2:
    case Col_GEBTAG:
    case Col_ARBD_JN:
    case Col_ARBD_SOLL:
    case Col_ARBD_IST:
    case Col_ARBD_DM:
    case Col_KONTO_NR:
    case Col_ZAHLART:
    case Col_OFFEN:
    case Col_VORNAME:
    case Col_NAME1:
        return true;
    default:
        return false;
    }
}

clsADRESSENItem::clsADRESSENItem() : ItemBase(tableLayout()) {}

clsADRESSENItem::~clsADRESSENItem() = default;

clsADRESSENItem::Held &clsADRESSENItem::held() const
{
    if (!m_held)
        m_held = std::make_unique<Held>();
    return *m_held;
}

clsADRESSEN *clsADRESSENItem::Parent() const
{
    return dynamic_cast<clsADRESSEN *>(ParentCollection());
}

// --- Getters and Lets ---

QString clsADRESSENItem::noneAsEmpty(int column) const
{
    const QString stored = textValue(column);
    return stored.toLower() == noneEntry ? QString() : stored;
}

qint32 clsADRESSENItem::ZAHL_ADINR() const
{
    const qint32 stored = keyValue(Col_ZAHL_ADINR);
    return stored > 0 ? stored : ADR_INR();
}

QString clsADRESSENItem::GESCHLECHT() const
{
    const QString salutation = textValue(Col_ANREDE).toLower();
    QString derived;
    if (salutation == QLatin1String("herr"))
        derived = QStringLiteral("M");
    else if (salutation == QLatin1String("frau"))
        derived = QStringLiteral("W");
    // Kept as the stored value, without an event or a change of status.
    if (!derived.isEmpty() && derived != textValue(Col_GESCHLECHT))
        const_cast<clsADRESSENItem *>(this)->store(Col_GESCHLECHT, derived);
    return textValue(Col_GESCHLECHT);
}

QString clsADRESSENItem::KONTO_NR() const
{
    const QString stored = textValue(Col_KONTO_NR);
    QString tidied = stored;
    tidied.remove(QLatin1Char('-')).remove(QLatin1Char('_')).remove(QLatin1Char(' '));
    if (tidied != stored)
        const_cast<clsADRESSENItem *>(this)->store(Col_KONTO_NR, tidied);
    return tidied;
}

QDateTime clsADRESSENItem::LZT_ZAHL() const
{
    // The last payment belongs to the address that pays.
    const qint32 payer = ZAHL_ADINR();
    if (payer > 0 && payer != ADR_INR())
        return zeroDate();
    return dateValue(Col_LZT_ZAHL);
}

const QVariant &clsADRESSENItem::getterValue(int column, QVariant &computed) const
{
    switch (column) {
    case Col_ZAHL_ADINR:
        return computed = double(ZAHL_ADINR());
    case Col_GESCHLECHT:
        return computed = GESCHLECHT();
    case Col_KZMITGLIED:
        return computed = KZMITGLIED();
    case Col_KZZAHLER:
        return computed = KZZAHLER();
    case Col_ANREDE:
    case Col_TITEL:
    case Col_ABW_ADR1:
    case Col_ABW_TITEL:
        return computed = noneAsEmpty(column);
    case Col_WKZ:
        return computed = WKZ();
    case Col_KONTO_NR:
        return computed = KONTO_NR();
    case Col_LZT_ZAHL:
        return computed = LZT_ZAHL();
    default:
        return ItemBase::getterValue(column, computed);
    }
}

void clsADRESSENItem::let(int column, const QVariant &value)
{
    // The member and payer flags are derived; what is assigned to them (loads assign the stored columns) is
    // dropped without a change of status.
    if (column == Col_KZMITGLIED || column == Col_KZZAHLER)
        return;
    ItemBase::let(column, value);
    switch (column) {
    case Col_BEMERKUNG: {
        // The remark is the one text that older statements put between apostrophes unchanged.
        QString remark = textValue(Col_BEMERKUNG);
        if (remark.contains(QLatin1Char('\'')))
            store(Col_BEMERKUNG, remark.replace(QLatin1Char('\''), QStringLiteral("´")));
        break;
    }
    case Col_WOHNGEBIET:
        if (m_held)
            m_held->m_wohngebietText.clear();
        break;
    case Col_ZAHL_ADINR:
        if (m_held)
            m_held->m_zahler.reset();
        break;
    default:
        break;
    }
}

// --- Derived values ---

QString clsADRESSENItem::FullName() const
{
    return VORNAME() + QLatin1Char(' ') + NAME1();
}

QString clsADRESSENItem::FullNameNV() const
{
    return VORNAME().isEmpty() ? NAME1() : NAME1() + QStringLiteral(", ") + VORNAME();
}

QString clsADRESSENItem::FullAdress() const
{
    return VORNAME() + QLatin1Char(' ') + NAME1() + QStringLiteral(", ") + STRASSE() + QStringLiteral(", ") + PLZ() +
           QLatin1Char(' ') + Ort();
}

QString clsADRESSENItem::Kuerzel() const
{
    QString code;
    if (MITGL_NR() != 0)
        code = QStringLiteral("M");
    if (ADR_INR() == ZAHL_ADINR())
        code += QLatin1Char('Z');
    return code;
}

bool clsADRESSENItem::KZZahldatenkomplett() const
{
    if (ZAHLART() != QLatin1String("LS"))
        return true;
    return !KONTO_NR().isEmpty() && !BLZ().isEmpty() && !BANKNAME().isEmpty();
}

qint16 clsADRESSENItem::ALTER() const
{
    const QDate birth = GEBTAG().date();
    const QDate today = platform::today();
    int years = today.year() - birth.year();
    if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day()))
        --years;
    return qint16(years);
}

QString clsADRESSENItem::WohngebietText() const
{
    Held &h = held();
    // An empty name is not kept, so it is looked up again.
    if (h.m_wohngebietText.isEmpty()) {
        const DBRecordsetPtr rows =
            tavoro::lookUp(QStringLiteral("Select Name from STAMM2 where ART='WO' AND NR=?"), {WOHNGEBIET()});
        if (rows && rows->RecordCount() > 0)
            h.m_wohngebietText = conv::CStr(rows->Value(0));
    }
    return h.m_wohngebietText;
}

QString clsADRESSENItem::kommunikation(int kind) const
{
    std::array<CachedText, 11> &cached = held().m_kommunikation;
    if (kind < 0 || size_t(kind) >= cached.size())
        return QString();
    if (cached[size_t(kind)].loaded)
        return cached[size_t(kind)].text;
    // Every kind in one read: a list that shows the telephones and the mail asks for three kinds of each address.
    // Of several entries of one kind the first stored counts.
    const DBRecordsetPtr rows = tavoro::lookUp(
        QStringLiteral("SELECT NR, KOMTEXT FROM KOMMUNIKATION WHERE ADR_INR = ? ORDER BY ID"), {ADR_INR()});
    // A failed read is tried again on the next call.
    if (!rows)
        return QString();
    std::array<CachedText, 11> read;
    for (; !rows->Eof(); rows->MoveNext()) {
        const qint64 entryKind = conv::CLng(rows->Value(0));
        if (entryKind >= 0 && size_t(entryKind) < read.size() && !read[size_t(entryKind)].loaded)
            read[size_t(entryKind)] = {true, conv::CStr(rows->Value(1))};
    }
    for (CachedText &entry : read)
        entry.loaded = true;
    cached = std::move(read);
    return cached[size_t(kind)].text;
}

void clsADRESSENItem::ClearKommunikation()
{
    if (m_held)
        m_held->m_kommunikation.fill(CachedText());
}

// --- Related addresses ---

clsADRESSENItem *clsADRESSENItem::Zahler(bool LoadItem) const
{
    Held &h = held();
    const qint32 payer = ZAHL_ADINR();
    if (!h.m_zahler && payer != ADR_INR()) {
        h.m_zahler = std::make_shared<clsADRESSEN>();
        h.m_zahler->setParent(const_cast<clsADRESSENItem *>(this));
        h.m_zahler->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = ?"), QVariantList{payer});
    }
    if (!h.m_zahler)
        return const_cast<clsADRESSENItem *>(this);
    const std::shared_ptr<clsADRESSENItem> item = LoadItem ? h.m_zahler->Item(1) : h.m_zahler->Item2(1);
    return item.get();
}

std::shared_ptr<clsADRESSEN> clsADRESSENItem::ZahlerFuer(bool Reload)
{
    Held &h = held();
    if (ZAHL_ADINR() <= 0) {
        h.m_zahlerFuer.reset();
        return nullptr;
    }
    if (Reload)
        h.m_zahlerFuer.reset();
    if (!h.m_zahlerFuer) {
        h.m_zahlerFuer = std::make_shared<clsADRESSEN>();
        h.m_zahlerFuer->setParent(this);
        h.m_zahlerFuer->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ZAHL_ADINR=? AND ADR_INR <> ?"),
                                       QVariantList{ADR_INR(), ADR_INR()});
    }
    return h.m_zahlerFuer;
}

std::shared_ptr<clsADRESSEN> clsADRESSENItem::Familienmitglieder()
{
    auto family = std::make_shared<clsADRESSEN>();
    family->setParent(this);
    if (FAM_NR() != 0)
        family->OpenCollection(
            QStringLiteral("SELECT * FROM ADRESSEN WHERE FAM_NR > 0 AND FAM_NR = ? AND ADR_INR <> ?"),
            QVariantList{FAM_NR(), ADR_INR()});
    return family;
}

QString clsADRESSENItem::goneMessage() const
{
    return QStringLiteral("Die Adresse von %1 wurde mittlerweile von einem anderen Benutzer gelöscht.").arg(FullName());
}

QString clsADRESSENItem::goneHereMessage() const
{
    return QStringLiteral("Die Adresse von %1 wurde mittlerweile gelöscht.").arg(FullName());
}

void clsADRESSENItem::AddToRecent()
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return;
    const QString routine = QStringLiteral("AddToRecent");
    // One commit for the number, the row and the trimming: the record window runs this after every save.
    pattern::UnitOfWork work(context(), addressItemClass, routine);
    if (!work.begun())
        return;
    if (!tavoro::addRecentRow(*layer, tavoro::RecentList::Addresses, double(ADR_INR()), LUSER(),
                              {LAENDERUNG(), LUSER()}, addressItemClass, routine))
        return;
    // The table keeps the ten newest rows of all users together.
    const DBRecordsetPtr newest =
        layer->OpenRecordset(QStringLiteral("Select TOP 10 ID from ADRESSEN_RECENT order by ID DESC"), {});
    if (!newest || newest->RecordCount() == 0)
        return;
    newest->MoveLast();
    if (!layer->ExecuteSQL(QStringLiteral("DELETE FROM ADRESSEN_RECENT where ID < ?"), {newest->Value(0)}))
        return;
    work.commit();
}

// --- Child collections ---

std::shared_ptr<clsABTEILUNGEN> clsADRESSENItem::Abteilungen(qint32 NrVon, qint32 NrBis)
{
    Held &h = held();
    if (h.m_abteilungen)
        return h.m_abteilungen;
    h.m_abteilungen = std::make_shared<clsABTEILUNGEN>();
    h.m_abteilungen->setParent(this);
    // Memberships added before the first save stay in the collection and are saved with the address.
    if (ADR_INR() <= 0)
        return h.m_abteilungen;
    if (NrBis < NrVon)
        std::swap(NrVon, NrBis);
    QString sql = QStringLiteral("SELECT * FROM ABTEILUNGEN WHERE ADR_INR=?");
    QVariantList values{ADR_INR()};
    if (NrVon >= 0 && NrBis >= 0) {
        sql += QStringLiteral(" AND NR_ABTEILUNG >=? AND NR_ABTEILUNG <=?");
        values << NrVon << NrBis;
    } else if (NrVon >= 0 || NrBis >= 0) {
        sql += QStringLiteral(" AND NR_ABTEILUNG =?");
        values << (NrVon >= 0 ? NrVon : NrBis);
    }
    h.m_abteilungen->OpenCollection(sql + QStringLiteral(" ORDER BY NR_ABTEILUNG ASC"), values);
    return h.m_abteilungen;
}

std::shared_ptr<clsEHRUNGEN> clsADRESSENItem::Ehrungen()
{
    return childCollection(held().m_ehrungen, this, ADR_INR(), QStringLiteral("EHRUNGEN"));
}

std::shared_ptr<clsFUNKTIONEN> clsADRESSENItem::Funktionen()
{
    return childCollection(held().m_funktionen, this, ADR_INR(), QStringLiteral("FUNKTIONEN"));
}

std::shared_ptr<clsKOMMUNIKATION> clsADRESSENItem::Kommunikationen()
{
    return childCollection(held().m_kommunikationen, this, ADR_INR(), QStringLiteral("KOMMUNIKATION"));
}

std::shared_ptr<clsMERKMALE> clsADRESSENItem::Merkmale()
{
    return childCollection(held().m_merkmale, this, ADR_INR(), QStringLiteral("MERKMALE"));
}

std::shared_ptr<clsHISTORY> clsADRESSENItem::History(const QString &Datum)
{
    Held &h = held();
    // The change rows belong to no owner; the last collection is held only so that a save can drop it.
    h.m_history = std::make_shared<clsHISTORY>();
    if (Datum.isEmpty()) {
        h.m_history->OpenCollection(QStringLiteral("SELECT * FROM HISTORY WHERE ADR_INR=? ORDER BY ID DESC"),
                                    QVariantList{ADR_INR()});
        return h.m_history;
    }
    bool ok = false;
    const QDateTime day = conv::CDate(Datum, &ok);
    // A text that is no date matches no time stamp.
    if (!ok)
        return h.m_history;
    // A range of the day rather than the time stamp's text, so that the comparison can use the stored value.
    h.m_history->OpenCollection(
        QStringLiteral("SELECT * FROM HISTORY WHERE ZEITSTEMPEL >= ? AND ZEITSTEMPEL < ? AND ADR_INR=? "
                       "ORDER BY ID DESC"),
        QVariantList{conv::dateTime(day.date()), conv::dateTime(day.date().addDays(1)), ADR_INR()});
    return h.m_history;
}

void clsADRESSENItem::ClearChilds()
{
    // An address used only in a list holds nothing to drop.
    if (m_held)
        clearDeclaredChildren();
}

std::vector<pattern::ChildDeclaration> clsADRESSENItem::childDeclarations() const
{
    Held &h = held();
    using pattern::declareChild;
    auto *self = const_cast<clsADRESSENItem *>(this);
    // In the order in which they are validated, saved and deleted. Donations and paid invoices are never saved
    // through the address; they go with it all the same (a paid invoice with its payments, whose bookings go with
    // the account). The rest is only held.
    constexpr unsigned owned = pattern::ChildSaved | pattern::ChildValidated | pattern::ChildDeleted;
    return {declareChild(h.m_abteilungen, owned, std::function([self] { return self->Abteilungen(); })),
            declareChild(h.m_ehrungen, owned, std::function([self] { return self->Ehrungen(); })),
            declareChild(h.m_funktionen, owned, std::function([self] { return self->Funktionen(); })),
            declareChild(h.m_kommunikationen, owned, std::function([self] { return self->Kommunikationen(); })),
            declareChild(h.m_merkmale, owned, std::function([self] { return self->Merkmale(); })),
            declareChild(h.m_kontobuchungen, owned, std::function([self] { return self->Kontobuchungen(); })),
            declareChild(h.m_rechnungenOffen, owned, std::function([self] { return self->RechnungenOffen(); })),
            declareChild(h.m_rechnungenBezahlt, pattern::ChildDeleted,
                         std::function([self] { return self->RechnungenBezahlt(); })),
            declareChild(h.m_kontospendenAlle, pattern::ChildDeleted,
                         std::function([self] { return self->KontospendenAlle(wholeRangeFrom(), wholeRangeTo()); })),
            declareChild(h.m_zahler, pattern::ChildHeld),
            declareChild(h.m_zahlerFuer, pattern::ChildHeld),
            declareChild(h.m_history, pattern::ChildHeld),
            declareChild(h.m_kontospenden, pattern::ChildHeld),
            declareChild(h.m_txordner, pattern::ChildHeld),
            declareChild(h.m_waehrungen, pattern::ChildHeld)};
}

// --- Validation ---

bool clsADRESSENItem::isDuplicatePerson() const
{
    const DBRecordsetPtr rows = tavoro::lookUp(
        QStringLiteral("Select ADR_INR from ADRESSEN WHERE KZEHEMALIG=FALSE AND ADR_INR <> ? AND ADRESSEN.NAME1=? "
                       "AND ADRESSEN.VORNAME=? AND ADRESSEN.GEBTAG = ?"),
        {ADR_INR(), NAME1(), VORNAME(), GEBTAG()});
    return rows && rows->RecordCount() > 0;
}

bool clsADRESSENItem::isDuplicateMemberNumber() const
{
    const DBRecordsetPtr rows = tavoro::lookUp(
        QStringLiteral("Select MITGL_NR from ADRESSEN WHERE KZEHEMALIG=FALSE AND MITGL_NR>0 AND MITGL_NR=? "
                       "AND ADR_INR <> ?"),
        {MITGL_NR(), ADR_INR()});
    return rows && rows->RecordCount() > 0;
}

void clsADRESSENItem::validateRules(ValCollection &messages) const
{
    const qsizetype before = messages.size();
    const qint64 oldNr = oldValue(Col_MITGL_NR).toLongLong();
    if (MITGL_NR() == 0 && oldNr > 0) {
        messages.append({QStringLiteral("Sie können aus einem Mitglied kein Nicht-Mitglied machen."),
                         QStringLiteral("MITGL_NR"), vartMussfeld});
        // A member never becomes a contact by a save: the number is put back.
        const_cast<clsADRESSENItem *>(this)->setMITGL_NR(oldNr);
    }
    if (NAME1().isEmpty())
        messages.append(
            {QStringLiteral("Das Feld NACHNAME muss gefüllt sein."), QStringLiteral("NAME1"), vartMussfeld});
    // The number requests -1 and -2 count as members here.
    const bool member = MITGL_NR() != 0;
    if (member && VORNAME().isEmpty())
        messages.append(
            {QStringLiteral("Das Feld VORNAME muss gefüllt sein."), QStringLiteral("VORNAME"), vartMussfeld});
    if (member && conv::isZeroDate(GEBTAG()))
        messages.append(
            {QStringLiteral("Das Feld GEBURTSTAG muss gefüllt sein."), QStringLiteral("GEBTAG"), vartMussfeld});
    if (member && ZAHLART().isEmpty())
        messages.append(
            {QStringLiteral("Das Feld Zahlungsart muss gefüllt sein."), QStringLiteral("ZAHLART"), vartMussfeld});
    const bool fresh = Status() == pattern::StatusNew;
    masterdata::validateTypedBankData({BLZ(), fresh || columnChanged(Col_BLZ), QStringLiteral("BLZ")},
                                      {KONTO_NR(), fresh || columnChanged(Col_KONTO_NR), QStringLiteral("KONTO_NR")},
                                      messages);
    if (ZAHL_ADINR() != ADR_INR()) {
        const clsADRESSENItem *payer = Zahler(true);
        if (payer && !payer->KZZahldatenkomplett())
            messages.append({QStringLiteral("Der eingetragene Zahler ist ungültig da seine Zahldaten nicht korrekt "
                                            "eingetragen sind."),
                             QStringLiteral("ZAHLER"), vartMussfeld});
    }
    if (ZAHL_ADINR() != ADR_INR() && (fresh || columnChanged(Col_ZAHL_ADINR)))
        validatePayerChain(messages);
    // The uniqueness questions go to the database only for an otherwise valid address.
    if (messages.isEmpty() && isDuplicatePerson())
        messages.append({QStringLiteral("Die Person ") + VORNAME() + QLatin1Char(' ') + NAME1() +
                             QStringLiteral(" ist bereits eingetragen."),
                         QStringLiteral("VORNAME"), vartWertNichtEindeutig});
    if (messages.isEmpty() && isDuplicateMemberNumber())
        messages.append({uniqueMessage(Col_MITGL_NR), QStringLiteral("MITGL_NR"), vartWertNichtEindeutig});
    if (messages.isEmpty() && MITGL_NR() > 0 && (fresh || columnChanged(Col_MITGL_NR))) {
        if (const std::optional<QString> holder = bookingsNaming(MITGL_NR()))
            messages.append({QStringLiteral("Die Mitgliedsnummer %1 steht noch in Buchungen von %2 und kann deshalb "
                                            "nicht vergeben werden. Bitte wählen Sie eine andere Nummer.")
                                 .arg(MITGL_NR())
                                 .arg(*holder),
                             QStringLiteral("MITGL_NR"), vartWertNichtEindeutig});
    }
    if (messages.size() > before && context().KZLog())
        context().WriteLogFile(addressItemClass, QStringLiteral("Validate"), messages.last().Beschreibung);
}

void clsADRESSENItem::validatePayerChain(ValCollection &messages) const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return;
    // Read as stored, inside the save's transaction when the save asks: the payer must pay for himself, and an
    // address that pays for others keeps paying for itself. A run charges one level of payers only.
    const qint32 payer = ZAHL_ADINR();
    const DBRecordsetPtr payers = layer->OpenNative(
        QStringLiteral("SELECT P.VORNAME || ' ' || P.NAME1, Q.VORNAME || ' ' || Q.NAME1 FROM ADRESSEN AS P JOIN "
                       "ADRESSEN AS Q ON Q.ADR_INR = P.ZAHL_ADINR WHERE P.ADR_INR = ? AND P.ZAHL_ADINR > 0 AND "
                       "P.ZAHL_ADINR <> P.ADR_INR LIMIT 1"),
        {payer}, addressItemClass, QStringLiteral("Validate"));
    if (payers && !payers->Eof()) {
        messages.append({QStringLiteral("%1 kann nicht als Beitragszahler eingetragen werden, da %1 selbst von %2 "
                                        "bezahlt wird. Bitte wählen Sie %2 oder ein Mitglied, das für sich selbst "
                                        "zahlt.")
                             .arg(conv::CStr(payers->Value(0)), conv::CStr(payers->Value(1))),
                         QStringLiteral("ZAHLER"), vartMussfeld});
        return;
    }
    if (Status() == pattern::StatusNew)
        return;
    QStringList paidFor;
    if (!layer->ReadRowsNative(QStringLiteral("SELECT VORNAME || ' ' || NAME1 FROM ADRESSEN WHERE ZAHL_ADINR = ? AND "
                                              "ADR_INR <> ? ORDER BY NAME1, VORNAME"),
                               {ADR_INR(), ADR_INR()}, addressItemClass, QStringLiteral("Validate"),
                               [&paidFor](const DBRow &row) {
                                   paidFor << conv::CStr(row.value(0));
                                   return true;
                               }))
        return;
    if (!paidFor.isEmpty())
        messages.append({QStringLiteral("Für dieses Mitglied kann kein anderer Beitragszahler eingetragen werden, da "
                                        "es als Zahler für andere Mitglieder eingetragen ist (%1). Bitte tragen Sie "
                                        "bei diesen Mitgliedern zuerst einen anderen Beitragszahler ein.")
                             .arg(paidFor.join(QStringLiteral(", "))),
                         QStringLiteral("ZAHLER"), vartMussfeld});
}

std::optional<QString> clsADRESSENItem::bookingsNaming(qint64 mitglNr) const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer || mitglNr <= 0)
        return std::nullopt;
    const DBRecordsetPtr rows = layer->OpenNative(
        QStringLiteral("SELECT IFNULL(NAME, '') FROM BJOURNAL WHERE MITGL_NR = ? ORDER BY ID LIMIT 1"), {mitglNr},
        addressItemClass, QStringLiteral("Validate"));
    if (!rows || rows->Eof())
        return std::nullopt;
    const QString name = conv::CStr(rows->Value(0)).trimmed();
    return name.isEmpty() ? QStringLiteral("einem früheren Mitglied") : name;
}

bool clsADRESSENItem::childrenValid() const
{
    ValCollection messages;
    validateDeclaredChildren(messages);
    return messages.isEmpty();
}

// --- Saving ---

void clsADRESSENItem::issueNumber(int column, bool inserting, const QString &routine)
{
    clsDbLayer *layer = context().DBLayer();
    const QString field = QString::fromLatin1(tableLayout().columns[size_t(column)].column);
    // Member numbers go beyond what a double holds exactly.
    const qint64 nr = int64Value(column);
    // A member number that bookings still carry is their member's (whom another number or a delete left them to):
    // the next one is drawn instead, so that no money of hers lands on the new member.
    const auto drawn = [&](const std::function<qint64()> &draw) {
        qint64 issued = draw();
        while (column == Col_MITGL_NR && issued > 0 && bookingsNaming(issued) && !context().HasErrors()) {
            const qint64 next = draw();
            if (next <= issued)
                break;
            issued = next;
        }
        return issued;
    };
    if (nr == -1) {
        qint64 issued = drawn([&] { return layer->GetNextFreeNr(field, table, -99, addressItemClass, routine); });
        // A new member is never saved as a contact because no number was free.
        if (inserting && column == Col_MITGL_NR && issued == 0)
            issued = 1;
        let(column, issued);
    } else if (nr == -2) {
        let(column, drawn([&] { return layer->GetNextNr(addressItemClass, routine, field, table); }));
    } else {
        layer->TakeNr(table, field, QString::number(nr), addressItemClass, routine);
    }
}

bool clsADRESSENItem::alwaysUpdatedDue(int column) const
{
    // The member and payer flags follow the number and the payer as this save writes them; from inputs this save
    // leaves alone they would be stale whenever another user changed those since the load.
    switch (column) {
    case Col_KZMITGLIED:
        return columnChanged(Col_MITGL_NR);
    case Col_KZZAHLER:
        return columnChanged(Col_ZAHL_ADINR) || columnChanged(Col_ADR_INR);
    default:
        return true;
    }
}

bool clsADRESSENItem::beforeWrite(bool inserting)
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return false;
    m_rowWritten = false;
    const QString routine = inserting ? QStringLiteral("XX_Insert") : QStringLiteral("XX_Update");
    const QDateTime now = platform::now();
    if (inserting) {
        const qint32 adrInr = layer->GetNewId(table, QStringLiteral("ADR_INR"), addressItemClass, routine);
        if (adrInr < 1)
            return false;
        setADR_INR(adrInr);
        setANGELEGT(now);
    }
    setLAST_EDIT(now);
    issueNumber(Col_MITGL_NR, inserting, routine);
    issueNumber(Col_FAM_NR, inserting, routine);
    return !context().HasErrors();
}

void clsADRESSENItem::afterWrite(bool inserting)
{
    m_rowWritten = true;
    m_rowInserted = inserting;
    const qint64 before = oldValue(Col_MITGL_NR).toLongLong();
    if (!inserting && before > 0 && MITGL_NR() > 0 && MITGL_NR() != before)
        carryBookingsToNumber(before);
}

void clsADRESSENItem::carryBookingsToNumber(qint64 before)
{
    clsDbLayer *layer = context().DBLayer();
    const QString routine = QStringLiteral("XX_Update");
    // Her bookings, on her account and on her payers', follow her number in the save's transaction: the runs, the
    // collections and her delete find her dues by it, and the old number holds nothing for the next member. A former
    // member kept under the same number (an earlier version gave it again) keeps those on his own account.
    if (!layer || !pattern::markRows(context(), clsBJOURNALItem::tableLayout(),
                                     {.column = clsBJOURNALItem::Col_MITGL_NR,
                                      .value = MITGL_NR(),
                                      .where = QStringLiteral("MITGL_NR = ? AND ADR_INR NOT IN (SELECT ADR_INR FROM "
                                                              "ADRESSEN WHERE MITGL_NR = ? AND ADR_INR <> ?)"),
                                      .values = {before, before, ADR_INR()}},
                                     addressItemClass, routine))
        return;
    // The addresses she pays for show her number as their payer's.
    QList<qint32> paidFor;
    if (!layer->ReadRowsNative(QStringLiteral("SELECT ADR_INR FROM ADRESSEN WHERE ZAHL_ADINR = ? AND ADR_INR <> ?"),
                               {ADR_INR(), ADR_INR()}, addressItemClass, routine, [&paidFor](const DBRow &row) {
                                   paidFor << qint32(row.value(0).toLongLong());
                                   return true;
                               }))
        return;
    WriteDerivedColumns(*layer, paidFor);
}

void clsADRESSENItem::addMainClubMembership(bool inserting)
{
    if (MITGL_NR() <= 0)
        return;
    const std::shared_ptr<clsABTEILUNGEN> memberships = Abteilungen();
    if (memberships->CountAll() > 0)
        return;
    const std::shared_ptr<clsABTEILUNGENItem> main = memberships->Add(pattern::StatusNew, 0, -1);
    if (!main)
        return;
    const QDate today = platform::today();
    main->setNR_ABTEILUNG(0);
    main->setEINTRITT(conv::dateTime(QDate(today.year(), today.month(), 1)));
    // A new member's defaults may already say active or passive.
    if (!inserting || main->AKTIV().isEmpty())
        main->setAKTIV(QStringLiteral("A"));
}

void clsADRESSENItem::applyChildren(pattern::HistoryWriter *HisObject)
{
    if (context().HasErrors())
        return;
    const bool rowWritten = m_rowWritten;
    m_rowWritten = false;
    // Without a change of the row its validation did not run, so the children's rules are checked here: nothing
    // is written while one fails.
    if (!rowWritten && !childrenValid())
        return;
    if (rowWritten)
        addMainClubMembership(m_rowInserted);
    // The child collections are saved before the derived columns, which read the communication entries.
    applyDeclaredChildren(HisObject);
    if (rowWritten && !context().HasErrors())
        writeDerivedColumns();
}

void clsADRESSENItem::writeDerivedColumns()
{
    if (clsDbLayer *layer = context().DBLayer())
        WriteDerivedColumns(*layer, ADR_INR());
}

void clsADRESSENItem::WriteDerivedColumns(clsDbLayer &db, qint32 adrInr)
{
    WriteDerivedColumns(db, QList<qint32>{adrInr});
}

qint64 clsADRESSENItem::WriteDerivedColumns(clsDbLayer &db, const QList<qint32> &adrInrs, const SavedColumns *saved)
{
    if (adrInrs.isEmpty())
        return 0;
    clsDbLayer *layer = &db;
    const QString routine = QStringLiteral("XX_CreateAdditionalFields");
    // The keys as one bound list, so that each statement below is prepared once for every group of addresses.
    const QVariantList keys{tavoro::jsonNumberArray(std::vector<qint32>(adrInrs.begin(), adrInrs.end()))};
    const auto inList = [](qsizetype count) {
        return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
    };

    // The communication shortcuts; with several entries of one kind the newest one (the highest ID) counts. The rows
    // are read by the index of their addresses, in any order.
    QHash<qint32, std::map<int, std::pair<qint64, QVariant>>> kommunikation;
    const DBRecordsetPtr entries = layer->OpenNative(
        QStringLiteral("SELECT ADR_INR, NR, KOMTEXT, ID FROM KOMMUNIKATION WHERE ADR_INR IN (SELECT value FROM "
                       "json_each(?))"),
        keys, addressItemClass, routine);
    for (; entries && !entries->Eof(); entries->MoveNext()) {
        std::pair<qint64, QVariant> &entry =
            kommunikation[conv::CLng(entries->Value(0))]
                .try_emplace(conv::CLng(entries->Value(1)), std::numeric_limits<qint64>::min(), QVariant())
                .first->second;
        const qint64 id = entries->Value(3).toLongLong();
        if (id >= entry.first)
            entry = {id, entries->Value(2)};
    }

    // The address lines from the row as stored; the first row of each key counts.
    struct Derived
    {
        qint32 adrInr = 0;
        QString birthText, lPlzOrt, anschrift, vorname, name1, strasse;
        bool otherPayer = false;
        qint32 payerKey = 0;
    };
    std::vector<Derived> derived;
    QSet<qint32> read;
    QVariantList payerKeys;
    // The columns in the order of the statement, read by their place: a row of a few thousand addresses.
    enum AddressColumn {
        anrede,
        titel,
        vorname,
        name1,
        name2,
        name3,
        strasse,
        land,
        plz,
        ort,
        gebtag,
        zahlAdinr,
        adrInrColumn,
        mitglNr
    };
    // What an address that pays shows of itself on the addresses it pays for: its name and its member number.
    QHash<qint32, std::pair<QVariant, QVariant>> payers;
    const auto addPayer = [&payers](qint32 adrInr, const QVariant &name, const QVariant &firstName,
                                    const QVariant &number) {
        payers.insert(adrInr, {QString(conv::CStr(name) + QLatin1Char(',') + conv::CStr(firstName)),
                               number.toLongLong() > 0 ? QVariant(number.toLongLong()) : QVariant()});
    };
    const DBRecordsetPtr row = layer->OpenNative(
        QStringLiteral("SELECT ANREDE, TITEL, VORNAME, NAME1, NAME2, NAME3, STRASSE, LAND, PLZ, ORT, GEBTAG, "
                       "ZAHL_ADINR, ADR_INR, MITGL_NR FROM ADRESSEN WHERE ADR_INR IN (SELECT value FROM json_each(?))"),
        keys, addressItemClass, routine);
    for (; row && !row->Eof(); row->MoveNext()) {
        const QVariant storedKey = row->Value(adrInrColumn);
        const qint32 adrInr = conv::CLng(storedKey);
        if (read.contains(adrInr))
            continue;
        read.insert(adrInr);
        addPayer(adrInr, row->Value(name1), row->Value(vorname), row->Value(mitglNr));
        Derived d;
        d.adrInr = adrInr;
        d.birthText = conv::CStr(row->Value(gebtag));
        d.lPlzOrt = joined(*row, {land, plz, ort}, QLatin1Char(' '));
        d.anschrift = joined(*row, {anrede, titel, vorname, name1, name2, name3}, QLatin1Char(' ')) +
                      QStringLiteral(", ") + joined(*row, {strasse, land, plz, ort}, QLatin1Char(' '));
        d.vorname = conv::CStr(row->Value(vorname));
        d.name1 = conv::CStr(row->Value(name1));
        d.strasse = conv::CStr(row->Value(strasse));
        const QVariant storedPayer = row->Value(zahlAdinr);
        d.otherPayer = !storedPayer.isNull() && storedPayer.toDouble() != storedKey.toDouble();
        // An address without a payer pays for itself.
        d.payerKey = conv::CLng(storedPayer) > 0 ? conv::CLng(storedPayer) : adrInr;
        if (d.payerKey != adrInr)
            payerKeys << d.payerKey;
        derived.push_back(std::move(d));
    }
    if (derived.empty())
        return 0;

    // The open amounts of the addresses, their own and their payers' as the journals hold them now, and of the other
    // accounts the save changed: each address's are written with its derived columns, the rest after them.
    std::vector<qint32> accounts(adrInrs.begin(), adrInrs.end());
    if (saved)
        accounts.insert(accounts.end(), saved->accounts.begin(), saved->accounts.end());
    std::map<qint32, qint32> payerOf;
    for (const Derived &d : derived)
        payerOf.emplace(d.adrInr, d.payerKey);
    journal::OpenAmounts openAmounts;
    if (!openAmounts.reckon(*layer, std::move(accounts), addressItemClass, routine, payerOf))
        return 0;

    // The payers' names and numbers, from the first row of each key; those of the addresses themselves were read
    // with them.
    std::vector<qint32> otherPayers;
    for (const QVariant &key : std::as_const(payerKeys)) {
        if (!payers.contains(key.toInt()) &&
            std::find(otherPayers.begin(), otherPayers.end(), key.toInt()) == otherPayers.end())
            otherPayers.push_back(key.toInt());
    }
    const DBRecordsetPtr payer =
        otherPayers.empty()
            ? nullptr
            : layer->OpenNative(
                  QStringLiteral("SELECT ADR_INR, NAME1, VORNAME, MITGL_NR FROM ADRESSEN WHERE ADR_INR IN "
                                 "(SELECT value FROM json_each(?))"),
                  {tavoro::jsonNumberArray(otherPayers)}, addressItemClass, routine);
    for (; payer && !payer->Eof(); payer->MoveNext()) {
        const qint32 adrInr = conv::CLng(payer->Value(0));
        if (!payers.contains(adrInr))
            addPayer(adrInr, payer->Value(1), payer->Value(2), payer->Value(3));
    }

    // The columns of every address, many addresses to a statement. They belong to the write of the addresses that
    // came just before (their own save, the work duty charge's, which passes its columns in `saved` to be stamped
    // here, or an import's), which counted it: no further stamp.
    constexpr int columns = 19;
    constexpr qsizetype rowsPerStatement = 50;
    const QString derivedAssignments = QStringLiteral(
        "INTERNET = v.column1, EMAIL = v.column2, HANDY = v.column3, FAX_GESCHAEFT = v.column4, PAGER = v.column5, "
        "TELEFON_PRIVAT = v.column6, GEBURTSTAG_TTMM = v.column7, GEBURTSTAG_MM = v.column8, ANSCHRIFT = v.column9, "
        "NACH_VORNAME = v.column10, VOR_NACHNAME = v.column11, L_PLZ_ORT = v.column12, L_PLZ_ORT_STRASSE = "
        "v.column13, ABW_ZAHLER = v.column14, NAME_ABW_ZAHLER = v.column15, MITGL_NR_ABW_ZAHLER = v.column16, OFFEN "
        "= v.column17, OFFEN_ZAHLER = v.column18");
    const QString byAddress = QStringLiteral("ADRESSEN.ADR_INR = v.column19");
    qint64 written = 0;
    QVariantList values;
    const auto write = [&](qsizetype rows) {
        if (rows == 0)
            return;
        const QString row = QLatin1Char('(') + inList(columns) + QLatin1Char(')');
        const QString from = QStringLiteral("(VALUES %1) AS v").arg(QStringList(rows, row).join(QStringLiteral(", ")));
        bool ok = false;
        if (saved) {
            const pattern::StampedStatement update(
                *layer, saved->user, tableLayout(),
                {.set = saved->assignments + QStringLiteral(", ") + derivedAssignments,
                 .from = from,
                 .where = byAddress});
            ok = layer->ExecuteNative(update.sql(), update.values(saved->values, values), addressItemClass, routine);
        } else {
            ok = layer->ExecuteNative(
                QStringLiteral("UPDATE ADRESSEN SET %1 FROM %2 WHERE %3").arg(derivedAssignments, from, byAddress),
                values, addressItemClass, routine);
        }
        if (ok)
            written += layer->RecordsAffected();
        values.clear();
    };
    qsizetype pending = 0;
    for (const Derived &d : derived) {
        const std::map<int, std::pair<qint64, QVariant>> &entries = kommunikation[d.adrInr];
        const auto kind = [&entries](int nr) {
            const auto found = entries.find(nr);
            return found == entries.end() ? QVariant() : found->second.second;
        };
        const std::pair<QVariant, QVariant> payerColumns = payers.value(d.payerKey);
        const std::pair<double, double> open = openAmounts.writtenBy(d.adrInr).value_or(std::pair{0.0, 0.0});
        values << kind(8) << kind(5) << kind(7) << kind(4) << kind(9) << kind(1) << d.birthText.left(5)
               << conv::Val(d.birthText.mid(3, 2)) << d.anschrift << QString(d.name1 + QStringLiteral(", ") + d.vorname)
               << QString(d.vorname + QLatin1Char(' ') + d.name1) << d.lPlzOrt
               << QString(d.lPlzOrt + QLatin1Char(' ') + d.strasse) << d.otherPayer << payerColumns.first
               << payerColumns.second << open.first << open.second << d.adrInr;
        if (++pending == rowsPerStatement) {
            write(pending);
            pending = 0;
        }
    }
    write(pending);
    // The rows these amounts reach besides: the addresses that name one of them as payer, the other accounts.
    if (saved && !saved->objekt.isEmpty())
        openAmounts.write(*layer, nullptr, saved->objekt, saved->routine);
    else
        openAmounts.write(*layer, nullptr, addressItemClass, routine);
    return written;
}

void clsADRESSENItem::XX_CreateHistory()
{
    // The next History read shows the new rows.
    if (m_held)
        m_held->m_history.reset();
    ItemBase::XX_CreateHistory();
}

void clsADRESSENItem::XX_Delete(pattern::HistoryWriter *HisObject)
{
    if (context().HasErrors())
        return;
    // The child rows have gone before, each through its own class (see childDeclarations).
    clsDbLayer *layer = context().DBLayer();
    const QVariantList key{ADR_INR()};
    // Only error lines name an address; the index holds those alone.
    layer->ExecuteSQL(QStringLiteral("DELETE FROM SOLLSTELLUNG_LOG WHERE FEHLER_ADRINR = ? AND FEHLER_ADRINR > 0"),
                      key);
    const QString routine = QStringLiteral("XX_Delete");
    // The lines of a collection whose bank file was written stay: they are its record of the file.
    for (const char *column : {"ADRINR", "ADRINR_ZAHLUNGFUER"})
        layer->ExecuteNative(QStringLiteral("DELETE FROM BEITRAGSEINZUEGE_LOG WHERE %1 = ? AND %2")
                                 .arg(QLatin1String(column), collection::linesOfRunsWithoutBankFile()),
                             key, addressItemClass, routine);
    if (context().HasErrors() || !textlib::deleteLettersOf(*this, ADR_INR(), addressItemClass, routine))
        return;
    if (context().HasErrors())
        return;
    // The counter of the next higher member number stays where it is: the deleted member's number was issued, and
    // another user may hold a higher one that is not saved yet.
    ItemBase::XX_Delete(HisObject);
}

void clsADRESSENItem::Apply(pattern::HistoryWriter *HisObject)
{
    const bool hadErrors = context().HasErrors();
    if (Status() == pattern::StatusDeleted && !hadErrors) {
        // The dues others' accounts hold for the member, or the member's account for others, are read under the
        // delete's own write lock, before the member's account goes with the address.
        pattern::UnitOfWork work(context());
        if (!work.begun())
            return;
        const QString routine = QStringLiteral("XX_Delete");
        clsDbLayer &layer = *context().DBLayer();
        std::optional<QString> refusal =
            members::duesKeepingMember(layer, ADR_INR(), MITGL_NR(), addressItemClass, routine);
        // So do the accounting's bookings that name the member.
        if (refusal && refusal->isEmpty())
            refusal = members::keptByOtherBooks({ID(), ADR_INR(), MITGL_NR()}, addressItemClass, routine);
        if (refusal && !refusal->isEmpty())
            context().Notice(13, *refusal, addressItemClass, routine);
        // The dunning runs that dunned the member are read before his rows go: a run left without a line goes.
        QVariantList dunningRuns;
        if (work.failed() || !collection::dunningRunsNaming(layer, ADR_INR(), &dunningRuns, addressItemClass, routine))
            return;
        // A failure rolls the transaction back, and the pattern puts the address and its children back with it.
        ItemBase::Apply(HisObject);
        if (!work.failed())
            collection::dropEmptyDunningRuns(layer, dunningRuns, addressItemClass, routine);
        if (!work.commit())
            return;
    } else {
        ItemBase::Apply(HisObject);
    }
    if (hadErrors || context().HasErrors())
        return;
    if (clsApplication *application = basAllgemein::currentApplication())
        application->UpdateTempFields(ADR_INR());
}

void clsADRESSENItem::GetOldValues()
{
    ItemBase::GetOldValues();
    // The payer key may be another one again.
    if (m_held)
        m_held->m_zahler.reset();
}
