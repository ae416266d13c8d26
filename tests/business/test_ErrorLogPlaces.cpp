// The class and routine an error names in the club's error log: a statement that fails in an item's own routine is
// named by the compiler after that routine and the class whose file it is in, one made for another class or routine
// names them itself, and the work duty charge names the run that charges. The statements are made to fail by a
// trigger or a table taken away (one case after the other, each on rows of its own), and the log is read back as it
// is written.

#include "ClubFixture.h"

#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsARBEITSDIENST_SETZEN.h"

#include <functional>

namespace {

class ErrorLogPlaces : public ClubFixture
{
protected:
    void addAddress(qint32 key, qint32 payer, const QString &name)
    {
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, ZAHL_ADINR, MITGL_NR, NAME1, VORNAME, GEBTAG, "
                               "ZAHLART, WKZ, KZEHEMALIG) VALUES (?, ?, ?, ?, ?, 'Vorname', ?, 'RE', 1, 0)"),
                {key, key, payer, key, name, conv::dateTime(QDate(1980, 1, key))});
    }

    std::shared_ptr<clsADRESSENItem> address(qint32 key)
    {
        addresses = std::make_shared<clsADRESSEN>();
        addresses->OpenCollection(QStringLiteral("SELECT * FROM ADRESSEN WHERE ADR_INR = ?"), QVariantList{key});
        return addresses->CountAll() > 0 ? addresses->Item(1) : nullptr;
    }

    // "class/routine: description" of every line of the day's error log.
    QStringList logged()
    {
        QFile log(folder.filePath(errors.ErrorLogFile()));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        QStringList places;
        for (const QString &line : QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            const QStringList fields = clsError::parseLogLine(line);
            places << (fields.size() > 4
                           ? fields.at(3) + QLatin1Char('/') + fields.at(4) + QStringLiteral(": ") + fields.at(1)
                           : line);
        }
        return places;
    }

    std::shared_ptr<clsADRESSEN> addresses;
};

TEST_F(ErrorLogPlaces, EachFailureNamesTheClassAndRoutineThatRan)
{
    const struct
    {
        const char *what;
        std::function<void()> fail;
        QString place; // the first line's class and routine, and the failure it names
    } cases[] = {
        {"a statement of the address's delete, named by the compiler",
         [this] {
             addAddress(1, 1, QStringLiteral("Adler"));
             execute(QStringLiteral("DROP TABLE SOLLSTELLUNG_LOG"));
             const auto anna = address(1);
             ASSERT_TRUE(anna);
             anna->setStatus(pattern::StatusDeleted);
             anna->Apply();
         },
         QStringLiteral(
             "clsADRESSENItem/XX_Delete: Die SQL-Anweisung ist fehlgeschlagen: no such table: SOLLSTELLUNG_LOG")},
        {"a statement of the booking's delete, named by the compiler",
         [this] {
             addAddress(4, 4, QStringLiteral("Dorn"));
             execute(QStringLiteral("INSERT INTO BJOURNAL (ID, ADR_INR, ART, BUCH_DAT, SOLL, HABEN, BS_NR, "
                                    "KZSTORNIERT, BUCH_TEXT) VALUES (1, 4, '1', 46000, 30, 0, 5, False, 'Beitrag')"));
             auto journal = std::make_shared<clsBJOURNAL>();
             journal->OpenCollection(QString(), 1);
             ASSERT_EQ(journal->CountAll(), 1);
             journal->Item(1)->setStatus(pattern::StatusDeleted);
             journal->Item(1)->Apply();
         },
         QStringLiteral(
             "clsBJOURNALItem/XX_Delete: Die SQL-Anweisung ist fehlgeschlagen: no such table: SOLLSTELLUNG_LOG")},
        {"the address's save, named by the item's class",
         [this] {
             addAddress(5, 5, QStringLiteral("Eck"));
             execute(QStringLiteral("CREATE TRIGGER refused BEFORE UPDATE OF NAME1 ON ADRESSEN BEGIN "
                                    "SELECT RAISE(ABORT, 'refused'); END"));
             const auto eva = address(5);
             ASSERT_TRUE(eva);
             eva->setNAME1(QStringLiteral("Anders"));
             eva->Apply();
             execute(QStringLiteral("DROP TRIGGER refused"));
         },
         QStringLiteral("clsADRESSENItem/XX_Update: Die SQL-Anweisung ist fehlgeschlagen: refused")},
        {"the work duty charge's balance of a payer, named after the run",
         [this] {
             execute(QStringLiteral("INSERT INTO STAMM1 (ID, ART, NR, NAME, JB, JB2, JB3, JB4, JB5) VALUES (901, "
                                    "'A', 1, 'Fußball', 0, 0, 0, 0, 0)"));
             execute(QStringLiteral(
                 "INSERT INTO STAMM1 (ID, ART, NR, NAME, BERECH_ART, ABTEILUNG_NR, ZW, BEITR_ART, JB, JB2, JB3, JB4, "
                 "JB5) VALUES (940, 'B', 40, 'Arbeitsstunden', '5', 1, 1, 1, 0, 0, 0, 0, 0)"));
             addAddress(2, 3, QStringLiteral("Berg")); // Christ pays for him
             addAddress(3, 3, QStringLiteral("Christ"));
             execute(QStringLiteral("INSERT INTO ABTEILUNGEN (ID, ADR_INR, NR_ABTEILUNG, AKTIV, ARBD_SOLL, "
                                    "ARBD_IST, ARBD_GELDWERT) VALUES (2, 2, 1, 'A', 10, 4, 5)"));
             execute(QStringLiteral("UPDATE ADRESSEN SET ARBD_JN = 'J' WHERE ADR_INR = 2"));
             execute(QStringLiteral("CREATE TRIGGER refused BEFORE UPDATE OF OFFEN ON ADRESSEN WHEN NEW.ADR_INR = 3 "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
             const auto run = application->ARBEITSDIENST_SETZEN();
             run->SELEKTIONSTYP = 1;
             run->Execute(nullptr, 2);
         },
         QStringLiteral("clsARBEITSDIENST_SETZEN/XX_Action2: Die SQL-Anweisung ist fehlgeschlagen: refused")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        errors.Clear();
        QFile::remove(folder.filePath(errors.ErrorLogFile()));
        c.fail();
        ASSERT_FALSE(HasFatalFailure());
        const QStringList places = logged();
        ASSERT_FALSE(places.isEmpty()) << errorText();
        EXPECT_EQ(places.front(), c.place) << places.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
