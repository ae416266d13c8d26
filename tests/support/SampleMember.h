#pragma once
// The member the tests of printouts and shown texts put into their club: Anna Becker (or another first name and
// salutation), Lindenweg 3, 34117 Kassel (D), born on 24.05.1980, paying by invoice, no club paper, member number 7,
// saved as the record window saves an address.

#include "platform/BasicConversions.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsADRESSENItem.h"

#include <memory>
#include <QDate>
#include <QString>

inline std::shared_ptr<clsADRESSENItem> addSampleMember(clsADRESSEN &list,
                                                        const QString &firstName = QStringLiteral("Anna"),
                                                        const QString &salutation = QStringLiteral("Frau"))
{
    const std::shared_ptr<clsADRESSENItem> member = list.Add(pattern::StatusNew);
    member->setVORNAME(firstName);
    member->setNAME1(QStringLiteral("Becker"));
    member->setANREDE(salutation);
    member->setSTRASSE(QStringLiteral("Lindenweg 3"));
    member->setPLZ(QStringLiteral("34117"));
    member->setOrt(QStringLiteral("Kassel"));
    member->setLAND(QStringLiteral("D"));
    member->setGEBTAG(conv::dateTime(QDate(1980, 5, 24)));
    member->setZEITUNG(QStringLiteral("N"));
    member->setZAHLART(QStringLiteral("RE"));
    member->setMITGL_NR(7);
    member->Apply();
    return member;
}
