/*
 * Gives the first member of the sample club three bookings and saves a picture of the account
 * sheet showing them. The bookings are applied before the sheet is given the member, so they
 * already exist when it is filled. A club without addresses gets neither bookings nor a picture.
 */
#include "AccountScreens.h"

#include "accounts/sheet/fKontoblatt.h"
#include "pattern/DataContext.h"
#include "platform/BasicConversions.h"
#include "platform/Clock.h"
#include "tavoro/core/clsApplication.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QApplication>
#include <QDir>

namespace {

void addSampleBooking(clsADRESSENItem &member, const QString &art, double soll, double haben, const char *text,
                      int daysAgo)
{
    // ART 2 goes into the donation collection, any other value into the dues collection. BS_NR and
    // KZKeinBS below repeat the same test: 2 gives 1 and false, 1 gives 0 and true.
    const auto journal = art == QLatin1String("2") ? member.Kontospenden() : member.Kontobuchungen();
    const auto booking = journal->Add(pattern::StatusNew);
    booking->UseAutomatic = false;
    booking->setART(art);
    booking->setSOLL(soll);
    booking->setHABEN(haben);
    booking->setBUCH_DAT(conv::dateTime(platform::today().addDays(-daysAgo)));
    booking->setBuch_Text(QString::fromUtf8(text));
    booking->setBS_NR(art == QLatin1String("2") ? 1 : 0);
    booking->setKZKeinBS(art != QLatin1String("2"));
    // The screens shown before leave their errors in the shared context; only this save's own errors may stop it.
    const pattern::ErrorScope save(booking->context());
    booking->Apply();
}

} // namespace

void saveAccountScreens(clsApplication &root, QWidget *frame, const QString &folder)
{
    const auto addresses = root.ADRESSEN();
    if (!addresses || addresses->CountAll() == 0)
        return;
    // Positions start at 1. The two dues rows leave 120 - 80 = 40 open, while the donation of 50
    // sits in the other collection.
    const auto member = addresses->Item(1);
    addSampleBooking(*member, QStringLiteral("1"), 120.0, 0.0, "Jahresbeitrag", 60);
    addSampleBooking(*member, QStringLiteral("1"), 0.0, 80.0, "Zahlungseingang", 30);
    addSampleBooking(*member, QStringLiteral("2"), 0.0, 50.0, "Spende Jugendarbeit", 10);
    accounts::sheet::fKontoblatt sheet(frame);
    sheet.setWindowTitle(QStringLiteral("Kontoblatt von ") + member->FullName());
    sheet.setParentObj(member);
    sheet.show();
    QApplication::processEvents();
    sheet.grab().save(QDir(folder).filePath(QStringLiteral("kontoblatt.png")));
}
