// Two volunteers of one club, each with a program of their own. Every reference a member's save writes (her payer,
// a department, a dues key, the invoice a payment settles) is written only to a row that is stored when the save
// writes it; a payer never pays through another payer; a member number that bookings carry follows its bookings
// and is never handed to another member; rows that belong to a row that went go with it or keep it; and every
// refusal names a road that the test then walks to its end. After each road the club is sound.

#include "TwoVolunteersFixture.h"

#include "members/record/bapiBSGrid.h"
#include "members/record/fBSDetail.h"
#include "tavoro/core/clsEINSTELLUNGEN.h"
#include "tavoro/core/clsEINSTELLUNGENItem.h"

#include <algorithm>

namespace {

class ReferencesBetweenUsers : public TwoVolunteers
{
protected:
    // An address's column as stored.
    std::string column(qint32 adrInr, const char *name)
    {
        return stored(
            QStringLiteral("SELECT %1 FROM ADRESSEN WHERE ADR_INR = %2").arg(QLatin1String(name)).arg(adrInr));
    }
    qint64 numberOf(qint32 adrInr) { return QString::fromStdString(column(adrInr, "MITGL_NR")).toLongLong(); }

    // The member numbers the journal's bookings carry, with how many carry each: "number:count" in order.
    std::string numbersBooked()
    {
        return stored(QStringLiteral("SELECT group_concat(N || ':' || C, ' ') FROM (SELECT CAST(MITGL_NR AS INTEGER) "
                                     "AS N, COUNT(*) AS C FROM BJOURNAL GROUP BY N ORDER BY N)"));
    }

    // The account sheet's "Manuelle Buchung hinzufügen" › "Normaler Beitrag" on the payer's account: "für Mitglied"
    // chosen in its pick list by first name, the amount as credit on the dues key 10, "Speichern". The first names
    // the pick list offered.
    QStringList counterBooking(qint32 payer, const QString &forWhom, const QString &amount)
    {
        QStringList offered;
        accounts::sheet::fKontoblatt sheet;
        sheet.setParentObj(address(payer));
        windowScript = [&](QDialog &form) {
            if (auto *choice = qobject_cast<fAuswahl *>(&form)) {
                choice->lstWerte()->setCurrentRow(0);
                choice->cmdOK_Click();
            } else if (form.objectName() == QLatin1String("fManuelleBuchung")) {
                userinput::open(form);
                EXPECT_TRUE(userinput::pickInList(*form.findChild<basisTextbox *>(QStringLiteral("txtMITGL_NR")),
                                                  QStringLiteral("VORNAME"), forWhom, &offered));
                for (const auto &[field, text] :
                     {std::pair{"txtHABEN", amount}, std::pair{"txtBUCH_TEXT", QStringLiteral("Ausgleich")},
                      std::pair{"txtBS", QStringLiteral("10")}})
                    EXPECT_TRUE(userinput::typeAndLeave(*form.findChild<basisTextbox *>(QLatin1String(field)), text))
                        << field;
                EXPECT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
            }
        };
        userinput::open(sheet);
        EXPECT_TRUE(userinput::clickButton(sheet, "cmdManuelleBuchung"));
        windowScript = nullptr;
        return offered;
    }

    // The first level of dunning charges this fee (the club's settings).
    void firstDunningFee(double fee)
    {
        const auto settings = application->Einstellungen()->Item(1);
        settings->setMAHNGEBUEHR1(fee);
        settings->Apply();
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }

    // The member numbers each debit of the latest bank file names in its purpose ("MNR. 60,2"), in order, one
    // line per debit in order.
    QStringList bankFileMembers()
    {
        const std::string file = stored(QStringLiteral("SELECT DTADATEI FROM BEITRAGSEINZUEGE WHERE IFNULL(DTADATEI, "
                                                       "'') <> '' ORDER BY ID DESC LIMIT 1"));
        QStringList debits;
        for (const DtausDebit &debit : dtausRead(dtausFileBytes(QString::fromStdString(file))).debits) {
            const QString purpose = QString::fromLatin1(debit.purpose.value(0));
            EXPECT_TRUE(purpose.startsWith(QLatin1String("MNR. "))) << purpose.toStdString();
            QList<qint64> numbers;
            for (const QString &number : purpose.mid(5).split(u','))
                numbers << number.trimmed().toLongLong();
            std::sort(numbers.begin(), numbers.end());
            QStringList named;
            for (const qint64 number : numbers)
                named << QString::number(number);
            debits << named.join(u',');
        }
        debits.sort();
        return debits;
    }
};

const std::string payerGone = "Der Beitragszahler, den Sie für dieses Mitglied gewählt haben, wurde mittlerweile von "
                              "einem anderen Benutzer gelöscht. Die Änderungen wurden nicht gespeichert.";

// Anna is edited here while the other program deletes what her save is to name: the payer chosen for her (who pays
// for nobody yet), the department offered in the record's menu, the dues key chosen in its dialog, the invoice a
// payment of Dora's is typed on. Each save is refused with the notice naming what went, and nothing is stored
// that names it.
TEST_F(ReferencesBetweenUsers, EveryReferenceASaveWritesNamesARowThatIsStored)
{
    const qint32 anna = member(QStringLiteral("Anna"), QStringLiteral("Albrecht"));
    const qint32 paul = member(QStringLiteral("Paul"), QStringLiteral("Peters"));
    const qint32 dora = member(QStringLiteral("Dora"), QStringLiteral("Dietz"), 0, QStringLiteral("RE"));
    ASSERT_NO_FATAL_FAILURE(addDepartment(2, QStringLiteral("Tennis")));
    addDuesKey(30, QStringLiteral("Fußball Jugend"), 1);
    ASSERT_EQ(errors.Count(), 0) << errorText();
    on(2026, 1, 15);
    ASSERT_NO_FATAL_FAILURE(debitRun());
    on(2026, 2, 1);
    ASSERT_NO_FATAL_FAILURE(invoiceRun());
    on(2026, 3, 1);
    said();

    const struct
    {
        const char *reference;
        std::function<std::string()> road; // here, with the other program's delete on the way; what it said here
        std::string shown;
        QString storedNaming; // counts the rows naming what went
    } cases[] = {
        {"her payer",
         [&] {
             editRecord(anna);
             choosePayer(paul);
             EXPECT_EQ(otherDoes(QStringLiteral("löschen %1").arg(paul)), deleteQuestion);
             return saveRecord();
         },
         payerGone, QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE ZAHL_ADINR = %1").arg(paul)},
        {"a department",
         [&] {
             showDepartmentsTab(anna);
             EXPECT_EQ(otherDoes(QStringLiteral("abteilung-löschen 2")),
                       "Möchten Sie diese Abteilung und deren zugehörige Datensätze wirklich löschen?");
             departments->departmentMenu()->findChild<QAction *>(QStringLiteral("A2"))->trigger();
             return said();
         },
         "Die Abteilung, zu der diese Mitgliedschaft gehört, wurde mittlerweile von einem anderen Benutzer gelöscht. "
         "Die Änderungen wurden nicht gespeichert.",
         QStringLiteral("SELECT COUNT(*) FROM ABTEILUNGEN WHERE NR_ABTEILUNG = 2")},
        {"a dues key",
         [&] {
             // The record's department tab on "Fußball", its dues keys' "Neu", key 30 typed in the dialog.
             showDepartmentsTab(anna);
             departments->setPos(2);
             windowScript = [&](QDialog &form) {
                 if (!qobject_cast<members::record::fBSDetail *>(&form))
                     return;
                 userinput::open(form);
                 EXPECT_TRUE(userinput::typeAndLeave(*form.findChild<basisTextbox *>(QStringLiteral("txtNR")),
                                                     QStringLiteral("30")));
                 EXPECT_EQ(otherDoes(QStringLiteral("beitragsschlüssel-löschen 30")),
                           "Möchten Sie diese Zeile wirklich löschen?");
                 click(form, "cmdSpeichern");
                 click(form, "cmdAbbrechen");
             };
             departments->bs()->XX_Neuanlage();
             windowScript = nullptr;
             return said();
         },
         "Der Beitragsschlüssel, den Sie diesem Mitglied zugeordnet haben, wurde mittlerweile von einem anderen "
         "Benutzer gelöscht. Die Änderungen wurden nicht gespeichert.",
         QStringLiteral("SELECT COUNT(*) FROM BEITRAGSSCHLUESSEL WHERE NR_BS = 30")},
        {"the invoice a payment settles",
         [&] {
             payTheInvoice(dora, QString(), [&](QDialog &) {
                 EXPECT_EQ(otherDoes(QStringLiteral("rechnung-löschen %1").arg(dora)),
                           "Möchten Sie die markierte Rechnung wirklich löschen? Eventuelle Zahlungseingänge zu "
                           "dieser Rechnung werden mit entfernt.");
             });
             return said();
         },
         "Die Rechnung wurde mittlerweile von einem anderen Benutzer gelöscht.",
         QStringLiteral("SELECT COUNT(*) FROM RECHNUNGEN_ZAHLUNGEN UNION ALL SELECT COUNT(*) FROM BJOURNAL WHERE "
                        "HABEN > 0")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reference);
        EXPECT_EQ(c.road(), c.shown);
        const std::string naming = stored(c.storedNaming);
        EXPECT_TRUE(naming == "0" || naming == "0\n0") << naming;
        expectSoundClub(c.reference);
    }
    EXPECT_EQ(std::stoi(column(anna, "ZAHL_ADINR")), anna);
}

// Frank pays for Clara and Dirk. He is given a payer himself only once he pays for nobody: refused, his record
// names the members he pays for, and once they have another payer his change goes through. A payer the other
// program gave him meanwhile is found as stored. Nobody gets a payer who is paid for by another. The next run and
// its collection take every member's dues: nothing is left to nobody.
TEST_F(ReferencesBetweenUsers, APayersChainStaysOneLevel)
{
    const qint32 frank = member(QStringLiteral("Frank"), QStringLiteral("Fischer"));
    const qint32 clara = member(QStringLiteral("Clara"), QStringLiteral("Fischer"), frank);
    const qint32 dirk = member(QStringLiteral("Dirk"), QStringLiteral("Fischer"), frank);
    const qint32 maria = member(QStringLiteral("Maria"), QStringLiteral("Fischer"));
    const qint32 eva = member(QStringLiteral("Eva"), QStringLiteral("Engel"));
    said();
    const auto paysForOthers = [](const char *whom) {
        return std::string("Für dieses Mitglied kann kein anderer Beitragszahler eingetragen werden, da es als Zahler "
                           "für andere Mitglieder eingetragen ist (") +
               whom + "). Bitte tragen Sie bei diesen Mitgliedern zuerst einen anderen Beitragszahler ein.";
    };
    const auto payerOf = [&](qint32 adrInr) { return std::stoi(column(adrInr, "ZAHL_ADINR")); };
    const auto paidBy = [&](qint32 payer) { return [this, payer] { choosePayer(payer); }; };

    const struct
    {
        const char *step;
        qint32 saved;
        std::function<void()> steps;
        std::function<void()> meanwhile; // the other program, before "Speichern"
        std::string shown;
        qint32 payerAfter;
    } steps[] = {
        {"Frank, who pays for two", frank, paidBy(maria), {}, paysForOthers("Clara Fischer, Dirk Fischer"), frank},
        {"the road: Clara paid by Maria", clara, paidBy(maria), {}, "", maria},
        {"the road: Dirk paid by Maria", dirk, paidBy(maria), {}, "", maria},
        {"Frank, given Dirk again by the other program", frank, paidBy(maria),
         [&] { EXPECT_EQ(otherDoes(QStringLiteral("zahler %1 %2").arg(dirk).arg(frank)), ""); },
         paysForOthers("Dirk Fischer"), frank},
        {"the road again: Dirk paid by Maria", dirk, paidBy(maria), {}, "", maria},
        {"Frank, who pays for nobody", frank, paidBy(maria), {}, "", maria},
        {"Eva paid by Frank, who is paid for",
         eva,
         paidBy(frank),
         {},
         "Frank Fischer kann nicht als Beitragszahler eingetragen werden, da Frank Fischer selbst von Maria Fischer "
         "bezahlt wird. Bitte wählen Sie Maria Fischer oder ein Mitglied, das für sich selbst zahlt.",
         eva},
        {"the road: Eva paid by Maria", eva, paidBy(maria), {}, "", maria},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.step);
        editRecord(s.saved);
        s.steps();
        if (s.meanwhile)
            s.meanwhile();
        EXPECT_EQ(saveRecord(), s.shown);
        EXPECT_EQ(payerOf(s.saved), s.payerAfter);
        expectSoundClub(s.step);
    }

    // Maria pays for all: the run charges 5 × 120,00 and its bank file collects them from her.
    on(2026, 1, 15);
    ASSERT_NO_FATAL_FAILURE(debitRun());
    on(2026, 1, 20);
    ASSERT_NO_FATAL_FAILURE(collectionWithBankFile());
    said();
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*), TOTAL(SOLL) FROM BJOURNAL WHERE SOLL > 0 AND "
                                    "IFNULL(ID_LASTSCHRIFTENPOS, 0) > 0 AND ADR_INR = %1")
                         .arg(maria)),
              "5|600.0");
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM BJOURNAL WHERE SOLL > 0 AND IFNULL(ID_LASTSCHRIFTENPOS, 0) "
                                    "= 0")),
              "0");
    expectSoundClub("collected");
}

// Hanna pays for herself and her son Karl. Her number is changed by hand; her dues, her donation and its receipt
// follow her, and so do a run taken back, the next run, a collection and its bank file. Her old number, which no
// booking carries any more, may go to Otto; Karl's, whose settled dues stay on Hanna's account after he left, goes
// to nobody, typed or drawn.
TEST_F(ReferencesBetweenUsers, AMemberNumberChangedByHandTakesItsBookingsAlong)
{
    const qint32 hanna = member(QStringLiteral("Hanna"), QStringLiteral("Horn"));
    const qint32 karl = member(QStringLiteral("Karl"), QStringLiteral("Horn"), hanna);
    member(QStringLiteral("Maria"), QStringLiteral("Fischer"));
    const qint64 hannasNumber = numberOf(hanna);
    const qint64 karlsNumber = numberOf(karl);
    on(2026, 1, 15);
    ASSERT_NO_FATAL_FAILURE(debitRun());
    on(2026, 1, 16);
    ASSERT_NO_FATAL_FAILURE(donate(hanna, QStringLiteral("50,00")));
    ASSERT_EQ(otherDoes(QStringLiteral("spendenbescheinigung %1").arg(hanna)), "1");
    said();
    // Karl's dues stand on Hanna's account, carried over from his own by a pair of transfers.
    ASSERT_EQ(numbersBooked(), QStringLiteral("%1:2 %2:3 3:1").arg(hannasNumber).arg(karlsNumber).toStdString());

    // "1: Adr" › "Mitglieds-Nr" 60.
    EXPECT_EQ(savedOnTheRecord(hanna, [&] { typeMemberNumber(QStringLiteral("60")); }), "");
    EXPECT_EQ(numberOf(hanna), 60);
    EXPECT_EQ(numbersBooked(), QStringLiteral("%1:3 3:1 60:2").arg(karlsNumber).toStdString());
    EXPECT_EQ(column(karl, "MITGL_NR_ABW_ZAHLER"), "60");
    expectSoundClub("her number changed");

    const struct
    {
        const char *road;
        std::function<std::string()> take; // what it said
        std::string shown;
        std::function<void()> check;
    } roads[] = {
        {"the run taken back",
         [&] {
             undoDebitRun();
             return said();
         },
         "Möchten Sie die zuletzt ausgeführte Sollstellung wirklich rückgängig machen? | Die Sollstellung wurde "
         "erfolgreich rückgängig gemacht.",
         [&] { EXPECT_EQ(numbersBooked(), "60:1"); }},
        {"the next run",
         [&] {
             debitRun();
             return said();
         },
         debitRunQuestion,
         [&] { EXPECT_EQ(numbersBooked(), QStringLiteral("%1:3 3:1 60:2").arg(karlsNumber).toStdString()); }},
        {"a collection and its bank file",
         [&] {
             on(2026, 1, 20);
             collectionWithBankFile();
             return said();
         },
         collectionQuestion + " | " + bankFileQuestion,
         [&] {
             EXPECT_EQ(bankFileMembers(), (QStringList{QStringLiteral("%1,60").arg(karlsNumber), QStringLiteral("3")}));
             EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM BEITRAGSEINZUEGE_LOG WHERE ADRINR_ZAHLUNGFUER = "
                                             "%1 AND ADRINR = %1")
                                  .arg(hanna)),
                       "1");
         }},
        {"her receipt printed again", [&] { return otherDoes(QStringLiteral("spendenbescheinigung %1").arg(hanna)); },
         "2",
         [&] {
             EXPECT_EQ(stored(QStringLiteral("SELECT CAST(MITGL_NR AS INTEGER) || '|' || SPENDENNUMMER FROM BJOURNAL "
                                             "WHERE ART COLLATE BINARY = '2'")),
                       "60|2");
         }},
        {"Otto given her old number by hand in the other program",
         [&] {
             const qint32 otto = member(QStringLiteral("Otto"), QStringLiteral("Ohm"));
             const std::string shown = otherDoes(QStringLiteral("mitgliedsnummer %1 %2").arg(otto).arg(hannasNumber));
             EXPECT_EQ(numberOf(otto), hannasNumber);
             // He holds nothing of hers, and goes alone.
             deleteFromTheRecord(otto);
             return shown + said();
         },
         deleteQuestion,
         [&] {
             // Nothing of hers went with him; the collection's credits carry the numbers of the dues they settle.
             EXPECT_EQ(numbersBooked(), QStringLiteral("%1:4 3:2 60:3").arg(karlsNumber).toStdString());
         }},
        {"Karl, collected, leaves",
         [&] {
             deleteFromTheRecord(karl);
             return said();
         },
         deleteQuestion, [&] { EXPECT_EQ(rowsNaming(karl), ""); }},
        {"Udo given Karl's number by hand",
         [&] {
             const qint32 udo = member(QStringLiteral("Udo"), QStringLiteral("Uhl"));
             return savedOnTheRecord(udo, [&] { typeMemberNumber(QString::number(karlsNumber)); });
         },
         QStringLiteral("Die Mitgliedsnummer %1 steht noch in Buchungen von Horn, Karl und kann deshalb nicht "
                        "vergeben werden. Bitte wählen Sie eine andere Nummer.")
             .arg(karlsNumber)
             .toStdString(),
         [&] {
             EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN WHERE MITGL_NR = %1").arg(karlsNumber)),
                       "0");
         }},
        {"the road: Udo given the next free number",
         [&] {
             typeMemberNumber(QStringLiteral("Nächst freie Nummer"));
             return saveRecord();
         },
         "",
         [&] {
             const qint64 udos = numberOf(window->current()->ADR_INR());
             EXPECT_GT(udos, 0);
             EXPECT_NE(udos, karlsNumber);
         }},
    };
    for (const auto &r : roads) {
        SCOPED_TRACE(r.road);
        EXPECT_EQ(r.take(), r.shown);
        r.check();
        expectSoundClub(r.road);
    }
}

// The Fischers: Frank pays for Dirk and Gina; in 2028 Dirk pays for himself and Gina's mother for her since the
// run, their dues of 2028 standing on Frank's account. Frank's delete and Gina's are refused, naming a
// counter-booking: on Frank's account sheet "Manuelle Buchung hinzufügen" offers Dirk and Gina as whom a booking is
// for, the counter-bookings are typed there, and then all three go.
TEST_F(ReferencesBetweenUsers, ACounterBookingARefusalNamesIsTypedWhereItSays)
{
    const qint32 frank = member(QStringLiteral("Frank"), QStringLiteral("Fischer"));
    const qint32 dirk = member(QStringLiteral("Dirk"), QStringLiteral("Fischer"), frank);
    const qint32 gina = member(QStringLiteral("Gina"), QStringLiteral("Fischer"), frank);
    const qint32 maria = member(QStringLiteral("Maria"), QStringLiteral("Fischer"));
    on(2028, 1, 15);
    ASSERT_NO_FATAL_FAILURE(debitRun());
    on(2028, 2, 1);
    EXPECT_EQ(otherDoes(QStringLiteral("zahler %1 %1").arg(dirk)), "");
    EXPECT_EQ(otherDoes(QStringLiteral("zahler %1 %2").arg(gina).arg(maria)), "");
    said();

    deleteFromTheRecord(frank);
    EXPECT_EQ(said(), deleteQuestion + " | Dieses Mitglied kann nicht gelöscht werden, da die Beiträge anderer "
                                       "Mitglieder auf seinem Konto noch nicht ausgeglichen sind (Dirk Fischer: "
                                       "120,00 €; Gina Fischer: 120,00 €). Bitte gleichen Sie sie zuerst mit einer "
                                       "passenden Gegenbuchung aus.");
    deleteFromTheRecord(gina);
    EXPECT_EQ(said(), deleteQuestion + " | Dieses Mitglied kann nicht gelöscht werden, da seine Beiträge auf dem Konto "
                                       "eines anderen Zahlers noch nicht ausgeglichen sind (Frank Fischer: 120,00 €). "
                                       "Bitte gleichen Sie sie zuerst mit einer passenden Gegenbuchung aus.");

    // The road: the counter-bookings on Frank's account, for whom his account holds the dues.
    for (const QString &whom : {QStringLiteral("Gina"), QStringLiteral("Dirk")}) {
        SCOPED_TRACE(whom.toStdString());
        QStringList offered = counterBooking(frank, whom, QStringLiteral("120,00"));
        offered.sort();
        EXPECT_EQ(offered, (QStringList{QStringLiteral("Dirk"), QStringLiteral("Frank"), QStringLiteral("Gina")}));
        EXPECT_EQ(said(), "");
        expectSoundClub("counter-booking");
    }
    for (const qint32 adrInr : {gina, frank, dirk}) {
        deleteFromTheRecord(adrInr);
        EXPECT_EQ(said(), deleteQuestion);
        EXPECT_EQ(rowsNaming(adrInr), "");
    }
    expectSoundClub("the family gone");
}

// Bea's invoice is paid in full before she goes: it goes with her, its position and its payment, whose booking went
// with her account. A department a dues key names is refused before its question, naming the key and where it is
// deleted; taken that road, the department goes. One given a key by the other program while its question is shown
// is refused with that key. "Rechnung neu drucken" on an invoice the other program deleted says it is gone.
TEST_F(ReferencesBetweenUsers, RowsThatBelongToARowThatGoesGoWithItOrKeepIt)
{
    const qint32 bea = member(QStringLiteral("Bea"), QStringLiteral("Berger"), 0, QStringLiteral("RE"));
    const qint32 dora = member(QStringLiteral("Dora"), QStringLiteral("Dietz"), 0, QStringLiteral("RE"));
    on(2026, 1, 15);
    ASSERT_NO_FATAL_FAILURE(debitRun());
    on(2026, 2, 1);
    ASSERT_NO_FATAL_FAILURE(invoiceRun());
    on(2026, 2, 10);
    payTheInvoice(bea, QString());
    said();
    ASSERT_EQ(stored(QStringLiteral("SELECT KZBEZAHLT <> 0, (SELECT COUNT(*) FROM RECHNUNGEN_ZAHLUNGEN AS Z WHERE "
                                    "Z.ID_RECHNUNG = R.ID) FROM RECHNUNGEN AS R WHERE ADR_INR = %1")
                         .arg(bea)),
              "1|1");

    // Her paid invoice goes with her.
    deleteFromTheRecord(bea);
    EXPECT_EQ(said(), deleteQuestion);
    EXPECT_EQ(rowsNaming(bea), "");
    EXPECT_EQ(stored(QStringLiteral("SELECT (SELECT COUNT(*) FROM RECHNUNGEN) || '|' || (SELECT COUNT(*) FROM "
                                    "RECHNUNGEN_POS) || '|' || (SELECT COUNT(*) FROM RECHNUNGEN_ZAHLUNGEN)")),
              "1|1|0");
    expectSoundClub("a member with a paid invoice");

    // A department a dues key names.
    const std::string departmentQuestion =
        "Möchten Sie diese Abteilung und deren zugehörige Datensätze wirklich löschen?";
    ASSERT_NO_FATAL_FAILURE(addDepartment(3, QStringLiteral("Tennis")));
    addDuesKey(30, QStringLiteral("Tennis"), 3);
    ASSERT_NO_FATAL_FAILURE(addDepartment(4, QStringLiteral("Schwimmen")));
    said();
    deleteDepartment(3);
    EXPECT_EQ(said(), "Die Abteilung kann nicht gelöscht werden, da ihr der Beitragsschlüssel 30 „Tennis“ zugeordnet "
                      "ist. Bitte ordnen Sie ihn unter „Beitragsschlüssel“ einer anderen Abteilung zu oder löschen "
                      "Sie ihn dort.");
    // The road: "Beitragsschlüssel" › the key › "Löschen", then the department.
    deleteFromCatalogue(members::catalogues::TypBeitragsschluessel, 30);
    EXPECT_EQ(said(), "Möchten Sie diese Zeile wirklich löschen?");
    deleteDepartment(3);
    EXPECT_EQ(said(), departmentQuestion);
    // Given a key by the other program while the question is shown.
    whileAsked(QString::fromStdString(departmentQuestion),
               [&] { EXPECT_EQ(otherDoes(QStringLiteral("beitragsschlüssel-neu 40 Schwimmen 4")), ""); });
    deleteDepartment(4);
    EXPECT_EQ(said(), departmentQuestion + " | Die Abteilung kann nicht gelöscht werden, da ihr der Beitragsschlüssel "
                                           "40 „Schwimmen“ zugeordnet ist. Bitte ordnen Sie ihn unter "
                                           "„Beitragsschlüssel“ einer anderen Abteilung zu oder löschen Sie ihn dort.");
    EXPECT_EQ(stored(QStringLiteral("SELECT group_concat(NR, ',') FROM (SELECT CAST(NR AS INTEGER) AS NR FROM STAMM1 "
                                    "WHERE ART COLLATE BINARY = 'A' ORDER BY NR)")),
              "0,1,4");
    expectSoundClub("departments and their keys");

    // "Rechnung neu drucken" on Dora's invoice, deleted by the other program while its window is open here.
    const std::string lettersBefore = stored(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE"));
    inTheInvoice(dora, [&](QDialog &form) {
        EXPECT_EQ(otherDoes(QStringLiteral("rechnung-löschen %1").arg(dora)),
                  "Möchten Sie die markierte Rechnung wirklich löschen? Eventuelle Zahlungseingänge zu dieser "
                  "Rechnung werden mit entfernt.");
        click(form, "cmdRecDrucken");
    });
    EXPECT_EQ(said(), "Die Rechnung wurde mittlerweile von einem anderen Benutzer gelöscht.");
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM TXDOKUMENTE")), lettersBefore);
    expectSoundClub("an invoice reprinted after it went");
}

// Smaller roads: a dunning level whose fee the club set to 0,00 books nothing; a collection whose bank file was
// written is refused before its undo is asked.
TEST_F(ReferencesBetweenUsers, AFeeOfNothingIsNotBookedAndALockedCollectionIsRefusedBeforeItsQuestion)
{
    const qint32 bea = member(QStringLiteral("Bea"), QStringLiteral("Berger"), 0, QStringLiteral("RE"));
    member(QStringLiteral("Anna"), QStringLiteral("Albrecht"));
    ASSERT_NO_FATAL_FAILURE(firstDunningFee(0));
    on(2026, 1, 15);
    ASSERT_NO_FATAL_FAILURE(debitRun());
    on(2026, 2, 1);
    ASSERT_NO_FATAL_FAILURE(invoiceRun());
    on(2026, 3, 1);
    ASSERT_NO_FATAL_FAILURE(dunningRun());
    EXPECT_EQ(journalOf(bea), "120.0|0.0|0|1|0|Beitrag 2026");
    EXPECT_EQ(stored(QStringLiteral("SELECT MAHNSTUFE FROM RECHNUNGEN WHERE ADR_INR = %1").arg(bea)), "1");
    expectSoundClub("dunned without a fee");

    ASSERT_NO_FATAL_FAILURE(collectionWithBankFile());
    said();
    undoCollection();
    EXPECT_EQ(said(), "Diese Lastschrift kann nicht mehr rückgängig gemacht werden.");
}

} // namespace
