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
    // A column by the booking's property, or by the name of a field the source makes (showBookings).
    struct Column
    {
        pattern::Property key;
        const char *caption;
        int width;
        platform::DataGridSortType sort;
        bool right;
    };
    using Sort = platform::DataGridSortType;
    using Prop = Booking::Prop;
    const Column columns[] = {{Prop::ID, "ID", 100, Sort::Numeric, false},
                              {Prop::BELEG_DAT, "Belegdatum", 78, Sort::Date, false},
                              {Prop::BELEG_NR, "Belegnr.", 62, Sort::Numeric, false},
                              {Prop::BUCHTEXT, "Buchungstext", 190, Sort::Text, false},
                              {pattern::Property("BETRAGSOLL"), "Betrag (SOLL)", 95, Sort::Numeric, true},
                              {pattern::Property("BETRAGHABEN"), "Betrag (HABEN)", 102, Sort::Numeric, true},
                              {Prop::WKZ, "Währung", 58, Sort::Text, false},
                              {Prop::KONTO, "Konto", 50, Sort::Numeric, false},
                              {Prop::GEGENKONTO, "Gegenkto", 66, Sort::Numeric, false},
                              {pattern::Property("KOSTENSTELLE"), "Kostenstelle", 100, Sort::Numeric, false},
                              {pattern::Property("KOSTENTRAEGER"), "Kostenträger", 110, Sort::Numeric, false},
                              {pattern::Property("STEUER"), "Steuer", 52, Sort::Numeric, false}};
    grid.AddColumn(QStringLiteral("ColIndex"), QStringLiteral("ColIndex")).setVisible(false);
    for (const Column &column : columns) {
        platform::DataGridColumn &added = grid.AddColumn(column.key, QString::fromUtf8(column.caption));
        added.setWidth(column.width);
        added.setSortType(column.sort);
        if (column.right)
            added.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    grid.Column(QLatin1String(Prop::ID.name()))->setVisible(false);
    grid.Column(QLatin1String(Prop::BELEG_DAT.name()))->setFormat(QStringLiteral("dd.mm.yyyy"));
    // Account numbers as the chart shows them: 0300, not 300.
    for (const pattern::Property &account : {Prop::KONTO, Prop::GEGENKONTO})
        grid.Column(QLatin1String(account.name()))->setFormat(QStringLiteral("0000"));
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
    source->addField<Booking>(QLatin1String(Booking::Prop::ID.name()),
                              stored([](const Booking &b) { return QVariant(b.ID()); }));
    source->addField<Booking>(QLatin1String(Booking::Prop::BELEG_DAT.name()),
                              stored([](const Booking &b) { return QVariant(b.BELEG_DAT()); }));
    source->addField<Booking>(QLatin1String(Booking::Prop::BELEG_NR.name()),
                              stored([](const Booking &b) { return QVariant(qint64(b.BELEG_NR())); }));
    source->addField<Booking>(QLatin1String(Booking::Prop::BUCHTEXT.name()),
                              stored([](const Booking &b) { return QVariant(b.BUCHTEXT()); }));
    source->addField<Booking>(QStringLiteral("BETRAGSOLL"),
                              [](const Booking &b) -> QString { return sideAmount(b, false); });
    source->addField<Booking>(QStringLiteral("BETRAGHABEN"),
                              [](const Booking &b) -> QString { return sideAmount(b, true); });
    source->addField<Booking>(QLatin1String(Booking::Prop::WKZ.name()),
                              stored([](const Booking &b) { return QVariant(b.WKZ()); }));
    source->addField<Booking>(QLatin1String(Booking::Prop::KONTO.name()),
                              stored([](const Booking &b) { return QVariant(b.KONTO()); }));
    source->addField<Booking>(QLatin1String(Booking::Prop::GEGENKONTO.name()),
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
