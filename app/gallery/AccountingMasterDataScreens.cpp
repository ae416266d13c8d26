/*
 * Fills a sample fiscal year with accounting master data and saves pictures of the lists and
 * dialogs that show it. Without an accounting root or a year it does nothing. The filling runs
 * before the first window is built, because the dialogs open entries by position and need those
 * entries to exist. Each block of the filling looks at what the year already holds, so that a
 * repeated run does not pile up the same rows. Dialogs opened for editing are left through their
 * cancel call once their picture is saved.
 */
#include "AccountingMasterDataScreens.h"

#include "GalleryShot.h"

#include "SampleAccounting.h"

#include "accounting/masterdata/fFIBUBuchungstexte.h"
#include "accounting/masterdata/fFIBUBuchungstexteDetails.h"
#include "accounting/masterdata/fFIBUKostengruppen.h"
#include "accounting/masterdata/fFIBUKostengruppenGrid.h"
#include "accounting/masterdata/fFIBUSteuerFestkontenDetails.h"
#include "accounting/masterdata/fFIBUSteuerFestkontenGrid.h"
#include "accounting/masterdata/fFIBUSteuersaetze.h"
#include "accounting/masterdata/fFIBUSTEUERSCHLUESSELDETAILS.h"
#include "accounts/cashbook/CashAccounting.h"
#include "dblayer/clsDbLayer.h"
#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/masterdata/clsFIBUKOSTENGRUPPEN.h"
#include "fibu/masterdata/clsFIBUSTEUERFESTKONTEN.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZE.h"
#include "fibu/posting/clsFIBUBUCHUNGSVORLAGEN.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QDir>

namespace {

// What the lists show: accounts, tax keys, fixed accounts, cost groups with budgets and a booking on them, and
// booking templates; each part only when the year has none of it yet.
void fillSampleYear(clsFIBUBUCHUNGSJAHRItem &year)
{
    // These numbers are used again further down: 1576 and 1776 by the tax keys and fixed accounts,
    // 4900 and 8400 by the booking templates, 1000 and 8400 by the inserted posting. The tax keys
    // 9 and 3 refer to rows of the tax key block, so a number changed here has to change there
    // too.
    const struct
    {
        qint32 nr;
        const char *name;
        qint32 taxKey;
    } accounts[] = {{1000, "Kasse", 0},           {1200, "Bank", 0},
                    {1576, "Vorsteuer 19 %", 0},  {1776, "Umsatzsteuer 19 %", 0},
                    {4900, "Sonstige Kosten", 9}, {8400, "Erlöse 19 %", 3}};
    for (const auto &a : accounts) {
        // The check is made per account: a year that already has 1000 and 1200 keeps them
        // untouched and still gets the other four.
        if (!year.KontoNichtVorhanden(a.nr))
            continue;
        const auto account = year.Kontenrahmen()->Add(pattern::StatusNew);
        account->setNR(a.nr);
        account->setNAME(QString::fromUtf8(a.name));
        account->setNR_STEUER(a.taxKey);
        account->Apply();
    }
    // Unlike the accounts, this block is all or nothing: one existing tax key of whatever number
    // keeps all three rows from being added.
    if (year.Steuersaetze()->CountAll() == 0) {
        const struct
        {
            qint32 nr;
            const char *name;
            double rate;
            const char *art;
            const char *account;
            qint32 typ;
        } keys[] = {{2, "Umsatzsteuer 7 %", 7, "i.H.", "1771", 1},
                    {3, "Umsatzsteuer 19 %", 19, "i.H.", "1776", 1},
                    {9, "Vorsteuer 19 %", 19, "v.H.", "1576", 2}};
        for (const auto &k : keys) {
            const auto key = year.Steuersaetze()->Add(pattern::StatusNew);
            key->setNR(k.nr);
            key->setBEZEICHNUNG(QString::fromUtf8(k.name));
            key->setPROZENTSATZ(k.rate);
            key->setART(QLatin1String(k.art));
            key->setUSTKONTO(QLatin1String(k.account));
            key->setTYP(k.typ);
            key->Apply();
        }
    }
    // A single fixed account still counts as unfilled. With 0 or 1 entries both rows are added,
    // which makes 2 or 3, and from 2 entries on the block is skipped.
    if (year.Festkonten()->CountAll() <= 1) {
        for (const auto &[konto, typ, name] :
             {std::tuple{1576, 2, "Vorsteuer 19 %"}, std::tuple{1776, 3, "Umsatzsteuer 19 %"}}) {
            const auto fixed = year.Festkonten()->Add(pattern::StatusNew);
            fixed->setKONTO(konto);
            fixed->setTYP(typ);
            fixed->setBEZEICHNUNG(QString::fromUtf8(name));
            fixed->Apply();
        }
    }
    // The cost centres, the cost unit and the posting all hang on this one count. The posting is a
    // plain INSERT under a fresh ID with no check of its own, so outside this block each run would
    // add another 180 to cost centre 10.
    if (year.Kostenstellen()->CountAll() == 0) {
        const struct
        {
            qint32 nr;
            const char *name;
            qint32 art;
            double monthly;
        } centres[] = {{10, "Jugendabteilung", 1, 250}, {20, "Seniorensport", 2, 80}};
        for (const auto &c : centres) {
            const auto centre = year.Kostenstellen()->Add(pattern::StatusNew);
            centre->setTYP(1);
            centre->setNR(c.nr);
            centre->setNAME(QString::fromUtf8(c.name));
            centre->setART(c.art);
            // The budget is tied to the year being filled. Only January to March get a figure, so
            // the youth department has 3 × 250 = 750 set here and the seniors 3 × 80 = 240.
            centre->setJAHR(year.JAHR());
            centre->setJANUAR(c.monthly);
            centre->setFEBRUAR(c.monthly);
            centre->setMAERZ(c.monthly);
            centre->Apply();
        }
        const auto unit = year.Kostentraeger()->Add(pattern::StatusNew);
        // TYP has to fit the collection the entry was added through: 2 for a cost unit here, 1 for
        // the cost centres above.
        unit->setTYP(2);
        unit->setNR(100);
        unit->setNAME(QStringLiteral("Sommerfest"));
        unit->setART(2);
        unit->setJAHR(year.JAHR());
        unit->Apply();
        // One posted revenue in February on the youth department.
        if (clsDbLayer *layer = year.myDbLayer())
            layer->ExecuteSQL(QStringLiteral("INSERT INTO BUCHUNGEN (ID, HABEN_SOLL, KONTO, GEGENKONTO, BETRAGSOLL, "
                                             "BETRAGHABEN, STEUERBETRAG, nr_kostenstelle2, KZGEBUCHT, BELEG_DAT, "
                                             "BUCHTEXT) VALUES (?, 'S', 1000, 8400, 180, 180, 0, 10, TRUE, ?, "
                                             "'Startgelder Jugendturnier')"),
                              {layer->GetNewId(QStringLiteral("BUCHUNGEN"), QStringLiteral("ID"),
                                               QStringLiteral("Galerie"), QStringLiteral("Kostenstellen")),
                               conv::dateTime(QDate(year.JAHR(), 2, 14))},
                              QStringLiteral("Galerie"), QStringLiteral("Kostenstellen"));
    }
    if (year.Buchungstexte()->CountAll() == 0) {
        // The second template refers to the rows filled above: contra account 8400, tax key 3 and
        // cost centre 10, which is passed as text here although the centre's own number is an
        // integer. Its 119 is 100 plus the 19 % of that key.
        const struct
        {
            const char *text;
            double amount;
            qint32 contra;
            qint32 taxKey;
            const char *centre;
        } texts[] = {{"Hallenmiete", -250, 4900, 0, ""}, {"Trikotverkauf", 119, 8400, 3, "10"}};
        for (const auto &t : texts) {
            const auto text = year.Buchungstexte()->Add(pattern::StatusNew);
            text->setBUCHTEXT(QString::fromUtf8(t.text));
            text->setBETRAG(t.amount);
            text->setHABENKONTO(t.contra);
            text->setNR_STEUER(t.taxKey);
            text->setKOSTENSTELLE1(QLatin1String(t.centre));
            text->Apply();
        }
    }
}

} // namespace

void saveAccountingMasterDataScreens(QWidget *frame, const QString &folder)
{
    using namespace accounting::masterdata;
    clsFIBUApplication *root = accounts::cashbook::accountingRoot();
    // Without a root the sample year is not asked for at all; both failures end in the one null
    // check below.
    const auto year = root ? sampleAccountingYear(*root) : nullptr;
    if (!year)
        return;
    fillSampleYear(*year);

    fFIBUSteuersaetze keys(frame);
    keys.setParentObj(year->Steuersaetze());
    gallery::saveShot(keys, folder, "steuersaetze.png");
    fFIBUSTEUERSCHLUESSELDETAILS key(frame);
    key.setParentObj(year->Steuersaetze()->Item(1));
    key.setReadOnly(false);
    gallery::saveShot(key, folder, "steuerschluessel.png");
    // Cancelling has to wait until the picture is saved, since the shot needs the form still
    // filled and editable. The same order holds for the other dialogs below.
    key.XX_Abbrechen();

    fFIBUSteuerFestkontenGrid fixed(frame);
    fixed.setParentObj(year->Festkonten());
    gallery::saveShot(fixed, folder, "festkonten.png");
    fFIBUSteuerFestkontenDetails account(frame);
    // Positions run from 1 to CountAll(), so the count itself is the position of the last entry
    // and needs no - 1.
    account.setParentObj(year->Festkonten()->Item(year->Festkonten()->CountAll()));
    gallery::saveShot(account, folder, "festkonto.png");
    account.XX_Abbrechen();

    fFIBUBuchungstexte texts(frame);
    texts.setParentObj(year->Buchungstexte());
    gallery::saveShot(texts, folder, "buchungsvorlagen.png");
    fFIBUBuchungstexteDetails text(frame);
    text.setReadOnly(false);
    text.setParentObj(year->Buchungstexte()->Item(year->Buchungstexte()->CountAll()));
    gallery::saveShot(text, folder, "buchungsvorlage.png");
    text.XX_Abbrechen();

    fFIBUKostengruppenGrid groups(frame);
    // This grid takes the whole year, where the lists before it take one collection: cost centres
    // and cost units are two separate collections of the year.
    groups.setParentObj(year);
    gallery::saveShot(groups, folder, "kostengruppen.png");
    fFIBUKostengruppen group(frame);
    group.setParentObj(year->Kostenstellen()->Item(1));
    group.setReadOnly(false);
    gallery::saveShot(group, folder, "kostengruppe.png");
    group.XX_Abbrechen();
}
