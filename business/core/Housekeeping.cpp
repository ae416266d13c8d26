#include "tavoro/core/Housekeeping.h"

#include "tavoro/dues/OpenAmounts.h"

#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRow.h"
#include "pattern/RowMarks.h"
#include "pattern/UnitOfWork.h"
#include "platform/Clock.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsBJOURNALItem.h"
#include "tavoro/masterdata/clsSTAMM1Item.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace members {

void clubHousekeeping(clsApplication &application)
{
    pattern::DataContext &context = application.context();
    clsDbLayer *layer = context.DBLayer();
    if (!layer)
        return;
    const QString cutoff = basAllgemein::MakeUSDate(platform::today().addDays(-180));
    // The repairs stamp the rows they change as a save of each would, so that a window another user holds one of
    // them in is refused on its save.
    const auto repair = [&context](const pattern::TableLayout &layout, const QString &set, const QString &where) {
        const pattern::StampedStatement stamped(context, layout, {.set = set, .where = where});
        return std::make_pair(stamped.sql().SQL(), stamped.values({}));
    };
    const std::vector<std::pair<QString, QVariantList>> statements = {
        {QStringLiteral("DELETE FROM HISTORY WHERE ZEITSTEMPEL < #") + cutoff + QStringLiteral("#"), {}},
        repair(clsSTAMM1Item::tableLayout(), QStringLiteral("BEITR_ART = 1"),
               QStringLiteral("BEITR_ART <> 1 AND BEITR_ART <> 2 AND BEITR_ART <> 3 AND BEITR_ART <> 4")),
        repair(clsADRESSENItem::tableLayout(), QStringLiteral("GESCHLECHT='W'"),
               QStringLiteral("Anrede='Frau' AND (GESCHLECHT IS NULL OR GESCHLECHT='')")),
        repair(clsADRESSENItem::tableLayout(), QStringLiteral("GESCHLECHT='M'"),
               QStringLiteral("Anrede='Herr' AND (GESCHLECHT IS NULL OR GESCHLECHT='')")),
    };
    const QString objekt = QStringLiteral("clsApplication");
    const QString routine = QStringLiteral("ExecuteSQL");
    pattern::UnitBatch repairs(context);
    if (!repairs.begun())
        return;
    for (const auto &statement : statements) {
        repairs.row([&] {
            pattern::UnitOfWork unit(context);
            if (unit.begun() && layer->ExecuteSQL(statement.first, statement.second, objekt, routine))
                unit.commit();
        });
    }
    // A booking of an unknown kind is taken for dues, and the open amounts of its account count it from then on.
    // Read first: the journal is written only where it holds such a booking.
    repairs.row([&] {
        const QString unknownKind = QStringLiteral("ART <> '1' AND ART <> '2' AND ART <> '3' AND ART <> '4'");
        std::vector<qint32> accounts;
        if (!layer->ReadRowsNative(QStringLiteral("SELECT DISTINCT ADR_INR FROM BJOURNAL WHERE ") + unknownKind, {},
                                   objekt, routine,
                                   [&accounts](const DBRow &row) {
                                       accounts.push_back(qint32(row.integer(0)));
                                       return true;
                                   }) ||
            accounts.empty())
            return;
        const auto kinds = repair(clsBJOURNALItem::tableLayout(), QStringLiteral("ART = '1'"), unknownKind);
        pattern::UnitOfWork unit(context);
        if (unit.begun() && layer->ExecuteSQL(kinds.first, kinds.second, objekt, routine) &&
            journal::writeOpenAmounts(context, accounts, journal::OpenAmountsStamp::AsSave, objekt, routine))
            unit.commit();
    });
    repairs.commit();
}

} // namespace members
