#include "CashAccounting.h"

#include "controls/basisTextbox.h"
#include "dblayer/clsDbLayer.h"
#include "dblayer/DBRecordset.h"
#include "fibu/masterdata/clsFIBUKOSTENGRUPPEN.h"
#include "fibu/masterdata/clsFIBUSTEUERSAETZE.h"
#include "fibu/root/basAllgemein.h"
#include "fibu/root/clsFIBUApplication.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHR.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "fibu/root/clsFIBUMANDANTEN.h"
#include "fibu/root/clsFIBUMANDANTENItem.h"
#include "platform/BasicConversions.h"
#include "shell/clsApp.h"
#include "shell/clsDatenbank.h"
#include "shell/clsDatenbanken.h"
#include "shell/Startup.h"
#include "tavoro/core/basAllgemein.h"

namespace accounts::cashbook {

namespace {

// The position of the first item whose property NR holds the number; 0 for none.
template <class List> qint32 positionOfNumber(List &list, qint32 nr)
{
    return list.GetPosByValue(QString::number(nr), clsFIBUMANDANTENItem::Prop::NR, true);
}

struct YearPickList
{
    const char *sql;
    const char *display;
};

YearPickList yearPickList(YearEntry kind)
{
    switch (kind) {
    case YearEntry::Account:
        return {"SELECT NR, NAME FROM KONTEN ORDER BY NR ASC", "NR;Nummer|NAME;Name"};
    case YearEntry::TaxKey:
        return {"SELECT NR, BEZEICHNUNG, PROZENTSATZ, ART, USTKONTO, ID FROM STEUERSAETZE ORDER BY NR ASC",
                "NR;Nummer|BEZEICHNUNG;Bezeichnung|PROZENTSATZ;Prozentsatz|ART;Art|USTKONTO;zu belastende Konto"};
    case YearEntry::CostCentre:
        return {"SELECT NR, NAME, ART, JAHR, ID FROM KOSTENGRUPPEN WHERE TYP=1 ORDER BY NR ASC",
                "NR;Nummer|NAME;Name|ART;Art|JAHR;Jahr"};
    case YearEntry::CostUnit:
        break;
    }
    return {"SELECT NR, NAME, ART, JAHR, ID FROM KOSTENGRUPPEN WHERE TYP=2 ORDER BY NR ASC",
            "NR;Nummer|NAME;Name|ART;Art|JAHR;Jahr"};
}

} // namespace

clsDatenbank *currentClub()
{
    return kalvera::AppTavoro() && kalvera::AppTavoro()->Datenbanken()
               ? kalvera::AppTavoro()->Datenbanken()->OfApplication(basAllgemein::currentApplication())
               : nullptr;
}

clsFIBUApplication *accountingRoot()
{
    if (clsFIBUApplication *root = fibu::root())
        return root;
    clsDatenbank *club = currentClub();
    return club ? club->ApplicationFIBU() : nullptr;
}

std::shared_ptr<clsFIBUMANDANTENItem> linkedClient(qint32 mandantNr)
{
    // No link asks nothing of the accounting, which would be opened for it.
    clsFIBUApplication *root = mandantNr > 0 ? accountingRoot() : nullptr;
    if (!root)
        return nullptr;
    const auto clients = root->MANDANTEN();
    const qint32 position = clients ? positionOfNumber(*clients, mandantNr) : 0;
    return position > 0 ? clients->Item(position) : nullptr;
}

std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> linkedYear(qint32 mandantNr, qint32 jahr)
{
    const auto client = linkedClient(mandantNr);
    const auto years = client ? client->Buchungsjahre() : nullptr;
    if (!years || jahr <= 0)
        return nullptr;
    const qint32 position = years->GetPosByValue(QString::number(jahr), clsFIBUBUCHUNGSJAHRItem::Prop::JAHR, true);
    return position > 0 ? years->Item(position) : nullptr;
}

std::optional<YearAccount> accountOf(clsFIBUBUCHUNGSJAHRItem &year, qint32 nr)
{
    clsDbLayer *layer = year.myDbLayer();
    if (!layer || nr <= 0)
        return std::nullopt;
    const DBRecordsetPtr rows = layer->OpenRecordset(
        QStringLiteral("SELECT NAME, NR_STEUER, KZKOSTENSTELLE, KZKOSTENTRAEGER FROM KONTEN WHERE NR = ?"), {nr});
    if (!rows || rows->RecordCount() == 0)
        return std::nullopt;
    return YearAccount{conv::CStr(rows->Value(0)), rows->Value(1).toInt(), conv::CBool(rows->Value(2)),
                       conv::CBool(rows->Value(3))};
}

std::optional<QString> entryLabel(clsFIBUBUCHUNGSJAHRItem &year, YearEntry kind, qint32 nr)
{
    if (nr <= 0)
        return std::nullopt;
    switch (kind) {
    case YearEntry::Account:
        if (const auto account = accountOf(year, nr))
            return account->name;
        return std::nullopt;
    case YearEntry::TaxKey: {
        const auto keys = year.Steuersaetze();
        const qint32 position = keys ? positionOfNumber(*keys, nr) : 0;
        if (position <= 0)
            return std::nullopt;
        const auto key = keys->Item(position);
        return conv::CStr(key->PROZENTSATZ()) + QStringLiteral("% - ") + key->BEZEICHNUNG();
    }
    case YearEntry::CostCentre:
    case YearEntry::CostUnit: {
        const auto groups = kind == YearEntry::CostCentre ? year.Kostenstellen() : year.Kostentraeger();
        const qint32 position = groups ? positionOfNumber(*groups, nr) : 0;
        if (position <= 0)
            return std::nullopt;
        return groups->Item(position)->NAME();
    }
    }
    return std::nullopt;
}

void setYearPickList(basisTextbox &field, YearEntry kind)
{
    const YearPickList list = yearPickList(kind);
    field.setAuswahlSQL(QLatin1String(list.sql));
    field.setAuswahlReturnField(QStringLiteral("NR"));
    field.setAuswahlReturnKeyField(QStringLiteral("NR"));
    field.setAuswahlDisplayFields(QLatin1String(list.display));
}

} // namespace accounts::cashbook
