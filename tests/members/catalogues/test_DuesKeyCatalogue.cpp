// The dues-key page of the catalogue window: keys grouped by department, the dialog's rules for a new key (its
// number, the required fields in the key's order), the panel of each calculation kind with what the kind fixes,
// the question before leaving edits, and the refusals (key in use, each of the rights 106, 107 and 108).

#include "UserInput.h"
#include "UsersClubFixture.h"

#include "controls/basisTextbox.h"
#include "members/catalogues/bapiSTAMM_BS.h"
#include "members/catalogues/CataloguePages.h"
#include "members/catalogues/CatalogueWindow.h"
#include "members/catalogues/fSTAMM_BS.h"
#include "members/catalogues/fStammdaten.h"
#include "members/PageToolbar.h"
#include "platform/DataGrid.h"
#include "tavoro/masterdata/clsSTAMM1.h"
#include "tavoro/masterdata/clsSTAMMDATEN.h"

#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

using members::catalogues::bapiSTAMM_BS;
using members::catalogues::fSTAMM_BS;
using members::catalogues::fStammdaten;

// Drives the dues-key page through the real catalogue window and checks both the table STAMM1 and
// what the user sees. SetUp() writes the rows before open() creates the user, reloads the
// application and fetches the page from a new window, so rows written later need another Reload()
// and a new window. A case stores a formScript first and then calls a page command; the script
// plays the user while the dialog is open, and the checks follow once the command has returned.
// The answers queued for message boxes and the messages collected are shared state that a case
// sets or clears before it acts.
class DuesKeyCatalogue : public UsersClubFixture
{
protected:
    // The rows with ART 'A' are departments, those with ART 'B' dues keys. Key 5 belongs to
    // department 1 and is assigned through the BEITRAGSSCHLUESSEL row, so it cannot be deleted;
    // key 6 has department -1, which no department row carries, and is free.
    void SetUp() override
    {
        UsersClubFixture::SetUp();
        members::catalogues::registerCataloguePages();
        execute(QStringLiteral("DELETE FROM STAMM1"));
        execute(QStringLiteral(
            "INSERT INTO STAMM1 (ID, ART, NR, NAME, ABTEILUNG_NR, BERECH_ART, ZW, BEITR_ART, ZEICHEN1, JB, JB2, JB3, "
            "JB4, JB5) VALUES "
            "(9000, 'A', 0, 'Hauptverein', NULL, NULL, 0, 0, NULL, 0, 0, 0, 0, 0), "
            "(9001, 'A', 1, 'Fußball', NULL, NULL, 0, 0, NULL, 0, 0, 0, 0, 0), "
            "(9005, 'B', 5, 'Erwachsene', 1, '1', 1, 1, 'Beitrag Fußball', 120, 0, 0, 0, 0), "
            "(9006, 'B', 6, 'Kinder', -1, '1', 1, 1, 'Beitrag Kinder', 60, 0, 0, 0, 0)"));
        execute(QStringLiteral("INSERT INTO BEITRAGSSCHLUESSEL (ID, ADR_INR, NR_ABTEILUNG, NR_BS) VALUES "
                               "(9100, 77, 1, 5)"));
    }

    // The user must exist with the wanted rights before the window is built. The page pointer is
    // fetched from this window, so it has to be fetched again whenever the window is replaced.
    void open(std::initializer_list<qint32> rights = {106, 107, 108})
    {
        createUser(QStringLiteral("admin"), rights);
        application->Reload();
        window = std::make_unique<fStammdaten>();
        window->setParentObj(application->Stammdaten());
        window->setTyp(members::catalogues::TypBeitragsschluessel);
        page = static_cast<bapiSTAMM_BS *>(window->page(members::catalogues::TypBeitragsschluessel));
    }

    // Clicks the key's row in the list.
    void selectNumber(const QString &nr)
    {
        // The click goes to a real row of the list, so the window is opened on first use; later
        // calls in the same test find it visible and leave it alone.
        if (!window->isVisible())
            userinput::open(*window);
        EXPECT_TRUE(userinput::clickRowShowing(*page->Grid(), QStringLiteral("Nr"), nr)) << nr.toStdString();
    }

    // The name is the object name of the child. findChild() gives null for an unknown name, and
    // the callers use the result directly, so a renamed field has to be renamed here too.
    static basisTextbox *field(QDialog &form, const char *name)
    {
        return form.findChild<basisTextbox *>(QLatin1String(name));
    }

    // The values a case types into the dialog; a null text leaves the field as the key showed it.
    struct Entry
    {
        // The cases fill this struct with designated initializers, which must follow the order of
        // declaration. Moving a member means reordering the initializers below.
        const char *number = nullptr;
        const char *name = nullptr;
        const char *department = nullptr; // picked by name; nullptr: none chosen
        int interval = 0;                 // 0: none chosen
        const char *bookingText = nullptr;
        int kind = 0; // 0: the key's own
        const char *amount = nullptr;
    };

    // Opens the field's drop-down list and clicks the entry of that key.
    static void chooseKey(QDialog &form, const char *name, int key)
    {
        // The entry is found by its stored key but clicked by its text, as a user would do it.
        // Each ASSERT leaves only this function; the caller goes on with its next field.
        QComboBox *list = field(form, name)->comboBox();
        ASSERT_NE(list, nullptr) << name;
        QString shown;
        // An entry without data would convert to 0, so isValid() keeps it from matching a key 0.
        // The loop does not stop at a hit, so of two entries with the same key the later one would
        // be taken.
        for (int i = 0; i < list->count(); ++i)
            if (list->itemData(i).isValid() && list->itemData(i).toInt() == key)
                shown = list->itemText(i);
        ASSERT_FALSE(shown.isEmpty()) << name << " " << key;
        EXPECT_TRUE(userinput::chooseInCombo(*list, shown)) << name << " " << shown.toStdString();
    }

    // Fills the fields in a fixed order: the kind comes before the interval and the amount,
    // because it decides whether the interval is shown and which amount field is in use.
    static void type(QDialog &form, const Entry &entry)
    {
        if (entry.number) {
            // An entry of the number's list is picked there, a number is typed.
            const QString number = QString::fromUtf8(entry.number);
            // "Nächst freie Nummer" is found in the list and clicked there, while "12" is typed
            // into the field when the list has no such entry.
            QComboBox *list = field(form, "txtNummer")->comboBox();
            if (list && list->findText(number) >= 0)
                EXPECT_TRUE(userinput::chooseInCombo(*list, number)) << entry.number;
            else
                field(form, "txtNummer")->setText(number);
        }
        if (entry.name)
            field(form, "txtName")->setText(QString::fromUtf8(entry.name));
        if (entry.department) {
            // The department is picked from its list by the NAME column; the check after it makes
            // sure that the field took over the picked name and not just that the click worked.
            EXPECT_TRUE(userinput::pickInList(*field(form, "txtAbteilung"), QStringLiteral("NAME"),
                                              QString::fromUtf8(entry.department)));
            EXPECT_EQ(field(form, "txtAbteilung")->Text(), QString::fromUtf8(entry.department));
        }
        if (entry.kind)
            chooseKey(form, "txtBerechnungsart", entry.kind);
        if (entry.interval)
            chooseKey(form, "txtZahlungsweise", entry.interval);
        if (entry.bookingText)
            field(form, "txtBuchungstext")->setText(QString::fromUtf8(entry.bookingText));
        if (entry.amount) {
            auto &dialog = static_cast<fSTAMM_BS &>(form);
            // Indexed by kind minus one: kind 3 reads amounts[2], which is txtBetragPro. Kind 5
            // has no entry, so the range check skips it and the amount of the case stays untyped.
            const char *amounts[] = {"txtJahresbetrag", "txtJahresbetragPro", "txtBetragPro", "txtFamJahresbeitrag1"};
            if (dialog.shownKind() >= 1 && dialog.shownKind() <= 4)
                field(form, amounts[dialog.shownKind() - 1])->setText(QString::fromUtf8(entry.amount));
        }
    }

    // Types the entry and saves; a refused save is cancelled afterwards (answering No to the closing question).
    void scriptSave(const Entry &entry)
    {
        // The script runs later, when the page opens its dialog, so it keeps its own copy of the
        // entry; a reference could outlive the caller's value.
        formScript = [this, entry](QDialog &form) {
            form.show();
            shownTitle = form.windowTitle();
            type(form, entry);
            EXPECT_TRUE(userinput::clickButton(form, "cmdSpeichern"));
            // After a refusal the dialog is still open and would keep the page command waiting.
            // The No is queued before the click because the closing question comes up during it.
            if (form.result() != QDialog::Accepted) {
                answers = {platform::vbNo};
                EXPECT_TRUE(userinput::clickButton(form, "cmdAbbrechen"));
            }
        };
    }

    // Counts in the table, not in the loaded list. The two departments are left out by ART, so the
    // count is 2 after SetUp().
    qint32 keys() { return scalar(QStringLiteral("SELECT COUNT(*) FROM STAMM1 WHERE ART = 'B'")).toInt(); }

    void TearDown() override
    {
        // The window works on an object of the application, so it is destroyed before the base
        // fixture takes its own state down.
        window.reset();
        UsersClubFixture::TearDown();
    }

    std::unique_ptr<fStammdaten> window;
    bapiSTAMM_BS *page = nullptr;
    QString shownTitle;
};

TEST_F(DuesKeyCatalogue, ListsTheKeysGroupedByDepartment)
{
    open();
    ASSERT_NE(page, nullptr);
    // ItemCount() leaves the group rows out and RowCount() includes them: 2 keys, and 2 keys plus
    // 2 groups make 4 rows.
    EXPECT_EQ(page->Grid()->ItemCount(), 2);
    // Two groups, each with its key.
    EXPECT_EQ(page->Grid()->RowCount(), 4);
    selectNumber(QStringLiteral("6"));
    const int row = page->Grid()->Row();
    // Key 6 shows how stored values are turned into text: department -1 becomes the group for
    // unassigned keys, interval 1 becomes "jährlich" and the amount 60 gets two decimals.
    EXPECT_EQ(page->Grid()->CellText(row, QStringLiteral("ABT")), QStringLiteral("_ nicht zugewiesen"));
    EXPECT_EQ(page->Grid()->CellText(row, QStringLiteral("ZW")), QStringLiteral("jährlich"));
    EXPECT_EQ(page->Grid()->CellText(row, QStringLiteral("BETRAG")), QStringLiteral("60,00"));
    // A group row names no key.
    page->Grid()->setRow(1);
    // Index 0 stands for no key. Elsewhere the index is passed to Item(), which is why a group row
    // must not yield the index of a neighbouring key.
    EXPECT_EQ(page->CurrentColIndex(), 0);
}

// The first four cases add one field at a time, which fixes the order of the checks: department,
// interval, booking text, name. The cases also build on each other: with 5 and 6 stored the free
// number is 1, the next higher one is 6 + 1 = 7, and 12 is typed last so that it does not raise
// that maximum.
TEST_F(DuesKeyCatalogue, NewKeysFollowTheDialogRules)
{
    open();
    const struct
    {
        Entry entry;
        const char *message; // the refusal shown, or nullptr when saved
        double storedNr;     // the number the saved key got; 0 for a refused key
    } cases[] = {
        {{}, "Bitte weisen Sie dem Beitragsschlüssel eine Abteilung zu.", 0},
        {{.department = "Fußball"}, "Bitte weisen Sie dem Beitragsschlüssel eine Zahlweise zu.", 0},
        {{.department = "Fußball", .interval = 4}, "Bitte weisen Sie dem Beitragsschlüssel einen Buchungstext zu.", 0},
        {{.department = "Fußball", .interval = 4, .bookingText = "Jugend"}, "Bitte geben Sie einen Namen ein.", 0},
        {{.number = "5", .name = "Jugend", .department = "Fußball", .interval = 4, .bookingText = "Jugend"},
         "Die Nr 5 ist bereits vergeben.",
         0},
        {{.number = "Nächst freie Nummer",
          .name = "Jugend",
          .department = "Fußball",
          .interval = 4,
          .bookingText = "Jugend"},
         nullptr,
         1}, // the first number no dues key holds; the department Fußball's 1 does not count
        {{.number = "Nächst höhere Nummer",
          .name = "Senioren",
          .department = "Fußball",
          .interval = 1,
          .bookingText = "Senioren"},
         nullptr,
         7},
        {{.number = "12", .name = "Passive", .department = "Fußball", .interval = 1, .bookingText = "Passive"},
         nullptr,
         12},
    };
    for (const auto &c : cases) {
        // Cleared per case so that front() below is the first message of this case and not one
        // left by an earlier one.
        messages.clear();
        const qint32 before = keys();
        scriptSave(c.entry);
        // Opens the dialog, which runs the script stored in the line before; when the call
        // returns, the key has been saved or the dialog cancelled.
        page->XX_Neuanlage();
        EXPECT_EQ(shownTitle, QStringLiteral("Beitragsschlüssel"));
        if (c.message) {
            ASSERT_FALSE(messages.empty()) << c.message;
            // The first message is compared, not the last: cancelling after the refusal brings up
            // the closing question, which lands behind it in the list.
            EXPECT_EQ(messages.front().text, QString::fromUtf8(c.message));
            EXPECT_EQ(keys(), before) << c.message;
        } else {
            const QString name = QString::fromUtf8(c.entry.name);
            EXPECT_EQ(keys(), before + 1) << c.entry.name;
            // The entries of these cases set neither kind nor BEITR_ART, so the condition also
            // checks that a new key gets kind 1 and BEITR_ART 1 by itself. The name is enough to
            // find the row because the saved cases use different names.
            const double nr = scalar(QStringLiteral("SELECT NR FROM STAMM1 WHERE ART = 'B' AND NAME = ? AND "
                                                    "ABTEILUNG_NR = 1 AND BEITR_ART = 1 AND BERECH_ART = '1'"),
                                     {name})
                                  .toDouble();
            EXPECT_EQ(nr, c.storedNr) << c.entry.name;
        }
    }
    // The refused keys left the list again.
    EXPECT_EQ(page->Grid()->ItemCount(), 5);
}

TEST_F(DuesKeyCatalogue, EachCalculationKindShowsItsPanelAndStoresWhatItFixes)
{
    open();
    execute(QStringLiteral("UPDATE STAMM1 SET ZW = 4, BIS_ALTER = 18, ME = 'kWh' WHERE NR = 5"));
    const struct
    {
        // The kind and panel are followed by what must be stored after saving. Kinds 2 and 3 turn
        // the interval 4 into 1, kind 4 keeps it, and kind 5 also resets the amount, the age and
        // the unit. Kind 1 is the key's own, so choosing it must keep interval and unit.
        int kind;
        const char *panel;
        bool intervalShown;
        double zw, jb, bisAlter;
        const char *unit;
    } cases[] = {
        {2, "pnlBerechnungsart2", false, 1, 33.5, 18, "kWh"}, {3, "pnlBerechnungsart3", false, 1, 33.5, 18, "kWh"},
        {4, "pnlBerechnungsart4", true, 4, 33.5, 18, "kWh"},  {5, "pnlBerechnungsart5", false, 1, 0, 0, ""},
        {1, "pnlBerechnungsart1", true, 4, 33.5, 0, "kWh"},
    };
    for (const auto &c : cases) {
        // Each case starts from a key of kind 1, paid monthly.
        execute(QStringLiteral("UPDATE STAMM1 SET BERECH_ART = '1', ZW = 4, JB = 120, BIS_ALTER = 18, ME = 'kWh' "
                               "WHERE NR = 5"));
        // The row was changed behind the application's back, so it is reloaded before a window
        // shows it. The steps of open() are repeated here without createUser(), since the user
        // already exists.
        application->Reload();
        // The new window is built before the assignment destroys the old one. From then on the old
        // page pointer must not be used until it is fetched again below.
        window = std::make_unique<fStammdaten>();
        window->setParentObj(application->Stammdaten());
        window->setTyp(members::catalogues::TypBeitragsschluessel);
        page = static_cast<bapiSTAMM_BS *>(window->page(members::catalogues::TypBeitragsschluessel));
        selectNumber(QStringLiteral("5"));
        QString shownPanel;
        // Starts as true while the panel name starts empty, so a dialog that never opened fails on
        // the panel check in every case.
        bool intervalShown = true;
        QString tabCaption;
        QString kindShown;
        // Capturing by reference works here because XX_ShowProperties() runs the script while the
        // locals of this round still exist; the next round stores a new script.
        formScript = [&](QDialog &form) {
            form.show();
            type(form, {.kind = c.kind, .amount = "33,50"});
            shownPanel =
                form.findChild<QStackedWidget *>(QStringLiteral("stkBerechnungsart"))->currentWidget()->objectName();
            // isHidden() tells whether the field itself was hidden. isVisible() would also be
            // false because of a hidden parent.
            intervalShown = !field(form, "txtZahlungsweise")->isHidden();
            tabCaption = form.findChild<QTabWidget *>(QStringLiteral("MyTab"))->tabText(0);
            kindShown = field(form, "txtBerechnungsart")->Text();
            // Empties the age field, so that BIS_ALTER goes from 18 to 0 through typing. For kind
            // 5 the same 0 comes from the kind alone.
            if (c.kind == 1)
                field(form, "txtAlter1")->setText(QString());
            form.findChild<QPushButton *>(QStringLiteral("cmdSpeichern"))->click();
        };
        page->XX_ShowProperties();
        EXPECT_EQ(shownPanel, QLatin1String(c.panel)) << c.kind;
        EXPECT_EQ(intervalShown, c.intervalShown) << c.kind;
        // The tab names the chosen kind (with its number once another kind was chosen).
        EXPECT_FALSE(tabCaption.isEmpty());
        // The part behind the last ']' is compared, so a caption such as "[2] Text" yields "Text",
        // and one without a bracket is taken whole. Only the end of the field's text is compared,
        // as it may carry a number in front.
        EXPECT_TRUE(kindShown.endsWith(tabCaption.section(QLatin1Char(']'), -1).trimmed()))
            << tabCaption.toStdString() << " / " << kindShown.toStdString();
        // The column name is put into the text because SQL parameters can stand for values but not
        // for names.
        const auto stored = [&](const char *column) {
            return scalar(
                QStringLiteral("SELECT %1 FROM STAMM1 WHERE NR = 5 AND ART = 'B'").arg(QLatin1String(column)));
        };
        EXPECT_EQ(stored("BERECH_ART").toString(), QString::number(c.kind)) << c.kind;
        EXPECT_EQ(stored("ZW").toDouble(), c.zw) << c.kind;
        EXPECT_EQ(stored("JB").toDouble(), c.jb) << c.kind;
        EXPECT_EQ(stored("BIS_ALTER").toDouble(), c.bisAlter) << c.kind;
        // A NULL unit also reads as an empty text, so the check for kind 5 accepts both.
        EXPECT_EQ(stored("ME").toString(), QString::fromUtf8(c.unit)) << c.kind;
    }
}

TEST_F(DuesKeyCatalogue, LeavingAnEditAsksWhetherToTakeItOver)
{
    open();
    selectNumber(QStringLiteral("5"));
    // The amount changes from 120 to 99 and the dialog is then cancelled. The answer has to be
    // queued before click(), which returns only after the question has been dealt with.
    formScript = [&](QDialog &form) {
        field(form, "txtJahresbetrag")->setText(QStringLiteral("99,00"));
        answers = {platform::vbNo};
        form.findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->click();
    };
    page->XX_ShowProperties();
    EXPECT_EQ(lastMessage(), QStringLiteral("Aktuelle Änderungen wurden noch nicht übernommen. Möchten Sie jetzt die "
                                            "geänderten Daten übernehmen?"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT JB FROM STAMM1 WHERE NR = 5 AND ART = 'B'")).toDouble(), 120);
    // No has to discard the edit in the loaded key as well as in the table; otherwise the list
    // would go on showing 99 although 120 is stored.
    EXPECT_EQ(application->Stammdaten()->Beitragsschluessel()->Item(page->CurrentColIndex())->JB(), 120);
}

TEST_F(DuesKeyCatalogue, AKeyOpenedAndLeftUntouchedAsksNothing)
{
    // Kind 2 hides the payment interval and shows it yearly; the key's stored interval differs.
    execute(QStringLiteral("UPDATE STAMM1 SET BERECH_ART = '2', ZW = 4 WHERE NR = 6"));
    // Opened after the update, so that the reload sees kind 2 with interval 4. The difference
    // between the shown and the stored interval must not count as an edit by the user.
    open();
    for (const char *nr : {"5", "6"}) {
        messages.clear();
        selectNumber(QLatin1String(nr));
        // Set only inside the script, so a true value also proves that the dialog was opened.
        bool closed = false;
        formScript = [&](QDialog &form) {
            form.findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"))->click();
            closed = form.result() == QDialog::Rejected;
        };
        page->XX_ShowProperties();
        EXPECT_TRUE(closed) << nr;
        EXPECT_TRUE(messages.empty()) << nr;
    }
}

// The order of the cases matters for the expected counts: the refused key 5 leaves both keys, and
// the deletion of key 6 then leaves one.
TEST_F(DuesKeyCatalogue, DeletingRefusesKeysInUse)
{
    open();
    const struct
    {
        const char *nr;
        const char *message;
        qint32 left;
    } cases[] = {
        {"5", "Der Stammdatensatz kann nicht gelöscht werden, da er schon zugewiesen ist!", 2},
        {"6", "Möchten Sie diese Zeile wirklich löschen?", 1},
    };
    for (const auto &c : cases) {
        selectNumber(QLatin1String(c.nr));
        answers = {platform::vbYes};
        page->XX_Loeschen();
        // For key 5 the refusal is the last message although a Yes is waiting. For key 6 it is the
        // question itself, so nothing may be reported after a successful deletion.
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message)) << c.nr;
        EXPECT_EQ(keys(), c.left) << c.nr;
    }
}

TEST_F(DuesKeyCatalogue, EachCommandNeedsItsOwnRight)
{
    // May create keys, but neither change nor delete them.
    open({106});
    bool opened = false;
    formScript = [&](QDialog &) { opened = true; };
    // Key 6 is not assigned to anyone, so a refusal below can come from the missing right alone
    // and not from the key being in use.
    selectNumber(QStringLiteral("6"));
    page->XX_ShowProperties();
    EXPECT_FALSE(opened);
    EXPECT_EQ(lastMessage(), application->GetRightError(107));
    // The Yes is ready so that a question asked by mistake would really delete the key and show up
    // in the count.
    answers = {platform::vbYes};
    page->XX_Loeschen();
    EXPECT_EQ(lastMessage(), application->GetRightError(108));
    EXPECT_EQ(keys(), 2);
    // Comes last because the flag is never reset: it had to be false after the refused change and
    // may turn true only now, by the one right the user has.
    page->XX_Neuanlage();
    EXPECT_TRUE(opened);
}

} // namespace
