#pragma once
// A club with three members owing a yearly dues key, a login holding the right to run, and the run screens'
// questions scripted.

#include "DebitPositionFixture.h"
#include "WithScriptedDialogs.h"

class DebitRunScreensFixture : public WithScriptedDialogs<debitposition::DebitPositionFixture>
{
protected:
    void SetUp() override
    {
        WithScriptedDialogs::SetUp();
        addThreeMembersOwingOneKey();
    }

    // Every member pays by direct debit from the same account, the club has its own, and the login may run
    // collections and book on accounts.
    void membersPayByDirectDebit(const QString &bankName = QString())
    {
        execute(QStringLiteral("UPDATE ADRESSEN SET ZAHLART = 'LS', BLZ = '50010517', KONTO_NR = '4711', WKZ = 1, "
                               "OFFEN = 0, OFFEN_ZAHLER = 0"));
        if (!bankName.isEmpty())
            execute(QStringLiteral("UPDATE ADRESSEN SET BANKNAME = ?"), {bankName});
        execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREIN = 'SV Grün-Weiß', BLZ = '37050198', KONTO = "
                               "'1234567'"));
        execute(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (2, 1, 116), (3, 1, 102)"));
    }

    qint64 bookings() { return scalar(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL")).toLongLong(); }
};
