// A row deleted with the rows that belong to it, while another user's program stores one more of them after the
// deleter read its list: the delete works inside its own transaction on what is stored at that moment. It takes the
// other program's rows with it (a member with his account, a run with its lines, an invoice with its positions), or
// it is refused with the reason, told as a notice, and deletes nothing (a batch another user booked into, a cash box
// that holds a booking, a fiscal year while another program works with the club, a letter folder that holds a
// document). Never is a row left naming a parent that is gone.

#include "FibuTwoPrograms.h"

#include "fibu/masterdata/clsFIBUKONTEN.h"
#include "fibu/posting/clsFIBUBUCHUNGEN.h"
#include "fibu/posting/clsFIBUSTAPELItem.h"
#include "tavoro/cash/clsKASSE_BUCHUNGEN.h"
#include "tavoro/cash/clsKASSE_EINSTELLUNGEN.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE.h"
#include "tavoro/collection/clsBEITRAGSEINZUEGE_LOG.h"
#include "tavoro/collection/clsRECHNUNGEN.h"
#include "tavoro/collection/clsRECHNUNGEN_POS.h"
#include "tavoro/dues/clsBJOURNAL.h"
#include "tavoro/members/clsADRESSEN.h"
#include "tavoro/members/clsKOMMUNIKATION.h"
#include "tavoro/texts/clsTXDOKUMENTE.h"
#include "tavoro/texts/clsTXORDNER.h"

#include <functional>
#include <QFileInfo>

namespace {

class ParentDeletes : public FibuTwoPrograms
{
protected:
    // The row of `table` with that ID as a list of the member database reads it, kept as long as the test.
    template <class List> auto memberRow(qint32 id)
    {
        auto list = std::make_shared<List>();
        list->setParent(members.get());
        list->OpenCollection(QString(), id);
        kept.push_back(list);
        EXPECT_EQ(list->CountAll(), 1);
        return list->Item(1);
    }

    // The client's fiscal year as this program holds it.
    std::shared_ptr<clsFIBUBUCHUNGSJAHRItem> yearOf(qint32 jahr)
    {
        application->setMandantNummer(3001);
        for (const pattern::ItemPtr &entry : application->MyMandant()->Buchungsjahre()->items()) {
            auto year = std::static_pointer_cast<clsFIBUBUCHUNGSJAHRItem>(entry);
            if (year->JAHR() == jahr)
                return year;
        }
        return nullptr;
    }

    // A batch as the batch list makes it.
    static std::shared_ptr<clsFIBUSTAPELItem> newBatch(clsFIBUBUCHUNGSJAHRItem &year, const QString &name)
    {
        auto batch = year.Stapel(true)->Add(pattern::StatusNew);
        batch->setNR(clsFIBUSTAPELItem::NextNumber);
        batch->setNAME(name);
        batch->setVON(year.VON());
        batch->setBIS(year.BIS());
        batch->Apply();
        return batch;
    }

    // What the other program stores under the parent of that ID ("<what> <id>"), as its screens store it.
    QString storeChild(const QString &command)
    {
        const QString what = command.section(QLatin1Char(' '), 0, 0);
        const qint32 id = command.section(QLatin1Char(' '), 1, 1).toInt();
        errors.Clear();
        if (what == QLatin1String("buchung")) {
            // A line typed into the batch's booking entry.
            const auto year = yearOf(2025);
            const auto batch = year ? year->Stapel(true)->Item(QString::number(id)) : nullptr;
            if (!batch)
                return QStringLiteral("kein Stapel");
            auto booking = batch->Buchungen()->Add(pattern::StatusNew);
            booking->setBELEG_DAT(fibuDay(2025, 3, 15));
            booking->setBUCHTEXT(QStringLiteral("Barabhebung"));
            booking->setKONTO(1000);
            booking->setGEGENKONTO(1200);
            booking->setHABEN_SOLL(QStringLiteral("S"));
            booking->setBETRAGSOLL(77);
            booking->setBETRAGHABEN(77);
            booking->Apply();
        } else if (what == QLatin1String("mitglied")) {
            // A telephone number on the member record and a cash payment on the member's account sheet.
            const auto member = memberRow<clsADRESSEN>(id);
            auto phone = member->Kommunikationen()->Add(pattern::StatusNew);
            phone->setNR(1);
            phone->setKOMTEXT(QStringLiteral("0561 12345"));
            member->Apply(nullptr);
            auto payment = member->Kontobuchungen()->Add(pattern::StatusNew);
            payment->setART(QStringLiteral("1"));
            payment->setBS_NR(10);
            payment->setBUCH_DAT(fibuDay(2026, 12, 1));
            payment->setHABEN(20);
            payment->setBuch_Text(QStringLiteral("Barzahlung"));
            payment->Apply();
        } else if (what == QLatin1String("zeile")) {
            // A line of the run, as the run writes its protocol.
            const auto run = memberRow<clsBEITRAGSEINZUEGE>(id);
            auto line = run->Protokoll()->Add(pattern::StatusNew);
            line->setADRINR(42);
            line->setBETRAG(30);
            line->setBUCHUNGSTEXT(QStringLiteral("Beitrag"));
            line->Apply();
        } else if (what == QLatin1String("position")) {
            // A position added in the invoice dialog.
            const auto invoice = memberRow<clsRECHNUNGEN>(id);
            auto position = invoice->Positionen()->Add(pattern::StatusNew);
            position->setBS_NR(1);
            position->setBETRAG(15);
            position->setNOTIZ(QStringLiteral("Vereinsjacke"));
            invoice->Apply();
        } else if (what == QLatin1String("kasse")) {
            // A receipt typed into the cash book.
            const auto boxes = members->Kasse_Einstellungen_Direkt(
                QStringLiteral("SELECT * FROM KASSE_EINSTELLUNGEN WHERE ID = ?"), {id});
            if (boxes->CountAll() != 1)
                return QStringLiteral("keine Kasse");
            auto receipt = boxes->Item(1)->Buchungen()->Add(pattern::StatusNew);
            receipt->setBELEGDATUM(fibuDay(2026, 4, 2));
            receipt->setBELEGNR(1);
            receipt->setEINNAHMEN(12.5);
            receipt->setBUCHUNGSTEXT(QStringLiteral("Getränke"));
            receipt->Apply();
        } else if (what == QLatin1String("stapel")) {
            // A batch made in the fiscal year of that number.
            const auto year = yearOf(id);
            if (!year)
                return QStringLiteral("kein Buchungsjahr");
            newBatch(*year, QStringLiteral("Dezember"));
        } else if (what == QLatin1String("vorlage")) {
            // A template saved into the folder.
            const auto folder = memberRow<clsTXORDNER>(id);
            auto document = folder->TXDokumente()->Add(pattern::StatusNew);
            document->setART(txBriefvorlage);
            document->setTITEL(QStringLiteral("Einladung"));
            document->setID_ORDNER(id);
            document->Apply();
        } else {
            return QStringLiteral("unbekannt: ") + what;
        }
        return errors.Count() > 0 ? errorText() : QStringLiteral("gespeichert");
    }

    // The rows of the member database's `table` whose `column` holds `value`.
    qint64 naming(const char *table, const char *column, const QVariant &value)
    {
        return memberCount(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(QLatin1String(table), QLatin1String(column)),
            {value});
    }
    qint64 memberCount(const QString &sql, const QVariantList &values)
    {
        const DBRecordsetPtr rows =
            basAllgemein::DBLayer()->OpenRecordset(sql, values, QStringLiteral("Test"), QStringLiteral("memberCount"));
        return rows && rows->RecordCount() > 0 ? rows->Value(0).toLongLong() : -1;
    }
    qint64 yearCount(qint32 jahr, const QString &sql, const QVariantList &values)
    {
        const QString file = yearFile(3001, jahr);
        if (!QFileInfo::exists(file))
            return 0;
        clsDbLayer year;
        year.setErrors(&errors);
        if (!year.OpenIt(file, true, true))
            return -1;
        const DBRecordsetPtr rows =
            year.OpenRecordset(sql, values, QStringLiteral("Test"), QStringLiteral("yearCount"));
        const qint64 found = rows && rows->RecordCount() > 0 ? rows->Value(0).toLongLong() : -1;
        year.CloseIt();
        return found;
    }

    std::vector<std::shared_ptr<void>> kept;
};

// A parent as its window holds it: made, read with its list of children, and deleted by that window's command.
struct Held
{
    qint32 id = 0;
    std::function<void()> remove;
};

TEST_F(ParentDeletes, EachDeleteTakesOrRefusesOverTheChildAnotherProgramStoredAfterItsListWasRead)
{
    ASSERT_TRUE(startOther([this](const QString &command) { return storeChild(command); }));
    openAll();
    ASSERT_FALSE(HasFatalFailure());
    auto client = newClient(3001, QStringLiteral("Turnverein"));
    client->Apply();
    for (qint32 jahr : {2025, 2026})
        client->NeuesBuchungsjahr(jahr)->Apply();
    ASSERT_EQ(errors.Count(), 0) << errorText();
    for (qint32 nr : {1000, 1200}) {
        auto account = yearOf(2025)->Kontenrahmen()->Add(pattern::StatusNew);
        account->setNR(nr);
        account->setNAME(nr == 1000 ? QStringLiteral("Kasse") : QStringLiteral("Bank"));
        account->setBIL_GUV(1);
        account->Apply();
    }
    ASSERT_TRUE(user->setRights({clsBEITRAGSEINZUEGEItem::RechtEinzug}, true)) << errorText();
    // The members the rows are for, saved on the member record: one to be deleted, one who is invoiced.
    auto addresses = std::make_shared<clsADRESSEN>();
    addresses->setParent(members.get());
    kept.push_back(addresses);
    for (const char *name : {"Berger", "Krause"}) {
        const auto saved = addresses->Add(pattern::StatusNew);
        saved->setVORNAME(QStringLiteral("Anna"));
        saved->setNAME1(QLatin1String(name));
        saved->setZAHLART(QStringLiteral("RE"));
        saved->Apply(nullptr);
        ASSERT_EQ(errors.Count(), 0) << errorText();
    }
    const auto saved = addresses->Item(1);
    const auto invoiced = addresses->Item(2);
    const qint32 adrInr = saved->ADR_INR();

    const struct
    {
        const char *what;
        const char *command;        // what the other program stores: "<command> <id>"
        std::function<Held()> read; // the deleter's parent, read with its list of children
        QString refusal;            // empty: the delete takes the other program's child
        std::function<bool(qint32)> parentStored;
        std::function<qint64(qint32)> children;
        qint64 stored = 1; // the rows the other program stores
    } cases[] = {
        {"a batch's bookings", "buchung",
         [&] {
             const auto batch = newBatch(*yearOf(2025), QStringLiteral("März"));
             EXPECT_EQ(batch->Buchungen()->CountAll(), 0);
             return Held{batch->ID(), [batch] {
                             batch->setStatus(pattern::StatusDeleted);
                             batch->Apply();
                         }};
         },
         QStringLiteral("Der Stapel wurde nicht gelöscht: ein anderer Benutzer hat mittlerweile Buchungen in diesem "
                        "Stapel gespeichert. Bitte laden Sie die Daten neu."),
         [&](qint32 id) {
             return yearCount(2025, QStringLiteral("SELECT COUNT(*) FROM STAPEL WHERE ID = ?"), {id}) == 1;
         },
         [&](qint32 id) {
             return yearCount(2025, QStringLiteral("SELECT COUNT(*) FROM BUCHUNGEN WHERE STAPELNR = ?"), {id});
         }},
        {"a member's account and child rows", "mitglied",
         [&] {
             const auto member = memberRow<clsADRESSEN>(saved->ID());
             EXPECT_EQ(member->Kommunikationen()->CountAll(), 0);
             EXPECT_EQ(member->Kontobuchungen()->CountAll(), 0);
             return Held{member->ID(), [member] {
                             member->setStatus(pattern::StatusDeleted);
                             member->Apply(nullptr);
                         }};
         },
         QString(), [&](qint32 id) { return naming("ADRESSEN", "ID", id) == 1; },
         [&](qint32) { return naming("KOMMUNIKATION", "ADR_INR", adrInr) + naming("BJOURNAL", "ADR_INR", adrInr); }, 2},
        {"a run's lines", "zeile",
         [&] {
             auto runs = std::make_shared<clsBEITRAGSEINZUEGE>();
             runs->setParent(members.get());
             kept.push_back(runs);
             const auto run = runs->Add(pattern::StatusNew);
             run->setART(1);
             run->setDATUM_ZEIT(fibuDay(2026, 3, 1));
             run->Apply();
             EXPECT_EQ(run->Protokoll()->CountAll(), 0);
             return Held{run->ID(), [run] { run->Undo(); }};
         },
         QString(), [&](qint32 id) { return naming("BEITRAGSEINZUEGE", "ID", id) == 1; },
         [&](qint32 id) { return naming("BEITRAGSEINZUEGE_LOG", "ID_BEITRAGSEINZUG", id); }},
        {"an invoice's positions", "position",
         [&] {
             const auto payer = memberRow<clsADRESSEN>(invoiced->ID());
             const auto invoice = payer->RechnungenOffen()->Add(pattern::StatusNew);
             invoice->setDatum(fibuDay(2026, 2, 1));
             auto position = invoice->Positionen()->Add(pattern::StatusNew);
             position->setBS_NR(1);
             position->setBETRAG(40);
             invoice->Apply();
             EXPECT_EQ(invoice->Positionen()->CountAll(), 1);
             return Held{invoice->ID(), [invoice] { invoice->deleteWithUndo(); }};
         },
         QString(), [&](qint32 id) { return naming("RECHNUNGEN", "ID", id) == 1; },
         [&](qint32 id) { return naming("RECHNUNGEN_POS", "ID_RECHNUNG", id); }},
        {"a cash box's bookings", "kasse",
         [&] {
             const auto box = members->Kasse_Einstellungen()->Add(pattern::StatusNew);
             box->setNR(box->firstFreeNumber());
             box->setNAME(QStringLiteral("Vereinsheim"));
             box->Apply();
             EXPECT_EQ(box->Buchungen()->CountAll(), 0);
             return Held{box->ID(), [box] {
                             box->setStatus(pattern::StatusDeleted);
                             box->Apply();
                         }};
         },
         QStringLiteral("Die Kasse enthält noch 1 Buchung(en), die nicht in die Finanzbuchhaltung übertragen wurden, "
                        "und kann nicht gelöscht werden."),
         [&](qint32 id) { return naming("KASSE_EINSTELLUNGEN", "ID", id) == 1; },
         [&](qint32 id) { return naming("KASSE_BUCHUNGEN", "ID_KASSE", id); }},
        {"a year's batches", "stapel",
         [&] {
             const auto year = yearOf(2026);
             EXPECT_EQ(year->Stapel(true)->CountAll(), 0);
             application->TerminateBuchungsjahr();
             return Held{2026, [year] {
                             year->setStatus(pattern::StatusDeleted);
                             year->Apply();
                         }};
         },
         QStringLiteral("Das Löschen des Buchungsjahres ist nicht möglich, solange andere Benutzer mit dem Verein "
                        "arbeiten. Bitte lassen Sie alle anderen Benutzer den Verein schließen und versuchen Sie es "
                        "erneut."),
         [&](qint32 jahr) {
             return scalar(QStringLiteral("SELECT COUNT(*) FROM BUCHUNGSJAHR WHERE JAHR = ?"), {jahr}).toInt() == 1;
         },
         [&](qint32 jahr) { return yearCount(jahr, QStringLiteral("SELECT COUNT(*) FROM STAPEL"), {}); }},
        {"a letter folder's letters", "vorlage",
         [&] {
             const auto root = members->TXOrdner()->Item(1);
             auto folder = root->TXOrdner()->Add(pattern::StatusNew);
             folder->setID_ID(root->ID());
             folder->setKEY(root->GetNextKey(root->KEY(), root->ID()));
             folder->setNAME(QStringLiteral("Einladungen"));
             folder->Apply(nullptr);
             EXPECT_EQ(folder->TXOrdner()->CountAll(), 0);
             EXPECT_EQ(folder->TXDokumente()->CountAll(), 0);
             return Held{folder->ID(), [folder] {
                             folder->setStatus(pattern::StatusDeleted);
                             folder->Apply(nullptr);
                         }};
         },
         clsTXORDNERItem::notEmptyNotice(), [&](qint32 id) { return naming("TXORDNER", "ID", id) == 1; },
         [&](qint32 id) { return naming("TXDOKUMENTE", "ID_ORDNER", id); }},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        errors.Clear();
        const Held parent = c.read();
        ASSERT_EQ(errors.Count(), 0) << errorText();
        ASSERT_GT(parent.id, 0);
        const qint64 before = c.children(parent.id);
        ASSERT_EQ(other.ask(QStringLiteral("%1 %2").arg(QLatin1String(c.command)).arg(parent.id)),
                  QStringLiteral("gespeichert"));
        ASSERT_EQ(c.children(parent.id), before + c.stored) << "the other program's rows are stored";

        parent.remove();
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(errors.Count(), 0) << errorText();
            EXPECT_FALSE(c.parentStored(parent.id));
            EXPECT_EQ(c.children(parent.id), 0) << "every child went with its parent";
        } else {
            ASSERT_EQ(errors.Count(), 1) << errorText();
            EXPECT_EQ(errors.Item(1)->DescriptionFrontend.toStdString(), c.refusal.toStdString());
            // A refusal the user's own data or the other users at work cause is a notice, not an error.
            EXPECT_TRUE(errors.Item(1)->KZHinweis);
            EXPECT_TRUE(c.parentStored(parent.id)) << "nothing deleted";
            EXPECT_EQ(c.children(parent.id), before + c.stored) << "nothing deleted";
        }
    }
    other.end();
}

} // namespace
