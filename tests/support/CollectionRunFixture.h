#pragma once
// A club with payers, memberships, dues keys and open bookings, for the tests of the collection runs.

#include "ClubFixture.h"

#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOG.h"
#include "tavoro/collection/clsBEITRAGSEINZUG.h"

class CollectionRunFixture : public ClubFixture
{
protected:
    void SetUp() override
    {
        ClubFixture::SetUp();
        execute(QStringLiteral("INSERT INTO USER (ID, LOGIN) VALUES (1, 'admin')"));
        execute(QStringLiteral("INSERT INTO RECHTEZUORDNUNG (ID, ID_USER, NR_RECHT) VALUES (1, 1, ?)"),
                {qint32(clsBEITRAGSEINZUEGEItem::RechtEinzug)});
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, KONTONUMMER, BLZ, KONTOINHABER1, INSTITUT) "
                               "VALUES (9001, 'A', 1, 'Fußball', '777', '50010517', 'Fußballabteilung', 'Bank A')"));
        execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME) VALUES (9002, 'A', 2, 'Tennis')"));
        addKey(10, 1, "Beitrag Fußball");
        addKey(20, 2, "Beitrag Tennis");
        execute(QStringLiteral("UPDATE EINSTELLUNGEN SET VEREIN = 'SV Grün-Weiß', BLZ = '37050198', KONTO = "
                               "'1234567', BANKNAME = 'Sparkasse', MAHNSTUFE1ANZTAGE = 14, MAHNSTUFE2ANZTAGE = 28, "
                               "MAHNSTUFE3ANZTAGE = 42, MAHNGEBUEHR1 = 0, MAHNGEBUEHR2 = 2.5, MAHNGEBUEHR3 = 5"));
    }

    void addKey(qint32 nr, qint32 department, const char *text, qint32 beitrArt = 1)
    {
        execute(
            QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, ZEICHEN1, BEITR_ART, ABTEILUNG_NR, BERECH_ART, "
                           "ZW, JB, JB2, JB3, ANZ_PERS1, ANZ_PERS2, ANZ_PERS3, BIS_ALTER, ME) VALUES (?, 'B', ?, ?, "
                           "?, ?, ?, 'J', 1, 30, 0, 0, 0, 0, 0, 0, '')"),
            {2000 + nr, nr, QString::fromUtf8(text), QString::fromUtf8(text), beitrArt, department});
        // The catalogue reads every number of a key; those the test does not care about are 0.
        zeroNullNumbers(QStringLiteral("STAMM1"), 2000 + nr);
    }

    // An address paying for itself (payer 0) or paid for by `payer`, with the payment kind and bank data.
    void addAddress(qint32 adrInr, const QString &vorname, const QString &name1, qint32 payer = 0,
                    const QString &zahlart = QStringLiteral("LS"), const QString &blz = QStringLiteral("50010517"),
                    const QString &konto = QStringLiteral("4711"))
    {
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, VORNAME, NAME1, KZEHEMALIG, "
                               "ZAHLART, BLZ, KONTO_NR, WKZ, OFFEN, OFFEN_ZAHLER) VALUES (?, ?, ?, ?, ?, ?, False, ?, "
                               "?, ?, 1, 0, 0)"),
                {adrInr, adrInr, payer > 0 ? payer : adrInr, 1000 + adrInr, vorname, name1, zahlart, blz, konto});
    }

    // A membership in the department with an assignment of the dues key.
    void addKeyOf(qint32 adrInr, qint32 department, qint32 key)
    {
        execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG) SELECT ?, ?, ? WHERE NOT EXISTS "
                               "(SELECT 1 FROM ABTEILUNGEN WHERE ADR_INR = ? AND NR_ABTEILUNG = ?)"),
                {adrInr * 10 + department, adrInr, department, adrInr, department});
        execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ART, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES (?, 'B', "
                               "?, ?, ?)"),
                {adrInr * 100 + key, adrInr, department, key});
    }

    // A booking on the payer's account for the member (address) `member`.
    void addBooking(qint32 id, qint32 payer, qint32 member, qint32 key, double soll, double haben,
                    const QString &text = QStringLiteral("Beitrag 2026"))
    {
        execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, MITGL_NR, ART, BUCH_DAT, SOLL, HABEN, BS_NR, "
                               "BUCH_TEXT, BJOKZVERARBEITET) VALUES (?, ?, ?, '1', ?, ?, ?, ?, ?, False)"),
                {id, payer, 1000 + member, day(2026, 1, 1), soll, haben, key, text});
    }

    // Three payers with open bookings: Adam's credit leaves him nothing to pay; Berg pays 12,34; Müller pays 29,40
    // (30 less 2 % discount) for herself and 0,10 and 0,20 for Ben.
    void addBankFilePayers()
    {
        addAddress(1, QStringLiteral("Anna"), QStringLiteral("Müller"));
        addAddress(2, QStringLiteral("Ben"), QStringLiteral("Müller"), 1);
        addAddress(3, QStringLiteral("Carl"), QStringLiteral("Adam"));
        addAddress(4, QStringLiteral("Dora"), QStringLiteral("Berg"), 0, QStringLiteral("LS"),
                   QStringLiteral("50010517"), QStringLiteral("98765"));
        for (const qint32 adrInr : {1, 2, 3, 4})
            addKeyOf(adrInr, 1, 10);
        addBooking(101, 1, 1, 10, 29.40, 0, QStringLiteral("Jahresbeitrag"));
        addBooking(102, 1, 2, 10, 0.10, 0, QStringLiteral("Beitrag Ben 1"));
        addBooking(103, 1, 2, 10, 0.20, 0, QStringLiteral("Beitrag Ben 2"));
        addBooking(104, 3, 3, 10, 10, 0);
        addBooking(105, 3, 3, 10, 0, 25, QStringLiteral("Gutschrift"));
        addBooking(106, 4, 4, 10, 12.34, 0, QStringLiteral("Beitrag"));
    }

    // The payers of addBankFilePayers ready for every run of the club: their addresses as the record window saves
    // them, the dues key charging 30,00 a year to active memberships, and an invoice of Carl's, 20 days old, that the
    // next dunning raises to level 1.
    void addPayersForEveryRun()
    {
        addBankFilePayers();
        execute(QStringLiteral("UPDATE ADRESSEN SET ANREDE = 'Frau', STRASSE = 'Lindenweg 3', LAND = 'D', PLZ = "
                               "'34117', ORT = 'Kassel', GEBTAG = ?, ZEITUNG = 'N'"),
                {day(1980, 5, 24)});
        execute(QStringLiteral("UPDATE STAMM1 SET BERECH_ART = '1' WHERE ART = 'B'"));
        zeroNullNumbers(QStringLiteral("STAMM1"), 9001);
        zeroNullNumbers(QStringLiteral("STAMM1"), 9002);
        execute(QStringLiteral("UPDATE ABTEILUNGEN SET AKTIV = 'A'"));
        execute(QStringLiteral("INSERT INTO RECHNUNGEN (ID, ADR_INR, DATUM, KZBEZAHLT, MAHNSTUFE, GRUPPIERUNG) VALUES "
                               "(70, 3, ?, False, 0, 1)"),
                {conv::dateTime(platform::today().addDays(-20))});
        execute(
            QStringLiteral("INSERT INTO RECHNUNGEN_POS (ID, ID_RECHNUNG, POS, BS_NR, BETRAG, NOTIZ) VALUES (70, 70, "
                           "1, 10, 30, 'Beitrag')"));
    }

    std::shared_ptr<clsBEITRAGSEINZUEGEItem> newRun(qint32 art)
    {
        const auto facade = application->Beitragseinzug();
        const auto list = art == clsBEITRAGSEINZUEGEItem::Lastschrift ? facade->Lastschriften()
                          : art == clsBEITRAGSEINZUEGEItem::Rechnung  ? facade->Rechnungen()
                                                                      : facade->Mahnlaeufe();
        const auto run = list->Add(pattern::StatusNew);
        run->setART(art);
        run->setSELEKTIONSTYP(1);
        for (auto setter : {&clsBEITRAGSEINZUEGEItem::setSELKRITERIUM1, &clsBEITRAGSEINZUEGEItem::setSELKRITERIUM2,
                            &clsBEITRAGSEINZUEGEItem::setSELKRITERIUM3, &clsBEITRAGSEINZUEGEItem::setSELKRITERIUM4})
            ((*run).*setter)(QStringLiteral("-1"));
        run->setOPOSDATUM(day(2026, 12, 13));
        run->setDATUM_ZEIT(QDateTime(QDate(2026, 12, 13), QTime(10, 30)));
        return run;
    }

    // The lines of a list as "payer:member:key:amount:text" (error lines: "member:key:kind:text").
    static QStringList linesOf(clsBEITRAGSEINZUEGE_LOG &list)
    {
        QStringList lines;
        for (const pattern::ItemPtr &item : list.items()) {
            const auto &line = static_cast<const clsBEITRAGSEINZUEGE_LOGItem &>(*item);
            lines << (line.KZFEHLER() ? QStringLiteral("%1:%2:%3:%4")
                                            .arg(line.FEHLER_ADRINR())
                                            .arg(line.BS())
                                            .arg(line.FEHLERART())
                                            .arg(line.FEHLERTEXT())
                                      : QStringLiteral("%1:%2:%3:%4:%5")
                                            .arg(line.ADRINR())
                                            .arg(line.ADRINR_ZAHLUNGFUER())
                                            .arg(line.BS())
                                            .arg(line.amount().toPlainText())
                                            .arg(line.BUCHUNGSTEXT()));
        }
        return lines;
    }

    // The row of that ID as a window holds it: read through its table's list, kept until the test ends; nullptr when
    // there is none.
    template <class List> auto heldRow(qint32 id)
    {
        auto list = std::make_shared<List>();
        list->setParent(application.get());
        list->OpenCollection(QString(), id);
        heldLists.push_back(list);
        return list->CountAll() > 0 ? list->Item(1) : decltype(list->Item(1))();
    }

    // The links of a booking: "ID_LASTSCHRIFTENPOS/ID_RECHNUNGENPOS/processed".
    QString linksOf(qint32 booking)
    {
        const DBRecordsetPtr row =
            db().OpenNative(QStringLiteral("SELECT IFNULL(ID_LASTSCHRIFTENPOS, 0), IFNULL(ID_RECHNUNGENPOS, 0), "
                                           "IFNULL(BJOKZVERARBEITET, 0) <> 0 FROM BJOURNAL WHERE ID = ?"),
                            {booking}, QStringLiteral("Test"), QStringLiteral("linksOf"));
        return row && !row->Eof() ? QStringLiteral("%1/%2/%3")
                                        .arg(row->Value(0).toInt())
                                        .arg(row->Value(1).toInt() > 0 ? 1 : 0)
                                        .arg(row->Value(2).toInt())
                                  : QStringLiteral("none");
    }

private:
    std::vector<std::shared_ptr<void>> heldLists;
};
