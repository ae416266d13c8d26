#include "accounting/entry/BookingGrid.h"

#include "fibu/masterdata/clsFIBUKOSTENGRUPPEN.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/root/clsFIBUBUCHUNGSJAHRItem.h"
#include "lists/CollectionSource.h"
#include "platform/Amount.h"
#include "platform/DataGrid.h"

namespace accounting::entry {

namespace {

using Booking = clsFIBUBUCHUNGENItem;

bool isNewLine(const Booking &booking)
{
    return booking.Status() == pattern::StatusNew;
}

QString costText(const CostNames &names, qint32 typ, qint32 second, qint32 first)
{
    const qint32 nr = second > 0 ? second : first;
    if (nr <= 0)
        return QString();
    const auto found = names.find({typ, nr});
    return QStringLiteral("[%1] ").arg(nr) + (found != names.end() ? found->second : QString());
}

QString sideAmount(const Booking &booking, bool credit)
{
    if (isNewLine(booking) || (booking.HABEN_SOLL() == QStringLiteral("H")) != credit)
        return QString();
    return money::Amount::fromDouble(credit ? booking.BETRAGHABEN() : booking.BETRAGSOLL()).toText();
}

} // namespace

CostNames costNamesOf(clsFIBUBUCHUNGSJAHRItem &year)
{
    CostNames names;
    for (const auto &[typ, groups] : {std::pair{1, year.Kostenstellen()}, std::pair{2, year.Kostentraeger()}}) {
        for (qint32 i = 1; groups && i <= groups->CountAll(); ++i) {
            const auto group = groups->Item(i);
            names[{typ, group->NR()}] = group->NAME();
        }
    }
    return names;
}

void setUpBookingGrid(platform::DataGrid &grid)
{
    struct Column
    {
        const char *key, *caption;
        int width;
        platform::DataGridSortType sort;
        bool right;
    };
    using Sort = platform::DataGridSortType;
    const Column columns[] = {{"ID", "ID", 100, Sort::Numeric, false},
                              {"BELEG_DAT", "Belegdatum", 78, Sort::Date, false},
                              {"BELEG_NR", "Belegnr.", 62, Sort::Numeric, false},
                              {"BUCHTEXT", "Buchungstext", 190, Sort::Text, false},
                              {"BETRAGSOLL", "Betrag (SOLL)", 95, Sort::Numeric, true},
                              {"BETRAGHABEN", "Betrag (HABEN)", 102, Sort::Numeric, true},
                              {"WKZ", "Währung", 58, Sort::Text, false},
                              {"KONTO", "Konto", 50, Sort::Numeric, false},
                              {"GEGENKONTO", "Gegenkto", 66, Sort::Numeric, false},
                              {"KOSTENSTELLE", "Kostenstelle", 100, Sort::Numeric, false},
                              {"KOSTENTRAEGER", "Kostenträger", 110, Sort::Numeric, false},
                              {"STEUER", "Steuer", 52, Sort::Numeric, false}};
    grid.AddColumn(QStringLiteral("ColIndex"), QStringLiteral("ColIndex")).setVisible(false);
    for (const Column &column : columns) {
        platform::DataGridColumn &added = grid.AddColumn(QLatin1String(column.key), QString::fromUtf8(column.caption));
        added.setWidth(column.width);
        added.setSortType(column.sort);
        if (column.right)
            added.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    grid.Column(QStringLiteral("ID"))->setVisible(false);
    grid.Column(QStringLiteral("BELEG_DAT"))->setFormat(QStringLiteral("dd.mm.yyyy"));
    grid.setAlternatingRowColors(true);
    grid.setRowColors(Qt::white, QColor(226, 225, 224));
    grid.AddFormatStyle(QStringLiteral("NewLine"), {.foreColor = Qt::black, .backColor = QColor(255, 255, 128)});
}

bool showBookings(platform::DataGrid &grid, std::shared_ptr<clsFIBUBUCHUNGEN> bookings, CostNames names)
{
    auto source = std::make_shared<lists::CollectionSource>(bookings);
    const auto stored = [](auto getter) {
        return [getter](const Booking &booking) { return isNewLine(booking) ? QVariant() : getter(booking); };
    };
    source->addField<Booking>(QStringLiteral("ID"), stored([](const Booking &b) { return QVariant(b.ID()); }));
    source->addField<Booking>(QStringLiteral("BELEG_DAT"),
                              stored([](const Booking &b) { return QVariant(b.BELEG_DAT()); }));
    source->addField<Booking>(QStringLiteral("BELEG_NR"),
                              stored([](const Booking &b) { return QVariant(qint64(b.BELEG_NR())); }));
    source->addField<Booking>(QStringLiteral("BUCHTEXT"),
                              stored([](const Booking &b) { return QVariant(b.BUCHTEXT()); }));
    source->addField<Booking>(QStringLiteral("BETRAGSOLL"),
                              [](const Booking &b) -> QString { return sideAmount(b, false); });
    source->addField<Booking>(QStringLiteral("BETRAGHABEN"),
                              [](const Booking &b) -> QString { return sideAmount(b, true); });
    source->addField<Booking>(QStringLiteral("WKZ"), stored([](const Booking &b) { return QVariant(b.WKZ()); }));
    source->addField<Booking>(QStringLiteral("KONTO"), stored([](const Booking &b) { return QVariant(b.KONTO()); }));
    source->addField<Booking>(QStringLiteral("GEGENKONTO"),
                              stored([](const Booking &b) { return QVariant(b.GEGENKONTO()); }));
    source->addField<Booking>(QStringLiteral("KOSTENSTELLE"), [names](const Booking &b) -> QString {
        return isNewLine(b) ? QString() : costText(names, 1, b.nr_kostenstelle2(), b.nr_kostenstelle1());
    });
    source->addField<Booking>(QStringLiteral("KOSTENTRAEGER"), [names](const Booking &b) -> QString {
        return isNewLine(b) ? QString() : costText(names, 2, b.nr_kostentraeger2(), b.nr_kostentraeger1());
    });
    source->addField<Booking>(QStringLiteral("STEUER"), stored([](const Booking &b) {
                                  return b.NR_STEUER() > 0 ? QVariant(b.NR_STEUER()) : QVariant();
                              }));
    return grid.setSource(source);
}

QString bookingCountText(qint32 lines)
{
    return QStringLiteral("Stapel enthält: %1 Buchungen").arg(lines < 2 ? 0 : lines - 1);
}

} // namespace accounting::entry
