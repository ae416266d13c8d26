#pragma once
// The rubric screens over a client's year with its small chart (FibuBalances), every question scripted, and the
// login's right to replace rubric trees granted unless a test takes it away.

#include "FibuBalanceFixture.h"
#include "WithScriptedDialogs.h"

#include "accounting/masterdata/MasterData.h"
#include "accounting/rubrics/RubricTree.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPEN.h"
#include "fibu/masterdata/clsFIBUAUSWERTUNGSGRUPPENItem.h"
#include "fibu/root/clsFIBUApplication.h"
#include "tavoro/core/basAllgemein.h"
#include "WriteCheck.h"

#include <QTreeWidgetItemIterator>

class RubricScreensFixture : public WithScriptedDialogs<FibuBalances>
{
protected:
    void SetUp() override
    {
        WithScriptedDialogs<FibuBalances>::SetUp();
        if (HasFatalFailure())
            return;
        if (grantRubricRight())
            grant(accounting::masterdata::RechtStammdaten);
    }

    virtual bool grantRubricRight() const { return true; }

    void grant(qint32 right)
    {
        clsDbLayer &layer = *basAllgemein::DBLayer();
        const qint32 id = layer.GetNewId(QStringLiteral("RECHTEZUORDNUNG"), QStringLiteral("ID"),
                                         QStringLiteral("Test"), QStringLiteral("grant"));
        const writecheck::TestWrites planted("a right granted by hand");
        ASSERT_TRUE(
            layer.ExecuteSQL(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (?, ?, ?)"),
                             {id, user->ID(), right}, QStringLiteral("Test"), QStringLiteral("grant")));
    }

    // "Erlöse" below the profit-and-loss top rubric, and its twins in the budget and plan/actual trees; its key.
    QString incomeInEveryTree()
    {
        auto top = previous->AuswertungsrubrikenGUV()->Item(1);
        auto income = top->AuswertungsrubrikenGUV()->Add(pattern::StatusNew);
        income->setART(1);
        income->setKey(top->GetNextKey(top->Key(), top->ID()));
        income->setNAME(QStringLiteral("Erlöse"));
        income->setTYP(accounting::rubrics::RubricLine);
        income->Apply();
        EXPECT_TRUE(application->CopyAuswertungsRubrik_AnachB(1, 3)) << errorText();
        EXPECT_TRUE(application->CopyAuswertungsRubrik_AnachB(1, 4)) << errorText();
        previous->Reload_Auswertungsgruppen();
        EXPECT_EQ(errors.Count(), 0) << errorText();
        return income->Key();
    }

    // A value of the open year's database.
    QVariant yearValue(const QString &sql, const QVariantList &values = {})
    {
        const DBRecordsetPtr rows =
            previous->myDbLayer()->OpenRecordset(sql, values, QStringLiteral("Test"), QStringLiteral("yearValue"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0) : QVariant();
    }

    // The node of the tree with that text; none when there is none.
    static QTreeWidgetItem *node(QTreeWidget &tree, const QString &text)
    {
        for (QTreeWidgetItemIterator it(&tree); *it; ++it)
            if ((*it)->text(0) == text)
                return *it;
        return nullptr;
    }

    // The tree as indented names, one line per node, for comparing whole trees.
    static QStringList outline(QTreeWidget &tree)
    {
        QStringList lines;
        for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
            int depth = 0;
            for (QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
                ++depth;
            lines << QString(depth * 2, QLatin1Char(' ')) + (*it)->text(0);
        }
        return lines;
    }
};
