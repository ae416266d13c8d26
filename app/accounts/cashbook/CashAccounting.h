#pragma once
// What the cash book's dialogs look up in the accounting a cash box is linked to: the client by its number, its
// fiscal year by JAHR, and in that year the accounts, tax keys, cost centres and cost units by number, with the
// names their fields show beside the number.

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

class basisTextbox;
class clsDatenbank;
class clsFIBUApplication;
class clsFIBUBUCHUNGSJAHRItem;
class clsFIBUMANDANTENItem;

namespace accounts::cashbook {

// The open club: the one whose member root is current; none without one.
clsDatenbank *currentClub();
// The accounting of the open club: the root bound already, else the one of the club whose member root is current;
// none when the club's accounting cannot be opened.
clsFIBUApplication *accountingRoot();
// The client of that number in the accounting root; none without a root or such a client.
std::shared_ptr<clsFIBUMANDANTENItem> linkedClient(qint32 mandantNr);
// That client's fiscal year JAHR; none when either is missing.
std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> linkedYear(qint32 mandantNr, qint32 jahr);

// An account of a fiscal year as the booking entry needs it.
struct YearAccount
{
    QString name;
    qint32 taxKey = 0;
    bool costCentres = false;
    bool costUnits = false;
};
// The account of that number, read from the year's database with the number bound; none when there is none.
std::optional<YearAccount> accountOf(clsFIBUBUCHUNGSJAHRItem &year, qint32 nr);

// What a number field of the booking entry names in the year.
enum class YearEntry { Account, TaxKey, CostCentre, CostUnit };
// The label beside the field: the account's, cost centre's or cost unit's name, a tax key as "19% - Umsatzsteuer";
// none when the year has no such entry.
std::optional<QString> entryLabel(clsFIBUBUCHUNGSJAHRItem &year, YearEntry kind, qint32 nr);

// The field's look-up list over the year's entries of that kind (its database is chosen when the list opens).
void setYearPickList(basisTextbox &field, YearEntry kind);

} // namespace accounts::cashbook
