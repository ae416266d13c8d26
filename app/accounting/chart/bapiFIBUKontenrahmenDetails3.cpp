/*
 * Fills four labels with an account's figures, each time afresh from the accounting root. The
 * constructor only builds empty labels; setParentObj blanks them and then asks for three balances
 * that differ in nothing but two filter flags. No figure is worked out from another here, and a
 * balance that cannot be had leaves its own label blank without holding up the others.
 */
#include "accounting/chart/bapiFIBUKontenrahmenDetails3.h"

#include "accounting/chart/ChartAccess.h"
#include "fibu/masterdata/clsFIBUKONTENItem.h"
#include "fibu/posting/AccountBalance.h"
#include "fibu/root/clsFIBUApplication.h"
#include "forms/Layout.h"
#include "platform/PlainText.h"

#include <QFormLayout>
#include <QLabel>

namespace accounting::chart {

bapiFIBUKontenrahmenDetails3::bapiFIBUKontenrahmenDetails3(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bapiFIBUKontenrahmenDetails3"));
    const auto value = [this](const char *name) {
        auto *label = new platform::PlainLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumWidth(140);
        return label;
    };
    lblEBWert = value("lblEBWert");
    lblJVZS = value("lblJVZS");
    lblJVZH = value("lblJVZH");
    lblSaldo = value("lblSaldo");
    auto *hint = new platform::PlainLabel(
        QStringLiteral("In diesem Register werden die aktuellen Buchungsdaten zum gewählten Konto "
                       "angezeigt. Wichtig ist hier, dass nur verbuchte Buchungen berücksichtigt "
                       "werden."),
        this);
    hint->setWordWrap(true);
    auto *figures = new QFormLayout;
    figures->addRow(new platform::PlainLabel(QStringLiteral("EB-Wert:")), lblEBWert);
    figures->addRow(new platform::PlainLabel(QStringLiteral("JVZ Soll:")), lblJVZS);
    figures->addRow(new platform::PlainLabel(QStringLiteral("JVZ Haben:")), lblJVZH);
    figures->addRow(new platform::PlainLabel(QStringLiteral("Saldo:")), lblSaldo);
    forms::column(this, {hint, figures, forms::stretch});
}

void bapiFIBUKontenrahmenDetails3::setParentObj(const std::shared_ptr<clsFIBUKONTENItem> &account)
{
    // Blanking comes before the checks, so that an early return or a missing balance does not
    // leave the previous account's figures standing.
    for (QLabel *label : {lblEBWert, lblJVZS, lblJVZH, lblSaldo})
        label->clear();
    clsFIBUApplication *root = accountingRoot();
    // An account whose number is not above 0 has nothing to look up, and the page stays blank.
    if (!account || !root || account->NR() <= 0)
        return;
    // Posted bookings only, as the page says: an unposted booking can still change.
    const auto saldo = [root, &account](bool withOpening, bool openingOnly) {
        // The two flags give three views: (true, true) is the opening value alone, (false, false)
        // the movements without it, (true, false) both together.
        fibu::SaldoFilter filter;
        filter.Kontonummer = account->NR();
        filter.Gebucht = 1;
        filter.MitEBWerte = withOpening;
        filter.NurEBWerte = openingOnly;
        return root->GetSaldo(filter);
    };
    if (const auto opening = saldo(true, true))
        lblEBWert->setText(balanceText(*opening));
    // One balance serves both labels. Leaving the opening value out keeps it from being counted
    // into the debit or credit movements.
    if (const auto movements = saldo(false, false)) {
        lblJVZS->setText(amountText(movements->debit));
        lblJVZH->setText(amountText(movements->credit));
    }
    // Asked for separately instead of adding up the labels above, so it does not depend on whether
    // those two queries gave a result.
    if (const auto balance = saldo(true, false))
        lblSaldo->setText(balanceText(*balance));
}

} // namespace accounting::chart
