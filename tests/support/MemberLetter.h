#pragma once
// A serial letter to addresses of the club, saved as the editor saves one: its row, its merge row and its file in
// the club's text folder.

#include "tavoro/core/clsApplication.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

// The saved letter to those addresses (one merge row each); nullptr when it could not be saved (the error
// collection says why).
inline std::shared_ptr<clsTXDOKUMENTEItem> savedLetterTo(clsApplication &application, const QList<qint32> &adrInrs,
                                                         const QByteArray &body)
{
    auto letters = std::make_shared<clsTXDOKUMENTE>();
    letters->setParent(&application);
    const auto letter = letters->Add(pattern::StatusNew);
    letter->setART(txDokument);
    letter->setTITEL(QStringLiteral("Beitragserhöhung"));
    letter->setDokumententyp(docSerienbrief);
    letter->setDatum(QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    letter->setBENUTZER(QStringLiteral("admin"));
    QStringList places;
    QVariantList keys;
    for (const qint32 adrInr : adrInrs) {
        places << QStringLiteral("?");
        keys << adrInr;
    }
    auto recipients = std::make_shared<clsADRESSEN>();
    recipients->OpenCollection(
        QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR IN (%1) ORDER BY ADR_INR").arg(places.join(u',')), keys,
        true, true);
    letter->LoadDataSource(recipients.get());
    return letter->ApplyWithBody(body) ? letter : nullptr;
}

inline std::shared_ptr<clsTXDOKUMENTEItem> savedLetterTo(clsApplication &application, qint32 adrInr,
                                                         const QByteArray &body)
{
    return savedLetterTo(application, QList<qint32>{adrInr}, body);
}
