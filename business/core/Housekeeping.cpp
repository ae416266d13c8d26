#include "tavoro/core/Housekeeping.h"

#include "dblayer/clsDbLayer.h"
#include "pattern/UnitOfWork.h"
#include "platform/Clock.h"
#include "tavoro/core/basAllgemein.h"
#include "tavoro/core/clsApplication.h"

#include <QStringList>

namespace members {

void clubHousekeeping(clsApplication &application)
{
    pattern::DataContext &context = application.context();
    clsDbLayer *layer = context.DBLayer();
    if (!layer)
        return;
    const QString cutoff = basAllgemein::MakeUSDate(platform::today().addDays(-180));
    const QStringList statements = {
        QStringLiteral("DELETE FROM HISTORY WHERE ZEITSTEMPEL < #") + cutoff + QStringLiteral("#"),
        QStringLiteral("UPDATE STAMM1 SET BEITR_ART = 1 WHERE BEITR_ART <> 1 AND BEITR_ART <> 2 AND BEITR_ART <> 3 "
                       "AND BEITR_ART <> 4"),
        QStringLiteral("UPDATE BJOURNAL SET ART = '1' WHERE ART <> '1' AND ART <> '2' AND ART <> '3' AND ART <> '4'"),
        QStringLiteral(
            "UPDATE ADRESSEN SET GESCHLECHT='W' WHERE Anrede='Frau' AND (GESCHLECHT IS NULL OR GESCHLECHT='')"),
        QStringLiteral(
            "UPDATE ADRESSEN SET GESCHLECHT='M' WHERE Anrede='Herr' AND (GESCHLECHT IS NULL OR GESCHLECHT='')"),
    };
    pattern::UnitBatch repairs(context);
    if (!repairs.begun())
        return;
    for (const QString &sql : statements) {
        repairs.row([&] {
            pattern::UnitOfWork repair(context);
            if (repair.begun() &&
                layer->ExecuteSQL(sql, QStringLiteral("clsApplication"), QStringLiteral("ExecuteSQL")))
                repair.commit();
        });
    }
    repairs.commit();
}

} // namespace members
