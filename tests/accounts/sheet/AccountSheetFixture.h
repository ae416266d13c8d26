/*
 * Fills the test database with one account of five bookings whose balances can be worked out by
 * hand, and points the stored user options at a temporary folder. The base fixture is set up
 * first, since everything after it writes to that database. Rows go in as plain SQL with fixed
 * IDs, so a test can name bookings 1 to 5 directly and has to choose other IDs for those it adds
 * with book(). The address collection is held by the fixture and shared with the classes derived
 * from it.
 */
#pragma once
// A member's account for the account screens: Anna Becker (ADR_INR 42, member 7) holds the dues key 10 "Grundbeitrag"
// and has a yearly debit, a part payment, a debit of another kind, a donation and a cancelled donation. The login
// holds the right to change addresses (102); the user's remembered options live in a folder of the test.

#include "UsersClubFixture.h"

#include "tavoro/members/clsADRESSEN.h"

#include <QSettings>
#include <QTemporaryDir>

class AccountSheetFixture : public UsersClubFixture
{
protected:
    void SetUp() override
    {
        UsersClubFixture::SetUp();
        // Set for both formats, and before a screen reads its options: setPath() has no effect on
        // QSettings objects that already exist.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
        createUser(QStringLiteral("admin"), {102});
        execute(
            QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, ZW, ABTEILUNG_NR, JB, JB2, JB3, "
                           "JB4, JB5, BEITR_ART) VALUES (9201, 'B', 10, 'Grundbeitrag', '1', 1, 0, 120, 0, 0, 0, 0, "
                           "1)"));
        execute(
            QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, ORT, ZAHLART, "
                           "WKZ, KZEHEMALIG, LAENDERUNG) VALUES (1, 42, 42, 7, 'Anna', 'Becker', 'Kassel', 'RE', 1, "
                           "FALSE, ?)"),
            {day(2026, 1, 2)});
        execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ADR_INR, NR_BS, ART, NR_ABTEILUNG) "
                               "VALUES (1, 42, 10, 'B', 0)"));
        // Without the donations the account stands at 120 + 10 - 80 = 50 open. The donations come
        // to 50, as the cancelled 20 is left out.
        book(1, QStringLiteral("1"), 120.0, 0.0, 10, day(2026, 1, 15), QStringLiteral("Jahresbeitrag"));
        book(2, QStringLiteral("1"), 0.0, 80.0, 10, day(2026, 2, 1), QStringLiteral("Zahlungseingang"));
        book(3, QStringLiteral("3"), 10.0, 0.0, 0, day(2026, 1, 20), QStringLiteral("Arbeitsdienst"));
        book(4, QStringLiteral("2"), 0.0, 50.0, 1, day(2026, 3, 1), QStringLiteral("Spende"));
        book(5, QStringLiteral("2"), 0.0, 20.0, 1, day(2026, 3, 2), QStringLiteral("Storniert"));
        // book() writes each booking as not cancelled, so the cancellation is set afterwards.
        execute(QStringLiteral("UPDATE BJOURNAL SET KZSTORNIERT = TRUE WHERE ID = 5"));
    }

    // The account is fixed to address 42 and member 7. soll is the debit and haben the credit, and
    // key goes to BS_NR. The booking starts unprocessed, not cancelled and without a receipt
    // number.
    void book(qint32 id, const QString &art, double soll, double haben, qint32 key, const QDateTime &date,
              const QString &text)
    {
        execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, SOLL, HABEN, BS_NR, BUCH_DAT, "
                               "BUCH_TEXT, WKZ, KZSTORNIERT, KZKEINESPENDE, BJOKZVERARBEITET, SACHSPENDENART, "
                               "SPENDENNUMMER, ID_SOLLSTELLUNG, ID_LASTSCHRIFT, ID_LASTSCHRIFTENPOS) "
                               "VALUES (?, 42, 7, ?, ?, ?, ?, ?, ?, '1', FALSE, FALSE, FALSE, -1, 0, 0, 0, 0)"),
                {id, art, soll, haben, key, date, text});
    }

    std::shared_ptr<clsADRESSENItem> member()
    {
        // The collection is kept in the fixture so that it outlives this call along with its item.
        // A further call replaces it and reads the address again, which a test needs after
        // changing the row.
        addresses = std::make_shared<clsADRESSEN>();
        addresses->OpenCollection(QString(), 1);
        return addresses->Item(1);
    }

    bool processed(qint32 id)
    {
        // Asks the table itself, so it shows what was stored and not what a screen holds in
        // memory.
        return scalar(QStringLiteral("SELECT BJOKZVERARBEITET FROM BJOURNAL WHERE ID = ?"), {id}).toBool();
    }

    QTemporaryDir settingsFolder;
    std::shared_ptr<clsADRESSEN> addresses;
};
