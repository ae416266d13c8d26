// The member record's getters and derived values, which decide what a save stores, and its validation.

#include "ClubFixture.h"

#include "platform/BasicConversions.h"
#include "tavoro/members/clsADRESSEN.h"

#include <QSignalSpy>

#include <functional>

namespace {

// An address as loaded: the values stored without Let rules, Status 0.
std::unique_ptr<clsADRESSENItem> stored(double adrInr, double mitglNr, double zahlAdinr)
{
    // A fresh item owned by the caller. The setters run first and the status is put back last,
    // because a setter can raise it: LetRulesOfSingleColumns sees setMITGL_NR move the item to
    // StatusChanged. With the reset placed earlier, the tests that check for StatusUnchanged would
    // start from the wrong state.
    auto item = std::make_unique<clsADRESSENItem>();
    item->setADR_INR(adrInr);
    item->setMITGL_NR(mitglNr);
    item->setZAHL_ADINR(zahlAdinr);
    item->setStatus(pattern::StatusUnchanged);
    return item;
}

// The letter M needs a member number other than 0, so the requests -1 and -2 carry it too. Z, the
// payer flag and a visible last payment go together and need a payer number that is 0 or the
// address's own. For 12/9 the address is a member paid for by 9, giving "M" alone; for 0/0 it only
// pays for itself, giving "Z".
TEST(AdressenGetters, KuerzelKzZahlerAndLastPayment)
{
    struct Case
    {
        double mitglNr;
        double zahlAdinr;
        const char *kuerzel;
        bool kzZahler;
        bool lastPaymentShown;
    };
    // The address itself is 7; 9 is another address.
    const Case cases[] = {
        {12, 0, "MZ", true, true}, {12, 9, "M", false, false}, {0, 0, "Z", true, true},   {0, 9, "", false, false},
        {-1, 0, "MZ", true, true}, {-2, 7, "MZ", true, true},  {12, 7, "MZ", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.mitglNr << "/" << c.zahlAdinr);
        auto item = stored(7, c.mitglNr, c.zahlAdinr);
        item->setLZT_ZAHL(day(2026, 1, 15));
        EXPECT_EQ(item->Kuerzel(), QString::fromLatin1(c.kuerzel));
        EXPECT_EQ(item->KZZAHLER(), c.kzZahler);
        // A payer number of 0 is never read back as 0: the getter answers with the address's own
        // number, here 7, while 9 comes back as 9.
        EXPECT_DOUBLE_EQ(item->ZAHL_ADINR(), c.zahlAdinr > 0 ? c.zahlAdinr : 7);
        // The date was set on every row, but where somebody else pays the getter hides it behind
        // the zero date.
        EXPECT_EQ(item->LZT_ZAHL(), c.lastPaymentShown ? day(2026, 1, 15) : conv::dateTime(conv::zeroDate()));
        // KZMITGLIED asks for a number above 0; number requests are no members yet.
        EXPECT_EQ(item->KZMITGLIED(), c.mitglNr > 0);
    }
}

// The two forms treat a missing first name differently: FullName keeps the joining blank, giving "
// Berger", while FullNameNV drops the comma along with the name.
TEST(AdressenGetters, Names)
{
    struct Case
    {
        const char *vorname;
        const char *name1;
        const char *fullName;
        const char *fullNameNV;
    };
    const Case cases[] = {
        {"", "Berger", " Berger", "Berger"},
        {"Anna", "Berger", "Anna Berger", "Berger, Anna"},
        {"Jörg", "Müller-Lüdenscheidt", "Jörg Müller-Lüdenscheidt", "Müller-Lüdenscheidt, Jörg"},
    };
    for (const Case &c : cases) {
        clsADRESSENItem item;
        item.setVORNAME(QString::fromUtf8(c.vorname));
        item.setNAME1(QString::fromUtf8(c.name1));
        EXPECT_EQ(item.FullName(), QString::fromUtf8(c.fullName));
        EXPECT_EQ(item.FullNameNV(), QString::fromUtf8(c.fullNameNV));
    }
    clsADRESSENItem item;
    item.setVORNAME(QStringLiteral("Anna"));
    item.setNAME1(QStringLiteral("Berger"));
    item.setSTRASSE(QStringLiteral("Lindenweg 3"));
    item.setPLZ(QStringLiteral("12345"));
    item.setOrt(QStringLiteral("Musterstadt"));
    EXPECT_EQ(item.FullAdress(), QStringLiteral("Anna Berger, Lindenweg 3, 12345 Musterstadt"));
}

// Only the exact code "LS" demands bank data; another payment type, even an empty one, counts as
// complete. With "LS" the account, BLZ and bank must all be there, and the account is judged after
// its separators are taken out: "--- _" leaves nothing and fails, "12-34 56" leaves digits and
// passes.
TEST(AdressenGetters, KZZahldatenkomplett)
{
    struct Case
    {
        const char *zahlart;
        const char *konto;
        const char *blz;
        const char *bank;
        bool complete;
    };
    const Case cases[] = {
        {"RE", "", "", "", true},
        {"LS", "123456", "", "Sparkasse", false},
        {"ls", "", "", "", true}, // the comparison is exact
        {"LS", "--- _", "50010060", "Sparkasse", false},
        {"LS", "12-34 56", "50010060", "Sparkasse", true},
        {"", "", "", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zahlart);
        clsADRESSENItem item;
        item.setZAHLART(QString::fromLatin1(c.zahlart));
        item.setKONTO_NR(QString::fromLatin1(c.konto));
        item.setBLZ(QString::fromLatin1(c.blz));
        item.setBANKNAME(QString::fromLatin1(c.bank));
        EXPECT_EQ(item.KZZahldatenkomplett(), c.complete);
    }
}

// The none entry reads as empty text in whatever case it is written. A salutation of Herr or Frau,
// also in any case, overrules the gender that was set, so "HERR" with "W" reads "M". Another
// salutation leaves the gender alone, and "Herr " with its trailing blank is not recognised, so
// "X" survives.
TEST(AdressenGetters, NoneEntryAndGender)
{
    struct Case
    {
        const char *anrede;
        const char *geschlechtSet;
        const char *anredeRead;
        const char *geschlechtRead;
    };
    const Case cases[] = {
        {"<KEINE>", "", "", ""},    {"<Keine>", "W", "", "W"},    {"HERR", "W", "HERR", "M"},
        {"frau", "M", "frau", "W"}, {"Firma", "W", "Firma", "W"}, {"Herr ", "X", "Herr ", "X"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.anrede);
        auto item = stored(7, 0, 0);
        item->setGESCHLECHT(QString::fromLatin1(c.geschlechtSet));
        item->setANREDE(QString::fromLatin1(c.anrede));
        // Status and saved copy are reset after both setters and before the spy is attached, so
        // that a later change or event can only come from the two reads below.
        item->setStatus(pattern::StatusUnchanged);
        item->SetOldValues();
        QSignalSpy changed(item.get(), &pattern::ItemBase::Changed);
        EXPECT_EQ(item->ANREDE(), QString::fromLatin1(c.anredeRead));
        EXPECT_EQ(item->GESCHLECHT(), QString::fromLatin1(c.geschlechtRead));
        // Reading derives without an event or a change of status; the field keeps the text set.
        EXPECT_EQ(item->Status(), pattern::StatusUnchanged);
        EXPECT_EQ(changed.count(), 0);
        // The saved copy was taken before the first read, so it holds the raw text, for example
        // "<KEINE>", although the getter answers with empty text.
        EXPECT_EQ(item->oldValue(clsADRESSENItem::Col_ANREDE).toString(), QString::fromLatin1(c.anrede));
    }
    clsADRESSENItem item;
    // The same rule holds for three more columns, so their setters are run through member pointers
    // with one lower case entry.
    for (const auto setter :
         {&clsADRESSENItem::setTITEL, &clsADRESSENItem::setABW_ADR1, &clsADRESSENItem::setABW_TITEL})
        (item.*setter)(QStringLiteral("<keine>"));
    EXPECT_EQ(item.TITEL(), QString());
    EXPECT_EQ(item.ABW_ADR1(), QString());
    EXPECT_EQ(item.ABW_TITEL(), QString());
    EXPECT_EQ(item.get(clsADRESSENItem::Col_TITEL).toString(), QString()); // the save writes the empty text
}

TEST(AdressenGetters, LetRulesOfSingleColumns)
{
    auto item = stored(7, 0, 0);
    QSignalSpy changed(item.get(), &pattern::ItemBase::Changed);

    // The derived flags keep nothing, change no status and raise nothing, also when set by name.
    item->setKZMITGLIED(true);
    // The value passed contradicts the derived one on purpose: payer number 0 makes the address
    // its own payer, so the flag must still read true after false was set.
    item->letByName(QStringLiteral("KZZAHLER"), false);
    EXPECT_FALSE(item->KZMITGLIED());
    EXPECT_TRUE(item->KZZAHLER());
    EXPECT_EQ(item->Status(), pattern::StatusUnchanged);
    EXPECT_EQ(changed.count(), 0);
    // Membership follows from the number alone: 5 is above 0, so the flag turns true, and this
    // real column does change the status.
    item->setMITGL_NR(5);
    EXPECT_TRUE(item->KZMITGLIED());
    EXPECT_EQ(item->Status(), pattern::StatusChanged);

    // The rule acts on the stored field as well as on the getter: after setting 2, both WKZ and
    // the raw get answer 1.
    item->setWKZ(2);
    EXPECT_EQ(item->WKZ(), 1);
    EXPECT_EQ(item->get(clsADRESSENItem::Col_WKZ).toInt(), 1);

    // Apostrophes become acute accents in the remark only; a name such as O'Brien keeps its own.
    item->setBEMERKUNG(QStringLiteral("O'Brien's Tür"));
    EXPECT_EQ(item->BEMERKUNG(), QStringLiteral("O´Brien´s Tür"));
    item->setNAME1(QStringLiteral("O'Brien"));
    EXPECT_EQ(item->NAME1(), QStringLiteral("O'Brien"));

    // The cleaned account number is kept; the saved copy keeps the number as read, so the save writes it.
    auto account = stored(7, 0, 0);
    account->setKONTO_NR(QStringLiteral("12-34 5_6"));
    account->setStatus(pattern::StatusUnchanged);
    account->SetOldValues();
    // The order of the checks matters. Before the first read the field equals its saved copy, so
    // the item is not dirty. Reading KONTO_NR turns "12-34 5_6" into "123456" and keeps that,
    // which makes the item dirty while its status stays unchanged.
    EXPECT_FALSE(account->IsDirty());
    EXPECT_EQ(account->KONTO_NR(), QStringLiteral("123456"));
    EXPECT_TRUE(account->IsDirty());
    EXPECT_EQ(account->Status(), pattern::StatusUnchanged);
}

TEST(AdressenGetters, Alter)
{
    // Age depends on the current day, so the clock is pinned to 14 June 2026. Someone born on 15
    // June 1996 has the birthday tomorrow and is still 29, someone born on 14 June is already 30,
    // and a birth on the day itself gives 0.
    platform::setFixedNow(QDateTime(QDate(2026, 6, 14), QTime(9, 0)));
    struct Case
    {
        QDate birth;
        int age;
    };
    const Case cases[] = {
        {QDate(1996, 6, 15), 29}, {QDate(1996, 6, 14), 30}, {QDate(1996, 5, 31), 30},
        {QDate(1996, 7, 1), 29},  {QDate(2000, 2, 29), 26}, {QDate(2026, 6, 14), 0},
    };
    for (const Case &c : cases) {
        clsADRESSENItem item;
        item.setGEBTAG(conv::dateTime(c.birth));
        EXPECT_EQ(item.ALTER(), c.age) << c.birth.toString();
    }
    // The fixed day is global state; an empty date-time takes it back so that it does not reach
    // later tests.
    platform::setFixedNow(QDateTime());
}

// Without former members, the condition is added unless the statement already mentions KZEHEMALIG.
// It goes before ORDER BY or in front of an existing WHERE, whose old content is put in
// parentheses because AND binds tighter than OR. With former members, only a statement with a
// capital "WHERE " is altered. Two tables in FROM need the column qualified with ADRESSEN. The
// texts are compared exactly, doubled blanks included.
TEST(AdressenCollection, FormerMembersCondition)
{
    struct Case
    {
        const char *statement;
        bool ehemalige;
        const char *expected;
    };
    const Case cases[] = {
        {"SELECT * FROM ADRESSEN ORDER BY NAME1 ASC", false,
         "SELECT * FROM ADRESSEN  WHERE (KZEHEMALIG=FALSE)  ORDER BY NAME1 ASC"},
        {"Select * from ADRESSEN", false, "Select * from ADRESSEN WHERE KZEHEMALIG=FALSE"},
        {"SELECT * FROM ADRESSEN WHERE ADR_INR = 5", false,
         "SELECT * FROM ADRESSEN WHERE  (KZEHEMALIG=FALSE) AND (ADR_INR = 5)"},
        // The condition holds for every alternative; a clause in a text or in parentheses is no end of it.
        {"SELECT * FROM ADRESSEN WHERE ORT = 'Berlin' OR NAME1 IN (SELECT NAME FROM X ORDER BY NAME) OR ORT = 'A "
         "ORDER BY' ORDER BY NAME1",
         false,
         "SELECT * FROM ADRESSEN WHERE  (KZEHEMALIG=FALSE) AND (ORT = 'Berlin' OR NAME1 IN (SELECT NAME FROM X ORDER "
         "BY "
         "NAME) OR ORT = 'A ORDER BY') ORDER BY NAME1"},
        {"select * from adressen where kzehemalig=true", false, "select * from adressen where kzehemalig=true"},
        {"select * from adressen where kzehemalig=true", true,
         "select * from adressen where kzehemalig=true"}, // no "WHERE " in capitals
        {"SELECT * FROM ADRESSEN WHERE kzehemalig=TRUE", true,
         "SELECT * FROM ADRESSEN WHERE  (KZEHEMALIG=TRUE OR KZEHEMALIG=FALSE) AND (kzehemalig=TRUE)"},
        {"SELECT * FROM ADRESSEN ORDER BY NAME1", true, "SELECT * FROM ADRESSEN ORDER BY NAME1"},
        {"SELECT ADRESSEN.* FROM ADRESSEN, ABTEILUNGEN WHERE ADRESSEN.ADR_INR=ABTEILUNGEN.ADR_INR", false,
         "SELECT ADRESSEN.* FROM ADRESSEN, ABTEILUNGEN WHERE  (ADRESSEN.KZEHEMALIG=FALSE) AND "
         "(ADRESSEN.ADR_INR=ABTEILUNGEN.ADR_INR)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(clsADRESSEN::withFormerMembersCondition(QString::fromLatin1(c.statement), c.ehemalige),
                  QString::fromLatin1(c.expected));
}

class AdressenValidation : public ClubFixture
{
protected:
    void addRow(int id, double adrInr, double mitglNr, const QString &vorname, const QString &name1,
                const QDateTime &gebtag, bool ehemalig = false)
    {
        // Rows go in by plain SQL, past the item's validation and Let rules, so a test can set up
        // any state. The payment type "RE" needs no bank data, which keeps such a row a valid
        // payer until a test changes it.
        execute(QStringLiteral("INSERT INTO ADRESSEN (ID, ADR_INR, MITGL_NR, VORNAME, NAME1, GEBTAG, KZEHEMALIG, "
                               "ZAHLART) VALUES (?, ?, ?, ?, ?, ?, ?, 'RE')"),
                {id, adrInr, mitglNr, vorname, name1, gebtag, ehemalig});
    }

    // Flattens each message to key|type|text, so one list comparison checks field, kind, wording
    // and order together. In the expectations below, type 0 stands with missing or invalid input
    // and 2 with duplicates.
    static QStringList texts(const ValCollection &messages)
    {
        QStringList result;
        for (const clsVALIDATE &message : messages)
            result << message.KEY + QLatin1Char('|') + QString::number(message.ART) + QLatin1Char('|') +
                          message.Beschreibung;
        return result;
    }
};

TEST_F(AdressenValidation, RulesInOrder)
{
    clsADRESSEN list;
    const auto contact = list.Add(pattern::StatusNew);
    // The member number is still 0 here, so the last name is the only required field.
    contact->setNAME1(QStringLiteral("Berger"));
    EXPECT_TRUE(contact->Validate()->isEmpty());
    contact->setNAME1(QString());
    EXPECT_EQ(texts(*contact->Validate()), QStringList{QStringLiteral("NAME1|0|Das Feld NACHNAME muss gefüllt sein.")});

    const auto member = list.Add(pattern::StatusNew);
    member->setNAME1(QStringLiteral("Berger"));
    // A number request already counts as membership for validation: -1 brings in first name,
    // birthday and payment type, reported in that order.
    member->setMITGL_NR(-1);
    EXPECT_EQ(texts(*member->Validate()),
              (QStringList{QStringLiteral("VORNAME|0|Das Feld VORNAME muss gefüllt sein."),
                           QStringLiteral("GEBTAG|0|Das Feld GEBURTSTAG muss gefüllt sein."),
                           QStringLiteral("ZAHLART|0|Das Feld Zahlungsart muss gefüllt sein.")}));

    // A caller's collection receives the messages and is returned.
    auto mine = std::make_shared<ValCollection>();
    mine->append({QStringLiteral("vorher"), QStringLiteral("X"), vartFalscheingabe});
    EXPECT_EQ(member->Validate(mine), mine);
    // The three messages of the member are appended behind the one already there; nothing is
    // cleared.
    EXPECT_EQ(mine->size(), 4);
}

// A save refused by its own validation tells the user every message its caller has not shown: all of them where
// the caller never validated, none where its Validate handed them out, and the one that came up since it did.
TEST_F(AdressenValidation, RefusedSaveReportsWhatItsCallerDidNotShow)
{
    const QString nachname = QStringLiteral("Das Feld NACHNAME muss gefüllt sein.");
    struct Case
    {
        const char *name;
        // Runs between adding the item and saving it, and so decides what the caller has already
        // been told.
        std::function<void(clsADRESSENItem &)> beforeSave;
        QStringList reported;
    };
    const std::vector<Case> cases = {
        {"never validated", [](clsADRESSENItem &) {}, {nachname}},
        {"validated and shown", [](clsADRESSENItem &contact) { contact.Validate(); }, {}},
        {"another came up since",
         [](clsADRESSENItem &contact) {
             // Validate hands out the missing first name, birthday and payment type. Only then is
             // the last name removed, so the save finds four faults but may report just the new
             // one.
             contact.setNAME1(QStringLiteral("Berger"));
             contact.setVORNAME(QString());
             contact.setMITGL_NR(-1);
             contact.Validate();
             contact.setNAME1(QString());
         },
         {nachname}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The error list outlives a single pass of the loop, so it is emptied for each case.
        errors.Clear();
        clsADRESSEN list;
        const auto contact = list.Add(pattern::StatusNew);
        c.beforeSave(*contact);
        contact->Apply();
        QStringList reported;
        // The error list counts from 1, and one entry can carry several messages on separate
        // lines, hence the split.
        for (int i = 1; i <= errors.Count(); ++i)
            reported << errors.Item(i)->DescriptionOriginal.split(QLatin1Char('\n'));
        EXPECT_EQ(reported, c.reported);
        EXPECT_TRUE(errors.Count() == 0 || errors.OnlyNotices());
        // Whatever was reported, the refused save must have written no row.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRESSEN")).toInt(), 0);
    }
}

TEST_F(AdressenValidation, MemberStaysMember)
{
    addRow(1, 1, 12, QStringLiteral("Anna"), QStringLiteral("Berger"), day(1980, 5, 24));
    clsADRESSEN list;
    list.OpenCollection(QString(), 1);
    const auto member = list.Item(1);
    ASSERT_TRUE(member);
    member->setMITGL_NR(0);
    // Validation does more than report: it also puts the stored number 12 back in place of the
    // refused 0, as the next check shows. The item therefore differs after the call.
    EXPECT_EQ(texts(*member->Validate()),
              QStringList{QStringLiteral("MITGL_NR|0|Sie können aus einem Mitglied kein Nicht-Mitglied machen.")});
    EXPECT_DOUBLE_EQ(member->MITGL_NR(), 12);
}

TEST_F(AdressenValidation, UniquenessLeavesFormerMembersAndItselfOut)
{
    addRow(1, 1, 12, QStringLiteral("Anna"), QStringLiteral("Berger"), day(1980, 5, 24));
    addRow(2, 2, 13, QStringLiteral("Otto"), QStringLiteral("Weber"), day(1970, 1, 2), true);
    clsADRESSEN list;
    // The new item repeats Anna's name, birthday and number 12, so both uniqueness questions would
    // find her row.
    const auto twin = list.Add(pattern::StatusNew);
    twin->setVORNAME(QStringLiteral("Anna"));
    twin->setNAME1(QStringLiteral("Berger"));
    twin->setGEBTAG(day(1980, 5, 24));
    twin->setZAHLART(QStringLiteral("RE"));
    twin->setMITGL_NR(12);
    // The second uniqueness question is asked only when the first found nothing.
    EXPECT_EQ(texts(*twin->Validate()),
              QStringList{QStringLiteral("VORNAME|2|Die Person Anna Berger ist bereits eingetragen.")});
    // One day's difference makes it another person, so the first question finds nothing and the
    // second one reports the number.
    twin->setGEBTAG(day(1980, 5, 25));
    EXPECT_EQ(texts(*twin->Validate()),
              QStringList{QStringLiteral("MITGL_NR|2|Die Mitgliedsnummer 12 ist bereits vergeben.")});
    // A former member's name and number are free again; a request never matches.
    twin->setVORNAME(QStringLiteral("Otto"));
    twin->setNAME1(QStringLiteral("Weber"));
    twin->setGEBTAG(day(1970, 1, 2));
    twin->setMITGL_NR(13);
    EXPECT_TRUE(twin->Validate()->isEmpty());
    // Requests such as -2 are not unique numbers, so several addresses may hold the same one.
    twin->setMITGL_NR(-2);
    EXPECT_TRUE(twin->Validate()->isEmpty());

    list.OpenCollection(QString(), 1);
    const auto itself = list.Item(QStringLiteral("1"));
    ASSERT_TRUE(itself);
    // The loaded row matches itself in name, birthday and number; it passes only because the
    // search leaves out its own record.
    EXPECT_TRUE(itself->Validate()->isEmpty());
    EXPECT_EQ(errors.Count(), 0) << errorText();
}

TEST_F(AdressenValidation, PayerWithIncompletePaymentData)
{
    addRow(1, 1, 12, QStringLiteral("Anna"), QStringLiteral("Berger"), day(1980, 5, 24));
    // Direct debit without a BLZ makes the payer's data incomplete, although the account number is
    // filled.
    execute(QStringLiteral("UPDATE ADRESSEN SET ZAHLART='LS', BLZ='', KONTO_NR='123' WHERE ID=1"));
    clsADRESSEN list;
    // With member number 0 and a last name the child itself is valid, so the payer is the only
    // thing left to complain about.
    const auto child = list.Add(pattern::StatusNew);
    child->setNAME1(QStringLiteral("Berger"));
    child->setZAHL_ADINR(1);
    EXPECT_EQ(
        texts(*child->Validate()),
        QStringList{QStringLiteral("ZAHLER|0|Der eingetragene Zahler ist ungültig da seine Zahldaten nicht korrekt "
                                   "eingetragen sind.")});
    // The row is changed behind the child's back, since the item may still hold the payer it read
    // during the first validation. Setting the same number again makes the next Validate read the
    // completed data.
    execute(QStringLiteral("UPDATE ADRESSEN SET BLZ='50010060', BANKNAME='Sparkasse' WHERE ID=1"));
    child->setZAHL_ADINR(1); // drops the payer read before
    EXPECT_TRUE(child->Validate()->isEmpty());
}

} // namespace
