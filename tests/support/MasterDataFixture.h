#pragma once
// The cash book's club with its accounting (client 3001, year 2026 with accounts 1000, 8400, 4900 and 1776, tax
// key 3, cost centre 10 and cost unit 20), the administrator holding the accounting's master-data right, and the
// helpers the master-data screens' tests share.

#include "CashAccountingFixture.h"

#include "accounting/masterdata/MasterData.h"
#include "controls/basisTextbox.h"
#include "platform/BasicConversions.h"
#include "platform/DataGrid.h"

#include <QCoreApplication>

class MasterDataFixture : public CashAccountingFixture
{
protected:
    std::initializer_list<qint32> rights() const override
    {
        static const std::initializer_list<qint32> masterData{accounting::masterdata::RechtStammdaten};
        return masterData;
    }

    static basisTextbox *field(QWidget &window, const char *name)
    {
        auto *box = window.findChild<basisTextbox *>(QLatin1String(name));
        EXPECT_NE(box, nullptr) << name;
        return box;
    }
    static void type(QWidget &window, const char *name, const QString &text)
    {
        if (basisTextbox *box = field(window, name))
            box->setText(text);
    }
    // Puts the grid's cursor on the row of the entry at that position.
    static void choose(platform::DataGrid &grid, int position) { grid.setRow(grid.RowOfItem(position)); }
    // A booking row of the year: KONTO on the side, GEGENKONTO on the other with the net amount.
    struct Booking
    {
        qint32 id;
        QString side;
        qint32 konto, gegenkonto;
        double brutto, netto;
        QDate date;
        bool posted = true;
        qint32 nrSteuer = 0;
        qint32 kostenstelle1 = 0, kostenstelle2 = 0, kostentraeger1 = 0, kostentraeger2 = 0;
    };
    void booking(const Booking &b)
    {
        yearRow(QStringLiteral("INSERT INTO BUCHUNGEN (ID, HABEN_SOLL, KONTO, GEGENKONTO, BETRAGSOLL, BETRAGHABEN, "
                               "STEUERBETRAG, NR_STEUER, nr_kostenstelle1, nr_kostenstelle2, nr_kostentraeger1, "
                               "nr_kostentraeger2, KZGEBUCHT, BELEG_DAT) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, "
                               "?, ?)"),
                {{b.id, b.side, b.konto, b.gegenkonto, b.side == QLatin1String("S") ? b.brutto : b.netto,
                  b.side == QLatin1String("S") ? b.netto : b.brutto, b.nrSteuer, b.kostenstelle1, b.kostenstelle2,
                  b.kostentraeger1, b.kostentraeger2, b.posted, conv::dateTime(b.date)}});
    }
    static void settle() { QCoreApplication::processEvents(); }
};
