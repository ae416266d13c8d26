#include "fibu/posting/clsFIBUBUCHUNGENItem.h"

#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUKOSTENGRUPPEN.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZE.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "fibu/root/basAllgemein.h"
#include "platform/BasicConversions.h"

PATTERN_TABLE_LAYOUT(clsFIBUBUCHUNGENItem, "BUCHUNGEN", "clsFIBUBUCHUNGEN", CLSFIBUBUCHUNGEN_COLUMNS,
                     [](pattern::TableLayout &s) {
                         fibu::accountingTable(s);
                         s.timedOpen = true;
                     });

namespace {

const QString buchungenItemClass = QStringLiteral("clsFIBUBUCHUNGENItem");

QString buchungenCorrect(const QString &what)
{
    return what + QStringLiteral(" Bitte korrigieren Sie Ihre Eingabe.");
}

// An item read for a caller outlives its list and keeps working in the booking's database.
template <class Collection>
auto buchungenFirstOf(pattern::DataContext &context, const QString &sql, const QVariantList &values)
{
    Collection found;
    found.setContext(&context);
    found.OpenCollection(sql, values);
    auto item = found.Item(1);
    if (item)
        item->setContext(&context);
    return item;
}

} // namespace

clsFIBUBUCHUNGENItem::clsFIBUBUCHUNGENItem()
    : OwnedRow(tableLayout(), "STAPELNR", QStringLiteral("Der Stapel muss zuerst gespeichert werden."))
{}

const clsFIBUSTAPELItem *clsFIBUBUCHUNGENItem::owningBatch() const
{
    const pattern::CollectionBase *collection = ParentCollection();
    return collection ? dynamic_cast<const clsFIBUSTAPELItem *>(collection->Parent()) : nullptr;
}

bool clsFIBUBUCHUNGENItem::accountExists(qint32 Kontonummer) const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return false;
    const DBRecordsetPtr rows = layer->OpenRecordset(QStringLiteral("SELECT ID FROM KONTEN WHERE NR = ?"),
                                                     {Kontonummer}, buchungenItemClass, QStringLiteral("Validate"));
    return rows && rows->RecordCount() > 0;
}

void clsFIBUBUCHUNGENItem::validateRules(ValCollection &messages) const
{
    if (conv::isZeroDate(BELEG_DAT()))
        return messages.append({buchungenCorrect(QStringLiteral("Sie müssen ein Belegdatum eingeben.")),
                                QStringLiteral("BELEG_DAT"), vartMussfeld});
    // Only the end of the batch: the entry tests the start against the fiscal year.
    if (const clsFIBUSTAPELItem *batch = owningBatch(); batch && BELEG_DAT().date() > batch->BIS().date())
        return messages.append({buchungenCorrect(QStringLiteral(
                                    "Das Buchungdatum muss sich im Zeitraum des zugeordneten Stapels befinden.")),
                                QStringLiteral("BELEG_DAT"), vartFalscheingabe});
    if (BUCHTEXT().isEmpty())
        return messages.append({buchungenCorrect(QStringLiteral("Sie müssen ein Buchungstext eingeben.")),
                                QStringLiteral("BUCHTEXT"), vartMussfeld});
    if (KONTO() == 0)
        return messages.append({buchungenCorrect(QStringLiteral("Sie müssen ein KONTO eingeben.")),
                                QStringLiteral("KONTO"), vartMussfeld});
    if (GEGENKONTO() == 0)
        return messages.append({buchungenCorrect(QStringLiteral("Sie müssen ein GEGENKONTO eingeben.")),
                                QStringLiteral("GEGENKONTO"), vartMussfeld});
    const QString missingAccount = buchungenCorrect(QStringLiteral("Die Kontonummer ist nicht vorhanden."));
    if (KONTO() > 0 && !accountExists(KONTO()))
        return messages.append({missingAccount, QStringLiteral("KONTO"), vartFalscheingabe});
    if (GEGENKONTO() > 0 && !accountExists(GEGENKONTO()))
        return messages.append({missingAccount, QStringLiteral("GEGENKONTO"), vartFalscheingabe});
    if (ID_MITGLIED() <= 0)
        return;
    const QString kind = BUCHUNGSART().toLower();
    if (kind.isEmpty())
        return messages.append({buchungenCorrect(QStringLiteral("Die Buchungsart ist nicht vorhanden.")),
                                QStringLiteral("BUCHUNGSART"), vartFalscheingabe});
    if (kind == QStringLiteral("spende")) {
        if (ID_SPENDE() == 0)
            messages.append({buchungenCorrect(QStringLiteral("Der Spendenschlüssel ist nicht vorhanden.")),
                             QStringLiteral("ID_SPENDE"), vartFalscheingabe});
        return;
    }
    if (ID_BJOURNAL() != 0)
        return;
    messages.append({buchungenCorrect(kind == QStringLiteral("zahlung re")
                                          ? QStringLiteral("Die Rechnung ist nicht vorhanden.")
                                          : QStringLiteral("Der Beitragsschlüssel ist nicht vorhanden.")),
                     QStringLiteral("ID_BJOURNAL"), vartFalscheingabe});
}

QString clsFIBUBUCHUNGENItem::Kontobezeichnung(qint32 Kontonummer) const
{
    clsDbLayer *layer = context().DBLayer();
    if (!layer)
        return QString();
    const DBRecordsetPtr rows =
        layer->OpenRecordset(QStringLiteral("SELECT NAME FROM KONTEN WHERE NR = ?"), {Kontonummer}, buchungenItemClass,
                             QStringLiteral("Kontobezeichnung (Get)"));
    return rows && rows->RecordCount() > 0 ? rows->Value(0).toString() : QString();
}

std::shared_ptr<clsFIBUKOSTENGRUPPENItem> clsFIBUBUCHUNGENItem::KostengruppenItem(qint32 NR, qint32 TYP) const
{
    return buchungenFirstOf<clsFIBUKOSTENGRUPPEN>(
        context(), QStringLiteral("SELECT * FROM KOSTENGRUPPEN WHERE NR = ? AND TYP = ?"), {NR, TYP});
}

std::shared_ptr<clsFIBUSTEUERSAETZEItem> clsFIBUBUCHUNGENItem::SteuersaetzeItem() const
{
    return buchungenFirstOf<clsFIBUSTEUERSAETZE>(context(), QStringLiteral("SELECT * FROM STEUERSAETZE WHERE NR = ?"),
                                                 {NR_STEUER()});
}

QString clsFIBUBUCHUNGENItem::BuchungsartKurzform() const
{
    static const std::pair<const char *, const char *> shortForms[] = {
        {"zahlung re", "ZA-R"}, {"zahlung ls", "ZA-L"},   {"zahlung gebühr", "ZA-G"},      {"rücklastschrift", "RL"},
        {"spende", "SP"},       {"gebühr zahlung", "GZ"}, {"gebühr rücklastschrift", "GR"}};
    const QString kind = BUCHUNGSART().toLower();
    for (const auto &[name, shortForm] : shortForms) {
        if (kind == QString::fromUtf8(name))
            return QString::fromLatin1(shortForm);
    }
    return QString();
}
