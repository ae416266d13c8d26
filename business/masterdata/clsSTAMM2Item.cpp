#include "tavoro/masterdata/clsSTAMM2Item.h"

#include "core/ModuleLookup.h"
#include "dblayer/clsDbLayer.h"
#include "pattern/RowMarks.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "platform/clsErrors.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/members/clsADRESSENItem.h"
#include "tavoro/members/clsEHRUNGENItem.h"
#include "tavoro/members/clsFUNKTIONENItem.h"
#include "tavoro/members/clsKOMMUNIKATIONItem.h"
#include "tavoro/members/clsMERKMALEItem.h"

namespace {
// The number of an entry as the referring tables hold it: the leading number of the text, 0 for none.
double number(const QString &nr)
{
    return conv::Val(nr);
}
} // namespace

PATTERN_TABLE_LAYOUT(clsSTAMM2Item, "STAMM2", "clsSTAMM2", CLSSTAMM2_COLUMNS, [](pattern::TableLayout &s) {
    s.setOldValuesAfterInsert = true;
    // The update takes the saved copy itself, once the number change and its references are committed.
    s.setOldValuesAfterUpdate = false;
    // The row and every reference to its number change together or not at all.
    s.ownTransaction = true;
    s.uniqueMessages = {{Col_NR, QStringLiteral("Die Nr %1 ist bereits vergeben.")}};
});

clsSTAMM2Item::clsSTAMM2Item() : ItemBase(tableLayout()) {}

void clsSTAMM2Item::validateRules(ValCollection &messages) const
{
    // At most one message: each rule is asked only while the collection holds none.
    if (messages.isEmpty() && number(NR()) <= 0)
        messages.append({QStringLiteral("Bitte weisen Sie eine gültige Nr zu."), QStringLiteral("NR"), vartMussfeld});
    // The number is kept as text but stored as a number: "5abc", "6,5" or " 7 " would reach the table as a text
    // (or, once the duplicate test had read it as 5, be reported as taken).
    if (messages.isEmpty() && !isWholeNumber(NR()))
        messages.append({notAWholeNumber(NR()), QStringLiteral("NR"), vartFalscheingabe});
    if (messages.isEmpty() && NAME().isEmpty())
        messages.append({QStringLiteral("Bitte weisen Sie einen Namen zu."), QStringLiteral("NAME"), vartMussfeld});
    if (messages.isEmpty()) {
        const DBRecordsetPtr rows = tavoro::lookUp(
            QStringLiteral("Select NR from STAMM2 WHERE NR=? AND ID <> ? AND ART = ?"), {number(NR()), ID(), ART()});
        if (rows && rows->RecordCount() > 0)
            messages.append({uniqueMessage(Col_NR), QStringLiteral("NR"), vartWertNichtEindeutig});
    }
}

bool clsSTAMM2Item::KZinUSE() const
{
    const QString art = ART().toLower();
    QString sql;
    if (art == QLatin1String("km"))
        sql = QStringLiteral("SELECT * FROM KOMMUNIKATION WHERE NR=?");
    else if (art == QLatin1String("me"))
        sql = QStringLiteral("SELECT * FROM MERKMALE WHERE NR=?");
    else if (art == QLatin1String("eh"))
        sql = QStringLiteral("SELECT * FROM EHRUNGEN WHERE NR_EH=?");
    else if (art == QLatin1String("fu"))
        sql = QStringLiteral("SELECT * FROM FUNKTIONEN WHERE NR_FU=?");
    else if (art == QLatin1String("ba"))
        sql = QStringLiteral("SELECT * FROM BJOURNAL WHERE VAL(ART)=?");
    else if (art == QLatin1String("wo"))
        sql = QStringLiteral("SELECT * FROM ADRESSEN WHERE VAL(WOHNGEBIET)=?");
    else
        return false;
    const DBRecordsetPtr rows = tavoro::lookUp(sql, {number(NR())});
    return !rows || rows->RecordCount() > 0;
}

bool clsSTAMM2Item::KZisSTANDARD() const
{
    static const QStringList withStandardEntries = {
        QStringLiteral("km"), QStringLiteral("me"),    QStringLiteral("anrede"), QStringLiteral("spende"),
        QStringLiteral("ba"), QStringLiteral("titel"), QStringLiteral("zahlw"),  QStringLiteral("berart")};
    return withStandardEntries.contains(ART().toLower()) && KZSTANDARD();
}

void clsSTAMM2Item::afterWrite(bool inserting)
{
    if (inserting || !context().DBLayer())
        return;
    const QString oldNr = oldValue(Col_NR).toString();
    if (NR() == oldNr)
        return;
    const pattern::TableLayout *layout = nullptr;
    int column = -1;
    const QString art = ART().toUpper();
    if (art == QLatin1String("EH")) {
        layout = &clsEHRUNGENItem::tableLayout();
        column = clsEHRUNGENItem::Col_NR_EH;
    } else if (art == QLatin1String("FU")) {
        layout = &clsFUNKTIONENItem::tableLayout();
        column = clsFUNKTIONENItem::Col_NR_FU;
    } else if (art == QLatin1String("KM")) {
        layout = &clsKOMMUNIKATIONItem::tableLayout();
        column = clsKOMMUNIKATIONItem::Col_NR;
    } else if (art == QLatin1String("ME")) {
        layout = &clsMERKMALEItem::tableLayout();
        column = clsMERKMALEItem::Col_NR;
    } else if (art == QLatin1String("WO")) {
        layout = &clsADRESSENItem::tableLayout();
        column = clsADRESSENItem::Col_WOHNGEBIET;
    }
    // Salutations and titles are stored as names; the numbers of the other catalogues are not carried along. The
    // rows that name the old number are stamped as a save of each would be, so that a window holding one as it was
    // is refused on its save.
    if (layout)
        pattern::markRows(
            context(), *layout,
            {.column = column,
             .value = number(NR()),
             .where = QString::fromLatin1(layout->columns[size_t(column)].column) + QStringLiteral(" = ?"),
             .values = {number(oldNr)}},
            QStringLiteral("clsStamm2Item"), QStringLiteral("XX_Update"));
}
